#include "game/titlescreen.h"

#include "forms/buttoncontrol.h"
#include "forms/fonts.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"
#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/gametexts.h"
#include "game/partimages.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "rules/playmodel.h"
#include "rules/rules.h"
#include "state/datafiles.h"
#include "state/session.h"

#include <QAction>

using namespace GameTexts;

TitleScreen::TitleScreen(GameContext &context, const TitleControls &controls)
    : m(context)
    , c(controls)
{
}

void TitleScreen::startUp()
{
    c.MnuSakusei->setEnabled(false);
    c.IDMAdd->setEnabled(false);
    for (PictureBox *part : c.PicParts)
        part->setVisible(false);
    m.session.screens.show(Screen::Title);
    m.state.IntroRunning = true;

    const SampleFace &first = SampleFaces::All[0];
    m.pictures->showQuietly(c.imgKao, m.session.dataPath(SampleFaces::StartupBlank));
    const auto images = partImages(c);
    for (size_t i = 0; i < 4; ++i)
        m.pictures->showQuietly(images[i], m.session.dataPath(first.parts[i]));

    c.imgKao->setVisible(false);
    c.imgTitle->setVisible(false);
    c.Label1->setVisible(false);
}

void TitleScreen::titleStep()
{
    GameState &s = m.state;
    if (!s.IntroRunning)
        return;
    auto hop = [this](ImageControl *part) {
        PickRandomSpot();
        part->Move(m.state.RandX, m.state.RandY);
    };
    switch (s.IntroTick) {
    case 2: hop(c.imgRMe); break;
    case 3: hop(c.imgLMe); break;
    case 4: hop(c.imgHana); break;
    case 5: hop(c.imgKuti); break;
    case 7:
        c.PicRogo->setVisible(true);
        c.imgKao->setVisible(true);
        c.imgTitle->setVisible(true);
        c.Label1->setGameFont(Fonts::gameFont(14, true));
        c.Label1->setCaption(lines(HighColor, ClickToStart));
        c.Label1->setVisible(true);
        s.AwaitingClick = true;
        s.IntroRunning = false;
        s.IntroTick = 0;
        break;
    default: break;
    }
    ++s.IntroTick;
}

void TitleScreen::PickRandomSpot()
{
    RandomSource &random = m.platform.random;
    random.reseedFromClock();
    do {
        m.state.RandX = random.next() * 180.0f;
    } while (!(m.state.RandX > 60.0f));
    random.reseedFromClock();
    do {
        m.state.RandY = random.next() * 230.0f;
    } while (!(m.state.RandY > 30.0f));
}

void TitleScreen::leaveTitle()
{
    if (!m.state.AwaitingClick)
        return;
    ShowSelectionScreen();
    m.state.AwaitingClick = false;
}

void TitleScreen::ShowSelectionScreen()
{
    Session &session = m.session;
    c.MnuSakusei->setEnabled(true);
    c.IDMAdd->setEnabled(true);

    c.imgTitle->setVisible(false);
    m.play.setSleigh(Rules::SleighHome);
    m.play.setSleighShown(true);
    c.PicRogo->setVisible(false);

    session.run.FacePicPaths[0] = session.dataPath(SampleFaces::All[0].preview);
    m.pictures->showPreview(session.run.FacePicPaths[0]);

    for (ImageControl *part : partImages(c))
        part->setVisible(false);

    m.play.reset();
    c.cmdRenshu->setVisible(true);
    c.cmdSentaku->setVisible(true);
    c.cmdStart->setVisible(true);
    c.cmdMoitido->setVisible(true);
    c.cmdMoitido->setEnabled(false);
    c.cmdRenshu->setCaption(CaptionPractice);
    c.cmdSentaku->setCaption(CaptionSentaku);
    c.cmdStart->setCaption(CaptionStart);
    c.cmdMoitido->setCaption(CaptionAgain);

    c.Label1->setGameFont(Fonts::gameFont(12, true));
    c.Label1->setCaption(Selection);

    m.state.IntroRunning = false;
    session.screens.show(Screen::Selection);
}

void TitleScreen::cmdSentaku_Click()
{
    Session &session = m.session;
    session.nextPreview();
    session.run.FacePicPaths[0] = session.dataPath(SampleFaces::All[0].preview);
    session.run.FacePicPaths[2] = session.dataPath(SampleFaces::All[1].preview);
    m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
}

void TitleScreen::createdFaceChanged()
{
    // スタート plays what the slot holds now; the preview must not show the
    // face that was there before.
    const Session &session = m.session;
    const int created = session.run.CreatedFaceNo;
    // A round under way keeps the face it started with on screen.
    if (created != 0 && !m.play.round().underWay() && session.SelIndex == Session::previewEntry(created - 1))
        m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
}
