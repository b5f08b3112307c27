#pragma once

#include "rules/unveilresult.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

struct GameContext;
class RoundPlay;

// From お披露目 to もう一度: the score, the sleigh's flight, the success
// scene or the splash, and the replay that scrolls the backdrop on.
//
// The flight runs on a timer, one step at a time, and never holds the
// event loop. A modal dialog opened meanwhile (顔の追加 stays on the menu)
// holds the sleigh where it is, so that nobody misses the flight they
// unveiled; once the dialog has closed, the flight goes on a whole step
// later.
class Unveiling : public QObject
{
    Q_OBJECT
public:
    Unveiling(GameContext &context, RoundPlay &round, QObject *parent = nullptr);

    // お披露目: scores the round and sets the sleigh off; unveiled() follows
    // when the flight has ended.
    void unveil();
    void onStarTick();
    void onAgainClicked();
    void paintBackdrop();
    // The run is ending: a flight in progress stops where it is, and ends
    // neither in a scene nor in unveiled().
    void stop();
    // Whether the sleigh is in flight.
    bool flying() const { return m_flying; }

    // What everyone watches between the score and the sleigh (a party's
    // spotlight on the finished face). Asked once the round is scored and
    // its card taken; when it answers true, the sleigh waits on the ground
    // until fly().
    void setPrelude(std::function<bool(const UnveilResult &)> prelude) { m_prelude = std::move(prelude); }
    // The prelude is over: the sleigh sets off.
    void fly();
    // Scored, and the prelude still holds the sleigh.
    bool waitingToFly() const { return m_waitingToFly; }
    // The last scored unveiling of the run, if any.
    const std::optional<UnveilResult> &lastResult() const { return m_lastResult; }

    // Where the next flight sets off from: the sleigh and the strip of
    // backdrop behind it. A party puts every player's flight back here, so
    // that no score is partly the previous player's.
    struct Stage
    {
        QPointF sleigh;
        bool sleighShown = true;
        int16_t backdropX = 0;
        bool operator==(const Stage &) const = default;
    };
    Stage stage() const;
    // Between rounds only: a flight in the air keeps its own course.
    void setStage(const Stage &stage);

signals:
    // お披露目 has shown the parts where they were dropped, before anything
    // is scored: whatever hid the face comes down here, so that everyone
    // handling scored() sees the face as the players do.
    void uncovered();
    // A round was unveiled and scored, just before the sleigh sets off.
    void scored(const UnveilResult &result);
    // The unveiling is over, scored or not: the flight has ended and
    // もう一度 is offered.
    void unveiled();
    // もう一度 has put the selection screen back.
    void replayed();

private:
    void startFlight();
    // One turn of the flight: a step when one is due, then the ending or
    // the wait for the next.
    void flightTurn();
    void stepSleigh();
    void endFlight();
    void showSuccess();
    void showSplash();

    GameContext &m;
    RoundPlay &m_round;
    QTimer m_flightTimer;
    bool m_flying = false;
    // A modal dialog held the flight at its last turn.
    bool m_held = false;
    std::function<bool(const UnveilResult &)> m_prelude;
    bool m_waitingToFly = false;
    // Stars 0 and 2 are the ones lit, rather than 1, 3 and 4.
    bool m_starsLit = false;
    std::optional<UnveilResult> m_lastResult;
};
