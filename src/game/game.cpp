#include "game/game.h"

#include "forms/buttoncontrol.h"
#include "forms/dragmanager.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"
#include "game/mainview.h"
#include "platform/commondialog.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "state/datafiles.h"
#include "state/session.h"

#include <QAction>
#include <QMainWindow>
#include <QTimer>

Game::Game(MainView &view, Platform &platform, Session &session, QObject *parent)
    : QObject(parent)
    , m_context { platform, session, m_state, m_play, view }
    , m_pictures(m_context, view.controls().window, view.face())
    , m_music(m_context)
    , m_title(m_context)
    , m_round(m_context)
    , m_unveiling(m_context, m_round)
{
    m_context.pictures = &m_pictures;
    wire();
}

Game::~Game() = default;

void Game::wire()
{
    const MainControls &c = m_context.view.controls();
    connect(c.musicTimer, &QTimer::timeout, this, &Game::onMusicTick);
    connect(c.starTimer, &QTimer::timeout, this, &Game::onStarTick);

    // The nine ways to leave the title screen.
    const std::array<FormControl *, 9> titleSources { c.surface, c.faceImage, c.noseImage, c.mouthImage, c.rightEyeImage,
                                                      c.logo, c.leftEyeImage, c.titleImage, c.statusLabel };
    for (FormControl *source : titleSources)
        connect(source, &FormControl::clicked, this, &Game::leaveTitle);

    connect(c.pickButton, &FormControl::clicked, this, &Game::onPickClicked);
    connect(c.startButton, &FormControl::clicked, this, &Game::onStartClicked);
    connect(c.againButton, &FormControl::clicked, this, &Game::onAgainClicked);
    m_round.wire();

    connect(c.musicOnAction, &QAction::triggered, this, &Game::onMusicOn);
    connect(c.musicOffAction, &QAction::triggered, this, &Game::onMusicOff);
    connect(c.helpAction, &QAction::triggered, this, &Game::onHelp);
    connect(c.exitAction, &QAction::triggered, this, &Game::shutdown);
}

void Game::start()
{
    Session &session = m_context.session;
    session.begin();

    m_music.open(session.dataPath(DataFiles::Music));

    m_state.HelpFile = session.dataPath(DataFiles::Help);

    session.catalogue.LoadCatalogue();

    m_play.setBackdropX(Rules::BackdropStart);
    m_unveiling.paintBackdrop();

    m_title.startUp();
}

void Game::shutdown()
{
    if (m_state.closing)
        return;
    m_state.closing = true;
    m_music.close();
    const MainControls &c = m_context.view.controls();
    c.drag->cancel();
    c.musicTimer->stop();
    c.starTimer->stop();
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
    if (m_play.round().offersUnveil())
        m_unveiling.unveil();
    else
        m_round.roundStart();
}

void Game::onHelp()
{
    const MainControls &c = m_context.view.controls();
    c.commonDialog->HelpFile = m_state.HelpFile;
    c.commonDialog->HelpContext = 1;
    c.commonDialog->HelpCommand = 1;
    c.commonDialog->ShowHelp(c.window);
}
