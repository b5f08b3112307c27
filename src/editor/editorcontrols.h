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
// buttons Command1, the load / OK / cancel buttons Command2, the name box
// Text1), the canvas PicFace and the part boxes PicParts that it shares
// with the round (the created face is played from them), and the selection
// screen, which it asks to leave while open and to come back on closing.
struct EditorControls
{
    QMainWindow *Form1 = nullptr;
    PictureBox *PicFace = nullptr;
    std::array<PictureBox *, 4> PicParts {};
    std::array<ButtonControl *, 4> Command1 {};
    std::array<ButtonControl *, 3> Command2 {};
    // おまかせ: cuts the four parts the game found, when it found them.
    ButtonControl *cmdOmakase = nullptr;
    TextBoxControl *Text1 = nullptr;
    LabelControl *Label1 = nullptr;
    SelectionView *selection = nullptr;
    QAction *MnuSakusei = nullptr;
    CommonDialog *CommonDialog1 = nullptr;
};
