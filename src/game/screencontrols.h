#pragma once

#include <array>

class QAction;
class QMainWindow;
class QTimer;
class FormSurface;
class DragManager;
class ImageControl;
class PictureBox;
class ButtonControl;
class LabelControl;
class CommonDialog;

// Each controller of the main window receives the controls it drives, and
// no others; the window's layout code builds them all and hands out these
// shares. Which screen is showing is never read from them: that is kept in
// the session's `Screens`.
//
// Some controls are genuinely driven by more than one controller, and are
// in each of their shares: the face and its parts (shown by the title,
// dragged in the round, scored and hidden by the unveiling), Label1 and the
// four buttons of the selection screen (set up by the title, turned by the
// round and the unveiling), the score labels, the sleigh and 顔の作成.

// The title sequence, the selection screen and start-up's first look.
struct TitleControls
{
    FormSurface *surface = nullptr;
    ImageControl *imgKao = nullptr;
    ImageControl *imgRMe = nullptr;
    ImageControl *imgLMe = nullptr;
    ImageControl *imgHana = nullptr;
    ImageControl *imgKuti = nullptr;
    ImageControl *imgTitle = nullptr;
    ImageControl *ImgSori = nullptr;
    PictureBox *PicFace = nullptr;
    PictureBox *PicRogo = nullptr;
    std::array<PictureBox *, 4> PicParts {};
    ButtonControl *cmdSentaku = nullptr;
    ButtonControl *cmdStart = nullptr;
    ButtonControl *cmdRenshu = nullptr;
    ButtonControl *cmdMoitido = nullptr;
    LabelControl *Label1 = nullptr;
    QAction *MnuSakusei = nullptr;
    QAction *IDMAdd = nullptr;
};

// A round in play: the drags, the pointers and the mode button.
struct RoundControls
{
    FormSurface *surface = nullptr;
    DragManager *drag = nullptr;
    ImageControl *imgKao = nullptr;
    ImageControl *imgRMe = nullptr;
    ImageControl *imgLMe = nullptr;
    ImageControl *imgHana = nullptr;
    ImageControl *imgKuti = nullptr;
    PictureBox *PicFace = nullptr;
    std::array<PictureBox *, 4> PicParts {};
    ButtonControl *cmdSentaku = nullptr;
    ButtonControl *cmdStart = nullptr;
    ButtonControl *cmdRenshu = nullptr;
    LabelControl *Label1 = nullptr;
    std::array<LabelControl *, 2> LblScore {};
    QAction *MnuSakusei = nullptr;
};

// From お披露目 to もう一度: the score, the flight, the scenes and the replay.
struct UnveilControls
{
    FormSurface *surface = nullptr;
    ImageControl *imgKao = nullptr;
    ImageControl *imgRMe = nullptr;
    ImageControl *imgLMe = nullptr;
    ImageControl *imgHana = nullptr;
    ImageControl *imgKuti = nullptr;
    ImageControl *ImgSori = nullptr;
    ImageControl *ImgSuiteki = nullptr;
    ImageControl *ImgTree = nullptr;
    ImageControl *ImgXmas = nullptr;
    std::array<ImageControl *, 5> ImgStar {};
    PictureBox *PicFace = nullptr;
    PictureBox *PicHaikei = nullptr;
    std::array<PictureBox *, 4> PicParts {};
    ButtonControl *cmdSentaku = nullptr;
    ButtonControl *cmdRenshu = nullptr;
    ButtonControl *cmdMoitido = nullptr;
    LabelControl *Label1 = nullptr;
    std::array<LabelControl *, 2> LblScore {};
    QAction *MnuSakusei = nullptr;
    QTimer *Timer2 = nullptr;
};

// The carol's two menu items.
struct MusicControls
{
    QAction *MnuOn = nullptr;
    QAction *MnuOff = nullptr;
};

// What the game itself drives (the timers, the menu commands it answers,
// help), beside the shares it hands to its screens' controllers.
struct GameControls
{
    QMainWindow *Form1 = nullptr;
    DragManager *drag = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QAction *IDMExit = nullptr;
    QAction *IDMHelp = nullptr;
    CommonDialog *CommonDialog1 = nullptr;
    MusicControls music;
    TitleControls title;
    RoundControls round;
    UnveilControls unveiling;
};
