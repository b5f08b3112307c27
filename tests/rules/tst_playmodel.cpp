/*
 * Plays rounds on PlayModel by direct calls and compares its places, marks, phases, scores and
 * sleigh flight with expected values. The helpers at the top build a face, start a round and, for
 * the scoring and flight tests, play a whole blind round up to the unveiling. Most checks then
 * follow the order the game runs in: pick up, move, drop, unveil, fly the sleigh, end the
 * unveiling, start again. Time is a plain tick number passed in by the test, so no flight waits on
 * a real clock. Each test makes its own model, so nothing carries over between tests or data rows.
 */
#include "rules/playmodel.h"
#include "state/datafiles.h"

#include <QSignalSpy>
#include <QTest>

// Qt Test keeps the values of data columns through Qt's meta-type system, so the enums used as
// column types are declared to it here.
Q_DECLARE_METATYPE(PlayModel::Over)
Q_DECLARE_METATYPE(Targets::Kind)

// A round played on the model alone: drags as calls in game pixels, and the
// score at the end, with no window anywhere.
class TestPlayModel : public QObject
{
    Q_OBJECT
private slots:
    // The test runner finds tests by their private slots. A slot ending in _data fills the table
    // for the slot of the same name, which then runs once for each row, so the two names have to
    // stay in step.
    void blindPartShowsWhereTheDragSaysSo_data();
    void blindPartShowsWhereTheDragSaysSo();
    void dropsLandByWhatIsUnderThePointer_data();
    void dropsLandByWhatIsUnderThePointer();
    void practiceMarks_data();
    void practiceMarks();
    void everyPartDroppedOutOfSightOffersTheUnveiling();
    void nothingIsPickedUpOutsidePlay();
    void nextSendsThePartsHome_data();
    void nextSendsThePartsHome();
    void wholeRoundToTheScore_data();
    void wholeRoundToTheScore();
    void flightRunsTheFlightsOwnSteps();
    void dropOnAnotherPartMarksNothing();
    void sampleFacesScore_data();
    void sampleFacesScore();
    void faceWithoutTargetsIsNotScored();
    void flightEndsAndTheReplayReturnsTheSleigh_data();
    void flightEndsAndTheReplayReturnsTheSleigh();
    void replayScrollsTheBackdrop();
};

namespace {

// A face at (16, 8) with parts of odd sizes, so that a centred drop lands
// on half pixels.
PlayModel::Face faceOf(Targets::Kind kind)
{
    PlayModel::Face face;
    face.kind = kind;
    // The slot decides the selIndex of the result: slot 1 gives 2 * 1 + 1 = 3, which
    // wholeRoundToTheScore checks.
    face.slot = 1;
    face.rect = QRectF(16, 8, 200, 200);
    face.partSizes = { QSizeF(31, 15), QSizeF(31, 15), QSizeF(21, 33), QSizeF(41, 19) };
    face.targets = { QPointF(60, 70), QPointF(110, 70), QPointF(88, 95), QPointF(80, 150) };
    // Targets are relative to the face's corner plus this origin. On the created face the first
    // target (60, 70) therefore lies at (16 + 2 + 60, 8 + 2 + 70) = (78, 80) in game pixels; on a
    // sample face it lies at (76, 78).
    face.scoringOrigin = kind == Targets::Kind::Created ? QPointF(2, 2) : QPointF(0, 0);
    face.blank = QImage(200, 200, QImage::Format_RGB32);
    for (size_t i = 0; i < 4; ++i)
        face.parts[i] = QImage(face.partSizes[i].toSize(), QImage::Format_RGB32);
    return face;
}

// Leaves the model in practice mode with the parts in the tray. What a test sets beforehand, such
// as the bounds, the home order or the sleigh's place, has to outlast the reset, because several
// tests set it before calling this.
void startOn(PlayModel &play, Targets::Kind kind = Targets::Kind::Sample)
{
    play.reset();
    play.start(faceOf(kind), SampleFaces::HomePositions);
}

// Goes from practice straight to blind. switchMode() answers false here and true when it leaves
// Next mode, where the parts are sent home. A failing QVERIFY returns from this helper only, so
// the calling test is marked failed but runs on.
void goBlind(PlayModel &play)
{
    QVERIFY(!play.switchMode());
    QVERIFY(play.round().mode() == Round::Mode::Blind);
}

// The pointer position that would leave the part where it lies, since a drop centres the part on
// the pointer.
QPointF centreOf(const PlayModel &play, int part)
{
    return play.rectOf(part).center();
}

// The game's own sample face k as the window lays it out, the blank face at
// (16, 8), with its own targets.
PlayModel::Face sampleFace(int k)
{
    PlayModel::Face face = faceOf(Targets::Kind::Sample);
    face.slot = k;
    face.rect = QRectF(16, 8, 270, 270);
    // Only the slot, the rectangle and the targets differ from faceOf(); the part sizes stay the
    // made-up odd ones. That does no harm to scoring, which compares corners and not centres.
    face.targets = SampleFaces::All[size_t(k)].targets;
    return face;
}

// A blind round on `face` with each part's corner dropped at `corners`,
// unveiled.
std::optional<UnveilResult> playBlind(PlayModel &play, const PlayModel::Face &face,
                                      const std::array<QPointF, 4> &corners)
{
    // An empty result can mean that a pick-up was refused, that the unveiling was not offered, or
    // that unveil() itself gave no score. A caller that expects no score has to check the phase to
    // tell these apart.
    play.start(face, SampleFaces::HomePositions);
    // A model that has played an earlier round may already be blind, so the mode is switched only
    // when it is not.
    if (play.round().mode() != Round::Mode::Blind)
        play.switchMode();
    for (int i = 0; i < 4; ++i) {
        if (!play.pickUp(i))
            return std::nullopt;
        const QSizeF size = face.partSizes[size_t(i)];
        // Half the part's size turns the wanted corner into a pointer position. For a 31 x 15 part
        // that adds (15.5, 7.5), which the drop takes off again. Over::Face is stated outright, so
        // a corner far outside the face still counts as a drop on it and the part stays hidden.
        play.drop(i, corners[size_t(i)] + QPointF(size.width() / 2, size.height() / 2), PlayModel::Over::Face);
    }
    // The unveiling is offered only once every part has been dropped and is out of sight.
    if (!play.round().offersUnveil())
        return std::nullopt;
    return play.unveil();
}

// Each part's corner `off` right of and below its target on sample face k.
std::array<QPointF, 4> offTargets(int k, double off)
{
    // The same offset goes into both x and y, so each part is off by twice `off`. With 25 that is
    // 50 a part and 200 for the four.
    std::array<QPointF, 4> corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = QPointF(16, 8) + SampleFaces::All[size_t(k)].targets[i] + QPointF(off, off);
    return corners;
}

// The flight after the unveiling, a step as soon as each is due, then its
// ending, as the game's timer runs it.
Rules::Ending flyOut(PlayModel &play, uint32_t &tick)
{
    // The tick is the caller's and is moved on here, so in a test of several rounds the next
    // flight starts later than this one ended.
    play.startFlight(tick);
    while (!play.flightOver()) {
        // A step is due only when more than StepMs has passed since the last one; exactly StepMs
        // is still too early.
        tick += Rules::StepMs + 1;
        play.stepSleigh(tick);
    }
    return play.endFlight();
}

}

void TestPlayModel::blindPartShowsWhereTheDragSaysSo_data()
{
    // Pointers and overs are read in pairs, one moveTo() for each. The test says what lies under
    // the pointer, so a row depends on the coordinates only where the edge of the bounds matters.
    QTest::addColumn<bool>("blind");
    QTest::addColumn<QList<QPointF>>("pointers");
    QTest::addColumn<QList<PlayModel::Over>>("overs");
    QTest::addColumn<bool>("hidden");
    using O = PlayModel::Over;
    QTest::newRow("practice: never hidden") << false << QList<QPointF> { { 100, 100 } } << QList<O> { O::Face } << false;
    // No moves at all: the pick-up alone puts the part out of sight.
    QTest::newRow("picked up blind: hidden") << true << QList<QPointF> {} << QList<O> {} << true;
    QTest::newRow("over the face") << true << QList<QPointF> { { 100, 100 } } << QList<O> { O::Face } << true;
    QTest::newRow("over the background") << true << QList<QPointF> { { 300, 300 } } << QList<O> { O::Background }
                                         << true;
    // The bounds are counted in twips: a fifteenth of a pixel from the edge
    // shows, half a pixel does not.
    QTest::newRow("first column") << true << QList<QPointF> { { 0.05, 300 } } << QList<O> { O::Background } << false;
    // At fifteen twips to a pixel, 0.05 is 0.75 of a twip and 0.5 is 7.5 twips, so these two rows
    // sit on either side of the limit.
    QTest::newRow("half a pixel in") << true << QList<QPointF> { { 0.5, 300 } } << QList<O> { O::Background } << true;
    QTest::newRow("top row") << true << QList<QPointF> { { 300, 0 } } << QList<O> { O::Background } << false;
    // This row and the next end at the same point, over the same thing, yet differ in the outcome.
    // What the pointer was over before decides: coming from the background the part shows, coming
    // from the face it stays hidden.
    QTest::newRow("leaving the background") << true << QList<QPointF> { { 300, 300 }, { 350, 60 } }
                                            << QList<O> { O::Background, O::Elsewhere } << false;
    QTest::newRow("leaving the face") << true << QList<QPointF> { { 100, 100 }, { 350, 60 } }
                                      << QList<O> { O::Face, O::Elsewhere } << true;
    QTest::newRow("background, then face") << true << QList<QPointF> { { 300, 300 }, { 100, 100 } }
                                           << QList<O> { O::Background, O::Face } << true;
}

void TestPlayModel::blindPartShowsWhereTheDragSaysSo()
{
    QFETCH(bool, blind);
    QFETCH(QList<QPointF>, pointers);
    QFETCH(QList<PlayModel::Over>, overs);
    QFETCH(bool, hidden);
    PlayModel play;
    startOn(play);
    if (blind)
        goBlind(play);
    QVERIFY(play.pickUp(2));
    for (int i = 0; i < pointers.size(); ++i)
        play.moveTo(2, pointers[i], overs[i]);
    QCOMPARE(play.hidden(2), hidden);
    QVERIFY(play.state(2) == PlayModel::PartState::PickedUp);
    // The dragged part stays where it was until it is dropped.
    QCOMPARE(play.place(2), SampleFaces::HomePositions[2]);
}

void TestPlayModel::dropsLandByWhatIsUnderThePointer_data()
{
    QTest::addColumn<PlayModel::Over>("over");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("state");
    using S = PlayModel::PartState;
    QTest::newRow("face") << PlayModel::Over::Face << true << true << int(S::OnFace);
    QTest::newRow("another part") << PlayModel::Over::Part << true << true << int(S::Tray);
    QTest::newRow("background") << PlayModel::Over::Background << false << false << int(S::Tray);
    // The part stays at its old place as on the background, but it also stays out of sight.
    QTest::newRow("a button") << PlayModel::Over::Elsewhere << false << true << int(S::Tray);
}

void TestPlayModel::dropsLandByWhatIsUnderThePointer()
{
    QFETCH(PlayModel::Over, over);
    QFETCH(bool, moves);
    QFETCH(bool, hidden);
    QFETCH(int, state);
    PlayModel play;
    startOn(play);
    goBlind(play);
    // The pick-up and the drop each have to announce the part, hence at least two signals below,
    // the last of them naming part 0.
    QSignalSpy changed(&play, &PlayModel::partChanged);
    QVERIFY(play.pickUp(0));
    // The halves and quarters would show any rounding: a 31 x 15 part dropped here has its corner
    // at (85, 142.75).
    play.drop(0, QPointF(100.5, 150.25), over);
    // Centred on the pointer, halves and quarters kept.
    QCOMPARE(play.place(0), moves ? QPointF(100.5 - 15.5, 150.25 - 7.5) : SampleFaces::HomePositions[0]);
    QCOMPARE(play.hidden(0), hidden);
    QCOMPARE(int(play.state(0)), state);
    QVERIFY(changed.size() >= 2);
    QCOMPARE(changed.last().at(0).toInt(), 0);
    // Dropped, it takes no further moves.
    play.moveTo(0, QPointF(300, 300), PlayModel::Over::Background);
    QCOMPARE(play.hidden(0), hidden);
}

void TestPlayModel::practiceMarks_data()
{
    // A mark is -1 when set and 0 when not. Placed counts parts from 1, so part i is looked up at
    // i + 1.
    QTest::addColumn<Targets::Kind>("kind");
    QTest::addColumn<QList<QPointF>>("corners"); // parts 0..2, then part 3 dropped last
    QTest::addColumn<QList<int>>("marks");
    // On a picture face the dropped part is marked, wherever it lands.
    QTest::newRow("picture face") << Targets::Kind::Sample
                                  << QList<QPointF> { { 300, 300 }, { 400, 10 }, { 0, 0 }, { 100, 100 } }
                                  << QList<int> { -1, -1, -1, -1 };
    // On the created face, every part wholly on it: touching the right
    // edge counts, half a pixel beyond it does not.
    QTest::newRow("created face") << Targets::Kind::Created
                                  << QList<QPointF> { { 216 - 31, 50 }, { 216 - 30.5, 80 }, { 30, 30 }, { 100, 100 } }
                                  << QList<int> { -1, 0, -1, -1 };
}

void TestPlayModel::practiceMarks()
{
    QFETCH(Targets::Kind, kind);
    QFETCH(QList<QPointF>, corners);
    QFETCH(QList<int>, marks);
    PlayModel play;
    startOn(play, kind);
    QSignalSpy completed(&play, &PlayModel::practiceCompleted);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(play.pickUp(i));
        const QSizeF size = play.face().partSizes[size_t(i)];
        // The corners may lie well off the face, yet each drop is reported as on it. That
        // separates the marking rule from the search for what is under the pointer. On the created
        // face, part 0 ends at 185 + 31 = 216, exactly the right edge, and part 1 at 216.5.
        play.drop(i, corners[i] + QPointF(size.width() / 2, size.height() / 2), PlayModel::Over::Face);
        QCOMPARE(play.place(i), corners[i]);
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(play.round().Placed[size_t(i + 1)]), marks[i]);
    // One missing mark is enough to keep the round in practice. With all four set, the mode goes
    // to Next and the signal comes once.
    const bool done = !marks.contains(0);
    QCOMPARE(completed.size(), done ? 1 : 0);
    QVERIFY(play.round().mode() == (done ? Round::Mode::Next : Round::Mode::Practice));
    // Practice parts stay in sight: the unveiling is never offered.
    QVERIFY(play.round().phase() == Round::Phase::Playing);
    // A mark stays set when its part leaves the face again.
    QVERIFY(play.pickUp(0));
    play.drop(0, QPointF(400, 300), PlayModel::Over::Background);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(play.round().Placed[size_t(i + 1)]), marks[i]);
    QVERIFY(play.round().mode() == (done ? Round::Mode::Next : Round::Mode::Practice));
}

void TestPlayModel::everyPartDroppedOutOfSightOffersTheUnveiling()
{
    PlayModel play;
    startOn(play);
    goBlind(play);
    QSignalSpy dropped(&play, &PlayModel::everyPartDropped);
    // One part put back on the background is in sight again.
    QVERIFY(play.pickUp(3));
    // Dropped on the background, the part is visible, so the three hidden drops that follow must
    // not be enough to offer the unveiling.
    play.drop(3, QPointF(400, 300), PlayModel::Over::Background);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(play.pickUp(i));
        play.drop(i, QPointF(100, 100), PlayModel::Over::Face);
    }
    QCOMPARE(dropped.size(), 0);
    QVERIFY(play.round().phase() == Round::Phase::Playing);
    QVERIFY(play.pickUp(3));
    play.drop(3, QPointF(120, 160), PlayModel::Over::Face);
    QCOMPARE(dropped.size(), 1);
    QVERIFY(play.round().phase() == Round::Phase::ReadyToUnveil);
    QVERIFY(play.round().offersUnveil() && play.round().startEnabled());
    // Once the unveiling is offered the parts are fixed, so the places it will score can no longer
    // change.
    QVERIFY(!play.pickUp(0));
}

void TestPlayModel::nothingIsPickedUpOutsidePlay()
{
    PlayModel play;
    QVERIFY(!play.pickUp(0)); // no face yet
    startOn(play);
    QVERIFY(!play.pickUp(-1));
    QVERIFY(!play.pickUp(4));
    // The round is unveiled without a single drop, which is enough to leave play. again() then
    // lets go of the face, and pick-ups are refused for want of one.
    play.unveil();
    QVERIFY(!play.pickUp(0));
    play.unveilEnded();
    play.again();
    QVERIFY(!play.hasFace());
    QVERIFY(!play.pickUp(0));
}

void TestPlayModel::nextSendsThePartsHome_data()
{
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("the game's tray") << QList<int> { 0, 1, 2, 3 };
    QTest::newRow("shuffled") << QList<int> { 3, 2, 1, 0 };
}

void TestPlayModel::nextSendsThePartsHome()
{
    QFETCH(QList<int>, order);
    const std::array<int, 4> homeOrder { order[0], order[1], order[2], order[3] };
    PlayModel play;
    // Bounds and home order are set before the round starts, because start() is what lays the
    // parts out. The places expected are those of trayHome(), although startOn() still passes the
    // sample faces' home positions.
    play.setBounds(QSizeF(477, 468));
    play.setHomeOrder(homeOrder);
    startOn(play);
    std::array<QPointF, 4> homes;
    for (size_t i = 0; i < 4; ++i) {
        homes[i] = PlayModel::trayHome(i, homeOrder, faceOf(Targets::Kind::Sample).partSizes, QSizeF(477, 468));
        QCOMPARE(play.place(int(i)), homes[i]);
    }
    for (int i = 0; i < 4; ++i) {
        QVERIFY(play.pickUp(i));
        play.drop(i, QPointF(60 + 30 * i, 120), PlayModel::Over::Face);
    }
    QVERIFY(play.round().mode() == Round::Mode::Next);
    // Leaving Next mode answers true and does three things checked below: the parts go home, their
    // state returns to Tray and the practice marks are cleared for the blind round.
    QVERIFY(play.switchMode());
    QVERIFY(play.round().mode() == Round::Mode::Blind);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(play.place(i), homes[size_t(i)]);
        QVERIFY(play.state(i) == PlayModel::PartState::Tray);
        QCOMPARE(int(play.round().Placed[size_t(i + 1)]), 0);
    }
}

void TestPlayModel::wholeRoundToTheScore_data()
{
    QTest::addColumn<Targets::Kind>("kind");
    QTest::addColumn<QList<QPointF>>("offsets"); // of each part's corner from its target
    QTest::addColumn<bool>("swapEyes");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("score");
    // The scores in these rows agree with 100 less a fifth of the total, rounded down and not
    // below 0: a total of 17 gives 96.6, so 96, and a total of 1 gives 99.8, so 99.
    QTest::newRow("perfect") << Targets::Kind::Sample << QList<QPointF> { {}, {}, {}, {} } << false << 0 << 100;
    // Int(|dx| + |dy|) of each part: 5.75 → 5, 2.5 → 2.
    QTest::newRow("quarters and halves") << Targets::Kind::Sample
                                         << QList<QPointF> { { 3.5, 2.25 }, { -2.5, 0 }, { 0, 10 }, { 0, 0 } } << false
                                         << 5 + 2 + 10 << 96;
    // The eyes have the same size and may stand in for each other. Each is scored against the
    // target it was matched with, so a swapped pair has no error.
    QTest::newRow("eyes on each other's places") << Targets::Kind::Sample << QList<QPointF> { {}, {}, {}, {} } << true
                                                 << 0 << 100;
    // The created face's targets count from inside its border.
    QTest::newRow("created face") << Targets::Kind::Created << QList<QPointF> { { 1, 0 }, {}, {}, {} } << false << 1
                                  << 99;
    // The result keeps the full 400 + 150 = 550; the limit of 500 applies to the model's own total
    // once the flight starts.
    QTest::newRow("far off counts 500") << Targets::Kind::Sample
                                        << QList<QPointF> { { 0, 0 }, { 0, 0 }, { 200, 200 }, { 150, 0 } } << false
                                        << 550 << 0;
}

void TestPlayModel::wholeRoundToTheScore()
{
    QFETCH(Targets::Kind, kind);
    QFETCH(QList<QPointF>, offsets);
    QFETCH(bool, swapEyes);
    QFETCH(int, total);
    QFETCH(int, score);
    PlayModel play;
    startOn(play, kind);
    const PlayModel::Face &face = play.face();
    const QPointF origin = face.rect.topLeft() + face.scoringOrigin;

    // Practice: each part dragged onto the face, the model finding what is
    // under the pointer itself.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(play.pickUp(i));
        play.moveTo(i, QPointF(400, 400));
        // The pointers are 40 pixels apart and the first two parts 31 wide, the third 21, so each
        // drop finds bare face and not a part laid down before it. A hit on a part would leave the
        // state at Tray and the mark unset.
        play.moveTo(i, QPointF(40 + 40 * i, 190));
        play.drop(i, QPointF(40 + 40 * i, 190));
        QVERIFY(play.state(i) == PlayModel::PartState::OnFace);
    }
    QVERIFY(play.round().mode() == Round::Mode::Next);
    QVERIFY(play.switchMode());

    // Blind: out of sight from the pick-up to the unveiling.
    std::array<QPointF, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const int target = swapEyes && i < 2 ? 1 - i : i;
        corners[size_t(i)] = origin + face.targets[size_t(target)] + offsets[i];
        QVERIFY(play.pickUp(i));
        QVERIFY(play.hidden(i));
        const QSizeF size = face.partSizes[size_t(i)];
        const QPointF pointer = corners[size_t(i)] + QPointF(size.width() / 2, size.height() / 2);
        play.moveTo(i, pointer);
        // Over::Face is passed because the far-off row puts the nose's corner at (304, 303),
        // outside the face, where the model would not find the face by itself.
        play.drop(i, pointer, PlayModel::Over::Face);
        QVERIFY(play.hidden(i));
    }
    QVERIFY(play.round().phase() == Round::Phase::ReadyToUnveil);

    const std::optional<UnveilResult> result = play.unveil();
    QVERIFY(result.has_value());
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!play.hidden(i));
        QCOMPARE(result->placed[size_t(i)], corners[size_t(i)]);
        // The result gives targets in game pixels, with the face's corner and the scoring origin
        // already added, so they can be compared directly with the placed corners.
        QCOMPARE(result->targets[size_t(i)], origin + face.targets[size_t(i)]);
    }
    QCOMPARE(int(result->totalError), total);
    QCOMPARE(int(result->score), score);
    QCOMPARE(result->selIndex, 3);
    // matched[i] is the target that part i was scored against: with the eyes swapped, part 0
    // belongs to target 1.
    QCOMPARE(result->matched[0], swapEyes ? 1 : 0);
    QCOMPARE(int(play.score()), score);
    QVERIFY(play.result().has_value());
    play.startFlight(1000);
    // The total is read after startFlight() because the capped value is what the flight works
    // with: 550 in the result becomes 500 here.
    QCOMPARE(int(play.totalError()), std::min(total, 500));
}

void TestPlayModel::flightRunsTheFlightsOwnSteps()
{
    PlayModel play;
    // A start height other than the usual 120 shows that the flight sets out from where the sleigh
    // is, and that this place outlasts the reset.
    play.setSleigh(QPointF(376, 200));
    startOn(play);
    goBlind(play);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(play.pickUp(i));
        play.drop(i, QPointF(300, 300), PlayModel::Over::Face);
    }
    const std::optional<UnveilResult> result = play.unveil();
    QVERIFY(result.has_value());
    uint32_t tick = 5000;
    play.startFlight(tick);
    QVERIFY(!play.stepDue(tick + Rules::StepMs));
    // A second flight with the same start and score is stepped alongside the model's, so a
    // difference shows at the step where it begins and not just at the end.
    Rules::SleighFlight expected(376, 200, play.score());
    while (!play.flightOver()) {
        tick += Rules::StepMs + 1;
        QVERIFY(play.stepDue(tick));
        play.stepSleigh(tick);
        expected.step();
        QCOMPARE(play.sleigh(), QPointF(expected.left, expected.top));
    }
    const Rules::Flight whole = Rules::fly(200, play.score(), 0);
    const Rules::Ending ending = play.endFlight();
    QVERIFY(ending == whole.ending);
    QCOMPARE(int(play.flightSteps()), whole.steps);
    QCOMPARE(play.scrollStep(), whole.scrollStep);
    play.setBackdropX(Rules::BackdropStart);
    play.scrollBackdrop();
    // The backdrop moves by the distance the finished flight left in scrollStep(), so scrolling
    // makes sense only after endFlight().
    QCOMPARE(play.backdropX(), Rules::nextBackdropX(Rules::BackdropStart, whole.scrollStep));
}

void TestPlayModel::dropOnAnotherPartMarksNothing()
{
    PlayModel play;
    startOn(play);
    QVERIFY(play.pickUp(0));
    // With no Over given, drop() works out for itself what is under the pointer, here and for the
    // nose below.
    play.drop(0, QPointF(100, 120));
    QCOMPARE(play.round().Placed[1], int16_t(-1));
    // The nose dropped onto the right eye lying on the face: centred there,
    // but not on the face.
    const QPointF onEye = centreOf(play, 0);
    QVERIFY(play.overAt(2, onEye) == PlayModel::Over::Part);
    QVERIFY(play.pickUp(2));
    play.drop(2, onEye);
    // The eye's centre is (100, 120), so the nose's corner comes to (89.5, 103.5). It moves there
    // even though its state stays Tray and it earns no mark.
    QCOMPARE(play.place(2), onEye - QPointF(21 / 2.0, 33 / 2.0));
    QVERIFY(play.state(2) == PlayModel::PartState::Tray);
    QCOMPARE(play.round().Placed[3], int16_t(0));
}

void TestPlayModel::sampleFacesScore_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<int>("totalError");
    QTest::addColumn<int>("score");
    QTest::newRow("sample 1 exact") << 1 << 0.0 << 0.0 << 0 << 100;
    QTest::newRow("sample 1, 3.5 right 2.25 down") << 1 << 3.5 << 2.25 << 20 << 96;
    QTest::newRow("sample 2 exact") << 2 << 0.0 << 0.0 << 0 << 100;
    // Each part is off by 90 + 40 = 130, which makes 520 for the four and is cut to 500.
    QTest::newRow("sample 2 far off") << 2 << -90.0 << 40.0 << 500 << 0;
}

// The game's two sample faces score against their own targets, here
// written out as the player sees them on each face.
void TestPlayModel::sampleFacesScore()
{
    QFETCH(int, sample);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(int, totalError);
    QFETCH(int, score);
    // Written out and not read from SampleFaces::All, which the model scores against through
    // sampleFace(). A wrong number in that table then shows up as an error in the exact rows.
    static const int t1[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
    static const int t2[4][2] = { { 69, 93 }, { 129, 88 }, { 104, 108 }, { 108, 150 } };
    const auto &t = sample == 1 ? t1 : t2;
    std::array<QPointF, 4> corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = QPointF(16 + t[i][0] + dx, 8 + t[i][1] + dy);
    PlayModel play;
    const std::optional<UnveilResult> result = playBlind(play, sampleFace(sample - 1), corners);
    QVERIFY(result.has_value());
    QCOMPARE(result->selIndex, 2 * (sample - 1) + 1);
    play.startFlight(1000);
    QCOMPARE(int(play.totalError()), totalError);
    QCOMPARE(int(play.score()), score);
}

void TestPlayModel::faceWithoutTargetsIsNotScored()
{
    PlayModel play;
    play.setSleighShown(true);
    // A recognisable value, to show that an unscored round leaves the earlier total alone.
    play.setTotalError(123);
    PlayModel::Face face = sampleFace(0);
    face.kind = Targets::Kind::None;
    QVERIFY(!playBlind(play, face, offTargets(0, 0)).has_value());
    QVERIFY(!play.result().has_value());
    // Shows that the round did reach the unveiling, so the empty result came from the missing
    // targets and not from a refused pick-up.
    QVERIFY(play.round().phase() == Round::Phase::Unveiled);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!play.hidden(i));
    // The last scored round's error is kept, and the sleigh stays put.
    QCOMPARE(int(play.totalError()), 123);
    QCOMPARE(play.sleigh(), Rules::SleighHome);
    QVERIFY(play.sleighShown());
}

void TestPlayModel::flightEndsAndTheReplayReturnsTheSleigh_data()
{
    QTest::addColumn<QList<double>>("rounds"); // each part's corner this far off its target, each round
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QPointF>("endsAt");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("scrollStep");
    QTest::addColumn<QPointF>("replayAt");
    QTest::addColumn<int>("backdropX");
    using E = Rules::Ending;
    // The backdrop starts at 523 and moves left by the scroll step, so 523 - 90 = 433. After a
    // flight up and away the sleigh comes back at its usual height of 120.
    QTest::newRow("perfect: up and away") << QList<double> { 0 } << 100 << int(E::Success) << QPointF(376 - 90, -10)
                                          << true << 90 << QPointF(376, 120) << 433;
    // 200 off in all: ten steps up by 3 px, and it flies on from there.
    QTest::newRow("score 60: stops higher") << QList<double> { 25 } << 60 << int(E::Stopped) << QPointF(276, 90)
                                            << true << 100 << QPointF(376, 90) << 423;
    // Ten steps of 15 pixels down lead from 120 to 270, and the sleigh returns at that height.
    QTest::newRow("score 0: stops low") << QList<double> { 100 } << 0 << int(E::Stopped) << QPointF(276, 270) << true
                                        << 100 << QPointF(376, 270) << 423;
    // The second flight starts at 270, where the first one stopped, and reaches 315 after three
    // more steps of 15. The sleigh is then hidden, comes back at 120, and the backdrop has moved
    // by both flights: 100, then 30.
    QTest::newRow("score 0 twice: into the sea") << QList<double> { 100, 100 } << 0 << int(E::Splash)
                                                 << QPointF(376 - 30, 315) << false << 30 << QPointF(376, 120)
                                                 << 523 - 100 - 30;
}

// The flight's ending leaves the sleigh where the scenes show it, and
// もう一度 brings it back to the right and scrolls the backdrop on.
void TestPlayModel::flightEndsAndTheReplayReturnsTheSleigh()
{
    QFETCH(QList<double>, rounds);
    QFETCH(int, score);
    QFETCH(int, ending);
    QFETCH(QPointF, endsAt);
    QFETCH(bool, shown);
    QFETCH(int, scrollStep);
    QFETCH(QPointF, replayAt);
    QFETCH(int, backdropX);
    PlayModel play;
    play.setSleigh(Rules::SleighHome);
    play.setSleighShown(true);
    play.setBackdropX(Rules::BackdropStart);
    uint32_t tick = 1000;
    for (int round = 0; round < rounds.size(); ++round) {
        QVERIFY(playBlind(play, sampleFace(0), offTargets(0, rounds[round])).has_value());
        const Rules::Ending ended = flyOut(play, tick);
        play.unveilEnded();
        // The columns describe the last flight only. They are checked before again() and
        // returnSleigh(), which would move the sleigh away from where the flight left it.
        if (round + 1 == rounds.size()) {
            QCOMPARE(int(play.score()), score);
            QCOMPARE(int(ended), ending);
            QCOMPARE(play.sleigh(), endsAt);
            QCOMPARE(play.sleighShown(), shown);
            QCOMPARE(int(play.scrollStep()), scrollStep);
        }
        play.again();
        // Uses the scroll step of the flight just ended, so it has to run once for each round
        // before the next flight replaces that step.
        play.scrollBackdrop();
        play.returnSleigh();
    }
    QCOMPARE(play.sleigh(), replayAt);
    QVERIFY(play.sleighShown());
    QCOMPARE(int(play.backdropX()), backdropX);
}

void TestPlayModel::replayScrollsTheBackdrop()
{
    PlayModel play;
    play.setSleigh(Rules::SleighHome);
    play.setSleighShown(true);
    play.setBackdropX(Rules::BackdropStart);
    uint32_t tick = 1000;
    QList<int> seen { play.backdropX() };
    for (int round = 0; round < 6; ++round) {
        // Score 50: the sleigh flies level, ten steps every round.
        QVERIFY(playBlind(play, sampleFace(0), offTargets(0, 31.25)).has_value());
        // Each part is off by 31.25 + 31.25 = 62.5, counted as 62, so the total is 248 and the
        // score 50.4 rounded down.
        QCOMPARE(int(play.score()), 50);
        flyOut(play, tick);
        play.unveilEnded();
        play.again();
        play.scrollBackdrop();
        play.returnSleigh();
        seen << play.backdropX();
    }
    // Each round moves the backdrop by 100. From 23 the next move would end at -77, so it starts
    // over at 523.
    QCOMPARE(seen, QList<int>({ 523, 423, 323, 223, 123, 23, 523 }));
}

// No GUI application is created: the faces use QImage, which works without one, as QPixmap would
// not.
QTEST_GUILESS_MAIN(TestPlayModel)
#include "tst_playmodel.moc"
