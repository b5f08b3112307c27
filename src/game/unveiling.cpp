#include "game/unveiling.h"

#include "forms/buttoncontrol.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"
#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/gametexts.h"
#include "game/partimages.h"
#include "game/roundplay.h"
#include "media/mediacommands.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "rules/targets.h"
#include "state/datafiles.h"
#include "state/numbers.h"
#include "state/session.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cmath>

using namespace GameTexts;

Unveiling::Unveiling(GameContext &context, const UnveilControls &controls, RoundPlay &round, QObject *parent)
    : QObject(parent)
    , m(context)
    , c(controls)
    , m_round(round)
{
    m_flightTimer.setSingleShot(true);
    m_flightTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_flightTimer, &QTimer::timeout, this, &Unveiling::flightTurn);
}

void Unveiling::moveSleigh(double left, double top)
{
    m.state.Sleigh = QPointF(left, top);
    c.ImgSori->Move(left, top);
}

void Unveiling::say(const QString &text)
{
    m_said = text;
    c.Label1->setCaption(text);
}

void Unveiling::unveil()
{
    if (m_flying)
        return;
    Session &session = m.session;
    say(QString());
    c.surface->setScaleMode(ScaleMode::Pixels);
    c.PicFace->setScaleMode(ScaleMode::Pixels);
    for (PictureBox *part : c.PicParts)
        part->setScaleMode(ScaleMode::Pixels);
    m.state.round.unveil();
    m_round.showRound();

    const Targets::Kind kind = Targets::kindAt(session, session.SelIndex);
    std::array<FormControl *, 4> parts {};
    QPointF origin;
    if (kind == Targets::Kind::Created) {
        for (size_t i = 0; i < 4; ++i) {
            c.PicParts[i]->setVisible(true);
            parts[i] = c.PicParts[i];
        }
        origin = QPointF(c.PicFace->Left(), c.PicFace->Top()) + c.PicFace->clientOrigin();
    } else {
        c.imgKao->setVisible(true);
        const auto images = partImages(c);
        for (size_t i = 0; i < 4; ++i) {
            images[i]->setVisible(true);
            parts[i] = images[i];
        }
        origin = QPointF(c.imgKao->Left(), c.imgKao->Top());
        if (kind == Targets::Kind::Catalogue)
            origin += c.imgKao->pictureOrigin();
    }
    emit uncovered();
    if (kind == Targets::Kind::None) {
        say(wentWellText());
        c.cmdMoitido->setEnabled(true);
        session.SelIndex = static_cast<int16_t>(session.SelIndex - 1);
        m.state.round.unveilEnded();
        emit unveiled();
        return;
    }
    const auto targets = Targets::targetsAt(session, session.SelIndex, kind, origin);
    UnveilResult result;
    result.kind = kind;
    result.selIndex = session.SelIndex;
    result.targets = targets;
    for (size_t i = 0; i < 4; ++i)
        result.placed[i] = QPointF(parts[i]->Left(), parts[i]->Top());
    const Rules::PartErrors errors = Rules::partErrors(targets, result.placed);
    result.errors = errors.errors;
    result.matched = errors.matched;
    m.state.TotalError = errors.total;
    result.totalError = m.state.TotalError;
    result.score = Rules::scoreFor(m.state.TotalError);
    m_lastResult = result;
    emit scored(result);
    startFlight();
}

// ---- the flight and its scenes ----

void Unveiling::startFlight()
{
    GameState &s = m.state;
    if (s.closing)
        return;
    s.TotalError = Rules::clampError(s.TotalError);
    s.Score = Rules::scoreFor(s.TotalError);
    c.LblScore[1]->setCaption(numberText(s.Score) + QLatin1Char(' '));

    s.LastStepTick = m.platform.ticks.tickCount();
    s.FlightSteps = 0;
    m_flying = true;
    m_held = false;
    flightTurn();
}

namespace {
// How often a held flight looks whether the dialog has gone.
constexpr int HeldLookMs = Rules::StepMs / 4;
}

void Unveiling::flightTurn()
{
    GameState &s = m.state;
    if (!m_flying || s.closing)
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
        s.LastStepTick = m.platform.ticks.tickCount();
        m_flightTimer.start(Rules::StepMs + 1);
        return;
    }
    stepSleigh();
    if (Rules::flightOver(s.FlightSteps, s.Sleigh.y())) {
        endFlight();
        return;
    }
    // The next turn just after the next step is due, the events running
    // meanwhile; a turn that comes early by the clock takes no step and
    // waits again.
    const int32_t elapsed = static_cast<int32_t>(m.platform.ticks.tickCount() - s.LastStepTick);
    m_flightTimer.start(elapsed > Rules::StepMs ? 0 : Rules::StepMs + 1 - elapsed);
}

void Unveiling::endFlight()
{
    GameState &s = m.state;
    m_flying = false;
    const Rules::FlightEnd end = Rules::endFlight(s.FlightSteps, s.Sleigh.y(), s.ScrollStep);
    s.FlightSteps = static_cast<int16_t>(end.steps);
    s.ScrollStep = end.scrollStep;
    if (end.ending == Rules::Ending::Splash) {
        m.platform.media.sndPlaySound(m.session.dataPath(DataFiles::Bubble), MediaCommands::SndAsync);
        showSplash();
    } else if (end.ending == Rules::Ending::Success) {
        m.platform.media.sndPlaySound(m.session.dataPath(DataFiles::Bell), MediaCommands::SndAsync);
        showSuccess();
    }
    if (s.Sleigh.y() != Rules::SuccessTop)
        say(wentWellText());
    c.cmdMoitido->setEnabled(true);
    m.session.SelIndex = static_cast<int16_t>(m.session.SelIndex - 1);
    s.round.unveilEnded();
    emit unveiled();
}

void Unveiling::stop()
{
    m_flightTimer.stop();
    m_flying = false;
    m_held = false;
}

void Unveiling::stepSleigh()
{
    GameState &s = m.state;
    const uint32_t tick = m.platform.ticks.tickCount();
    // Compared as a signed difference, so the step survives the tick
    // count's wrap after 49.7 days.
    if (!(static_cast<int32_t>(tick - s.LastStepTick) > Rules::StepMs))
        return;
    s.LastStepTick = m.platform.ticks.tickCount();
    // The flight's own step, carried on from where the sleigh stands.
    Rules::SleighFlight flight(s.Sleigh.x(), s.Sleigh.y(), s.Score);
    flight.steps = s.FlightSteps;
    flight.step();
    s.FlightSteps = static_cast<int16_t>(flight.steps);
    moveSleigh(flight.left, flight.top);
}

void Unveiling::showSplash()
{
    m.state.SleighShown = false;
    c.ImgSori->setVisible(false);
    c.ImgSuiteki->Move(m.state.Sleigh.x(), c.ImgSuiteki->Top());
    c.ImgSuiteki->setVisible(true);
    m.pictures->showQuietly(c.ImgXmas, m.session.dataPath(DataFiles::No));
    c.ImgXmas->setVisible(true);
}

void Unveiling::showSuccess()
{
    moveSleigh(m.state.Sleigh.x(), Rules::SuccessTop);
    c.surface->Cls();
    RandomSource &random = m.platform.random;
    random.reseedFromClock();
    for (int i = 0; i <= 150; ++i) {
        const float u = random.next();
        const float v = random.next();
        const float w = random.next();
        const int x = static_cast<int>(std::floor(u * 474.0f + 3.0f));
        const int y = static_cast<int>(std::floor(v * 373.0f + 3.0f));
        const int radius = static_cast<int>(std::floor(w * 5.0f + 3.0f));
        c.surface->filledCircle(x, y, radius, QColor(255, 255, 255));
    }
    m.pictures->showQuietly(c.ImgXmas, m.session.dataPath(DataFiles::Xmas));
    c.ImgXmas->setVisible(true);
    c.imgKao->setVisible(false);
    c.PicFace->setVisible(false);
    for (ImageControl *part : partImages(c))
        part->setVisible(false);
    for (PictureBox *part : c.PicParts)
        part->setVisible(false);
    c.ImgTree->setVisible(true);
    static constexpr std::array<QPoint, 5> starOffsets { QPoint(85, 90), QPoint(80, 150), QPoint(125, 170),
                                                         QPoint(50, 195), QPoint(82, 16) };
    for (size_t i = 0; i < 5; ++i)
        c.ImgStar[i]->Move(c.ImgTree->Left() + starOffsets[i].x(), c.ImgTree->Top() + starOffsets[i].y());
    m_starsLit = true;
    c.ImgStar[0]->setVisible(true);
    c.ImgStar[2]->setVisible(true);
    c.Timer2->start();
    // An empty first line puts the text on the label's second.
    say(lines(QString(), TryAgain));
}

void Unveiling::Timer2_Timer()
{
    // Stars 0 and 2 light together, then 1, 3 and 4.
    const bool lit = m_starsLit;
    c.ImgStar[1]->setVisible(lit);
    c.ImgStar[0]->setVisible(!lit);
    c.ImgStar[3]->setVisible(lit);
    c.ImgStar[4]->setVisible(lit);
    c.ImgStar[2]->setVisible(!lit);
    m_starsLit = !lit;
}

void Unveiling::paintBackdrop()
{
    const int width = static_cast<int>(std::lround(c.surface->width()));
    const QRect strip(m.state.BackdropX, 0, width, Rules::BackdropHeight);
    c.surface->bitBlt(c.PicHaikei->image(), strip, QPoint(0, 0));
}

Unveiling::Stage Unveiling::stage() const
{
    const GameState &s = m.state;
    return { s.Sleigh, s.SleighShown, s.BackdropX };
}

void Unveiling::setStage(const Stage &stage)
{
    GameState &s = m.state;
    if (m_flying || s.round.underWay())
        return;
    moveSleigh(stage.sleigh);
    s.SleighShown = stage.sleighShown;
    c.ImgSori->setVisible(stage.sleighShown);
    if (s.BackdropX != stage.backdropX) {
        s.BackdropX = stage.backdropX;
        c.surface->Cls();
        paintBackdrop();
    }
}

void Unveiling::cmdMoitido_Click()
{
    GameState &s = m.state;
    Session &session = m.session;
    c.ImgXmas->setVisible(false);
    c.ImgSuiteki->setVisible(false);
    c.ImgTree->setVisible(false);
    c.Timer2->stop();
    for (ImageControl *star : c.ImgStar)
        star->setVisible(false);
    m_starsLit = false;

    s.BackdropX = Rules::nextBackdropX(s.BackdropX, s.ScrollStep);

    c.surface->Cls();
    paintBackdrop();

    c.PicFace->setVisible(false);
    c.LblScore[0]->setVisible(false);
    c.LblScore[1]->setVisible(false);

    m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
    c.imgKao->setVisible(true);

    for (ImageControl *part : partImages(c))
        part->setVisible(false);
    for (PictureBox *part : c.PicParts)
        part->setVisible(false);

    m_round.sendPartsHome(true);
    m_round.UsePlainCursors();

    c.cmdSentaku->setEnabled(true);
    s.round.again();
    m_round.showRound();
    c.cmdMoitido->setEnabled(false);
    c.cmdRenshu->setEnabled(true);
    c.Label1->setCaption(Selection);
    c.MnuSakusei->setEnabled(true);
    session.screens.show(Screen::Selection);

    // The sleigh flies on from where it stopped, back at the right.
    moveSleigh(Rules::SleighHome.x(), s.Sleigh.y());
    if (!s.SleighShown) {
        moveSleigh(Rules::SleighHome);
        s.SleighShown = true;
        c.ImgSori->setVisible(true);
    }
    if (s.Sleigh.y() == Rules::SuccessTop)
        moveSleigh(Rules::SleighHome);
    emit replayed();
}
