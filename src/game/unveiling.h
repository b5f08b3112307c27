#pragma once

#include "game/unveilresult.h"

#include <QObject>
#include <optional>

struct GameContext;
class QEventLoop;
class RoundPlay;

// From お披露目 to もう一度: the score, the sleigh's flight, the success
// scene or the splash, and the replay that scrolls the backdrop on.
class Unveiling : public QObject
{
    Q_OBJECT
public:
    Unveiling(GameContext &context, RoundPlay &round, QObject *parent = nullptr);

    void unveil();
    void RunResultFlight();
    // One step of the sleigh, when 100 ms have passed since the last.
    void StepSleigh();
    void Timer2_Timer();
    void cmdMoitido_Click();
    void paintBackdrop();
    // Ends a flight that is waiting for its next step.
    void stop();
    // The last scored unveiling of the run, if any.
    const std::optional<UnveilResult> &lastResult() const { return m_lastResult; }

signals:
    // A round was unveiled and scored, just before the sleigh sets off.
    void scored(const UnveilResult &result);
    // The unveiling is over, scored or not: the flight has ended and
    // もう一度 is offered.
    void unveiled();

private:
    void waitForNextStep();
    void showSuccess();
    void showSplash();
    void moveSleigh(double left, double top);

    GameContext &m;
    RoundPlay &m_round;
    QEventLoop *m_flightLoop = nullptr;
    std::optional<UnveilResult> m_lastResult;
};
