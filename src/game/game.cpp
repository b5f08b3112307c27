/*
 * Builds the screen controllers over one shared GameContext, connects the view's signals to them
 * and runs start-up and shutdown. The context refers to the state and play model owned here, so
 * the controllers work on the same values. The session has to begin before start() asks it for
 * paths, and shutdown() raises a flag that later music ticks check.
 */
#include "game/game.h"

#include "game/mainview.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "state/datafiles.h"
#include "state/session.h"

Game::Game(MainView &view, Platform &platform, Session &session, QObject *parent)
    : QObject(parent)
    , m_context { platform, session, m_state, m_play, view }
    , m_pictures(m_context, view.window(), view.face())
    , m_music(m_context)
    , m_title(m_context)
    , m_round(m_context)
    , m_unveiling(m_context, m_round)
{
    // m_pictures needs m_context to be built, so the context starts with a null pointer here and
    // gets it only once both exist.
    m_context.pictures = &m_pictures;
    wire();
}

Game::~Game() = default;

void Game::wire()
{
    MainView &view = m_context.view;
    connect(&view, &MainView::musicTick, this, &Game::onMusicTick);
    connect(&view, &MainView::starTick, this, &Game::onStarTick);
    connect(&view, &MainView::titleClicked, this, &Game::leaveTitle);
    connect(&view, &MainView::pickClicked, this, &Game::onPickClicked);
    connect(&view, &MainView::startClicked, this, &Game::onStartClicked);
    connect(&view, &MainView::againClicked, this, &Game::onAgainClicked);
    m_round.wire();

    connect(&view, &MainView::musicOnChosen, this, &Game::onMusicOn);
    connect(&view, &MainView::musicOffChosen, this, &Game::onMusicOff);
    connect(&view, &MainView::helpChosen, this, &Game::onHelp);
    connect(&view, &MainView::exitChosen, this, &Game::shutdown);
}

void Game::start()
{
    Session &session = m_context.session;
    session.begin();

    m_music.open(session.dataPath(DataFiles::Music));

    m_state.helpFile = session.dataPath(DataFiles::Help);

    session.catalogue.LoadCatalogue();

    m_play.setBackdropX(Rules::BackdropStart);
    m_unveiling.paintBackdrop();

    m_title.startUp();
}

void Game::shutdown()
{
    // A second call ends here, so the music is closed and quitRequested sent only once.
    if (m_state.closing)
        return;
    m_state.closing = true;
    m_music.close();
    m_context.view.stopForShutdown();
    m_unveiling.stop();
    emit quitRequested();
}

void Game::onMusicTick()
{
    if (m_state.closing)
        return;
    // The music's loop check comes first on every tick.
    m_music.loopCheck();
    m_title.titleStep();
}

void Game::onStartClicked()
{
    // One button serves two steps: it unveils the face when the round offers that, and starts a
    // round otherwise.
    if (m_play.round().offersUnveil())
        m_unveiling.unveil();
    else
        m_round.roundStart();
}

void Game::onHelp()
{
    m_context.view.showHelp(m_state.helpFile);
}
