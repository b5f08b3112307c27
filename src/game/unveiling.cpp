/*
 * Scores a round and plays out what follows on the event loop: an optional prelude, the sleigh's
 * flight, an ending scene and the replay that puts the selection screen back. unveil() leads to
 * flightTurn(), which re-arms a timer turn by turn until the model calls the flight over;
 * endFlight() then picks the scene and emits unveiled(). Positions and the score live in
 * PlayModel, while three flags here (flying, held, waiting to fly) say which calls are accepted.
 * Those flags and the timer are cleared together by stop().
 */
#include "game/unveiling.h"

#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/gametexts.h"
#include "game/mainview.h"
#include "game/roundplay.h"
#include "media/mediacommands.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "rules/playmodel.h"
#include "rules/rules.h"
#include "rules/targets.h"
#include "state/datafiles.h"
#include "state/numbers.h"
#include "state/session.h"

#include <QApplication>
#include <QTimer>
#include <cmath>

using namespace GameTexts;

Unveiling::Unveiling(GameContext &context, RoundPlay &round, QObject *parent)
    : QObject(parent)
    , m(context)
    , m_round(round)
{
    // Single-shot, because each turn works out its own delay to the next.
    m_flightTimer.setSingleShot(true);
    // Qt's default coarse timer may be off by some five percent, which would make the steps
    // uneven.
    m_flightTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_flightTimer, &QTimer::timeout, this, &Unveiling::flightTurn);
    // The sleigh widget only shows where the model of play has the sleigh:
    // the flight, its endings and the replay's return are the model's.
    connect(&m.play, &PlayModel::sleighChanged, this, [this]() {
        // Moved before it is shown, so that a sleigh coming into sight does so at its new place.
        m.view.moveSleigh(m.play.sleigh());
        m.view.showSleigh(m.play.sleighShown());
    });
}

void Unveiling::unveil()
{
    // A second call during the prelude or the flight does nothing, so a round is not scored twice.
    if (m_flying || m_waitingToFly)
        return;
    PlayModel &play = m.play;
    m.view.say(QString());
    // The model brings the played parts into sight where they were dropped.
    const std::optional<UnveilResult> result = play.unveil();
    m_round.showRound();

    // A round without a face counts as None and takes the same path as the faces that are not
    // Created.
    const Targets::Kind kind = play.hasFace() ? play.face().kind : Targets::Kind::None;
    if (kind != Targets::Kind::Created)
        m.view.showFace(true);
    emit uncovered();
    // Nothing to score: unveiled() still comes, but scored() does not, no flight starts, and
    // lastResult() keeps the earlier round's result.
    if (!result) {
        m.view.say(wentWellText());
        m.view.setPlayingAgain(true);
        play.unveilEnded();
        emit unveiled();
        return;
    }
    // Stored before the signal, so that a slot on scored() already finds this round in
    // lastResult().
    m_lastResult = result;
    emit scored(*result);
    // The closing test comes first, so that no prelude begins while the game shuts down. The
    // waiting flag goes up only after the prelude has returned true; fly() must therefore come
    // later, as a call from inside the prelude finds the flag down and does nothing.
    if (m_prelude && !m.state.closing && m_prelude(*result)) {
        m_waitingToFly = true;
        return;
    }
    startFlight();
}

void Unveiling::fly()
{
    if (!m_waitingToFly)
        return;
    m_waitingToFly = false;
    startFlight();
}

// ---- the flight and its scenes ----

void Unveiling::startFlight()
{
    // Returning here leaves m_flying false, so neither a scene nor unveiled() follows.
    if (m.state.closing)
        return;
    PlayModel &play = m.play;
    play.startFlight(m.platform.ticks.tickCount());
    m.view.setScore(numberText(play.score()) + QLatin1Char(' '));
    m_flying = true;
    m_held = false;
    // The first turn runs directly, without the timer; if a dialog is already open, the flight
    // begins held.
    flightTurn();
}

namespace {
// How often a held flight looks whether the dialog has gone.
constexpr int HeldLookMs = Rules::StepMs / 4;
}

void Unveiling::flightTurn()
{
    PlayModel &play = m.play;
    // A turn that finds the flight stopped or the game closing does not re-arm the timer, which
    // ends the chain.
    if (!m_flying || m.state.closing)
        return;
    if (QApplication::activeModalWidget()) {
        m_held = true;
        m_flightTimer.start(HeldLookMs);
        return;
    }
    if (m_held) {
        // The dialog has gone: a whole step from now, not at once to make
        // up for the time it was open, so that the sleigh does not jump.
        m_held = false;
        play.restartStepClock(m.platform.ticks.tickCount());
        m_flightTimer.start(Rules::StepMs + 1);
        return;
    }
    stepSleigh();
    // Asked after the step, so that the last step is taken before the ending is chosen.
    if (play.flightOver()) {
        endFlight();
        return;
    }
    // The next turn just after the next step is due, the events running
    // meanwhile; a turn that comes early by the clock takes no step and
    // waits again.
    const int32_t elapsed = static_cast<int32_t>(m.platform.ticks.tickCount() - play.lastStepTick());
    // With 10 ms gone since the last step the wait is StepMs - 9, which lands one millisecond past
    // the step. A late turn waits 0 ms, which still goes through the event loop.
    m_flightTimer.start(elapsed > Rules::StepMs ? 0 : Rules::StepMs + 1 - elapsed);
}

void Unveiling::endFlight()
{
    PlayModel &play = m.play;
    // Lowered before the signal below, so that slots on unveiled() see flying() as false.
    m_flying = false;
    const Rules::Ending ending = play.endFlight();
    // An ending that is neither of these two gets no sound and no scene.
    if (ending == Rules::Ending::Splash) {
        m.platform.media.sndPlaySound(m.session.dataPath(DataFiles::Bubble), MediaCommands::SndAsync);
        showSplash();
    } else if (ending == Rules::Ending::Success) {
        m.platform.media.sndPlaySound(m.session.dataPath(DataFiles::Bell), MediaCommands::SndAsync);
        showSuccess();
    }
    // At exactly SuccessTop the label keeps its text, such as the one showSuccess() has just
    // written; at any other height it is replaced.
    if (play.sleigh().y() != Rules::SuccessTop)
        m.view.say(wentWellText());
    m.view.setPlayingAgain(true);
    play.unveilEnded();
    emit unveiled();
}

void Unveiling::stop()
{
    m_flightTimer.stop();
    m_flying = false;
    m_held = false;
    m_waitingToFly = false;
}

void Unveiling::stepSleigh()
{
    PlayModel &play = m.play;
    if (!play.stepDue(m.platform.ticks.tickCount()))
        return;
    play.stepSleigh(m.platform.ticks.tickCount());
}

void Unveiling::showSplash()
{
    m.pictures->showQuietly(m.view.caption(), m.session.dataPath(DataFiles::No));
    m.view.showSplash(m.play.sleigh().x());
}

void Unveiling::showSuccess()
{
    RandomSource &random = m.platform.random;
    random.reseedFromClock();
    std::vector<MainView::Flake> snow;
    snow.reserve(151);
    for (int i = 0; i <= 150; ++i) {
        const float u = random.next();
        const float v = random.next();
        const float w = random.next();
        // A draw of 0.5 for all three gives x = 240, y = 189 and radius 5; the added 3 keeps
        // flakes off the left and top edges and sets the smallest radius.
        const int x = static_cast<int>(std::floor(u * 474.0f + 3.0f));
        const int y = static_cast<int>(std::floor(v * 373.0f + 3.0f));
        const int radius = static_cast<int>(std::floor(w * 5.0f + 3.0f));
        snow.push_back({ x, y, radius });
    }
    m.pictures->showQuietly(m.view.caption(), m.session.dataPath(DataFiles::Xmas));
    // The first onStarTick() flips this, so it lights 1, 3 and 4.
    m_starsLit = true;
    m.view.showSuccess(snow);
    // An empty first line puts the text on the label's second.
    m.view.say(lines(QString(), TryAgain));
}

void Unveiling::onStarTick()
{
    // Stars 0 and 2 light together, then 1, 3 and 4.
    const bool lit = m_starsLit;
    m.view.lightStars(!lit);
    m_starsLit = !lit;
}

void Unveiling::paintBackdrop()
{
    m.view.paintBackdrop(m.play.backdropX(), Rules::BackdropHeight);
}

Unveiling::Stage Unveiling::stage() const
{
    const PlayModel &play = m.play;
    return { play.sleigh(), play.sleighShown(), play.backdropX() };
}

void Unveiling::setStage(const Stage &stage)
{
    PlayModel &play = m.play;
    // Refused silently; the caller gets no sign that the stage was not taken.
    if (m_flying || play.round().underWay())
        return;
    play.setSleigh(stage.sleigh);
    play.setSleighShown(stage.sleighShown);
    if (play.backdropX() != stage.backdropX) {
        // The offset is set before painting, because paintBackdrop() reads it back from the model.
        play.setBackdropX(stage.backdropX);
        m.view.wipeScene();
        paintBackdrop();
    }
}

void Unveiling::onAgainClicked()
{
    PlayModel &play = m.play;
    Session &session = m.session;
    MainView &view = m.view;
    view.clearScenes();
    m_starsLit = false;

    // Scrolled before the wipe and repaint below, which draw the strip at the model's new offset.
    play.scrollBackdrop();

    view.wipeScene();
    paintBackdrop();

    view.showCanvas(false);
    view.showScore(false);

    m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
    view.showFace(true);

    view.showPartImages(false);
    view.showCutParts(false);

    m_round.sendPartsHome(true);
    m_round.usePlainPointers();

    view.setChoosing(true);
    play.again();
    m_round.showRound();
    view.setPlayingAgain(false);
    view.setModeSwitching(true);
    view.say(Selection);
    view.setFaceMaking(true);
    session.screens.show(Screen::Selection);

    play.returnSleigh();
    // Emitted last, so that listeners find the selection screen already restored.
    emit replayed();
}
