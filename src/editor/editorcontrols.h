#pragma once

#include <array>

class QAction;
class QMainWindow;
class ButtonControl;
class CommonDialog;
class FormControl;
class ImageControl;
class LabelControl;
class PictureBox;
class SelectionView;
class TextBoxControl;

// The editor's share of the main window: its own controls (the part
// buttons, the load / OK / cancel buttons, the name box), the canvas and
// the part boxes that it shares
// with the round (the created face is played from them), and the selection
// screen, which it asks to leave while open and to come back on closing.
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
    LabelControl *statusLabel = nullptr;
    SelectionView *selection = nullptr;
    QAction *makeFaceAction = nullptr;
    CommonDialog *commonDialog = nullptr;
};
