#include "game/roundplay.h"

#include "forms/buttoncontrol.h"
#include "forms/dragmanager.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/gametexts.h"
#include "game/partimages.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "rules/targets.h"
#include "state/datafiles.h"
#include "state/session.h"

#include <QAction>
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

RoundPlay::RoundPlay(GameContext &context, const RoundControls &controls, QObject *parent)
    : QObject(parent)
    , m(context)
    , c(controls)
{
}

void RoundPlay::wire()
{
    connect(c.cmdRenshu, &FormControl::clicked, this, &RoundPlay::cmdRenshu_Click);

    std::array<FormControl *, 8> parts { c.imgRMe, c.imgLMe, c.imgHana, c.imgKuti,
                                         c.PicParts[0], c.PicParts[1], c.PicParts[2], c.PicParts[3] };
    for (FormControl *part : parts) {
        connect(part, &FormControl::mouseDown, this,
                [this, part](Qt::MouseButton, double x, double y) { partMouseDown(part, x, y); });
        connect(part, &FormControl::mouseMove, this,
                [this, part](Qt::MouseButtons, double, double) { partMouseMove(part); });
        // A part dropped on another part lands centred on the pointer.
        connect(part, &FormControl::dragDrop, this,
                [this, part](FormControl *source, double x, double y) { centreOnPointer(part, source, x, y); });
    }
    for (FormControl *face : std::array<FormControl *, 2> { c.imgKao, c.PicFace }) {
        connect(face, &FormControl::dragOver, this,
                [this](FormControl *source, double, double, DragState) { faceDragOver(source); });
        connect(face, &FormControl::mouseMove, this,
                [this, face](Qt::MouseButtons, double, double) { faceMouseMove(face); });
        connect(face, &FormControl::mouseUp, this, [this, face](Qt::MouseButton, double, double) { faceMouseUp(face); });
    }
    connect(c.surface, &FormControl::dragOver, this, &RoundPlay::backgroundDragOver);
    connect(c.imgKao, &FormControl::dragDrop, this, &RoundPlay::dropOnImageFace);
    connect(c.PicFace, &FormControl::dragDrop, this, &RoundPlay::dropOnPicFace);
    connect(c.surface, &FormControl::dragDrop, this,
            [](FormControl *source, double, double) { source->setVisible(true); });
}

void RoundPlay::showRound()
{
    const Round &round = m.state.round;
    c.cmdStart->setCaption(round.offersUnveil() ? CaptionUnveil : CaptionStart);
    c.cmdStart->setEnabled(round.startEnabled());
    c.cmdRenshu->setCaption(modeCaption(round.mode()));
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
    const int play = session.SelIndex + 1;
    const bool created = Targets::kindAt(session, play) == Targets::Kind::Created;
    std::optional<FacePictures::Face> pictures;
    if (!created) {
        pictures = m.pictures->loadFace(Session::entry(run.FacePicPaths, play),
                                        { Session::entry(run.RightEyePaths, play), Session::entry(run.LeftEyePaths, play),
                                          Session::entry(run.NosePaths, play), Session::entry(run.MouthPaths, play) });
        if (!pictures)
            return;
    }

    const bool scorable = Targets::scorable(session, session.SelIndex);
    c.LblScore[0]->setVisible(scorable);
    c.LblScore[1]->setVisible(scorable);
    if (scorable)
        c.LblScore[1]->setCaption(QStringLiteral("0 "));

    c.MnuSakusei->setEnabled(false);

    const auto images = partImages(c);
    for (size_t i = 0; i < 4; ++i)
        images[i]->Move(SampleFaces::HomePositions[i].x(), SampleFaces::HomePositions[i].y());

    session.SelIndex = static_cast<int16_t>(play);
    session.screens.show(Screen::Round);

    if (created) {
        c.imgKao->setVisible(false);
        c.PicFace->setVisible(true);
        for (PictureBox *part : c.PicParts)
            part->setVisible(true);
    } else {
        c.imgKao->setPicture(pictures->blank);
        for (size_t i = 0; i < 4; ++i) {
            images[i]->setPicture(pictures->parts[i]);
            images[i]->setVisible(true);
        }
    }

    m.state.round.startRound();
    showRound();
    c.cmdSentaku->setEnabled(false);

    c.Label1->setCaption(m.state.round.mode() == Round::Mode::Blind ? blindText() : practiceText());

    // A shuffled tray, once every part has its picture and so its size.
    if (m_homeOrder != std::array<int, 4> { 0, 1, 2, 3 })
        sendPartsHome(created);

    c.surface->setScaleMode(ScaleMode::Twips);
    c.PicFace->setScaleMode(ScaleMode::Twips);
    for (PictureBox *part : c.PicParts)
        part->setScaleMode(ScaleMode::Twips);
    emit modeShown();
}

// ---- dragging ----

void RoundPlay::partMouseDown(FormControl *part, double x, double y)
{
    const Round &round = m.state.round;
    if (!round.canPickUp())
        return;
    c.drag->beginDrag(part, QPointF(x, y));
    if (round.pickUpLocksMode())
        c.cmdRenshu->setEnabled(false);
    if (round.hidesPickedPart())
        part->setVisible(false);
}

void RoundPlay::faceDragOver(FormControl *source)
{
    if (m.state.round.mode() == Round::Mode::Blind)
        source->setVisible(false);
}

void RoundPlay::backgroundDragOver(FormControl *source, double x, double y, DragState state)
{
    if (m.state.round.mode() == Round::Mode::Blind) {
        // The bounds are the window's own units, twips during play.
        source->setVisible(Rules::visibleOverBackground(c.surface->toUnit(x), c.surface->toUnit(y)));
    }
    if (state == DragState::Leave)
        source->setVisible(true);
}

void RoundPlay::centreOnPointer(FormControl *target, FormControl *source, double x, double y)
{
    // The drop point is measured inside the target's border (the created
    // face's canvas has one): counted from the outer corner alone, the part
    // would land a border's width up and left of the pointer, and a part put
    // back over its cut place would never score full marks.
    const QPoint inner = target->clientOrigin();
    source->Move(target->Left() + inner.x() + x - source->Width() / 2.0,
                 target->Top() + inner.y() + y - source->Height() / 2.0);
}

void RoundPlay::dropOnFace(FormControl *face, const std::vector<FormControl *> &parts, FormControl *source, double x,
                           double y)
{
    centreOnPointer(face, source, x, y);
    source->setMousePointer(m.state.round.blindPlaying() ? 99 : 0);
    // With every part dropped out of sight, the unveiling is offered.
    const bool anyVisible = std::any_of(parts.begin(), parts.end(), [](FormControl *p) { return p->Visible(); });
    if (!anyVisible) {
        m.state.round.everyPartDropped();
        showRound();
        c.Label1->setCaption(PressUnveil);
    }
}

void RoundPlay::dropOnImageFace(FormControl *source, double x, double y)
{
    const auto images = partImages(c);
    dropOnFace(c.imgKao, std::vector<FormControl *>(images.begin(), images.end()), source, x, y);

    if (!m.state.round.practising())
        return;
    // The dragged part is known by its picture: the four part images always
    // hold four separately loaded pictures.
    if (auto *image = qobject_cast<ImageControl *>(source)) {
        for (size_t i = 0; i < 4; ++i) {
            if (image->pictureId() == images[i]->pictureId()) {
                m.state.round.markPlaced(static_cast<int>(i));
                break;
            }
        }
    }
    practiceCompletion();
}

void RoundPlay::dropOnPicFace(FormControl *source, double x, double y)
{
    dropOnFace(c.PicFace, std::vector<FormControl *>(c.PicParts.begin(), c.PicParts.end()), source, x, y);

    if (!m.state.round.practising())
        return;
    const PictureBox *face = c.PicFace;
    for (size_t i = 0; i < 4; ++i) {
        const PictureBox *part = c.PicParts[i];
        // Touching edges count as inside.
        if (part->Left() >= face->Left() && face->Left() + face->Width() >= part->Left() + part->Width()
            && part->Top() >= face->Top() && face->Top() + face->Height() >= part->Top() + part->Height())
            m.state.round.markPlaced(static_cast<int>(i));
    }
    practiceCompletion();
}

void RoundPlay::practiceCompletion()
{
    if (m.state.round.completePractice()) {
        c.cmdRenshu->setEnabled(true);
        showRound();
        c.Label1->setCaption(PressNext);
    }
}

void RoundPlay::partMouseMove(FormControl *part)
{
    if (part->Visible())
        part->setMousePointer(0);
}

void RoundPlay::faceMouseMove(FormControl *face)
{
    // The editor's canvas is the created face's too: it never hides the
    // pointer while the editor is open.
    const bool hide = m.state.round.blindPlaying() && !(face == c.PicFace && m.session.screens.showing(Screen::Editor));
    face->setMousePointer(hide ? 99 : 0);
}

void RoundPlay::faceMouseUp(FormControl *face)
{
    if (m.state.round.blindPlaying() && !(face == c.PicFace && m.session.screens.showing(Screen::Editor)))
        face->setMousePointer(99);
}

// ---- modes ----

void RoundPlay::UseHiddenCursors()
{
    const QString path = m.session.dataPath(DataFiles::Tomei);
    auto hidden = [&path]() {
        std::optional<QCursor> icon = Picture::loadCursor(path);
        // Without its icon file, blind play still has to hide the pointer.
        return icon ? icon : std::optional<QCursor>(blankCursor());
    };
    c.imgKao->setMouseIcon(hidden());
    c.PicFace->setMouseIcon(hidden());
    for (ImageControl *part : partImages(c)) {
        part->setDragIcon(hidden());
        part->setMouseIcon(hidden());
    }
    for (PictureBox *part : c.PicParts) {
        part->setDragIcon(hidden());
        part->setMouseIcon(hidden());
    }
}

void RoundPlay::UsePlainCursors()
{
    c.imgKao->setMouseIcon(std::nullopt);
    c.PicFace->setMouseIcon(std::nullopt);
    for (ImageControl *part : partImages(c)) {
        part->setDragIcon(std::nullopt);
        part->setMouseIcon(std::nullopt);
    }
    for (PictureBox *part : c.PicParts) {
        part->setDragIcon(std::nullopt);
        part->setMouseIcon(std::nullopt);
    }
}

QPointF RoundPlay::homeOf(size_t i, const std::array<FormControl *, 4> &parts) const
{
    const size_t spot = size_t(m_homeOrder[i]);
    if (spot == i)
        return SampleFaces::HomePositions[i];
    // Centred on the middle of the spot's own part, and kept on the window.
    const QPointF centre = SampleFaces::HomePositions[spot] + QPointF(parts[spot]->Width(), parts[spot]->Height()) / 2;
    QPointF at = centre - QPointF(parts[i]->Width(), parts[i]->Height()) / 2;
    const QWidget *window = c.surface;
    at.setX(std::clamp(at.x(), 0.0, std::max(0.0, window->width() - parts[i]->Width())));
    at.setY(std::clamp(at.y(), 0.0, std::max(0.0, window->height() - parts[i]->Height())));
    return at;
}

void RoundPlay::sendPartsHome(bool alsoCutParts)
{
    const auto images = partImages(c);
    const std::array<FormControl *, 4> imageParts { images[0], images[1], images[2], images[3] };
    const std::array<FormControl *, 4> cutParts { c.PicParts[0], c.PicParts[1], c.PicParts[2], c.PicParts[3] };
    std::array<QPointF, 4> imageHomes;
    std::array<QPointF, 4> cutHomes;
    for (size_t i = 0; i < 4; ++i) {
        imageHomes[i] = homeOf(i, imageParts);
        cutHomes[i] = homeOf(i, cutParts);
    }
    for (size_t i = 0; i < 4; ++i) {
        images[i]->Move(imageHomes[i].x(), imageHomes[i].y());
        if (alsoCutParts)
            c.PicParts[i]->Move(cutHomes[i].x(), cutHomes[i].y());
    }
}

void RoundPlay::cmdRenshu_Click()
{
    Round &round = m.state.round;
    if (!round.canSwitchMode())
        return;
    c.surface->setScaleMode(ScaleMode::Pixels);
    const bool partsGoHome = round.switchMode();
    if (round.mode() == Round::Mode::Blind)
        UseHiddenCursors();
    else
        UsePlainCursors();
    if (partsGoHome)
        sendPartsHome(true);
    showRound();
    c.Label1->setCaption(round.mode() == Round::Mode::Blind ? blindText() : practiceText());
    c.surface->setScaleMode(ScaleMode::Twips);
    emit modeShown();
}
