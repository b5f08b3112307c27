#include "game/roundplay.h"

#include "forms/buttoncontrol.h"
#include "forms/dragmanager.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/gametexts.h"
#include "game/mainview.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "rules/targets.h"
#include "state/datafiles.h"
#include "state/session.h"

#include <QPixmap>
#include <algorithm>

using namespace GameTexts;

namespace {

// A pointer with nothing to show, for blind play when the icon file is gone.
QCursor blankCursor()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QCursor(pixmap, 0, 0);
}

QString modeCaption(Round::Mode mode)
{
    switch (mode) {
    case Round::Mode::Practice: return CaptionPractice;
    case Round::Mode::Blind: return CaptionBlind;
    case Round::Mode::Next: return CaptionNext;
    }
    return CaptionPractice;
}

}

RoundPlay::RoundPlay(GameContext &context, QObject *parent)
    : QObject(parent)
    , m(context)
{
}

void RoundPlay::wire()
{
    const MainControls &c = m.view.controls();
    connect(c.modeButton, &FormControl::clicked, this, &RoundPlay::onModeClicked);

    std::array<FormControl *, 8> parts { c.rightEyeImage, c.leftEyeImage, c.noseImage, c.mouthImage,
                                         c.cutParts[0], c.cutParts[1], c.cutParts[2], c.cutParts[3] };
    for (FormControl *part : parts) {
        connect(part, &FormControl::mouseDown, this,
                [this, part](Qt::MouseButton, double x, double y) { partMouseDown(part, x, y); });
        connect(part, &FormControl::mouseMove, this,
                [this, part](Qt::MouseButtons, double, double) { partMouseMove(part); });
        // A part dropped on another part lands centred on the pointer.
        connect(part, &FormControl::dragDrop, this, [this, part](FormControl *source, double x, double y) {
            dropOn(part, source, x, y, PlayModel::Over::Part);
        });
    }
    for (FormControl *face : std::array<FormControl *, 2> { c.faceImage, c.canvas }) {
        connect(face, &FormControl::dragOver, this,
                [this, face](FormControl *source, double x, double y, DragState) { faceDragOver(face, source, x, y); });
        connect(face, &FormControl::dragDrop, this, [this, face](FormControl *source, double x, double y) {
            dropOn(face, source, x, y, PlayModel::Over::Face);
        });
        connect(face, &FormControl::mouseMove, this,
                [this, face](Qt::MouseButtons, double, double) { faceMouseMove(face); });
        connect(face, &FormControl::mouseUp, this, [this, face](Qt::MouseButton, double, double) { faceMouseUp(face); });
    }
    connect(c.surface, &FormControl::dragOver, this, &RoundPlay::backgroundDragOver);
    connect(c.surface, &FormControl::dragDrop, this, [this, surface = c.surface](FormControl *source, double x, double y) {
        dropOn(surface, source, x, y, PlayModel::Over::Background);
    });

    PlayModel &play = m.play;
    connect(&play, &PlayModel::partChanged, this, &RoundPlay::showPart);
    connect(&play, &PlayModel::everyPartDropped, this, &RoundPlay::everyPartDropped);
    connect(&play, &PlayModel::practiceCompleted, this, &RoundPlay::practiceCompleted);
}

void RoundPlay::setHomeOrder(const std::array<int, 4> &order)
{
    m.play.setHomeOrder(order);
}

const std::array<int, 4> &RoundPlay::homeOrder() const
{
    return m.play.homeOrder();
}

bool RoundPlay::playingCreated() const
{
    return m.play.hasFace() && m.play.face().kind == Targets::Kind::Created;
}

std::array<FormControl *, 4> RoundPlay::playedParts() const
{
    return m.view.playedParts(playingCreated());
}

int RoundPlay::playedIndex(const FormControl *control) const
{
    const auto parts = playedParts();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == control)
            return int(i);
    }
    return -1;
}

QPointF RoundPlay::inGame(const FormControl *target, double x, double y)
{
    // The point is measured inside the target's border (the created face's
    // canvas has one): counted from the outer corner alone, the part would
    // land a border's width up and left of the pointer, and a part put back
    // over its cut place would never score full marks.
    const QPoint inner = target->clientOrigin();
    return QPointF(target->gameLeft() + inner.x() + x, target->gameTop() + inner.y() + y);
}

void RoundPlay::showPart(int part)
{
    if (!m.play.hasFace())
        return;
    FormControl *control = playedParts()[size_t(part)];
    const QPointF at = m.play.place(part);
    if (at != QPointF(control->gameLeft(), control->gameTop()))
        control->moveTo(at.x(), at.y());
    control->setVisible(!m.play.hidden(part));
}

void RoundPlay::showRound()
{
    const Round &round = m.play.round();
    m.view.showRoundButtons(round.offersUnveil() ? CaptionUnveil : CaptionStart, round.startEnabled(),
                            modeCaption(round.mode()));
}

// ---- the round start ----

void RoundPlay::roundStart()
{
    Session &session = m.session;
    RunState &run = session.run;

    // The sample faces' slots are filled afresh at every start.
    for (int k = 0; k < 2; ++k)
        run.fillSlot(k, session.sampleFaceFiles(k));

    // A face whose pictures cannot all be loaded is not played: a missing
    // blank face would leave the finished one under a blind round, and a
    // missing part could not be seen yet would have to be dragged.
    const int slot = session.SelIndex / 2;
    const int play = Session::playEntry(slot);
    const Targets::Kind kind = Targets::kindAt(session, play);
    const bool created = kind == Targets::Kind::Created;
    std::optional<FacePictures::Face> pictures;
    if (!created) {
        pictures = m.pictures->loadFace(Session::entry(run.FacePicPaths, play),
                                        { Session::entry(run.RightEyePaths, play), Session::entry(run.LeftEyePaths, play),
                                          Session::entry(run.NosePaths, play), Session::entry(run.MouthPaths, play) });
        if (!pictures)
            return;
    }

    MainView &view = m.view;
    const bool scorable = Targets::scorable(session, session.SelIndex);
    view.showScore(scorable);
    if (scorable)
        view.setScore(QStringLiteral("0 "));

    view.setFaceMaking(false);

    const auto images = view.partImages();
    for (size_t i = 0; i < 4; ++i)
        images[i]->moveTo(SampleFaces::HomePositions[i].x(), SampleFaces::HomePositions[i].y());

    session.screens.show(Screen::Round);

    PlayModel::Face face;
    face.kind = kind;
    face.slot = slot;
    std::array<QPointF, 4> places {};
    ImageControl *kao = view.face();
    PictureBox *canvas = view.canvas();
    const auto &cut = view.cutParts();
    if (created) {
        view.showFace(false);
        view.showCanvas(true);
        // The created face is what the editor cut: the canvas and the
        // four part boxes as they stand.
        face.blank = canvas->image();
        for (size_t i = 0; i < 4; ++i) {
            face.parts[i] = cut[i]->image();
            places[i] = QPointF(cut[i]->gameLeft(), cut[i]->gameTop());
        }
        face.rect = QRectF(canvas->gameLeft(), canvas->gameTop(), canvas->gameWidth(), canvas->gameHeight());
        face.scoringOrigin = canvas->clientOrigin();
    } else {
        kao->setPicture(pictures->blank);
        face.blank = pictures->blank;
        for (size_t i = 0; i < 4; ++i) {
            images[i]->setPicture(pictures->parts[i]);
            face.parts[i] = pictures->parts[i];
            places[i] = SampleFaces::HomePositions[i];
        }
        face.rect = QRectF(kao->gameLeft(), kao->gameTop(), kao->gameWidth(), kao->gameHeight());
        // A sample's targets count from the control's corner, a catalogued
        // face's from its picture's.
        if (kind == Targets::Kind::Catalogue)
            face.scoringOrigin = kao->pictureOrigin();
    }
    const auto parts = view.playedParts(created);
    for (size_t i = 0; i < 4; ++i)
        face.partSizes[i] = QSizeF(parts[i]->gameWidth(), parts[i]->gameHeight());
    face.targets = Targets::targetsAt(session, play, kind, QPointF(0, 0));

    m.play.setBounds(view.bounds());
    m.play.start(face, places);
    showRound();
    view.setChoosing(false);

    view.say(m.play.round().mode() == Round::Mode::Blind ? blindText() : practiceText());

    // A shuffled tray moves the cut parts' boxes too, whichever face is
    // played: they wait there for the next round on the created face.
    if (m.play.shuffled() && created)
        sendPartsHome(true);
    emit modeShown();
}

// ---- dragging ----

void RoundPlay::partMouseDown(FormControl *part, double x, double y)
{
    const Round &round = m.play.round();
    const int i = playedIndex(part);
    if (!round.canPickUp() || i < 0)
        return;
    // The drag takes the pointer before the part can hide itself: a hidden
    // control would lose the rest of it.
    m.view.controls().drag->beginDrag(part, QPointF(x, y));
    const bool locks = round.pickUpLocksMode();
    m.play.pickUp(i);
    if (locks)
        m.view.setModeSwitching(false);
}

void RoundPlay::faceDragOver(FormControl *face, FormControl *source, double x, double y)
{
    m.play.moveTo(playedIndex(source), inGame(face, x, y), PlayModel::Over::Face);
}

void RoundPlay::backgroundDragOver(FormControl *source, double x, double y, DragState state)
{
    m.play.moveTo(playedIndex(source), QPointF(x, y),
                  state == DragState::Leave ? PlayModel::Over::Elsewhere : PlayModel::Over::Background);
}

void RoundPlay::dropOn(FormControl *target, FormControl *source, double x, double y, PlayModel::Over over)
{
    const int i = playedIndex(source);
    if (i < 0)
        return;
    // The pointer as blind play left it, before this drop can end it.
    const bool hidePointer = m.play.round().blindPlaying();
    m.play.drop(i, target == m.view.controls().surface ? QPointF(x, y) : inGame(target, x, y), over);
    if (over == PlayModel::Over::Face)
        source->setMousePointer(hidePointer ? 99 : 0);
}

void RoundPlay::everyPartDropped()
{
    showRound();
    m.view.say(PressUnveil);
}

void RoundPlay::practiceCompleted()
{
    m.view.setModeSwitching(true);
    showRound();
    m.view.say(PressNext);
}

void RoundPlay::partMouseMove(FormControl *part)
{
    if (part->isShown())
        part->setMousePointer(0);
}

void RoundPlay::faceMouseMove(FormControl *face)
{
    // The editor's canvas is the created face's too: it never hides the
    // pointer while the editor is open.
    const bool hide = m.play.round().blindPlaying() && !(face == m.view.canvas() && m.session.screens.showing(Screen::Editor));
    face->setMousePointer(hide ? 99 : 0);
}

void RoundPlay::faceMouseUp(FormControl *face)
{
    if (m.play.round().blindPlaying() && !(face == m.view.canvas() && m.session.screens.showing(Screen::Editor)))
        face->setMousePointer(99);
}

// ---- modes ----

void RoundPlay::useHiddenPointers()
{
    const QString path = m.session.dataPath(DataFiles::Tomei);
    auto hidden = [&path]() {
        std::optional<QCursor> icon = Picture::loadCursor(path);
        // Without its icon file, blind play still has to hide the pointer.
        return icon ? icon : std::optional<QCursor>(blankCursor());
    };
    const MainView &view = m.view;
    view.face()->setMouseIcon(hidden());
    view.canvas()->setMouseIcon(hidden());
    for (ImageControl *part : view.partImages()) {
        part->setDragIcon(hidden());
        part->setMouseIcon(hidden());
    }
    for (PictureBox *part : view.cutParts()) {
        part->setDragIcon(hidden());
        part->setMouseIcon(hidden());
    }
}

void RoundPlay::usePlainPointers()
{
    const MainView &view = m.view;
    view.face()->setMouseIcon(std::nullopt);
    view.canvas()->setMouseIcon(std::nullopt);
    for (ImageControl *part : view.partImages()) {
        part->setDragIcon(std::nullopt);
        part->setMouseIcon(std::nullopt);
    }
    for (PictureBox *part : view.cutParts()) {
        part->setDragIcon(std::nullopt);
        part->setMouseIcon(std::nullopt);
    }
}

void RoundPlay::sendPartsHome(bool alsoCutParts)
{
    const auto images = m.view.partImages();
    const auto &cut = m.view.cutParts();
    std::array<QSizeF, 4> imageSizes;
    std::array<QSizeF, 4> cutSizes;
    for (size_t i = 0; i < 4; ++i) {
        imageSizes[i] = QSizeF(images[i]->gameWidth(), images[i]->gameHeight());
        cutSizes[i] = QSizeF(cut[i]->gameWidth(), cut[i]->gameHeight());
    }
    const QSizeF bounds = m.view.bounds();
    const std::array<int, 4> &order = m.play.homeOrder();
    for (size_t i = 0; i < 4; ++i) {
        const QPointF imageHome = PlayModel::trayHome(i, order, imageSizes, bounds);
        images[i]->moveTo(imageHome.x(), imageHome.y());
        if (alsoCutParts) {
            const QPointF cutHome = PlayModel::trayHome(i, order, cutSizes, bounds);
            cut[i]->moveTo(cutHome.x(), cutHome.y());
        }
    }
}

void RoundPlay::onModeClicked()
{
    PlayModel &play = m.play;
    if (!play.round().canSwitchMode())
        return;
    play.setBounds(m.view.bounds());
    const bool partsGoHome = play.switchMode();
    const Round &round = play.round();
    if (round.mode() == Round::Mode::Blind)
        useHiddenPointers();
    else
        usePlainPointers();
    // 次へ sends the parts home in the model; the other face's parts wait
    // at their homes too.
    if (partsGoHome)
        sendPartsHome(true);
    showRound();
    m.view.say(round.mode() == Round::Mode::Blind ? blindText() : practiceText());
    emit modeShown();
}
