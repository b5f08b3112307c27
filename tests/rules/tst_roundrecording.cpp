#include "rules/playmodel.h"
#include "rules/roundrecording.h"
#include "state/datafiles.h"

#include <QTest>

// The blind attempt as the model of play records it: what is kept, when,
// and that the recording stays small however the round is played.
class TestRoundRecording : public QObject
{
    Q_OBJECT
private slots:
    void blindDragsAreRecordedFromTheBlindStart();
    void practiceIsNotRecordedAndGoingBackForgets();
    void aDragLeftUnfinishedEndsWhereThePartLay();
    void movesAreThinned_data();
    void movesAreThinned();
    void capHolds_data();
    void capHolds();
    void longPausesAreCutShort();
};

namespace {

using Kind = RoundRecording::Kind;

// A face at (16, 8) with parts of odd sizes.
PlayModel::Face face()
{
    PlayModel::Face f;
    f.kind = Targets::Kind::Sample;
    f.slot = 0;
    f.rect = QRectF(16, 8, 200, 200);
    f.partSizes = { QSizeF(31, 15), QSizeF(31, 15), QSizeF(21, 33), QSizeF(41, 19) };
    f.targets = { QPointF(60, 70), QPointF(110, 70), QPointF(88, 95), QPointF(80, 150) };
    return f;
}

// A model on a clock the test turns.
struct Clocked
{
    PlayModel play;
    int64_t now = 1'000'000;
    Clocked()
    {
        play.setRecordingClock([this] { return now; });
        play.start(face(), SampleFaces::HomePositions);
    }
    void blind()
    {
        QVERIFY(!play.switchMode());
        QVERIFY(play.round().mode() == Round::Mode::Blind);
    }
};

}

void TestRoundRecording::blindDragsAreRecordedFromTheBlindStart()
{
    Clocked c;
    c.now += 5000; // practice before going blind does not count
    c.blind();
    c.now += 700;
    QVERIFY(c.play.pickUp(2));
    c.now += 40;
    c.play.moveTo(2, QPointF(120, 90), PlayModel::Over::Face);
    c.now += 40;
    c.play.moveTo(2, QPointF(130.5, 100), PlayModel::Over::Face);
    c.now += 30;
    c.play.drop(2, QPointF(131.5, 101), PlayModel::Over::Face);
    c.now += 2000;
    for (int i : { 0, 1, 3 }) {
        QVERIFY(c.play.pickUp(i));
        c.play.drop(i, QPointF(60 + 40 * i, 60), PlayModel::Over::Face);
    }
    c.now += 500;
    QVERIFY(c.play.unveil());

    const RoundRecording &r = c.play.recording();
    QVERIFY(r.finished());
    QCOMPARE(r.startPlaces(), SampleFaces::HomePositions);
    const std::vector<RoundRecording::Event> &e = r.events();
    QCOMPARE(int(e.size()), 10);
    // Timed from the blind start; a move is drawn centred on the pointer.
    QCOMPARE(e[0].ms, 700);
    QCOMPARE(int(e[0].kind), int(Kind::PickUp));
    QCOMPARE(e[0].place, SampleFaces::HomePositions[2]);
    QCOMPARE(e[0].pointer, SampleFaces::HomePositions[2] + QPointF(10.5, 16.5));
    QCOMPARE(e[1].ms, 740);
    QCOMPARE(e[1].place, QPointF(120 - 10.5, 90 - 16.5));
    QCOMPARE(e[2].pointer, QPointF(130.5, 100));
    QCOMPARE(int(e[3].kind), int(Kind::Drop));
    QCOMPARE(e[3].ms, 810);
    QCOMPARE(e[3].place, c.play.place(2));
    QCOMPARE(r.durationMs(), 810 + 2000 + 500);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(r.finalPlaces()[size_t(i)], c.play.place(i));
}

void TestRoundRecording::practiceIsNotRecordedAndGoingBackForgets()
{
    Clocked c;
    QVERIFY(c.play.pickUp(0));
    c.play.drop(0, QPointF(100, 100), PlayModel::Over::Face);
    QVERIFY(c.play.recording().isEmpty());
    QVERIFY(!c.play.recording().recording());

    // Blind, then practice again before anything is picked up: nothing kept.
    c.blind();
    QVERIFY(c.play.recording().recording());
    QVERIFY(!c.play.switchMode());
    QVERIFY(!c.play.recording().recording());
    QVERIFY(c.play.recording().isEmpty());

    // 次へ into blind: the recording starts from the tray the parts went back to.
    Clocked n;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(n.play.pickUp(i));
        n.play.drop(i, QPointF(60 + 40 * i, 80), PlayModel::Over::Face);
    }
    QVERIFY(n.play.round().mode() == Round::Mode::Next);
    QVERIFY(n.play.switchMode());
    QVERIFY(n.play.recording().recording());
    QCOMPARE(n.play.recording().startPlaces(), SampleFaces::HomePositions);
}

void TestRoundRecording::aDragLeftUnfinishedEndsWhereThePartLay()
{
    Clocked c;
    c.blind();
    QVERIFY(c.play.pickUp(1));
    c.now += 100;
    c.play.moveTo(1, QPointF(100, 100), PlayModel::Over::Face);
    // The drag ended outside the window: the next pick-up finds it undone.
    c.now += 100;
    QVERIFY(c.play.pickUp(3));
    const std::vector<RoundRecording::Event> &e = c.play.recording().events();
    QCOMPARE(int(e.size()), 4);
    QCOMPARE(int(e[2].kind), int(Kind::Drop));
    QCOMPARE(e[2].part, int8_t(1));
    QCOMPARE(e[2].place, SampleFaces::HomePositions[1]);
    QCOMPARE(int(e[3].kind), int(Kind::PickUp));
}

void TestRoundRecording::movesAreThinned_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<double>("dx");
    QTest::addColumn<bool>("kept");
    QTest::newRow("far and late") << 20 << 5.0 << true;
    QTest::newRow("just in time") << RoundRecording::MinMoveMs << 1.0 << true;
    QTest::newRow("too soon") << RoundRecording::MinMoveMs - 1 << 30.0 << false;
    QTest::newRow("within a pixel") << 500 << 0.9 << false;
}

void TestRoundRecording::movesAreThinned()
{
    QFETCH(int, ms);
    QFETCH(double, dx);
    QFETCH(bool, kept);
    RoundRecording r;
    r.begin(0, SampleFaces::HomePositions, QSizeF(477, 468));
    r.pickUp(0, 0, QPointF(0, 0), QSizeF(20, 20));
    r.move(100, 0, QPointF(50, 50), QPointF(40, 40));
    r.move(100 + ms, 0, QPointF(50 + dx, 50), QPointF(40 + dx, 40));
    QCOMPARE(int(r.events().size()), kept ? 3 : 2);
    // The drop is always kept, however close: it is where the part lands.
    r.drop(101 + ms, 0, QPointF(50 + dx, 50.2), QPointF(40 + dx, 40.2));
    QCOMPARE(int(r.events().back().kind), int(Kind::Drop));
    QCOMPARE(r.finalPlaces()[0], QPointF(40 + dx, 40.2));
}

void TestRoundRecording::capHolds_data()
{
    QTest::addColumn<int>("drags");
    QTest::addColumn<int>("movesPerDrag");
    QTest::newRow("one endless drag") << 1 << 200000;
    QTest::newRow("many long drags") << 40 << 5000;
    QTest::newRow("only pick-ups and drops") << 20000 << 0;
}

void TestRoundRecording::capHolds()
{
    QFETCH(int, drags);
    QFETCH(int, movesPerDrag);
    Clocked c;
    c.blind();
    std::array<QPointF, 4> last = c.play.recording().startPlaces();
    for (int d = 0; d < drags; ++d) {
        const int part = d % 4;
        QVERIFY(c.play.pickUp(part));
        for (int m = 0; m < movesPerDrag; ++m) {
            c.now += 16;
            // Round and round over the face, never standing still.
            const double a = m * 0.05;
            c.play.moveTo(part, QPointF(110 + 60 * std::cos(a), 110 + 60 * std::sin(a)), PlayModel::Over::Face);
        }
        c.now += 16;
        // Onto another part: the round stays open for the next drag.
        c.play.drop(part, QPointF(60 + part * 30 + d % 7, 100 + d % 5), PlayModel::Over::Part);
        last[size_t(part)] = c.play.place(part);
        QVERIFY(int(c.play.recording().events().size()) <= RoundRecording::MaxEvents);
    }
    const RoundRecording &r = c.play.recording();
    QVERIFY(int(r.events().size()) <= RoundRecording::MaxEvents);
    // Whatever was let go, the last drag of each part is still there, and
    // playing the events from the start lands every part where it is.
    std::array<QPointF, 4> replayed = r.startPlaces();
    for (const RoundRecording::Event &e : r.events())
        replayed[size_t(e.part)] = e.place;
    QCOMPARE(replayed, last);
    QCOMPARE(int(r.events().back().kind), int(Kind::Drop));
}

void TestRoundRecording::longPausesAreCutShort()
{
    RoundRecording r;
    r.begin(0, SampleFaces::HomePositions, QSizeF(477, 468));
    r.pickUp(30000, 0, QPointF(0, 0), QSizeF(20, 20)); // half a minute's thought
    r.move(30100, 0, QPointF(50, 50), QPointF(40, 40));
    r.drop(30200, 0, QPointF(60, 50), QPointF(50, 40));
    r.pickUp(30500, 1, QPointF(0, 0), QSizeF(20, 20));
    r.drop(40500, 1, QPointF(80, 50), QPointF(70, 40)); // held still for ten seconds
    r.finish(41000, { QPointF(50, 40), QPointF(70, 40), QPointF(), QPointF() });
    const RoundRecording c = r.compacted(1500);
    QList<int> times;
    for (const RoundRecording::Event &e : c.events())
        times << e.ms;
    QCOMPARE(times, (QList<int> { 1500, 1600, 1700, 2000, 3500 }));
    QCOMPARE(c.durationMs(), 4000);
    QCOMPARE(c.finalPlaces(), r.finalPlaces());
}

QTEST_GUILESS_MAIN(TestRoundRecording)
#include "tst_roundrecording.moc"
