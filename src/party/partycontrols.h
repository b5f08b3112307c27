#pragma once

class QAction;
class QMainWindow;
class QMenu;
class ButtonControl;
class FormSurface;
class ImageControl;
class PictureBox;
class LabelControl;

#include <array>

// The reveal cards' share of the main window: the scene they photograph
// (the face and its parts, also driven by the round and the unveiling) and
// their menu item.
struct CardControls
{
    QMainWindow *Form1 = nullptr;
    FormSurface *surface = nullptr;
    ImageControl *imgKao = nullptr;
    ImageControl *imgRMe = nullptr;
    ImageControl *imgLMe = nullptr;
    ImageControl *imgHana = nullptr;
    ImageControl *imgKuti = nullptr;
    PictureBox *PicFace = nullptr;
    std::array<PictureBox *, 4> PicParts {};
    QAction *IDMCard = nullptr;
};

// Party play's share: its menu item, the banner's surface and Label1 for
// the hand-over (Label1, like the buttons below, is also the round's and
// the unveiling's).
struct PartyControls
{
    QMainWindow *Form1 = nullptr;
    FormSurface *surface = nullptr;
    LabelControl *Label1 = nullptr;
    QMenu *IDMGame = nullptr;
    QAction *IDMParty = nullptr;
    // The again button reads 次の人へ or 結果発表 through a party; while the
    // hand-over screen is up, the selection screen's buttons and 顔の作成
    // wait under it.
    ButtonControl *cmdMoitido = nullptr;
    ButtonControl *cmdSentaku = nullptr;
    ButtonControl *cmdStart = nullptr;
    QAction *MnuSakusei = nullptr;
    // The face the 目隠し curtain covers.
    ImageControl *imgKao = nullptr;
    PictureBox *PicFace = nullptr;
};
