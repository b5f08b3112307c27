/*
 * Stands between the window's controls and the game: control events go out as signals in game
 * terms, and calls from the controllers come back as changes to visibility, captions, pictures and
 * positions. The constructor does the wiring once. Parts are addressed by set and index, which
 * partControl turns into a control and partOf turns back. Only the status text is remembered here;
 * the other state lives in the controls or with the callers. Wiring skips null controls but the
 * other methods use theirs unchecked, so a view over part of a window may call only those whose
 * controls it has.
 */
#include "game/mainview.h"

#include "forms/buttoncontrol.h"
#include "forms/dragmanager.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"
#include "platform/commondialog.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <cmath>

MainView::MainView(const MainControls &controls, QObject *parent)
    : QObject(parent)
    , c(controls)
{
    wire();
}

namespace {

// A view over part of a window (a test's status line alone) wires what it has.
template<typename Sender, typename Signal, typename Receiver, typename Slot>
void link(Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    if (sender)
        QObject::connect(sender, signal, receiver, slot);
}

}

void MainView::wire()
{
    link(c.musicTimer, &QTimer::timeout, this, &MainView::musicTick);
    link(c.starTimer, &QTimer::timeout, this, &MainView::starTick);

    // The nine ways to leave the title screen.
    const std::array<FormControl *, 9> titleSources { c.surface, c.faceImage, c.noseImage, c.mouthImage, c.rightEyeImage,
                                                      c.logo, c.leftEyeImage, c.titleImage, c.statusLabel };
    // These connections last for the whole run, so titleClicked also comes from clicks on the face
    // or the status line after the title has gone. The receiver has to know whether the title is
    // up.
    for (FormControl *source : titleSources)
        link(source, &FormControl::clicked, this, &MainView::titleClicked);

    link(c.pickButton, &FormControl::clicked, this, &MainView::pickClicked);
    link(c.startButton, &FormControl::clicked, this, &MainView::startClicked);
    link(c.modeButton, &FormControl::clicked, this, &MainView::modeClicked);
    link(c.againButton, &FormControl::clicked, this, &MainView::againClicked);

    link(c.musicOnAction, &QAction::triggered, this, &MainView::musicOnChosen);
    link(c.musicOffAction, &QAction::triggered, this, &MainView::musicOffChosen);
    link(c.helpAction, &QAction::triggered, this, &MainView::helpChosen);
    link(c.exitAction, &QAction::triggered, this, &MainView::exitChosen);
    link(c.partyAction, &QAction::triggered, this, &MainView::partyChosen);
    link(c.cardAction, &QAction::triggered, this, &MainView::cardChosen);
    link(c.gameMenu, &QMenu::aboutToShow, this, &MainView::gameMenuOpening);

    // Both sets are wired alike. The lambdas capture the set and index by value, because the loop
    // variables are gone by the time an event arrives.
    for (bool cut : { false, true }) {
        for (int i = 0; i < 4; ++i) {
            FormControl *part = partControl(cut, i);
            link(part, &FormControl::mouseDown, this,
                 [this, cut, i](Qt::MouseButton, double x, double y) { emit partPressed(cut, i, QPointF(x, y)); });
            link(part, &FormControl::mouseMove, this, [part](Qt::MouseButtons, double, double) {
                // Undoes the pointer that hidePartPointer may have left on a dropped part. A part
                // out of sight keeps its hidden pointer, so moving over it gives nothing away.
                if (part->isShown())
                    part->setMousePointer(0);
            });
            // A part dropped on another part lands centred on the pointer.
            link(part, &FormControl::dragDrop, this, [this, part](FormControl *source, double x, double y) {
                // partOf drops any drag whose source is not one of the eight parts, so the signal
                // carries only parts. The source is the dragged control, and `part` the one
                // beneath it that gives the coordinates.
                if (const auto dragged = partOf(source))
                    emit partDropped(dragged->cut, dragged->part, inGame(part, x, y), PlayModel::Over::Part);
            });
        }
    }
    for (FormControl *face : std::array<FormControl *, 2> { c.faceImage, c.canvas }) {
        // Worked out once per control, so the pointer signals can say which of the two faces they
        // come from without comparing again.
        const bool canvas = face == c.canvas;
        link(face, &FormControl::dragOver, this, [this, face](FormControl *source, double x, double y, DragState) {
            if (const auto dragged = partOf(source))
                emit partDraggedOver(dragged->cut, dragged->part, inGame(face, x, y), PlayModel::Over::Face);
        });
        link(face, &FormControl::dragDrop, this, [this, face](FormControl *source, double x, double y) {
            if (const auto dragged = partOf(source))
                emit partDropped(dragged->cut, dragged->part, inGame(face, x, y), PlayModel::Over::Face);
        });
        link(face, &FormControl::mouseMove, this,
             [this, canvas](Qt::MouseButtons, double, double) { emit pointerOverFace(canvas); });
        link(face, &FormControl::mouseUp, this,
             [this, canvas](Qt::MouseButton, double, double) { emit releasedOverFace(canvas); });
    }
    // The scene's own pixels are game pixels.
    link(c.surface, &FormControl::dragOver, this, [this](FormControl *source, double x, double y, DragState state) {
        // Leaving the scene arrives as a drag-over with the state Leave. It is passed on as
        // Elsewhere, so the model can tell a part carried out of the scene from one above the
        // background.
        if (const auto dragged = partOf(source))
            emit partDraggedOver(dragged->cut, dragged->part, QPointF(x, y),
                                 state == DragState::Leave ? PlayModel::Over::Elsewhere : PlayModel::Over::Background);
    });
    link(c.surface, &FormControl::dragDrop, this, [this](FormControl *source, double x, double y) {
        if (const auto dragged = partOf(source))
            emit partDropped(dragged->cut, dragged->part, QPointF(x, y), PlayModel::Over::Background);
    });
}

std::optional<MainView::PartRef> MainView::partOf(const FormControl *control) const
{
    // Without this check a null source would match the first part a partial view lacks, and pass
    // for that part.
    if (!control)
        return std::nullopt;
    for (bool cut : { false, true }) {
        for (int i = 0; i < 4; ++i) {
            if (partControl(cut, i) == control)
                return PartRef { cut, i };
        }
    }
    return std::nullopt;
}

FormControl *MainView::partControl(bool cut, int part) const
{
    // The index is not checked: it must be 0 to 3, in the order right eye, left eye, nose, mouth.
    return playedParts(cut)[size_t(part)];
}

QPointF MainView::inGame(const FormControl *target, double x, double y)
{
    // The point is measured inside the target's border (the created face's
    // canvas has one): counted from the outer corner alone, the part would
    // land a border's width up and left of the pointer, and a part put back
    // over its cut place would never score full marks.
    const QPoint inner = target->clientOrigin();
    // With a target at game left 200 whose client area starts 2 pixels in, x = 10 gives 212.
    return QPointF(target->gameLeft() + inner.x() + x, target->gameTop() + inner.y() + y);
}

// ---- the face and its parts ----

std::array<ImageControl *, 4> MainView::partImages() const
{
    return { c.rightEyeImage, c.leftEyeImage, c.noseImage, c.mouthImage };
}

FormControl *MainView::playedFace(bool created) const
{
    // The cast gives both branches the common type FormControl *, which the conditional needs for
    // two different control classes.
    return created ? static_cast<FormControl *>(c.canvas) : c.faceImage;
}

std::array<FormControl *, 4> MainView::playedParts(bool created) const
{
    if (created)
        return { c.cutParts[0], c.cutParts[1], c.cutParts[2], c.cutParts[3] };
    return { c.rightEyeImage, c.leftEyeImage, c.noseImage, c.mouthImage };
}

void MainView::showFace(bool shown)
{
    c.faceImage->setVisible(shown);
}

void MainView::showCanvas(bool shown)
{
    c.canvas->setVisible(shown);
}

void MainView::showPartImages(bool shown)
{
    for (ImageControl *part : partImages())
        part->setVisible(shown);
}

void MainView::showCutParts(bool shown)
{
    for (PictureBox *part : c.cutParts)
        part->setVisible(shown);
}

QSizeF MainView::bounds() const
{
    return QSizeF(c.surface->width(), c.surface->height());
}

// ---- a round ----

void MainView::showFacePictures(const QImage &blank, const std::array<QImage, 4> &parts)
{
    c.faceImage->setPicture(blank);
    // Pictures and controls are paired by index alone, so `parts` must come in the order of
    // partImages().
    const auto images = partImages();
    for (size_t i = 0; i < 4; ++i)
        images[i]->setPicture(parts[i]);
}

void MainView::placePartImages(const std::array<QPointF, 4> &places)
{
    const auto images = partImages();
    for (size_t i = 0; i < 4; ++i)
        images[i]->moveTo(places[i].x(), places[i].y());
}

void MainView::showPart(bool cut, int part, const QPointF &at, bool shown)
{
    FormControl *control = partControl(cut, part);
    // A part already in place is not moved again. The move comes before the change of visibility,
    // so a part coming into sight appears at its new place rather than at the old one.
    if (at != QPointF(control->gameLeft(), control->gameTop()))
        control->moveTo(at.x(), at.y());
    control->setVisible(shown);
}

void MainView::putPartsInTray(const std::array<int, 4> &order, bool alsoCutParts)
{
    const auto images = partImages();
    std::array<QSizeF, 4> imageSizes;
    std::array<QSizeF, 4> cutSizes;
    // The sizes of all four parts are collected before anything moves, because trayHome takes the
    // whole set's sizes for each part. The two sets are measured apart: the same order can give an
    // image and its cut part different corners.
    for (size_t i = 0; i < 4; ++i) {
        imageSizes[i] = QSizeF(images[i]->gameWidth(), images[i]->gameHeight());
        cutSizes[i] = QSizeF(c.cutParts[i]->gameWidth(), c.cutParts[i]->gameHeight());
    }
    const QSizeF scene = bounds();
    for (size_t i = 0; i < 4; ++i) {
        const QPointF imageHome = PlayModel::trayHome(i, order, imageSizes, scene);
        images[i]->moveTo(imageHome.x(), imageHome.y());
        if (alsoCutParts) {
            const QPointF cutHome = PlayModel::trayHome(i, order, cutSizes, scene);
            c.cutParts[i]->moveTo(cutHome.x(), cutHome.y());
        }
    }
}

MainView::CreatedFace MainView::createdFace() const
{
    CreatedFace face;
    face.blank = c.canvas->image();
    face.rect = QRectF(c.canvas->gameLeft(), c.canvas->gameTop(), c.canvas->gameWidth(), c.canvas->gameHeight());
    // This is only the inset of the canvas's client area and is not added into `rect`, which
    // starts at the outer corner. The part places below are outer corners in game pixels too.
    face.scoringOrigin = c.canvas->clientOrigin();
    for (size_t i = 0; i < 4; ++i) {
        const PictureBox *part = c.cutParts[i];
        face.parts[i] = part->image();
        face.partSizes[i] = QSizeF(part->gameWidth(), part->gameHeight());
        face.places[i] = QPointF(part->gameLeft(), part->gameTop());
    }
    return face;
}

void MainView::beginDrag(bool cut, int part, const QPointF &at)
{
    c.drag->beginDrag(partControl(cut, part), at);
}

void MainView::usePlayPointers(const std::optional<QCursor> &hidden)
{
    // Only the icons are set here. Whether a control uses its icon as pointer is decided apart, by
    // hidePartPointer and hideFacePointer.
    c.faceImage->setMouseIcon(hidden);
    c.canvas->setMouseIcon(hidden);
    for (bool cut : { false, true }) {
        for (int i = 0; i < 4; ++i) {
            FormControl *part = partControl(cut, i);
            part->setDragIcon(hidden);
            part->setMouseIcon(hidden);
        }
    }
}

void MainView::hidePartPointer(bool cut, int part, bool hidden)
{
    // hideFacePointer uses the same pair of values. 0 is also what the mouse-move handler in
    // wire() sets on a part in sight, so the two places must stay in step.
    partControl(cut, part)->setMousePointer(hidden ? 99 : 0);
}

void MainView::hideFacePointer(bool canvas, bool hidden)
{
    (canvas ? static_cast<FormControl *>(c.canvas) : c.faceImage)->setMousePointer(hidden ? 99 : 0);
}

// ---- the run's end ----

void MainView::stopForShutdown()
{
    c.drag->cancel();
    c.musicTimer->stop();
    c.starTimer->stop();
}

void MainView::showHelp(const QString &helpFile)
{
    // ShowHelp is given only the window, so the file, context and command have to be in the
    // dialog's fields before the call.
    c.commonDialog->HelpFile = helpFile;
    c.commonDialog->HelpContext = 1;
    c.commonDialog->HelpCommand = 1;
    c.commonDialog->ShowHelp(c.window);
}

// ---- the game menu ----

void MainView::setPartyItem(const QString &text, bool enabled)
{
    c.partyAction->setText(text);
    c.partyAction->setEnabled(enabled);
}

void MainView::setCardOffered(bool offered)
{
    c.cardAction->setEnabled(offered);
}

// ---- the status line ----

void MainView::say(const QString &text)
{
    // Clearing the flag makes this text the lasting one: after sayForNow("A"), say("B") and
    // endSayingForNow(), the line still reads B.
    m_said = text;
    m_sayingForNow = false;
    c.statusLabel->setCaption(text);
}

void MainView::sayForNow(const QString &text)
{
    // m_said is left alone, so said() keeps answering with the lasting text. After say("A"),
    // sayForNow("B") and sayForNow("C"), ending the moment brings back A, not B.
    m_sayingForNow = true;
    c.statusLabel->setCaption(text);
}

void MainView::endSayingForNow()
{
    // Without a moment under way the caption is not touched, so an unmatched or repeated call does
    // no harm to the line.
    if (!m_sayingForNow)
        return;
    m_sayingForNow = false;
    c.statusLabel->setCaption(m_said);
}

void MainView::setStatusFont(const QFont &font)
{
    c.statusLabel->setGameFont(font);
}

void MainView::showStatus(bool shown)
{
    c.statusLabel->setVisible(shown);
}

// ---- the title ----

void MainView::showStartUp()
{
    setFaceMenus(false);
    showCutParts(false);
    c.faceImage->setVisible(false);
    c.titleImage->setVisible(false);
    c.statusLabel->setVisible(false);
}

void MainView::hopPart(int part, const QPointF &to)
{
    partImages()[size_t(part)]->moveTo(to.x(), to.y());
}

void MainView::showTitleWaiting(const QString &text, const QFont &font)
{
    c.logo->setVisible(true);
    c.faceImage->setVisible(true);
    c.titleImage->setVisible(true);
    // Font and text are set before the label is shown, so it comes into sight with its final
    // wording.
    setStatusFont(font);
    say(text);
    showStatus(true);
}

void MainView::leaveTitle()
{
    setFaceMenus(true);
    c.titleImage->setVisible(false);
    c.logo->setVisible(false);
}

// ---- the selection screen ----

void MainView::showSelection(const QString &pick, const QString &start, const QString &practice,
                             const QString &again, const QString &text, const QFont &font)
{
    c.modeButton->setVisible(true);
    c.pickButton->setVisible(true);
    c.startButton->setVisible(true);
    c.againButton->setVisible(true);
    // Of the four buttons only this one has its enabled state set here; the others keep what
    // setChoosing, setStarting and setModeSwitching last gave them.
    c.againButton->setEnabled(false);
    c.modeButton->setCaption(practice);
    c.pickButton->setCaption(pick);
    c.startButton->setCaption(start);
    c.againButton->setCaption(again);
    setStatusFont(font);
    // The label itself is not shown here. It has to be in sight already, as showTitleWaiting
    // leaves it.
    say(text);
}

void MainView::setChoosing(bool enabled)
{
    c.pickButton->setEnabled(enabled);
}

void MainView::setStarting(bool enabled)
{
    c.startButton->setEnabled(enabled);
}

void MainView::setModeSwitching(bool enabled)
{
    c.modeButton->setEnabled(enabled);
}

void MainView::setPlayingAgain(bool enabled)
{
    c.againButton->setEnabled(enabled);
}

void MainView::setFaceMaking(bool enabled)
{
    c.makeFaceAction->setEnabled(enabled);
}

void MainView::setFaceMenus(bool enabled)
{
    c.makeFaceAction->setEnabled(enabled);
    c.addFaceAction->setEnabled(enabled);
}

void MainView::lockSelection()
{
    // The mode button, the again button and addFaceAction are not part of the lock and keep their
    // states.
    c.pickButton->setEnabled(false);
    c.startButton->setEnabled(false);
    c.makeFaceAction->setEnabled(false);
}

void MainView::unlockSelection()
{
    // All three are switched on outright. What they were before lockSelection is not remembered,
    // so a caller that wants one of them off must say so afterwards.
    c.pickButton->setEnabled(true);
    c.startButton->setEnabled(true);
    c.makeFaceAction->setEnabled(true);
}

void MainView::showRoundButtons(const QString &start, bool startEnabled, const QString &mode)
{
    c.startButton->setCaption(start);
    c.startButton->setEnabled(startEnabled);
    c.modeButton->setCaption(mode);
}

void MainView::setAgainCaption(const QString &caption)
{
    c.againButton->setCaption(caption);
}

// ---- the score ----

void MainView::showScore(bool shown)
{
    // The two labels come and go together, but setScore writes only to the second; the first keeps
    // its caption.
    c.scoreLabels[0]->setVisible(shown);
    c.scoreLabels[1]->setVisible(shown);
}

void MainView::setScore(const QString &text)
{
    c.scoreLabels[1]->setCaption(text);
}

// ---- the music ----

void MainView::showMusicOn(bool on)
{
    // Both marks follow one flag, so just one of the two items is checked. QAction::setChecked
    // does not emit triggered, so updating the marks does not come back as the player's choice.
    c.musicOnAction->setChecked(on);
    c.musicOffAction->setChecked(!on);
}

// ---- the sleigh ----

void MainView::moveSleigh(const QPointF &at)
{
    c.sleigh->moveTo(at.x(), at.y());
}

void MainView::showSleigh(bool shown)
{
    c.sleigh->setVisible(shown);
}

// ---- the result scenes ----

void MainView::showSplash(double sleighLeft)
{
    c.sleigh->setVisible(false);
    // Only the left edge follows the sleigh; the splash keeps its own height in the scene.
    c.splash->moveTo(sleighLeft, c.splash->gameTop());
    c.splash->setVisible(true);
    c.resultPicture->setVisible(true);
}

void MainView::showSuccess(const std::vector<Flake> &snow)
{
    // Earlier drawing goes first, or the snow of one success would pile up on that of the last.
    // clearScenes does not remove the flakes; wipeScene does.
    c.surface->clearDrawing();
    for (const Flake &flake : snow)
        c.surface->filledCircle(flake.x, flake.y, flake.radius, QColor(255, 255, 255));
    c.resultPicture->setVisible(true);
    c.faceImage->setVisible(false);
    c.canvas->setVisible(false);
    showPartImages(false);
    showCutParts(false);
    c.tree->setVisible(true);
    // Offsets from the tree's top left corner, in star order. With the tree at (300, 40), star 0
    // goes to (385, 130), so the stars follow wherever the layout puts the tree.
    static constexpr std::array<QPoint, 5> starOffsets { QPoint(85, 90), QPoint(80, 150), QPoint(125, 170),
                                                         QPoint(50, 195), QPoint(82, 16) };
    for (size_t i = 0; i < 5; ++i)
        c.stars[i]->moveTo(c.tree->gameLeft() + starOffsets[i].x(), c.tree->gameTop() + starOffsets[i].y());
    // The same pair that lightStars(true) shows. Stars 1, 3 and 4 are not touched here, so they
    // must have been hidden before, as clearScenes does.
    c.stars[0]->setVisible(true);
    c.stars[2]->setVisible(true);
    c.starTimer->start();
}

void MainView::lightStars(bool firstPair)
{
    // Each star is set on every call, so the outcome depends on the argument alone and not on
    // which group was lit before.
    c.stars[1]->setVisible(!firstPair);
    c.stars[0]->setVisible(firstPair);
    c.stars[3]->setVisible(!firstPair);
    c.stars[4]->setVisible(!firstPair);
    c.stars[2]->setVisible(firstPair);
}

void MainView::clearScenes()
{
    c.resultPicture->setVisible(false);
    c.splash->setVisible(false);
    c.tree->setVisible(false);
    // The timer started by showSuccess stops before the stars are hidden, so no further tick
    // lights them again.
    c.starTimer->stop();
    for (ImageControl *star : c.stars)
        star->setVisible(false);
}

void MainView::wipeScene()
{
    c.surface->clearDrawing();
}

void MainView::paintBackdrop(int left, int height)
{
    // Rounded to the nearest pixel, since the cast alone would cut a width of 639.6 to 639 and
    // leave a column unpainted. With a width of 640 and `left` at 100, backdrop columns 100 to 739
    // land at the scene's left edge.
    const int width = static_cast<int>(std::lround(c.surface->gameSize().width()));
    c.surface->bitBlt(c.backdrop->image(), QRect(left, 0, width, height), QPoint(0, 0));
}

// ---- the editor over the selection screen ----

void MainView::leaveSelection()
{
    // The list names FormControl * outright because its entries are of different control classes.
    // Only visibility changes, so each button returns from giveBackSelection as enabled or
    // disabled as it then stands.
    for (FormControl *control : std::initializer_list<FormControl *> { c.scoreLabels[0], c.scoreLabels[1], c.faceImage,
                                                                       c.againButton, c.modeButton, c.pickButton,
                                                                       c.startButton })
        control->setVisible(false);
}

void MainView::giveBackSelection()
{
    // Shown whatever their state before leaveSelection, so this belongs only where the selection
    // screen is to be seen again.
    for (FormControl *control :
         std::initializer_list<FormControl *> { c.faceImage, c.againButton, c.modeButton, c.pickButton, c.startButton })
        control->setVisible(true);
}
