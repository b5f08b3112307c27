#pragma once

#include "party/revealcard.h"
#include "state/partyresult.h"

#include <QDialog>
#include <vector>

class QToolButton;

// After the last player: tonight's players by score, each with a small
// picture of their reveal card that opens it, and beside them the face's
// best results of all time.
class RankingWindow : public QDialog
{
    Q_OBJECT
public:
    struct Player
    {
        int place;
        QString name;
        int16_t score;
        RevealCard card;
    };
    struct Best
    {
        int place;
        PartyResult result;
        bool tonight; // set tonight, at this party
    };

    RankingWindow(const QString &faceName, const std::vector<Player> &players, const std::vector<Best> &best,
                  QWidget *parent = nullptr);

    const std::vector<Player> &players() const { return m_players; }
    const std::vector<Best> &best() const { return m_best; }
    // The card picture of the player in row i.
    QToolButton *cardButton(int row) const { return m_cardButtons.at(size_t(row)); }

signals:
    // A card picture was clicked: its card is to be shown.
    void cardRequested(const RevealCard &card);

private:
    std::vector<Player> m_players;
    std::vector<Best> m_best;
    std::vector<QToolButton *> m_cardButtons;
};
