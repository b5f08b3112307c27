#pragma once

#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/music.h"
#include "game/roundplay.h"
#include "game/titlescreen.h"
#include "game/unveiling.h"
#include "rules/playmodel.h"

#include <QObject>

struct Platform;
class Session;

class MainView;

// The main window's game: start-up and shutdown, and the controllers of
// its screens, which show the game through the window's one view. The
// handler names below are the entry points a reader looks for; each hands
// over to its controller.
class Game : public QObject
{
    Q_OBJECT
public:
    Game(MainView &view, Platform &platform, Session &session, QObject *parent = nullptr);
    ~Game() override;

    // Start-up: runs once, before the window is first shown.
    void start();
    // Exit from the menu or the close box: closes the music and ends the run.
    void shutdown();
    bool closing() const { return m_state.closing; }

    GameState &state() { return m_state; }
    // The round in play, its score and the sleigh: what the screens show.
    PlayModel &play() { return m_play; }
    Music &music() { return m_music; }
    TitleScreen &title() { return m_title; }
    RoundPlay &round() { return m_round; }
    Unveiling &unveiling() { return m_unveiling; }
    // What the controllers work on, for the screens that are not the
    // game's own to work on too.
    GameContext &context() { return m_context; }

    void onMusicTick();
    void onStarTick() { m_unveiling.onStarTick(); }
    void leaveTitle() { m_title.leaveTitle(); }
    void onPickClicked() { m_title.onPickClicked(); }
    void previewSlot(int slot) { m_title.previewSlot(slot); }
    void createdFaceChanged() { m_title.createdFaceChanged(); }
    void onStartClicked();
    void onModeClicked() { m_round.onModeClicked(); }
    void onAgainClicked() { m_unveiling.onAgainClicked(); }
    void onMusicOn() { m_music.onMusicOn(); }
    void onMusicOff() { m_music.onMusicOff(); }
    void onHelp();

signals:
    // The window is to close: the run is over.
    void quitRequested();

private:
    void wire();

    GameState m_state;
    PlayModel m_play;
    GameContext m_context;
    FacePictures m_pictures;
    Music m_music;
    TitleScreen m_title;
    RoundPlay m_round;
    Unveiling m_unveiling;
};
