#pragma once

#include "forms/maincontrols.h"
#include "forms/selectionview.h"
#include "forms/statusline.h"
#include "rules/playmodel.h"

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class FormControl;
class QFont;

// The main window as the game's screens see it. It holds every control the
// layout code built, and offers what the screens mean: the face and its
// parts, the selection screen and its buttons, the score, the sleigh, the
// result scenes and the status line. Controllers ask it instead of holding
// controls of their own; which screen is showing is the session's
// `Screens`, never read back from here. What the player does comes out as
// the signals below, in the game's terms: a part of a set, a point in game
// pixels, a button of the game.
class MainView : public QObject, public SelectionView, public StatusLine
{
    Q_OBJECT
public:
    explicit MainView(const MainControls &controls, QObject *parent = nullptr);

    // Every control, for the window's own layout and wiring.
    const MainControls &controls() const { return c; }
    // The window the game's dialogs open over.
    QMainWindow *window() const { return c.window; }
    // The scene every screen is drawn on, for what lies over it (the
    // party's banner, curtain and hand-over screen) and what photographs it.
    FormSurface *scene() const { return c.surface; }

    // ---- the face and its parts ----
    ImageControl *face() const { return c.faceImage; }
    PictureBox *canvas() const { return c.canvas; }
    // The sample and catalogued faces' parts, in part order: right eye,
    // left eye, nose, mouth.
    std::array<ImageControl *, 4> partImages() const;
    // The created face's parts, as the editor cut them.
    const std::array<PictureBox *, 4> &cutParts() const { return c.cutParts; }
    // The face a round plays on, and its parts: the canvas and the cut
    // parts for the created face, the face picture and its part images for
    // the others.
    FormControl *playedFace(bool created) const;
    std::array<FormControl *, 4> playedParts(bool created) const;
    void showFace(bool shown);
    void showCanvas(bool shown);
    void showPartImages(bool shown);
    void showCutParts(bool shown);
    // The scene's size in game pixels: where parts may be dropped.
    QSizeF bounds() const;

    // ---- a round ----
    // Parts come in two sets: the sample and catalogued faces' part images
    // (cut = false) and the created face's cut parts (cut = true).
    // The face picture and its part images show a face about to be played.
    void showFacePictures(const QImage &blank, const std::array<QImage, 4> &parts);
    // The part images wait at these places.
    void placePartImages(const std::array<QPointF, 4> &places);
    // Part `part` of a set where the model of play has it, in sight or not.
    void showPart(bool cut, int part, const QPointF &at, bool shown);
    // Both sets (or the part images alone) wait in a tray of this order,
    // each part centred on the spot its order gives it.
    void putPartsInTray(const std::array<int, 4> &order, bool alsoCutParts);
    // The created face as the editor left it on the canvas and the cut
    // parts: its pictures, where it stands and where its parts wait.
    struct CreatedFace
    {
        QImage blank;
        std::array<QImage, 4> parts {};
        QRectF rect;
        QPointF scoringOrigin;
        std::array<QSizeF, 4> partSizes {};
        std::array<QPointF, 4> places {};
    };
    CreatedFace createdFace() const;
    // The drag of a pressed part begins at `at`, in the part's own pixels,
    // before the part can hide itself: a hidden control would lose the rest
    // of it.
    void beginDrag(bool cut, int part, const QPointF &at);
    // The pointers of blind play over the faces and the parts (the icon
    // given), or the plain ones (none).
    void usePlayPointers(const std::optional<QCursor> &hidden);
    // The pointer over a part just dropped on the face, or over a face.
    void hidePartPointer(bool cut, int part, bool hidden);
    void hideFacePointer(bool canvas, bool hidden);

    // ---- the run's end ----
    // Any drag is dropped and the timers stop.
    void stopForShutdown();
    void showHelp(const QString &helpFile);

    // ---- the game menu ----
    void setPartyItem(const QString &text, bool enabled);
    void setCardOffered(bool offered);
    // ---- the status line ----
    // What the status line says until something else is said.
    void say(const QString &text) override;
    // A word for the moment; endSayingForNow puts back what was said
    // before it. Anything said meanwhile ends the moment too.
    void sayForNow(const QString &text) override;
    void endSayingForNow() override;
    const QString &said() const override { return m_said; }
    void setStatusFont(const QFont &font);
    void showStatus(bool shown);

    // ---- the title ----
    // Start-up's first look: the title art, the face and the parts wait
    // hidden, the editor's menu items off.
    void showStartUp();
    // A part of the title's face hops to `to`.
    void hopPart(int part, const QPointF &to);
    // The title waits for a click, saying so.
    void showTitleWaiting(const QString &text, const QFont &font);
    // The title art goes (the sleigh follows the model of play).
    void leaveTitle();

    // ---- the selection screen ----
    // The four buttons shown with their captions, もう一度 off, and the
    // status line saying `text`.
    void showSelection(const QString &pick, const QString &start, const QString &practice, const QString &again,
                       const QString &text, const QFont &font);
    // The parts of a round can be picked, started, switched, played again
    // and a face made, each on its own.
    void setChoosing(bool enabled);
    void setStarting(bool enabled);
    void setModeSwitching(bool enabled);
    void setPlayingAgain(bool enabled);
    void setFaceMaking(bool enabled);
    // 顔の作成 and 顔の追加 together: the title offers neither.
    void setFaceMenus(bool enabled);
    // Nothing starts a round or opens the editor: another screen lies over
    // the selection screen. unlock gives all three back.
    void lockSelection();
    void unlockSelection();
    // A round's two buttons as it stands.
    void showRoundButtons(const QString &start, bool startEnabled, const QString &mode);
    void setAgainCaption(const QString &caption);

    // ---- the score ----
    void showScore(bool shown);
    void setScore(const QString &text);

    // ---- the music ----
    void showMusicOn(bool on);

    // ---- the sleigh ----
    void moveSleigh(const QPointF &at);
    void showSleigh(bool shown);

    // ---- the result scenes ----
    // The splash where the sleigh fell, the sleigh gone; the caption
    // picture (already loaded) shown.
    void showSplash(double sleighLeft);
    // The success scene: snow on the backdrop, the tree with two stars
    // lit, the face and every part gone.
    struct Flake
    {
        int x = 0;
        int y = 0;
        int radius = 0;
    };
    void showSuccess(const std::vector<Flake> &snow);
    // Stars 0 and 2, or 1, 3 and 4.
    void lightStars(bool firstPair);
    // Every scene put away.
    void clearScenes();
    ImageControl *caption() const { return c.resultPicture; }
    // The scene's drawing wiped, and the backdrop's strip from `left`
    // painted over the whole scene.
    void wipeScene();
    void paintBackdrop(int left, int height);

    // SelectionView
    void leaveSelection() override;
    void giveBackSelection() override;

signals:
    // The title screen was clicked somewhere.
    void titleClicked();
    void pickClicked();
    void startClicked();
    void modeClicked();
    void againClicked();
    void musicOnChosen();
    void musicOffChosen();
    void helpChosen();
    void exitChosen();
    void partyChosen();
    void cardChosen();
    // The game menu is about to open: its items may change first.
    void gameMenuOpening();
    // The music timer's and the star timer's ticks.
    void musicTick();
    void starTick();
    // A part was pressed at `at`, in its own pixels.
    void partPressed(bool cut, int part, const QPointF &at);
    // A dragged part is over something at `pointer` (game pixels).
    void partDraggedOver(bool cut, int part, const QPointF &pointer, PlayModel::Over over);
    // A dragged part was dropped on something at `pointer` (game pixels).
    void partDropped(bool cut, int part, const QPointF &pointer, PlayModel::Over over);
    // The pointer moved over a face, or a button was released over it
    // (canvas: the created face's canvas, else the face picture).
    void pointerOverFace(bool canvas);
    void releasedOverFace(bool canvas);

private:
    struct PartRef
    {
        bool cut = false;
        int part = 0;
    };
    void wire();
    std::optional<PartRef> partOf(const FormControl *control) const;
    FormControl *partControl(bool cut, int part) const;
    // The pointer at (x, y) in a control's own pixels, in game pixels.
    static QPointF inGame(const FormControl *target, double x, double y);

    MainControls c;
    QString m_said;
    bool m_sayingForNow = false;
};
