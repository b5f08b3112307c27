/*
 * Runs the title from the first pictures to the selection screen, and the choice of a face there.
 * Calls to titleStep advance a tick that moves the parts one by one and then waits for a click,
 * which leaveTitle turns into the selection screen. From then on SelIndex says which FacePicPaths
 * entry is previewed, and RoundPlay starts its round from that same index.
 */
#include "game/titlescreen.h"

#include "forms/fonts.h"
#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/gametexts.h"
#include "game/mainview.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "rules/playmodel.h"
#include "rules/rules.h"
#include "state/datafiles.h"
#include "state/session.h"

#include <QAction>

using namespace GameTexts;

TitleScreen::TitleScreen(GameContext &context)
    : m(context)
{
}

void TitleScreen::startUp()
{
    m.session.screens.show(Screen::Title);
    m.state.introRunning = true;

    const SampleFace &first = SampleFaces::All[0];
    MainView &view = m.view;
    m.pictures->showQuietly(view.face(), m.session.dataPath(SampleFaces::StartupBlank));
    // Image i takes file i, so both arrays must keep the same part order.
    const auto images = view.partImages();
    for (size_t i = 0; i < 4; ++i)
        m.pictures->showQuietly(images[i], m.session.dataPath(first.parts[i]));
    view.showStartUp();
}

void TitleScreen::titleStep()
{
    GameState &s = m.state;
    if (!s.introRunning)
        return;
    // pickRandomSpot leaves its result in the shared state, so it has to run before the spot is
    // read.
    auto hop = [this](int part) {
        pickRandomSpot();
        m.view.hopPart(part, QPointF(m.state.randomX, m.state.randomY));
    };
    switch (s.introTick) {
    case 2: hop(0); break;
    case 3: hop(1); break;
    case 4: hop(2); break;
    case 5: hop(3); break;
    case 7:
        m.view.showTitleWaiting(lines(HighColor, ClickToStart), Fonts::gameFont(14, true));
        s.awaitingClick = true;
        s.introRunning = false;
        // The increment below still runs, so the tick ends at 1, while introRunning being false
        // makes later calls return at once.
        s.introTick = 0;
        break;
    default: break;
    }
    ++s.introTick;
}

// Draws again until each coordinate passes its lower limit, keeping the parts off the left and top
// edges. For x, a draw of 0.25 gives 45 and is refused, while 0.5 gives 90 and stays.
void TitleScreen::pickRandomSpot()
{
    RandomSource &random = m.platform.random;
    random.reseedFromClock();
    do {
        m.state.randomX = random.next() * 180.0f;
    } while (!(m.state.randomX > 60.0f));
    random.reseedFromClock();
    do {
        m.state.randomY = random.next() * 230.0f;
    } while (!(m.state.randomY > 30.0f));
}

void TitleScreen::leaveTitle()
{
    // Clicks count only once the intro has finished, and clearing the flag below makes a second
    // click do nothing.
    if (!m.state.awaitingClick)
        return;
    showSelectionScreen();
    m.state.awaitingClick = false;
}

void TitleScreen::showSelectionScreen()
{
    Session &session = m.session;
    MainView &view = m.view;
    m.play.setSleigh(Rules::SleighHome);
    m.play.setSleighShown(true);
    view.leaveTitle();

    session.run.FacePicPaths[0] = session.dataPath(SampleFaces::All[0].preview);
    m.pictures->showPreview(session.run.FacePicPaths[0]);

    view.showPartImages(false);

    m.play.reset();
    view.showSelection(CaptionPick, CaptionStart, CaptionPractice, CaptionAgain, Selection,
                       Fonts::gameFont(12, true));

    // Stops titleStep from moving parts once the selection screen is up.
    m.state.introRunning = false;
    session.screens.show(Screen::Selection);
}

void TitleScreen::onPickClicked()
{
    Session &session = m.session;
    session.nextPreview();
    // Entries 0 and 2 are the samples' previews, written back before the lookup so that it finds
    // their pictures whatever the entries held.
    session.run.FacePicPaths[0] = session.dataPath(SampleFaces::All[0].preview);
    session.run.FacePicPaths[2] = session.dataPath(SampleFaces::All[1].preview);
    m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
}

void TitleScreen::previewSlot(int slot)
{
    Session &session = m.session;
    // Refuses a slot outside the filled ones or the entry table, and any change during a round,
    // leaving SelIndex as it was.
    if (slot < 0 || slot >= session.run.FaceCount || Session::previewEntry(slot) >= RunState::EntryCount
        || m.play.round().underWay())
        return;
    session.SelIndex = static_cast<int16_t>(Session::previewEntry(slot));
    session.run.FacePicPaths[0] = session.dataPath(SampleFaces::All[0].preview);
    session.run.FacePicPaths[2] = session.dataPath(SampleFaces::All[1].preview);
    m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
}

void TitleScreen::createdFaceChanged()
{
    // スタート plays what the slot holds now; the preview must not show the
    // face that was there before.
    const Session &session = m.session;
    // The number counts from one and 0 means no created face, so face 3 sits in slot 2.
    const int created = session.run.createdFaceNumber;
    // A round under way keeps the face it started with on screen.
    if (created != 0 && !m.play.round().underWay() && session.SelIndex == Session::previewEntry(created - 1))
        m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
}
