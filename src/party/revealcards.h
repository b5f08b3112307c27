#pragma once

#include "party/revealcard.h"

#include <QObject>
#include <QPointer>
#include <optional>

struct GameContext;
struct UnveilResult;
class RevealCardWindow;
class Unveiling;

// Takes the reveal card of every scored unveiling, the moment the parts are
// uncovered, and shows it from the menu (採点の内訳…) or from a party's
// ranking. The menu item works once a round was scored, and not after an
// unveiling without a score.
class RevealCards : public QObject
{
    Q_OBJECT
public:
    RevealCards(GameContext &context, Unveiling &unveiling, QObject *parent = nullptr);

    void wire();
    // 採点の内訳…: the last card.
    void onCard();
    // Shows a card in the card window, in place of the one shown before.
    RevealCardWindow *showCard(const RevealCard &card, QWidget *parent = nullptr);

    const std::optional<RevealCard> &lastCard() const { return m_last; }
    // The card window, while it is open.
    RevealCardWindow *window() const;

    // The player named on the cards taken from now on (a party's), or nobody.
    void setPlayer(const QString &player) { m_player = player; }

signals:
    void cardTaken(const RevealCard &card);

private:
    RevealCard take(const UnveilResult &result) const;
    void scored(const UnveilResult &result);
    void unveiled();

    GameContext &m;
    Unveiling &m_unveiling;
    std::optional<RevealCard> m_last;
    bool m_scoredNow = false;
    QString m_player;
    QPointer<RevealCardWindow> m_window;
};
