#pragma once

#include <QString>
#include <cstdint>

struct Platform;
class Session;
class FacePictures;
class PlayModel;
class MainView;

// The main window's own variables, kept apart from its controls so that
// no handler has to read a caption or a position back from the screen. The
// round itself, its score and the sleigh's flight are the model of play's.
struct GameState
{
    QString helpFile;
    bool introRunning = false;
    int16_t introTick = 0;
    bool awaitingClick = false;
    float randomX = 0;
    float randomY = 0;
    // The run is ending: a flight in progress stops where it is.
    bool closing = false;
};

// What every controller of the main window works on.
struct GameContext
{
    Platform &platform;
    Session &session;
    GameState &state;
    PlayModel &play;
    MainView &view;
    FacePictures *pictures = nullptr;
};
