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
    , m_pictures(m_context, view.controls().Form1, view.face())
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
    connect(c.Timer1, &QTimer::timeout, this, &Game::Timer1_Timer);
    connect(c.Timer2, &QTimer::timeout, this, &Game::Timer2_Timer);

    // The nine ways to leave the title screen.
    const std::array<FormControl *, 9> titleSources { c.surface, c.imgKao, c.imgHana, c.imgKuti, c.imgRMe,
                                                      c.PicRogo, c.imgLMe, c.imgTitle, c.Label1 };
    for (FormControl *source : titleSources)
        connect(source, &FormControl::clicked, this, &Game::leaveTitle);

    connect(c.cmdSentaku, &FormControl::clicked, this, &Game::cmdSentaku_Click);
    connect(c.cmdStart, &FormControl::clicked, this, &Game::cmdStart_Click);
    connect(c.cmdMoitido, &FormControl::clicked, this, &Game::cmdMoitido_Click);
    m_round.wire();

    connect(c.MnuOn, &QAction::triggered, this, &Game::MnuOn_Click);
    connect(c.MnuOff, &QAction::triggered, this, &Game::MnuOff_Click);
    connect(c.IDMHelp, &QAction::triggered, this, &Game::IDMHelp_Click);
    connect(c.IDMExit, &QAction::triggered, this, &Game::shutdown);
}

void Game::Form_Load()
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
    c.Timer1->stop();
    c.Timer2->stop();
    m_unveiling.stop();
    emit quitRequested();
}

void Game::Timer1_Timer()
{
    if (m_state.closing)
        return;
    // The music's loop check comes first on every tick.
    m_music.loopCheck();
    m_title.titleStep();
}

void Game::cmdStart_Click()
{
    if (m_play.round().offersUnveil())
        m_unveiling.unveil();
    else
        m_round.roundStart();
}

void Game::IDMHelp_Click()
{
    const MainControls &c = m_context.view.controls();
    c.CommonDialog1->HelpFile = m_state.HelpFile;
    c.CommonDialog1->HelpContext = 1;
    c.CommonDialog1->HelpCommand = 1;
    c.CommonDialog1->ShowHelp(c.Form1);
}
