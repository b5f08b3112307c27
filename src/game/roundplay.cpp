#include "game/roundplay.h"

#include "forms/picture.h"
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
    MainView &view = m.view;
    connect(&view, &MainView::modeClicked, this, &RoundPlay::onModeClicked);
    connect(&view, &MainView::partPressed, this, &RoundPlay::partPressed);
    connect(&view, &MainView::partDraggedOver, this, &RoundPlay::partDraggedOver);
    connect(&view, &MainView::partDropped, this, &RoundPlay::partDropped);
    connect(&view, &MainView::pointerOverFace, this, &RoundPlay::pointerOverFace);
    connect(&view, &MainView::releasedOverFace, this, &RoundPlay::releasedOverFace);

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

int RoundPlay::played(bool cut, int part) const
{
    return cut == playingCreated() ? part : -1;
}

void RoundPlay::showPart(int part)
{
    if (!m.play.hasFace())
        return;
    m.view.showPart(playingCreated(), part, m.play.place(part), !m.play.hidden(part));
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

    view.placePartImages(SampleFaces::HomePositions);

    session.screens.show(Screen::Round);

    PlayModel::Face face;
    face.kind = kind;
    face.slot = slot;
    std::array<QPointF, 4> places {};
    if (created) {
        view.showFace(false);
        view.showCanvas(true);
        // The created face is what the editor left on the canvas and the
        // cut parts, its parts waiting where they were left.
        const MainView::CreatedFace cut = view.createdFace();
        face.blank = cut.blank;
        face.parts = cut.parts;
        face.rect = cut.rect;
        face.scoringOrigin = cut.scoringOrigin;
        face.partSizes = cut.partSizes;
        places = cut.places;
    } else {
        view.showFacePictures(pictures->blank, pictures->parts);
        face.blank = pictures->blank;
        face.parts = pictures->parts;
        // The face picture shows at its corner of the scene inside a frame;
        // each part at its own size.
        const QSizeF framed = QSizeF(pictures->blank.size()) + QSizeF(2 * Rules::FaceFrame, 2 * Rules::FaceFrame);
        face.rect = QRectF(Rules::FaceCorner, framed);
        for (size_t i = 0; i < 4; ++i)
            face.partSizes[i] = QSizeF(pictures->parts[i].size());
        places = SampleFaces::HomePositions;
        // A sample's targets count from the frame's corner, a catalogued
        // face's from its picture's.
        if (kind == Targets::Kind::Catalogue)
            face.scoringOrigin = QPointF(Rules::FaceFrame, Rules::FaceFrame);
    }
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

void RoundPlay::partPressed(bool cut, int part, const QPointF &at)
{
    const Round &round = m.play.round();
    const int i = played(cut, part);
    if (!round.canPickUp() || i < 0)
        return;
    // The drag takes the pointer before the part can hide itself: a hidden
    // control would lose the rest of it.
    m.view.beginDrag(cut, part, at);
    const bool locks = round.pickUpLocksMode();
    m.play.pickUp(i);
    if (locks)
        m.view.setModeSwitching(false);
}

void RoundPlay::partDraggedOver(bool cut, int part, const QPointF &pointer, PlayModel::Over over)
{
    m.play.moveTo(played(cut, part), pointer, over);
}

void RoundPlay::partDropped(bool cut, int part, const QPointF &pointer, PlayModel::Over over)
{
    const int i = played(cut, part);
    if (i < 0)
        return;
    // The pointer as blind play left it, before this drop can end it.
    const bool hidePointer = m.play.round().blindPlaying();
    m.play.drop(i, pointer, over);
    if (over == PlayModel::Over::Face)
        m.view.hidePartPointer(cut, part, hidePointer);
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

bool RoundPlay::hidesPointerOverFace(bool canvas) const
{
    // The editor's canvas is the created face's too: it never hides the
    // pointer while the editor is open.
    return m.play.round().blindPlaying() && !(canvas && m.session.screens.showing(Screen::Editor));
}

void RoundPlay::pointerOverFace(bool canvas)
{
    m.view.hideFacePointer(canvas, hidesPointerOverFace(canvas));
}

void RoundPlay::releasedOverFace(bool canvas)
{
    if (hidesPointerOverFace(canvas))
        m.view.hideFacePointer(canvas, true);
}

// ---- modes ----

void RoundPlay::useHiddenPointers()
{
    // Without its icon file, blind play still has to hide the pointer.
    const std::optional<QCursor> icon = Picture::loadCursor(m.session.dataPath(DataFiles::Tomei));
    m.view.usePlayPointers(icon ? *icon : blankCursor());
}

void RoundPlay::usePlainPointers()
{
    m.view.usePlayPointers(std::nullopt);
}

void RoundPlay::sendPartsHome(bool alsoCutParts)
{
    m.view.putPartsInTray(m.play.homeOrder(), alsoCutParts);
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
