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
    WrapLabel *guideLabel = nullptr;
    WrapLabel *searchHintLabel = nullptr;
    NameComboBox *nameCombo = nullptr;
    TabControl *tabs = nullptr;
    std::array<LabelControl *, 6> fileNameLabels {};
    std::array<TextBoxControl *, 6> pathBoxes {};
    std::array<ButtonControl *, 6> browseButtons {};
    std::array<ButtonControl *, 6> viewButtons {};
    std::array<ImageControl *, 6> previews {};
    ButtonControl *newButton = nullptr;
    ButtonControl *okButton = nullptr;
    ButtonControl *closeButton = nullptr;
    ButtonControl *helpButton = nullptr;
    ImageControl *sizeCheckImage = nullptr;
    CommonDialog *fileDialog = nullptr;
    CommonDialog *helpDialog = nullptr;
};
