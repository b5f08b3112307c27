#pragma once

#include "forms/maincontrols.h"
#include "forms/selectionview.h"
#include "forms/statusline.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <vector>

class FormControl;
class QFont;

// The main window as the game's screens see it. It holds every control the
// layout code built, and offers what the screens mean: the face and its
// parts, the selection screen and its buttons, the score, the sleigh, the
// result scenes and the status line. Controllers ask it instead of holding
// controls of their own; which screen is showing is the session's
// `Screens`, never read back from here.
class MainView : public SelectionView, public StatusLine
{
public:
    explicit MainView(const MainControls &controls);

    // Every control, for wiring their events and for the window itself.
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

private:
    MainControls c;
    QString m_said;
    bool m_sayingForNow = false;
};
