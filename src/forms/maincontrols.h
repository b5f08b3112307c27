#pragma once

#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QTimer;
class FormSurface;
class DragManager;
class ImageControl;
class PictureBox;
class ButtonControl;
class LabelControl;
class TextBoxControl;
class CommonDialog;

// Every control of the main window, under the names the game's handlers use,
// as the window's layout code creates them. The main window's view holds
// this one set; the screens ask the view, never a copy of their own.
struct MainControls
{
    QMainWindow *window = nullptr;
    FormSurface *surface = nullptr;
    DragManager *drag = nullptr;

    ImageControl *faceImage = nullptr;
    ImageControl *rightEyeImage = nullptr;
    ImageControl *leftEyeImage = nullptr;
    ImageControl *noseImage = nullptr;
    ImageControl *mouthImage = nullptr;
    ImageControl *titleImage = nullptr;
    ImageControl *sleigh = nullptr;
    ImageControl *splash = nullptr;
    ImageControl *tree = nullptr;
    ImageControl *resultPicture = nullptr;
    std::array<ImageControl *, 5> stars {};

    PictureBox *canvas = nullptr;
    PictureBox *logo = nullptr;
    PictureBox *backdrop = nullptr;
    std::array<PictureBox *, 4> cutParts {};

    ButtonControl *pickButton = nullptr;
    ButtonControl *startButton = nullptr;
    ButtonControl *modeButton = nullptr;
    ButtonControl *againButton = nullptr;
    std::array<ButtonControl *, 4> partButtons {};
    std::array<ButtonControl *, 3> editorButtons {};
    ButtonControl *autoCutButton = nullptr;
    TextBoxControl *nameBox = nullptr;

    LabelControl *statusLabel = nullptr;
    std::array<LabelControl *, 2> scoreLabels {};

    QMenu *gameMenu = nullptr;
    QAction *makeFaceAction = nullptr;
    QAction *addFaceAction = nullptr;
    QAction *albumAction = nullptr;
    QAction *cardAction = nullptr;
    QAction *partyAction = nullptr;
    QAction *exitAction = nullptr;
    QMenu *musicMenu = nullptr;
    QAction *musicOnAction = nullptr;
    QAction *musicOffAction = nullptr;
    QAction *helpAction = nullptr;
    QMenu *viewMenu = nullptr;
    QAction *fullScreenAction = nullptr;

    QTimer *musicTimer = nullptr;
    QTimer *starTimer = nullptr;
    CommonDialog *commonDialog = nullptr;
};
