/*
 * Checks the arithmetic that turns placed parts into a result. Distances to the targets are summed
 * and scored, with the two eyes matched as a pair; the score then steers a flight that ends in
 * success, a stop or a splash. Two smaller rules follow, for the scrolling backdrop and for where
 * a blind part shows over the background. Rules keeps no state between the calls made here, so
 * each row stands by itself.
 */
#include "rules/rules.h"

#include <QTest>
#include <limits>

// Lets the flight table hold the enum in a QVariant for QFETCH.
Q_DECLARE_METATYPE(Rules::Ending)

class TestRules : public QObject
{
    Q_OBJECT
private slots:
    void distance_data();
    void distance();
    void score_data();
    void score();
    void eyesScoredAsAPair_data();
    void eyesScoredAsAPair();
    void flight_data();
    void flight();
    void backdropScrollsAndWraps();
    void blindPartOverBackground_data();
    void blindPartOverBackground();
};

void TestRules::distance_data()
{
    QTest::addColumn<double>("tx");
    QTest::addColumn<double>("ty");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 118.0 << 113.0 << 118.0 << 113.0 << 0;
    // The distance is the horizontal plus the vertical offset, with the fraction dropped: 3.5 +
    // 2.25 = 5.75 becomes 5.
    QTest::newRow("3.5 right, 2.25 down") << 118.0 << 113.0 << 121.5 << 115.25 << 5;
    // Offsets count the same in either direction: 9.5 + 20 = 29.5 becomes 29.
    QTest::newRow("left and up") << 100.0 << 100.0 << 90.5 << 80.0 << 29;
    QTest::newRow("negative target") << -4.0 << 0.0 << 10.0 << 10.0 << 24;
    // The result is an int16_t. Converting a larger double to it directly would be undefined
    // behaviour, so the distance has to stop at 32767, for infinity too.
    QTest::newRow("huge target saturates") << 1e9 << 0.0 << 0.0 << 0.0 << 32767;
    QTest::newRow("infinite target saturates") << std::numeric_limits<double>::infinity() << 0.0 << 0.0 << 0.0 << 32767;
    QTest::newRow("just below the limit") << 32766.75 << 0.0 << 0.0 << 0.0 << 32766;
}

void TestRules::distance()
{
    QFETCH(double, tx);
    QFETCH(double, ty);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(int, expected);
    QCOMPARE(int(Rules::distance(tx, ty, left, top)), expected);
}

void TestRules::score_data()
{
    QTest::addColumn<int>("d0");
    QTest::addColumn<int>("d1");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("score");
    QTest::newRow("perfect") << 0 << 0 << 0 << 100;
    // The rows fit (500 - total) / 5 with the fraction dropped: a total of 3 gives 99.4, so 99,
    // and 480 gives 4. From 500 upwards the score stays 0.
    QTest::newRow("3 points off") << 1 << 2 << 3 << 99;
    QTest::newRow("480") << 400 << 80 << 480 << 4;
    QTest::newRow("500") << 250 << 250 << 500 << 0;
    QTest::newRow("above 500") << 30000 << 20 << 30020 << 0;
    // 32767 + 32767 is 65534, which would wrap to -2 in an int16_t and score like a perfect face.
    QTest::newRow("sum saturates instead of wrapping") << 32767 << 32767 << 32767 << 0;
}

void TestRules::score()
{
    QFETCH(int, d0);
    QFETCH(int, d1);
    QFETCH(int, total);
    QFETCH(int, score);
    // Two distances are enough to test the sum, so the other two parts count as exactly placed.
    const int16_t d[4] = { int16_t(d0), int16_t(d1), 0, 0 };
    const int16_t sum = Rules::sumDistances(d);
    QCOMPARE(int(sum), total);
    QCOMPARE(int(Rules::scoreFor(sum)), score);
}

void TestRules::eyesScoredAsAPair_data()
{
    QTest::addColumn<QList<QPointF>>("targets");
    QTest::addColumn<QList<QPointF>>("placed");
    QTest::addColumn<QList<int>>("errors");
    QTest::addColumn<QList<int>>("matched");
    QTest::addColumn<int>("total");
    // Two eyes 49 px apart, as on the sample faces.
    const QPointF r(118, 113), l(167, 113), nose(140, 150), mouth(130, 200);
    const QList<QPointF> face { r, l, nose, mouth };
    // An entry in matched is the index of the target that the part at this position was measured
    // against.
    const QList<int> straight { 0, 1, 2, 3 }, swapped { 1, 0, 2, 3 };
    QTest::newRow("perfect") << face << face << QList<int> { 0, 0, 0, 0 } << straight << 0;
    QTest::newRow("perfect, eyes swapped") << face << QList<QPointF> { l, r, nose, mouth } << QList<int> { 0, 0, 0, 0 }
                                           << swapped << 0;
    // Each distance loses its fraction before the sum: 4.25, 1.5, 0 and 4.5 become 4, 1, 0 and 4,
    // together 9, where the true sum would be 10.25.
    QTest::newRow("swapped, each counted whole") << face
                                                 << QList<QPointF> { l + QPointF(2.75, 1.5), r - QPointF(1.5, 0), nose,
                                                                     mouth + QPointF(0, 4.5) }
                                                 << QList<int> { 4, 1, 0, 4 } << swapped << 9;
    // The right eye alone is nearer the left target, but the pair is not.
    QTest::newRow("the pair's sum decides") << face << QList<QPointF> { r + QPointF(30, 0), l, nose, mouth }
                                            << QList<int> { 30, 0, 0, 0 } << straight << 30;
    // Either eye is 24.5 px from either target, so both pairings cost 24 + 24. Only a strictly
    // smaller sum may swap the eyes.
    QTest::newRow("both between: a tie stays straight")
        << face << QList<QPointF> { QPointF(142.5, 113), QPointF(142.5, 113), nose, mouth }
        << QList<int> { 24, 24, 0, 0 } << straight << 48;
    // Nose and mouth are 10 + 50 = 60 apart. Exchanging them would cost nothing, but only the eyes
    // may be exchanged, so both errors count.
    QTest::newRow("nose and mouth never trade") << face << QList<QPointF> { r, l, mouth, nose }
                                                << QList<int> { 0, 0, 60, 60 } << straight << 120;
    // Saturated distances still compare as their true sum: 32767 + 5 is
    // more than 0 + 32767.
    QTest::newRow("saturated eye") << QList<QPointF> { QPointF(1e9, 0), QPointF(0, 0), nose, mouth }
                                   << QList<QPointF> { QPointF(0, 0), QPointF(5, 0), nose, mouth }
                                   << QList<int> { 0, 32767, 0, 0 } << swapped << 32767;
}

void TestRules::eyesScoredAsAPair()
{
    QFETCH(QList<QPointF>, targets);
    QFETCH(QList<QPointF>, placed);
    QFETCH(QList<int>, errors);
    QFETCH(QList<int>, matched);
    QFETCH(int, total);
    // partErrors() takes fixed arrays of four, so the lists in each row must hold exactly four
    // points: a longer one would be copied past the end.
    std::array<QPointF, 4> t, p;
    std::copy(targets.begin(), targets.end(), t.begin());
    std::copy(placed.begin(), placed.end(), p.begin());
    const Rules::PartErrors e = Rules::partErrors(t, p);
    QCOMPARE(QList<int>(e.errors.begin(), e.errors.end()), errors);
    QCOMPARE(QList<int>(e.matched.begin(), e.matched.end()), matched);
    QCOMPARE(int(e.total), total);
}

void TestRules::flight_data()
{
    QTest::addColumn<double>("startTop");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("endTop");
    QTest::addColumn<Rules::Ending>("ending");
    QTest::addColumn<int>("scrollStep");
    // The rows fit a rise of 0.3 px per step for each point above 50: a score of 100 climbs 15 a
    // step, and 120 - 9 * 15 = -15.
    QTest::newRow("100 from 120: success after 9") << 120.0 << 100 << 9 << -15.0 << Rules::Ending::Success << 90;
    QTest::newRow("0 from 120: stops at 270") << 120.0 << 0 << 10 << 270.0 << Rules::Ending::Stopped << 100;
    // Below 50 the flight sinks: 270 + 3 * 15 = 315 after three steps, which is a splash.
    QTest::newRow("0 from 270: splash on the 3rd") << 270.0 << 0 << 3 << 315.0 << Rules::Ending::Splash << 30;
    QTest::newRow("50: level") << 120.0 << 50 << 10 << 120.0 << Rules::Ending::Stopped << 100;
    // 45 points above 50 give 13.5 a step, so -15 is reached on the tenth. The scroll step is ten
    // times the steps in the other rows, but 0 for a success on the last one.
    QTest::newRow("95: success on the 10th scrolls 0") << 120.0 << 95 << 10 << -15.0 << Rules::Ending::Success << 0;
}

void TestRules::flight()
{
    QFETCH(double, startTop);
    QFETCH(int, score);
    QFETCH(int, steps);
    QFETCH(double, endTop);
    QFETCH(Rules::Ending, ending);
    QFETCH(int, scrollStep);
    const Rules::Flight f = Rules::fly(startTop, int16_t(score), 7);
    QCOMPARE(f.steps, steps);
    // The height comes from floating-point steps, so it is compared with a tolerance.
    QVERIFY(qAbs(f.top - endTop) < 1e-9);
    QCOMPARE(f.ending, ending);
    QCOMPARE(int(f.scrollStep), scrollStep);
}

void TestRules::backdropScrollsAndWraps()
{
    QList<int> seen;
    int16_t x = Rules::BackdropStart;
    // Each position is noted before the step, so the list starts with BackdropStart. After 23 the
    // next would be -77, which wraps to 523.
    for (int i = 0; i < 7; ++i) {
        seen << x;
        x = Rules::nextBackdropX(x, 100);
    }
    QCOMPARE(seen, QList<int>({ 523, 423, 323, 223, 123, 23, 523 }));
    QCOMPARE(int(Rules::nextBackdropX(523, 0)), 523);
    // Exactly 0 is still a valid position: only a negative one wraps.
    QCOMPARE(int(Rules::nextBackdropX(30, 30)), 0);
}

void TestRules::blindPartOverBackground_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("visible");
    QTest::newRow("left column") << 0.0 << 3000.0 << true;
    QTest::newRow("top row") << 3000.0 << 0.0 << true;
    // The first column and the first row show the part, but 15 units further in on both axes it is
    // hidden.
    QTest::newRow("one pixel in") << 15.0 << 15.0 << false;
    QTest::newRow("right edge of the client area") << 7140.0 << 3000.0 << false;
    QTest::newRow("bottom edge of the client area") << 3000.0 << 7005.0 << false;
    // Each axis has its own limit: 7245 is just past the one for x, while a y only shows the part
    // beyond 7679.
    QTest::newRow("beyond 7244") << 7245.0 << 3000.0 << true;
    QTest::newRow("beyond 7679") << 3000.0 << 7680.0 << true;
}

void TestRules::blindPartOverBackground()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, visible);
    QCOMPARE(Rules::visibleOverBackground(x, y), visible);
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
