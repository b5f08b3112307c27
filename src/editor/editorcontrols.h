#pragma once

#include <array>

class QAction;
class QMainWindow;
class ButtonControl;
class CommonDialog;
class FormControl;
class ImageControl;
class PictureBox;
class SelectionView;
class StatusLine;
class TextBoxControl;

// The editor's share of the main window: its own controls (the part
// buttons, the load / OK / cancel buttons, the name box), the canvas and
// the part boxes that it shares
// with the round (the created face is played from them), the selection
// screen, which it asks to leave while open and to come back on closing,
// and the status line, which the main window's view keeps.
struct EditorControls
{
    QMainWindow *window = nullptr;
    PictureBox *canvas = nullptr;
    std::array<PictureBox *, 4> cutParts {};
    std::array<ButtonControl *, 4> partButtons {};
    std::array<ButtonControl *, 3> editorButtons {};
    // おまかせ: cuts the four parts the game found, when it found them.
    ButtonControl *autoCutButton = nullptr;
    TextBoxControl *nameBox = nullptr;
    StatusLine *status = nullptr;
    SelectionView *selection = nullptr;
    QAction *makeFaceAction = nullptr;
    CommonDialog *commonDialog = nullptr;
};
