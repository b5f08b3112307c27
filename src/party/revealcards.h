#pragma once

#include "party/revealcard.h"
#include "replay/roundreplay.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

struct GameContext;
struct UnveilResult;
class QAction;
class RevealCardWindow;
class ReplayWindow;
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

    // リプレイ…: the last round's blind attempt, scored or not.
    void onReplay();
    const std::shared_ptr<const RoundReplay> &lastReplay() const { return m_lastReplay; }
    QAction *replayAction() const { return m_replayAction; }
    // Plays a replay in the replay window, in place of the one shown before.
    ReplayWindow *showReplay(const std::shared_ptr<const RoundReplay> &replay, QWidget *parent = nullptr);
    // The replay window, while it is open.
    ReplayWindow *replayWindow() const;

    // The player named on the cards taken from now on (a party's), or nobody.
    void setPlayer(const QString &player) { m_player = player; }

signals:
    void cardTaken(const RevealCard &card);

private:
    RevealCard take(const UnveilResult &result) const;
    void scored(const UnveilResult &result);
    void unveiled();
    // The parts are uncovered: the blind attempt is over and is kept.
    void uncovered();
    void updateReplayAction();

    GameContext &m;
    Unveiling &m_unveiling;
    std::optional<RevealCard> m_last;
    bool m_scoredNow = false;
    QString m_player;
    QPointer<RevealCardWindow> m_window;
    std::shared_ptr<const RoundReplay> m_lastReplay;
    QAction *m_replayAction = nullptr;
    QPointer<ReplayWindow> m_replayWindow;
};
