/*
 * Drives the round's state machine and the lookup of a face's target points, with no window and no
 * application object. For the round, roundIn() takes a new Round to the wanted phase and mode
 * through its public calls, and the tests then ask its getters which buttons and actions are open.
 * For the targets, a Session is filled by hand or from a one-line kao.text in a temporary folder,
 * and Targets is asked about one selection index. The tests share nothing but roundIn(), so they
 * can run singly or in any order.
 */
#include "rules/round.h"
#include "rules/targets.h"
#include "state/session.h"

#include <QTemporaryDir>
#include <QTest>

// QFETCH and addColumn carry values in a QVariant, so each enum used as a column must be declared
// as a metatype, at global scope and before its first use.
Q_DECLARE_METATYPE(Round::Mode)
Q_DECLARE_METATYPE(Round::Phase)
Q_DECLARE_METATYPE(Targets::Kind)

// The round's decisions and the faces' targets, without a window.
class TestRound : public QObject
{
    Q_OBJECT
private slots:
    void buttonsFollowThePhase_data();
    void buttonsFollowThePhase();
    void underWayFromStartToTheUnveilingsEnd();
    void modeSwitch_data();
    void modeSwitch();
    void practiceCompletion_data();
    void practiceCompletion();
    void faceKinds_data();
    void faceKinds();
    void targetsOfEachKind();
};

namespace {

// Sets the mode first and then walks the phases in order. Blind is switched on while the round is
// still waiting, a state for which the "selection" row expects canSwitchMode() to be false, so
// this helper relies on switchMode() acting without asking it.
Round roundIn(Round::Phase phase, Round::Mode mode)
{
    Round r;
    r.reset();
    // Modes are reached the way players reach them.
    if (mode == Round::Mode::Blind)
        r.switchMode();
    // Next has no switch of its own: all four parts are marked, and completePractice() then turns
    // Practice into Next.
    if (mode == Round::Mode::Next) {
        for (int i = 0; i < 4; ++i)
            r.markPlaced(i);
        r.completePractice();
    }
    // The phases add up. Unveiled, for example, passes through startRound(), everyPartDropped()
    // and unveil(), one condition after the other.
    if (phase != Round::Phase::Waiting)
        r.startRound();
    if (phase == Round::Phase::ReadyToUnveil || phase == Round::Phase::Unveiled)
        r.everyPartDropped();
    if (phase == Round::Phase::Unveiled)
        r.unveil();
    return r;
}

}

void TestRound::buttonsFollowThePhase_data()
{
    // Values in each row must follow the order and types of these columns.
    QTest::addColumn<Round::Phase>("phase");
    QTest::addColumn<Round::Mode>("mode");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<bool>("offersUnveil");
    QTest::addColumn<bool>("canPickUp");
    QTest::addColumn<bool>("blindPlaying");
    QTest::addColumn<bool>("canSwitchMode");
    using P = Round::Phase;
    using M = Round::Mode;
    QTest::newRow("selection") << P::Waiting << M::Practice << true << false << false << false << false;
    QTest::newRow("practice in play") << P::Playing << M::Practice << false << false << true << false << true;
    QTest::newRow("blind in play") << P::Playing << M::Blind << false << false << true << true << true;
    QTest::newRow("practice done") << P::Playing << M::Next << false << false << true << false << true;
    // With all parts down the start button is live again, now offering the unveiling, while
    // pick-ups and mode switches are closed.
    QTest::newRow("every part down") << P::ReadyToUnveil << M::Blind << true << true << false << false << false;
    // The offer to unveil stays on after the unveiling, but the button is disabled, so the two
    // answers have to be read together.
    QTest::newRow("unveiled") << P::Unveiled << M::Blind << false << true << false << false << true;
}

void TestRound::buttonsFollowThePhase()
{
    QFETCH(Round::Phase, phase);
    QFETCH(Round::Mode, mode);
    const Round r = roundIn(phase, mode);
    // Shows first that roundIn() got where the row wanted. Otherwise the answers below would
    // belong to another state.
    QCOMPARE(r.phase(), phase);
    QCOMPARE(r.mode(), mode);
    // QTEST looks up the expected value itself, in the named column of the current row, so these
    // five need no QFETCH.
    QTEST(r.startEnabled(), "startEnabled");
    QTEST(r.offersUnveil(), "offersUnveil");
    QTEST(r.canPickUp(), "canPickUp");
    QTEST(r.blindPlaying(), "blindPlaying");
    QTEST(r.canSwitchMode(), "canSwitchMode");
}

void TestRound::underWayFromStartToTheUnveilingsEnd()
{
    // No reset() here: a Round that was just constructed must already count as not under way.
    Round r;
    QVERIFY(!r.underWay());
    r.startRound();
    QVERIFY(r.underWay());
    r.everyPartDropped();
    r.unveil();
    // The flight is still on: the played face is still the chosen one.
    QVERIFY(r.underWay());
    // The end of the flight changes underWay() but not the phase, so Unveiled alone doesn't tell
    // whether the animation is still running.
    r.unveilEnded();
    QVERIFY(!r.underWay());
    QCOMPARE(r.phase(), Round::Phase::Unveiled);

    // Back to the selection screen before the unveiling has ended (the
    // title screen's reset), nothing is under way either.
    r.startRound();
    r.reset();
    QVERIFY(!r.underWay());
    r.startRound();
    // again() must end a running round just as reset() does.
    r.again();
    QVERIFY(!r.underWay());
}

void TestRound::modeSwitch_data()
{
    QTest::addColumn<Round::Mode>("from");
    QTest::addColumn<Round::Mode>("to");
    QTest::addColumn<bool>("partsGoHome");
    QTest::newRow("practice to blind") << Round::Mode::Practice << Round::Mode::Blind << false;
    QTest::newRow("blind to practice") << Round::Mode::Blind << Round::Mode::Practice << false;
    QTest::newRow("next to blind") << Round::Mode::Next << Round::Mode::Blind << true;
}

void TestRound::modeSwitch()
{
    QFETCH(Round::Mode, from);
    QFETCH(Round::Mode, to);
    QFETCH(bool, partsGoHome);
    Round r = roundIn(Round::Phase::Playing, from);
    // Changes one mark by hand, so that each row has a value that switchMode() can be seen to
    // clear or to keep.
    r.Placed[2] = -1;
    QCOMPARE(r.switchMode(), partsGoHome);
    QCOMPARE(r.mode(), to);
    // Leaving 次へ clears the practice marks; the other switches keep them.
    QCOMPARE(r.Placed[2], int16_t(partsGoHome ? 0 : -1));
    QCOMPARE(r.hidesPickedPart(), to == Round::Mode::Blind);
}

void TestRound::practiceCompletion_data()
{
    QTest::addColumn<QList<int>>("placed");
    QTest::addColumn<bool>("complete");
    QTest::newRow("none") << QList<int> {} << false;
    QTest::newRow("three") << QList<int> { 0, 1, 3 } << false;
    // Four calls but only three different parts: counting calls instead of parts would wrongly
    // complete this row.
    QTest::newRow("one twice and two more") << QList<int> { 0, 0, 2, 3 } << false;
    QTest::newRow("all four") << QList<int> { 3, 1, 0, 2 } << true;
}

void TestRound::practiceCompletion()
{
    QFETCH(QList<int>, placed);
    QFETCH(bool, complete);
    Round r = roundIn(Round::Phase::Playing, Round::Mode::Practice);
    for (int part : placed)
        r.markPlaced(part);
    // completePractice() both answers and acts: when it returns true the mode has already moved on
    // to Next.
    QCOMPARE(r.completePractice(), complete);
    QCOMPARE(r.mode(), complete ? Round::Mode::Next : Round::Mode::Practice);
    // Once practice is done a pick-up no longer locks the mode button.
    QCOMPARE(r.pickUpLocksMode(), !complete);
}

void TestRound::faceKinds_data()
{
    QTest::addColumn<int>("createdFaceNo");
    QTest::addColumn<int>("recordNoAtSlot2");
    QTest::addColumn<int>("selIndex");
    QTest::addColumn<bool>("scorableAtPreview");
    QTest::addColumn<Targets::Kind>("kind");
    using K = Targets::Kind;
    QTest::newRow("sample 1") << 0 << 0 << 1 << true << K::Sample;
    QTest::newRow("sample 2") << 0 << 0 << 3 << true << K::Sample;
    // The rows fit a face number n at selection index 2n - 1: samples 1 and 2 at 1 and 3, created
    // face 3 at 5. Created face 4 would be at 7, so index 5 stays plain in the last row.
    QTest::newRow("created face in slot 2") << 3 << 0 << 5 << true << K::Created;
    QTest::newRow("catalogued with targets") << 0 << 7 << 5 << true << K::Catalogue;
    QTest::newRow("catalogued without targets") << 0 << 0 << 5 << false << K::None;
    QTest::newRow("created elsewhere, slot 2 plain") << 4 << 0 << 5 << false << K::None;
}

void TestRound::faceKinds()
{
    QFETCH(int, createdFaceNo);
    QFETCH(int, recordNoAtSlot2);
    QFETCH(int, selIndex);
    QFETCH(bool, scorableAtPreview);
    QFETCH(Targets::Kind, kind);
    // The folder need not exist, because this test loads no catalogue and sets the run's fields
    // directly.
    Session session(QStringLiteral("/nowhere"));
    session.begin();
    session.run.FaceCount = 4;
    session.run.createdFaceNumber = int16_t(createdFaceNo);
    session.run.FaceRecordNo[4] = int16_t(recordNoAtSlot2);
    // scorable() counts from 0 and kindAt() from 1, so index 5 is asked about as 4, the same place
    // as FaceRecordNo[4].
    QCOMPARE(Targets::scorable(session, selIndex - 1), scorableAtPreview);
    QCOMPARE(Targets::kindAt(session, selIndex), kind);
}

void TestRound::targetsOfEachKind()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("kao.text")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Fifteen fields: a name, six pictures and four left/top pairs. Numbers that aren't negative
    // carry a leading blank, as in the game's own files.
    file.write("\"a\",\"p\",\"b\",\"r\",\"l\",\"n\",\"m\",\" 10\",\" 20\",\" 30\",\" 40\",\"-5\",\" 0\",\" 52\",\" 60\"\r\n");
    file.close();
    Session session(dir.path());
    session.begin();
    session.catalogue.LoadCatalogue();
    // If the line were not read as one record, the comparisons below would fail for a reason that
    // has nothing to do with targets.
    QCOMPARE(int(session.catalogue.RecordCount), 1);
    session.run.FaceRecordNo[4] = 1;
    for (size_t i = 0; i < 4; ++i) {
        // Each part gets its own left and top, so mixed-up parts or swapped axes would show.
        session.parts.RegionLeft[i] = float(i);
        session.parts.RegionTop[i] = float(10 * i);
    }
    const QPointF origin(17, 9);
    using K = Targets::Kind;
    // Stored offsets are added to the origin: 10 + 17 and 20 + 9 give (27, 29), and the third
    // pair, -5 and 0, gives (12, 9), left of the origin.
    QCOMPARE(Targets::targetsAt(session, 5, K::Catalogue, origin),
             (std::array<QPointF, 4> { QPointF(27, 29), QPointF(47, 49), QPointF(12, 9), QPointF(69, 69) }));
    // The same index asked as Created takes the regions in session.parts instead of the record:
    // part 3 is at (3 + 17, 30 + 9) = (20, 39).
    QCOMPARE(Targets::targetsAt(session, 5, K::Created, origin),
             (std::array<QPointF, 4> { QPointF(17, 9), QPointF(18, 19), QPointF(19, 29), QPointF(20, 39) }));
    QCOMPARE(Targets::targetsAt(session, 1, K::Sample, origin),
             (std::array<QPointF, 4> { QPointF(119, 114), QPointF(165, 118), QPointF(140, 116), QPointF(133, 165) }));
    QCOMPARE(Targets::targetsAt(session, 3, K::Sample, origin)[3], QPointF(125, 159));
}

QTEST_APPLESS_MAIN(TestRound)
#include "tst_round.moc"
