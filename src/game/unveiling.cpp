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
#include "rules/playmodel.h"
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
    // The sleigh widget only shows where the model of play has the sleigh:
    // the flight, its endings and the replay's return are the model's.
    connect(&m.play, &PlayModel::sleighChanged, this, [this]() {
        c.ImgSori->Move(m.play.sleigh().x(), m.play.sleigh().y());
        c.ImgSori->setVisible(m.play.sleighShown());
    });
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
    PlayModel &play = m.play;
    say(QString());
    // The model brings the played parts into sight where they were dropped.
    const std::optional<UnveilResult> result = play.unveil();
    m_round.showRound();

    const Targets::Kind kind = play.hasFace() ? play.face().kind : Targets::Kind::None;
    if (kind != Targets::Kind::Created)
        c.imgKao->setVisible(true);
    emit uncovered();
    if (!result) {
        say(wentWellText());
        c.cmdMoitido->setEnabled(true);
        play.unveilEnded();
        emit unveiled();
        return;
    }
    m_lastResult = result;
    emit scored(*result);
    startFlight();
}

// ---- the flight and its scenes ----

void Unveiling::startFlight()
{
    if (m.state.closing)
        return;
    PlayModel &play = m.play;
    play.startFlight(m.platform.ticks.tickCount());
    c.LblScore[1]->setCaption(numberText(play.score()) + QLatin1Char(' '));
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
    PlayModel &play = m.play;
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
    if (play.flightOver()) {
        endFlight();
        return;
    }
    // The next turn just after the next step is due, the events running
    // meanwhile; a turn that comes early by the clock takes no step and
    // waits again.
    const int32_t elapsed = static_cast<int32_t>(m.platform.ticks.tickCount() - play.lastStepTick());
    m_flightTimer.start(elapsed > Rules::StepMs ? 0 : Rules::StepMs + 1 - elapsed);
}

void Unveiling::endFlight()
{
    PlayModel &play = m.play;
    m_flying = false;
    const Rules::Ending ending = play.endFlight();
    if (ending == Rules::Ending::Splash) {
        m.platform.media.sndPlaySound(m.session.dataPath(DataFiles::Bubble), MediaCommands::SndAsync);
        showSplash();
    } else if (ending == Rules::Ending::Success) {
        m.platform.media.sndPlaySound(m.session.dataPath(DataFiles::Bell), MediaCommands::SndAsync);
        showSuccess();
    }
    if (play.sleigh().y() != Rules::SuccessTop)
        say(wentWellText());
    c.cmdMoitido->setEnabled(true);
    play.unveilEnded();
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
    PlayModel &play = m.play;
    if (!play.stepDue(m.platform.ticks.tickCount()))
        return;
    play.stepSleigh(m.platform.ticks.tickCount());
}

void Unveiling::showSplash()
{
    c.ImgSuiteki->Move(m.play.sleigh().x(), c.ImgSuiteki->Top());
    c.ImgSuiteki->setVisible(true);
    m.pictures->showQuietly(c.ImgXmas, m.session.dataPath(DataFiles::No));
    c.ImgXmas->setVisible(true);
}

void Unveiling::showSuccess()
{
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
    const QRect strip(m.play.backdropX(), 0, width, Rules::BackdropHeight);
    c.surface->bitBlt(c.PicHaikei->image(), strip, QPoint(0, 0));
}

Unveiling::Stage Unveiling::stage() const
{
    const PlayModel &play = m.play;
    return { play.sleigh(), play.sleighShown(), play.backdropX() };
}

void Unveiling::setStage(const Stage &stage)
{
    PlayModel &play = m.play;
    if (m_flying || play.round().underWay())
        return;
    play.setSleigh(stage.sleigh);
    play.setSleighShown(stage.sleighShown);
    if (play.backdropX() != stage.backdropX) {
        play.setBackdropX(stage.backdropX);
        c.surface->Cls();
        paintBackdrop();
    }
}

void Unveiling::cmdMoitido_Click()
{
    PlayModel &play = m.play;
    Session &session = m.session;
    c.ImgXmas->setVisible(false);
    c.ImgSuiteki->setVisible(false);
    c.ImgTree->setVisible(false);
    c.Timer2->stop();
    for (ImageControl *star : c.ImgStar)
        star->setVisible(false);
    m_starsLit = false;

    play.scrollBackdrop();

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
    play.again();
    m_round.showRound();
    c.cmdMoitido->setEnabled(false);
    c.cmdRenshu->setEnabled(true);
    c.Label1->setCaption(Selection);
    c.MnuSakusei->setEnabled(true);
    session.screens.show(Screen::Selection);

    play.returnSleigh();
    emit replayed();
}
