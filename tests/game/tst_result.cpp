/*
 * Plays whole rounds of the game through its own controls and checks how a round ends: the score,
 * the sleigh's flight, the closing scene and the reset for another round. A test builds a
 * GameHarness, brings it to the face selection and drops the four parts, mostly through playBlind,
 * at corners worked out by sampleTargets or by the test itself. A click on the start button then
 * launches the flight, which finishFlight or a hand-moved fake clock carries to its end. The clock
 * has to be set up before that click, because the flight times its steps by it.
 */
#include "support/gameharness.h"

#include "forms/dragmanager.h"
#include "game/gametexts.h"
#include "rules/rules.h"
#include "state/catalogue.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTimer>

using namespace GameTexts;

// Each test builds its own GameHarness, so no round, clock setting or recorded sound carries over
// from one test or data row to the next.
class TestResult : public QObject
{
    Q_OBJECT
private slots:
    void unveilScores_data();
    void unveilScores();
    void unveilWithoutTargetsGivesNoScore();
    void createdFaceScoresAgainstCutRegions();
    void successScene();
    void splashSceneAndReplay();
    void closingDuringFlightEndsCleanly();
    void flightFollowsTheRules_data();
    void flightFollowsTheRules();
    void dialogHoldsTheFlightUntilItCloses();
};

namespace {

// Plays slot `slot` up to the offered unveiling, with the parts dropped at
// the given top-left corners (placed directly, as four blind drops would);
// false when the unveiling is not offered.
[[nodiscard]] bool playBlind(GameHarness &h, int slot, const std::array<QPointF, 4> &corners)
{
    const MainControls &c = h.c();
    // One click moves the choice on by one face, so slot 0 needs none and slot 2 needs two. The
    // tests see the result in SelIndex, which counts in twos: slot 2 reads 4.
    for (int i = 0; i < slot; ++i)
        h.clickControl(c.pickButton);
    h.clickControl(c.startButton);
    h.clickControl(c.modeButton);
    const auto images = h.view().partImages();
    const std::array<FormControl *, 4> parts { images[0], images[1], images[2], images[3] };
    // Real drags, then the exact corners the test wants.
    if (!h.dropAllExactly(parts, corners, QPoint(150, 150)))
        return false;
    // The score depends on these corners to the pixel. A part that ended up elsewhere would make a
    // later score check fail for a misleading reason, so the round is given up here.
    for (size_t i = 0; i < 4; ++i) {
        if (QPointF(parts[i]->gameLeft(), parts[i]->gameTop()) != corners[i])
            return false;
    }
    // Callers click this same button next to start the flight, so it has to carry the unveil
    // caption and be enabled by now.
    return c.startButton->caption() == CaptionUnveil && c.startButton->isEnabled();
}

// Gives the four corners at which the parts of a sample face count as perfectly placed, all
// shifted by dx and dy. The tables hold offsets from the face picture, so its current position is
// added: with the face at (32, 16), part 0 of sample 1 belongs at (134, 121). Any sample number
// other than 1 gets the second table.
std::array<QPointF, 4> sampleTargets(GameHarness &h, int sample, double dx = 0, double dy = 0)
{
    static const int t1[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
    static const int t2[4][2] = { { 69, 93 }, { 129, 88 }, { 104, 108 }, { 108, 150 } };
    const auto &t = sample == 1 ? t1 : t2;
    std::array<QPointF, 4> out;
    for (size_t i = 0; i < 4; ++i)
        out[i] = QPointF(h.c().faceImage->gameLeft() + t[i][0] + dx, h.c().faceImage->gameTop() + t[i][1] + dy);
    return out;
}

void fastClock(GameHarness &h)
{
    // A flight step is due once the clock has moved on by more than StepMs. Letting the fake clock
    // run on by itself spares a test the real waiting time; tests that time single steps put
    // autoStep back to 0.
    h.fake.ticks.autoStep = 101;
}

}

void TestResult::unveilScores_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QString>("label");
    // Each face's scores are the model's (tst_playmodel): here the score
    // label shows them.
    QTest::newRow("sample 1, 3.5 right 2.25 down") << 1 << 3.5 << 2.25 << " 96 ";
    // Every part lies 90 to the left and 40 below its place, which is bad enough for the score to
    // end at 0.
    QTest::newRow("sample 2 far off") << 2 << -90.0 << 40.0 << " 0 ";
}

void TestResult::unveilScores()
{
    QFETCH(int, sample);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(QString, label);
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    QVERIFY(playBlind(h, sample - 1, sampleTargets(h, sample, dx, dy)));
    h.clickControl(h.c().startButton);
    QVERIFY(h.finishFlight());
    QCOMPARE(h.c().scoreLabels[1]->caption(), label);
    // Sample 1 is slot 0 and sample 2 is slot 1, so SelIndex has to read 0 or 2: the unveiling
    // must not change the chosen face.
    QCOMPARE(int(h.session.SelIndex), 2 * (sample - 1));
    QVERIFY(!h.c().startButton->isEnabled());
    QVERIFY(h.c().againButton->isEnabled());
}

// A face without target positions can be played and unveiled, but there is nothing to measure the
// parts against. The corners of sample 1 serve merely as places to drop them. The round must end
// with the general text, no flight, no sound and the parts still in view.
void TestResult::unveilWithoutTargetsGivesNoScore()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    h.addSampleAsSlot2(0);
    QVERIFY(playBlind(h, 2, sampleTargets(h, 1)));
    // Taken before the click, so that the comparison after finishFlight shows that the sleigh
    // stayed where it was.
    const QPointF sleigh(h.c().sleigh->gameLeft(), h.c().sleigh->gameTop());
    h.clickControl(h.c().startButton);
    QVERIFY(h.finishFlight());
    QCOMPARE(h.c().statusLabel->caption(), wentWellText());
    QVERIFY(h.c().againButton->isEnabled());
    QCOMPARE(int(h.session.SelIndex), 4);
    QCOMPARE(QPointF(h.c().sleigh->gameLeft(), h.c().sleigh->gameTop()), sleigh);
    QVERIFY(h.fake.media.sounds.isEmpty());
    for (ImageControl *part : h.view().partImages())
        QVERIFY(part->isShown());
}

void TestResult::createdFaceScoresAgainstCutRegions()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    const MainControls &c = h.c();
    PartRecords &records = h.session.parts;
    // Four different regions, lefts 40, 70, 100, 130 and tops 50, 60, 70, 80, so that mixing up
    // two parts or the two axes would show in the score. They are set before createFaceSlot makes
    // the face.
    for (size_t i = 0; i < 4; ++i) {
        records.RegionLeft[i] = float(40 + 30 * int(i));
        records.RegionTop[i] = float(50 + 10 * int(i));
    }
    h.createFaceSlot(QSize(30, 20));
    h.clickControl(c.startButton);
    h.clickControl(c.modeButton);
    // Each part put back exactly where it was cut from, inside the face's
    // border at (16, 8) + 2, costs nothing; one pixel off costs one point.
    std::array<QPointF, 4> corners;
    // Part 0 goes to (18 + 40, 10 + 50) = (58, 60). Part 3 would belong at (148, 90) but is put at
    // (149, 90), which makes the total error 1 and the score 99.
    for (size_t i = 0; i < 4; ++i)
        corners[i] = QPointF(16 + 2 + records.RegionLeft[i] + (i == 3 ? 1 : 0), 8 + 2 + records.RegionTop[i]);
    const std::array<FormControl *, 4> parts { c.cutParts[0], c.cutParts[1], c.cutParts[2], c.cutParts[3] };
    QVERIFY(h.dropAllExactly(parts, corners, QPoint(100, 100)));
    QCOMPARE(c.startButton->caption(), CaptionUnveil);
    for (size_t i = 0; i < 4; ++i)
        QCOMPARE(QPointF(c.cutParts[i]->gameLeft(), c.cutParts[i]->gameTop()), corners[i]);
    h.clickControl(c.startButton);
    QVERIFY(h.finishFlight());
    QCOMPARE(int(h.game().play().totalError()), 1);
    QCOMPARE(int(h.game().play().score()), 99);
    for (PictureBox *p : c.cutParts)
        QVERIFY(p->isShown() || !c.canvas->isShown());
    QCOMPARE(int(h.session.SelIndex), 4);
}

void TestResult::successScene()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    const MainControls &c = h.c();
    // Snowflakes wherever the generator says.
    uint32_t seed = 12345;
    // Queues three numbers for each of 151 snowflakes. The top 24 bits of the seed divided by 2^24
    // give a value from 0 up to but not including 1, and 24 bits fit a float exactly. The fixed
    // seed makes the picture the same on every run.
    for (int i = 0; i < 151 * 3; ++i) {
        seed = seed * 1664525u + 1013904223u;
        h.fake.random.values.push_back(float(seed >> 8) / float(1u << 24));
    }
    QVERIFY(playBlind(h, 0, sampleTargets(h, 1)));
    // Drops may draw random numbers too, so the count starts here. Later the difference must be
    // exactly 453 and the queue empty, which ties the draws to the scene.
    const size_t drawnBefore = h.fake.random.drawn.size();
    h.clickControl(c.startButton);
    QVERIFY(h.finishFlight());
    QCOMPARE(c.sleigh->gameTop(), -10.0);
    QVERIFY(c.sleigh->isShown());
    // The sleigh starts at left 376 and has gone 90 to the left by the time it leaves at the top.
    QCOMPARE(c.sleigh->gameLeft(), 376.0 - 90);
    QCOMPARE(h.fake.media.sounds, QStringList { h.folder.path() + QStringLiteral("/Bellpeal.wav|1") });
    // Snow on a cleared drawing: white, or the background, nothing of the backdrop.
    const QImage drawn = c.surface->drawing();
    int white = 0;
    for (int y = 0; y < 468; ++y)
        for (int x = 0; x < 477; ++x) {
            // White counts as snow. Anything else has to be a grey of at least 64, so one coloured
            // or darker pixel is enough to show that the backdrop was not cleared.
            const QColor px(drawn.pixel(x, y));
            if (px == QColor(255, 255, 255))
                ++white;
            else if (px.red() != px.green() || px.green() != px.blue() || px.red() < 64)
                QFAIL(qPrintable(QStringLiteral("backdrop left at %1,%2").arg(x).arg(y)));
        }
    QVERIFY(white > 2000);
    QCOMPARE(h.fake.random.drawn.size() - drawnBefore, size_t(151 * 3));
    QVERIFY(h.fake.random.values.empty());
    QVERIFY(c.resultPicture->isShown());
    QCOMPARE(c.resultPicture->gameSize(), QSize(170, 90));
    QVERIFY(c.tree->isShown());
    QVERIFY(!c.faceImage->isShown());
    for (ImageControl *part : h.view().partImages())
        QVERIFY(!part->isShown());
    static const QPoint offsets[5] = { { 85, 90 }, { 80, 150 }, { 125, 170 }, { 50, 195 }, { 82, 16 } };
    for (int i = 0; i < 5; ++i)
        QCOMPARE(QPointF(c.stars[size_t(i)]->gameLeft(), c.stars[size_t(i)]->gameTop()),
                 QPointF(32 + offsets[i].x(), 16 + offsets[i].y()));
    QCOMPARE(c.statusLabel->caption(), QString(QChar(13)) + TryAgain);
    QVERIFY(c.starTimer->isActive());

    // Lists the indexes of the visible stars, so that a whole twinkle pattern can be compared at
    // once.
    auto shown = [&c]() {
        QList<int> v;
        for (int i = 0; i < 5; ++i)
            if (c.stars[size_t(i)]->isShown())
                v << i;
        return v;
    };
    // The stars twinkle in two groups, 0 and 2 against 1, 3 and 4. Two ticks lead back to the
    // first group. The handler is called directly, which saves waiting for the timer.
    QCOMPARE(shown(), QList<int>({ 0, 2 }));
    h.game().onStarTick();
    QCOMPARE(shown(), QList<int>({ 1, 3, 4 }));
    h.game().onStarTick();
    QCOMPARE(shown(), QList<int>({ 0, 2 }));

    // Playing again has to undo the whole scene: the timer stops, stars, tree and picture vanish,
    // and the sleigh is back at (376, 120) before the backdrop is drawn again.
    h.clickControl(c.againButton);
    QVERIFY(!c.starTimer->isActive());
    QCOMPARE(shown(), QList<int>());
    QVERIFY(!c.tree->isShown() && !c.resultPicture->isShown());
    QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()), QPointF(376, 120));
    // The drawing shows a window of the wide backdrop that begins at x 433. Both sides are cut to
    // 477 by 370 before they are compared.
    const QImage panorama = QImage(QStringLiteral(":/builtin/backdrop.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(c.surface->drawing().copy(0, 0, 477, 370), panorama.copy(433, 0, 477, 370));
}

void TestResult::splashSceneAndReplay()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    const MainControls &c = h.c();
    // Two rounds at score 0: the first stops low, the second splashes.
    for (int round = 0; round < 2; ++round) {
        // All four parts in one far corner give score 0. The first flight sinks the sleigh from
        // 120 to 270, and since playing again leaves it there, the second flight starts low enough
        // to reach the sea.
        QVERIFY(playBlind(h, 0, { QPointF(400, 0), QPointF(400, 0), QPointF(400, 0), QPointF(400, 0) }));
        h.clickControl(c.startButton);
        QVERIFY(h.finishFlight());
        if (round == 0) {
            QCOMPARE(c.sleigh->gameTop(), 270.0);
            QCOMPARE(c.statusLabel->caption(), wentWellText());
            QVERIFY(h.fake.media.sounds.isEmpty());
            h.clickControl(c.againButton);
            QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()), QPointF(376, 270));
        }
    }
    // The second round is left standing without a click on the again button, so the splash scene
    // can be examined here.
    QVERIFY(!c.sleigh->isShown());
    QVERIFY(c.splash->isShown());
    QCOMPARE(c.splash->gameLeft(), 376.0 - 30);
    QCOMPARE(c.splash->gameTop(), 272.0);
    QCOMPARE(h.fake.media.sounds, QStringList { h.folder.path() + QStringLiteral("/Bubble1.wav|1") });
    QVERIFY(c.resultPicture->isShown());
    QCOMPARE(c.statusLabel->caption(), wentWellText());

    // After a splash the sleigh does return to its home at (376, 120), unlike after the first
    // round, and the controls are back as they were before a round.
    h.clickControl(c.againButton);
    QVERIFY(!c.splash->isShown());
    QVERIFY(c.sleigh->isShown());
    QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()), QPointF(376, 120));
    QCOMPARE(c.startButton->caption(), CaptionStart);
    QVERIFY(c.startButton->isEnabled() && c.pickButton->isEnabled() && c.modeButton->isEnabled());
    QVERIFY(!c.againButton->isEnabled());
    QCOMPARE(c.modeButton->caption(), CaptionPractice);
    QCOMPARE(c.statusLabel->caption(), Selection);
    QVERIFY(c.makeFaceAction->isEnabled());
    QVERIFY(!c.faceImage->mouseIcon().has_value());
    QVERIFY(c.faceImage->isShown());
    for (ImageControl *part : h.view().partImages())
        QVERIFY(!part->isShown());
    QVERIFY(!c.scoreLabels[0]->isShown());
}

// Closing the window in mid-flight has to end the program without the flight's last part: no
// further step, no sound, no again button, and the song closed as the last media command.
void TestResult::closingDuringFlightEndsCleanly()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    QVERIFY(playBlind(h, 0, sampleTargets(h, 1)));
    // A real clock: close the window after the second step.
    h.fake.ticks.autoStep = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&h]() { h.fake.ticks.now += 20; });
    ticker.start(10);
    int stepsAtClose = -1;
    // The click has to happen inside exec, so that the flight and the close run under the
    // application's real event loop. The watch timer looks every 5 ms and closes the window once
    // two steps are done.
    QTimer::singleShot(0, [&]() {
        QTimer *watch = new QTimer(h.window.get());
        connect(watch, &QTimer::timeout, [&, watch]() {
            if (h.game().play().flightSteps() >= 2 && stepsAtClose < 0) {
                stepsAtClose = h.game().play().flightSteps();
                watch->stop();
                h.window->close();
            }
        });
        watch->start(5);
        h.clickControl(c.startButton);
    });
    // A way out if closing the window does not end the loop: exec then returns 99 and the
    // comparison with 0 fails instead of the test hanging.
    QTimer::singleShot(10000, []() { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(stepsAtClose >= 2);
    QCOMPARE(int(h.game().play().flightSteps()), stepsAtClose);
    QVERIFY(h.fake.media.sounds.isEmpty());
    QVERIFY(!c.againButton->isEnabled());
    QCOMPARE(h.game().play().playEntry(), 1);
    QCOMPARE(int(h.session.SelIndex), 0);
    QVERIFY(h.fake.media.commands.last().startsWith(QStringLiteral("close ")));
}

void TestResult::flightFollowsTheRules_data()
{
    QTest::addColumn<double>("off");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("ending");
    QTest::newRow("perfect: up and away") << 0.0 << 1 << int(Rules::Ending::Success);
    // The 200 in the name is four parts, each 25 off in both directions: 4 * (25 + 25).
    QTest::newRow("200 off: up, all ten steps") << 25.0 << 1 << int(Rules::Ending::Stopped);
    QTest::newRow("far off twice: down, then into the sea") << 100.0 << 2 << int(Rules::Ending::Splash);
}

// The flight the game runs, step by step on its own timer, is the rules'
// flight: each step only once the clock has moved on by more than StepMs.
void TestResult::flightFollowsTheRules()
{
    QFETCH(double, off);
    QFETCH(int, rounds);
    QFETCH(int, ending);
    GameHarness h;
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    const PlayModel &s = h.game().play();
    const Unveiling &unveiling = h.game().unveiling();
    // Earlier rounds only take the sleigh to where the last one starts.
    fastClock(h);
    for (int round = 1; round < rounds; ++round) {
        QVERIFY(playBlind(h, 0, sampleTargets(h, 1, off, off)));
        h.clickControl(c.startButton);
        QVERIFY(h.finishFlight());
        h.clickControl(c.againButton);
    }
    QVERIFY(playBlind(h, 0, sampleTargets(h, 1, off, off)));
    // Stopped after the drops and before the click, so that from here on a step can come from
    // nothing but the clock moves below. The sounds of earlier rounds are dropped for the same
    // reason.
    h.fake.ticks.autoStep = 0;
    h.fake.media.sounds.clear();
    const QPointF start(c.sleigh->gameLeft(), c.sleigh->gameTop());
    // Read before the flight, since Rules::fly needs the scroll step from which this flight goes
    // on.
    const int16_t scrollBefore = s.scrollStep();
    h.clickControl(c.startButton);
    QVERIFY(unveiling.flying());
    QCOMPARE(int(s.flightSteps()), 0);

    // The model flight starts at the same place with the same score and takes one step for each
    // step of the game. It also says when the game should be done.
    Rules::SleighFlight expected(start.x(), start.y(), s.score());
    do {
        if (expected.steps == 0) {
            // A whole step's time is not yet a step: the flight's next
            // turn looks at the clock and takes none.
            h.fake.ticks.now += Rules::StepMs;
            const int looked = h.fake.ticks.reads;
            QVERIFY(QTest::qWaitFor([&]() { return h.fake.ticks.reads > looked; }, 2000));
            QCOMPARE(int(s.flightSteps()), 0);
            h.fake.ticks.now += 1;
        } else {
            h.fake.ticks.now += Rules::StepMs + 1;
        }
        expected.step();
        // The last step runs straight into the ending, which may hide the sleigh or move it, so
        // the position is not compared there. The loop leaves and waits for flying() to turn
        // false.
        if (expected.over())
            break;
        QTRY_COMPARE(int(s.flightSteps()), expected.steps);
        QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()), QPointF(expected.left, expected.top));
        QVERIFY(unveiling.flying());
        QVERIFY(!c.againButton->isEnabled());
    } while (true);
    QTRY_VERIFY(!unveiling.flying());

    const Rules::Flight whole = Rules::fly(start.y(), s.score(), scrollBefore);
    QCOMPARE(int(whole.ending), ending);
    QCOMPARE(whole.steps, expected.steps);
    QCOMPARE(s.scrollStep(), whole.scrollStep);
    QVERIFY(c.againButton->isEnabled());
    QCOMPARE(int(h.session.SelIndex), 0);
    const QString folder = h.folder.path();
    switch (whole.ending) {
    case Rules::Ending::Success:
        // A successful sleigh keeps the left edge the steps gave it, but the scene puts its top at
        // SuccessTop, so the model's own top is not used.
        QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()), QPointF(expected.left, Rules::SuccessTop));
        QVERIFY(c.resultPicture->isShown() && c.tree->isShown());
        QCOMPARE(h.fake.media.sounds, QStringList { folder + QStringLiteral("/Bellpeal.wav|1") });
        break;
    case Rules::Ending::Splash:
        QVERIFY(!c.sleigh->isShown());
        QVERIFY(c.splash->isShown());
        QCOMPARE(c.splash->gameLeft(), expected.left);
        QCOMPARE(h.fake.media.sounds, QStringList { folder + QStringLiteral("/Bubble1.wav|1") });
        break;
    case Rules::Ending::Stopped:
        QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()), QPointF(expected.left, expected.top));
        QVERIFY(c.sleigh->isShown() && !c.resultPicture->isShown());
        QVERIFY(h.fake.media.sounds.isEmpty());
        break;
    }
}

// 顔の追加 stays on the menu during the flight: its dialog holds the sleigh
// where it is, and the flight goes on once it has closed, a whole step
// later, to its end, once.
void TestResult::dialogHoldsTheFlightUntilItCloses()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    const PlayModel &s = h.game().play();
    const Unveiling &unveiling = h.game().unveiling();
    QVERIFY(playBlind(h, 0, sampleTargets(h, 1)));
    QVERIFY(c.addFaceAction->isEnabled());
    // Counts the end of the flight. It has to read 0 after the dialog and 1 at the end, which
    // shows that the ending ran once.
    QSignalSpy unveiled(&unveiling, &Unveiling::unveiled);
    // The clock runs at twice the real pace.
    h.fake.ticks.autoStep = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&h]() { h.fake.ticks.now += 20; });
    ticker.start(10);
    h.clickControl(c.startButton);
    QVERIFY(QTest::qWaitFor([&]() { return s.flightSteps() >= 3; }, 5000));

    // Mid-flight, the dialog stays open for longer than the whole flight
    // would take; then the clock stands still as it closes.
    const int stepsAtOpening = s.flightSteps();
    const QPointF sleighAtOpening(c.sleigh->gameLeft(), c.sleigh->gameTop());
    bool seen = false;
    bool moved = false;
    bool flying = true;
    uint32_t openedAt = 0;
    QTimer watch;
    // Runs inside the dialog's own event loop, as trigger() below returns only after the dialog
    // has closed. Both flags keep a bad finding, so one wrong look among many is enough to fail.
    connect(&watch, &QTimer::timeout, [&]() {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (!seen)
            openedAt = h.fake.ticks.now;
        seen = true;
        moved = moved || s.flightSteps() != stepsAtOpening
            || QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()) != sleighAtOpening;
        flying = flying && unveiling.flying();
        // Stopping the ticker before closing the dialog freezes the clock, so that no time passes
        // between the close and the checks that follow.
        if (h.fake.ticks.now - openedAt > 15 * Rules::StepMs) {
            ticker.stop();
            dialog->close();
        }
    });
    watch.start(5);
    c.addFaceAction->trigger();
    watch.stop();
    QVERIFY(seen);
    QVERIFY(!moved);
    QVERIFY(flying && unveiling.flying());
    QCOMPARE(unveiled.count(), 0);

    // No step to make up for the time the dialog was open: the next one
    // waits for a whole step of the clock. Once the dialog has gone, the
    // flight looks at the clock once to restart its wait, then twice on
    // each turn: after three looks an ordinary turn has passed.
    const int lookedAtClose = h.fake.ticks.reads;
    QVERIFY(QTest::qWaitFor([&]() { return h.fake.ticks.reads >= lookedAtClose + 3; }, 2000));
    QCOMPARE(int(s.flightSteps()), stepsAtOpening);
    h.fake.ticks.now += Rules::StepMs + 1;
    QVERIFY(QTest::qWaitFor([&]() { return s.flightSteps() == stepsAtOpening + 1; }, 2000));
    ticker.start(10);
    QVERIFY(h.finishFlight());

    QCOMPARE(unveiled.count(), 1);
    // Undisturbed, a perfect first round flies from home with score 100 and scroll step 0. The
    // interrupted flight must match it in steps, scroll and final place.
    const Rules::Flight whole = Rules::fly(Rules::SleighHome.y(), 100, 0);
    QCOMPARE(int(s.flightSteps()), whole.steps);
    QCOMPARE(s.scrollStep(), whole.scrollStep);
    QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()),
             QPointF(Rules::SleighHome.x() - whole.steps * Rules::StepLeft, Rules::SuccessTop));
    QCOMPARE(h.fake.media.sounds, QStringList { h.folder.path() + QStringLiteral("/Bellpeal.wav|1") });
    QCOMPARE(c.statusLabel->caption(), QString(QChar(13)) + TryAgain);
    QVERIFY(c.againButton->isEnabled());
    QCOMPARE(int(h.session.SelIndex), 0);
    // Nothing of the flight is left to run: two twinkles of the stars come
    // after any turn that was still due (a turn comes StepMs + 1 after the
    // last at most), and the flight never looked at the clock again.
    const int lookedAtEnd = h.fake.ticks.reads;
    QSignalSpy twinkles(c.starTimer, &QTimer::timeout);
    QVERIFY(QTest::qWaitFor([&]() { return twinkles.count() >= 2; }, 2000));
    QCOMPARE(h.fake.ticks.reads, lookedAtEnd);
    QCOMPARE(unveiled.count(), 1);
    QCOMPARE(h.fake.media.sounds.size(), qsizetype(1));
}

// The macro supplies the application object that the widgets need. The .moc include has to come
// after the class, which is declared in this source file.
QTEST_MAIN(TestResult)
#include "tst_result.moc"
