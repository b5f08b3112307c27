#pragma once

#include "party/groupcard.h"
#include "party/revealcard.h"
#include "state/partyresult.h"

#include <QDateTime>
#include <QDialog>
#include <vector>

struct Platform;
class QLabel;
class QPushButton;
class QToolButton;

// After the last player: tonight's players by score, each with a picture
// of their reveal card that opens it, and beside them the face's best
// results of all time. The whole party's card is saved or copied from here.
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

    // helpFile: the help that ヘルプ opens at the party's topic.
    RankingWindow(Platform &platform, const QString &faceName, const QDateTime &date,
                  const std::vector<Player> &players, const std::vector<Best> &best, const QString &helpFile,
                  QWidget *parent = nullptr);

    const std::vector<Player> &players() const { return m_players; }
    const std::vector<Best> &best() const { return m_best; }
    // The card picture of the player in row i.
    QToolButton *cardButton(int row) const { return m_cardButtons.at(size_t(row)); }
    // The リプレイ button of the player in row i (disabled without one).
    QPushButton *replayButton(int row) const { return m_replayButtons.at(size_t(row)); }
    // What the best results' date column says in row i: a date, or 今夜.
    QString bestWhen(int row) const;

    // The whole party on one picture.
    const QImage &groupCard() const { return m_groupCard; }
    // みんなのカードを保存…: the save dialog, then the PNG file.
    void saveGroupCard();
    // みんなのカードをコピー: the group card onto the clipboard.
    void copyGroupCard();
    QString status() const;
    QPushButton *saveButton() const { return m_save; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *helpButton() const { return m_help; }

signals:
    // A card picture was clicked: its card is to be shown.
    void cardRequested(const RevealCard &card);
    // A player's リプレイ was clicked.
    void replayRequested(const std::shared_ptr<const RoundReplay> &replay);

private:
    void setStatus(const QString &text);

    Platform &m_platform;
    QString m_faceName;
    QDateTime m_date;
    std::vector<Player> m_players;
    std::vector<Best> m_best;
    std::vector<QToolButton *> m_cardButtons;
    std::vector<QPushButton *> m_replayButtons;
    std::vector<QLabel *> m_bestWhen;
    QImage m_groupCard;
    QLabel *m_status = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_help = nullptr;
    QString m_helpFile;
};
