#pragma once

class MessageBoxService;
class FileChooser;
class SaveFileChooser;
class HelpViewer;
class TickSource;
class RandomSource;
class MediaCommands;

// Everything the game takes from the system, in one place so that a test
// can script each piece and read back what the game did with it. Every piece
// is always there: main() gives the real ones, a test its fakes, so no
// caller has to wonder whether it may ask.
struct Platform
{
    MessageBoxService &messageBox;
    FileChooser &fileChooser;
    SaveFileChooser &saveFileChooser;
    HelpViewer &help;
    TickSource &ticks;
    RandomSource &random;
    MediaCommands &media;
};
