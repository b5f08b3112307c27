#pragma once

#include "rules/round.h"
#include "rules/rules.h"

#include <QPointF>
#include <QString>
#include <cstdint>

struct Platform;
class Session;
class FacePictures;

// The main window's own variables, kept apart from its controls so that
// no handler has to read a caption or a position back from the screen.
struct GameState
{
    QString HelpFile;
    int16_t BackdropX = 0;
    bool IntroRunning = false;
    int16_t IntroTick = 0;
    bool AwaitingClick = false;
    float RandX = 0;
    float RandY = 0;
    Round round;
    int16_t TotalError = 0;
    int16_t Score = 0;
    uint32_t LastStepTick = 0;
    int16_t FlightSteps = 0;
    int16_t ScrollStep = 0;
    // The sleigh's place, which the flight and the replay go by.
    QPointF Sleigh = Rules::SleighHome;
    bool SleighShown = false;
    // The run is ending: a flight in progress stops where it is.
    bool closing = false;
};

// What every controller of the main window works on.
struct GameContext
{
    Platform &platform;
    Session &session;
    GameState &state;
    FacePictures *pictures = nullptr;
};
