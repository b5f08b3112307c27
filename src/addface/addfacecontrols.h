#pragma once

#include <array>

class ButtonControl;
class CommonDialog;
class FormSurface;
class ImageControl;
class LabelControl;
class NameComboBox;
class TabControl;
class TextBoxControl;
class WrapLabel;

// Every control of the add-face dialog, under the names its handlers use.
// Index i of the arrays is tab i: complete face, blank face, right eye,
// left eye, nose, mouth.
struct AddFaceControls
{
    FormSurface *surface = nullptr;
    WrapLabel *Label2 = nullptr;
    WrapLabel *Label3 = nullptr;
    NameComboBox *Combo1 = nullptr;
    TabControl *SSTab1 = nullptr;
    std::array<LabelControl *, 6> Label1 {};
    std::array<TextBoxControl *, 6> Text1 {};
    std::array<ButtonControl *, 6> Command1 {};
    std::array<ButtonControl *, 6> Command2 {};
    std::array<ImageControl *, 6> Image1 {};
    ButtonControl *Command3 = nullptr;
    ButtonControl *cmdOK = nullptr;
    ButtonControl *cmdNG = nullptr;
    ButtonControl *cmdHelp = nullptr;
    ImageControl *Image2 = nullptr;
    CommonDialog *CommonDialog1 = nullptr;
    CommonDialog *CommonDialog2 = nullptr;
};
