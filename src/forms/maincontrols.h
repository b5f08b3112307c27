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
    QMainWindow *Form1 = nullptr;
    FormSurface *surface = nullptr;
    DragManager *drag = nullptr;

    ImageControl *imgKao = nullptr;
    ImageControl *imgRMe = nullptr;
    ImageControl *imgLMe = nullptr;
    ImageControl *imgHana = nullptr;
    ImageControl *imgKuti = nullptr;
    ImageControl *imgTitle = nullptr;
    ImageControl *ImgSori = nullptr;
    ImageControl *ImgSuiteki = nullptr;
    ImageControl *ImgTree = nullptr;
    ImageControl *ImgXmas = nullptr;
    std::array<ImageControl *, 5> ImgStar {};

    PictureBox *PicFace = nullptr;
    PictureBox *PicRogo = nullptr;
    PictureBox *PicHaikei = nullptr;
    std::array<PictureBox *, 4> PicParts {};

    ButtonControl *cmdSentaku = nullptr;
    ButtonControl *cmdStart = nullptr;
    ButtonControl *cmdRenshu = nullptr;
    ButtonControl *cmdMoitido = nullptr;
    std::array<ButtonControl *, 4> Command1 {};
    std::array<ButtonControl *, 3> Command2 {};
    ButtonControl *cmdOmakase = nullptr;
    TextBoxControl *Text1 = nullptr;

    LabelControl *Label1 = nullptr;
    std::array<LabelControl *, 2> LblScore {};

    QMenu *IDMGame = nullptr;
    QAction *MnuSakusei = nullptr;
    QAction *IDMAdd = nullptr;
    QAction *IDMCard = nullptr;
    QAction *IDMParty = nullptr;
    QAction *IDMExit = nullptr;
    QMenu *MnuBgm = nullptr;
    QAction *MnuOn = nullptr;
    QAction *MnuOff = nullptr;
    QAction *IDMHelp = nullptr;
    QMenu *MnuHyouji = nullptr;
    QAction *MnuFullScreen = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    CommonDialog *CommonDialog1 = nullptr;
};
