/*
 * Checks with tables of numbers how large the window is at the first start and where a remembered
 * window is put back. The functions under test take plain sizes and rectangles, so neither a
 * screen nor a window is needed. Each slot reads its rows from the one with the same name and
 * _data, and no state passes between them.
 */
#include "app/windowsizing.h"

#include <QTest>

namespace {

const QSize Scene(477, 468);
// Added once and not scaled with the scene: at 1.5 the window is 715.5, rounded to 716, wide and
// 702 + 22 = 724 high.
const QSize MenuBar(0, 22);

}

class TestWindowSizing : public QObject
{
    Q_OBJECT
private slots:
    void firstStart_data();
    void firstStart();
    void rememberedPlace_data();
    void rememberedPlace();
};

void TestWindowSizing::firstStart_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("window");
    // Small screens keep the game's own size, whatever little room is left.
    QTest::newRow("800 x 600") << QSize(800, 600) << 1.0 << QSize(477, 490);
    // The next step, 1.5, would need 724 of the 768 pixels of height.
    QTest::newRow("1366 x 768") << QSize(1366, 768) << 1.0 << QSize(477, 490);
    QTest::newRow("smaller than the game") << QSize(400, 300) << 1.0 << QSize(477, 490);
    // Half steps, the window inside a comfortable part of the work area.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.5 << QSize(716, 724);
    QTest::newRow("1920 x 1080 less a task bar") << QSize(1920, 1040) << 1.5 << QSize(716, 724);
    QTest::newRow("1920 x 1200") << QSize(1920, 1200) << 2.0 << QSize(954, 958);
    // 1192 of 1440 is about 83 % and still accepted, while in the next row scale 4 would need 1894
    // of 2160, about 88 %, and is refused.
    QTest::newRow("2560 x 1440") << QSize(2560, 1440) << 2.5 << QSize(1193, 1192);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 3.5 << QSize(1670, 1660);
    QTest::newRow("3840 x 2160 less a task bar") << QSize(3840, 2100) << 3.5 << QSize(1670, 1660);
    // A screen turned on its side: the width decides.
    QTest::newRow("1080 x 1920, upright") << QSize(1080, 1920) << 1.5 << QSize(716, 724);
    // An empty size must give scale 1, not zero or a failure.
    QTest::newRow("no screen at all") << QSize() << 1.0 << QSize(477, 490);
}

void TestWindowSizing::firstStart()
{
    QFETCH(QSize, available);
    QFETCH(double, scale);
    QFETCH(QSize, window);
    QCOMPARE(WindowSizing::startScale(available, Scene, MenuBar), scale);
    const QSize size = WindowSizing::startSize(available, Scene, MenuBar);
    QCOMPARE(size, window);
    // At scale 1 the window may exceed the comfortable part, so the limit holds only above it.
    if (!available.isEmpty() && scale > 1.0) {
        QVERIFY(size.width() <= available.width() * WindowSizing::Comfortable);
        QVERIFY(size.height() <= available.height() * WindowSizing::Comfortable);
    }
}

// A window too large for the area is shrunk by one factor first: 3000 x 1800 on a height of 1040
// becomes 1733 x 1040. Then it is moved just far enough, here to x = 1920 - 1733 = 187.
void TestWindowSizing::rememberedPlace_data()
{
    QTest::addColumn<QRect>("remembered");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("restored");
    const QRect desk(0, 0, 1920, 1040);
    QTest::newRow("fits: as it was") << QRect(100, 100, 800, 700) << desk << QRect(100, 100, 800, 700);
    QTest::newRow("fits exactly") << desk << desk << desk;
    // The right edge decides: 1920 - 800 = 1120.
    QTest::newRow("hangs off the right: moved in") << QRect(1500, 100, 800, 700) << desk << QRect(1120, 100, 800, 700);
    QTest::newRow("on a screen since taken away, to the left") << QRect(-1500, 50, 800, 600) << desk << QRect(0, 50, 800, 600);
    QTest::newRow("below the task bar") << QRect(100, 900, 800, 600) << desk << QRect(100, 440, 800, 600);
    // Made smaller as a whole, its shape kept, then moved onto the area.
    QTest::newRow("from a 4K screen") << QRect(200, 100, 3000, 1800) << desk << QRect(187, 0, 1733, 1040);
    // The area need not start at 0, so the window moves to its left edge at 1920.
    QTest::newRow("a second screen's area") << QRect(100, 100, 800, 700) << QRect(1920, 0, 1920, 1080)
                                            << QRect(1920, 100, 800, 700);
    // Never below the game's own size, even on a screen smaller than that.
    QTest::newRow("screen smaller than the game") << QRect(0, 0, 800, 600) << QRect(0, 0, 400, 300)
                                                  << QRect(0, 0, 477, 490);
    QTest::newRow("nothing remembered") << QRect() << desk << QRect();
}

void TestWindowSizing::rememberedPlace()
{
    QFETCH(QRect, remembered);
    QFETCH(QRect, available);
    QFETCH(QRect, restored);
    // The smallest size allowed is the window at scale 1.
    QCOMPARE(WindowSizing::restored(remembered, available, QSize(477, 490)), restored);
}

QTEST_APPLESS_MAIN(TestWindowSizing)
#include "tst_windowsizing.moc"
