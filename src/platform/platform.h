#pragma once

#include <QString>

class MessageBoxService;
class FileChooser;
class SaveFileChooser;
class HelpViewer;
class TickSource;
class RandomSource;
class MediaCommands;

// Everything the game takes from the system, in one place so that a test
// can script each piece and read back what the game did with it.
struct Platform
{
    QString appFolder;
    MessageBoxService *messageBox = nullptr;
    FileChooser *fileChooser = nullptr;
    SaveFileChooser *saveFileChooser = nullptr;
    HelpViewer *help = nullptr;
    TickSource *ticks = nullptr;
    RandomSource *random = nullptr;
    MediaCommands *media = nullptr;
};
