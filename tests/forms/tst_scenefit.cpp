#include "forms/scenefit.h"

#include <QTest>

// The game's scene (477 × 468 pixels) in windows of many sizes: where it
// lies, and how the pointer maps back into the game's pixels.
class TestSceneFit : public QObject
{
    Q_OBJECT
private slots:
    void sceneLiesCentredAndWhole_data();
    void sceneLiesCentredAndWhole();
    void pointerMapsBackToGamePixels_data();
    void pointerMapsBackToGamePixels();
    void controlsKeepTheirPixelsAtOwnSize();
    void everyScreenPixelOfAPerfectDropStaysWithinAPixel();
};

namespace {
const QSize Scene(477, 468);
}

void TestSceneFit::sceneLiesCentredAndWhole_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRectF>("scene");

    QTest::newRow("own size") << QSize(477, 468) << 1.0 << QRectF(0, 0, 477, 468);
    QTest::newRow("twice, exactly") << QSize(954, 936) << 2.0 << QRectF(0, 0, 954, 936);
    // 1920 × 1080 full screen below a 30-pixel menu bar: bars left and right.
    QTest::newRow("full HD below a menu") << QSize(1920, 1050) << 1050.0 / 468 << QRectF(424, 0, 477 * 1050.0 / 468, 1050);
    QTest::newRow("full HD whole") << QSize(1920, 1080) << 1080.0 / 468 << QRectF(409, 0, 477 * 1080.0 / 468, 1080);
    // Taller than wide: bars above and below.
    QTest::newRow("portrait") << QSize(954, 2000) << 2.0 << QRectF(0, 532, 954, 936);
    // Wider only: the scene keeps its size, centred.
    QTest::newRow("wider, same height") << QSize(600, 468) << 1.0 << QRectF(61, 0, 477, 468);
    QTest::newRow("odd leftover rounds down") << QSize(478, 468) << 1.0 << QRectF(0, 0, 477, 468);
    QTest::newRow("smaller than the scene") << QSize(239, 234) << 0.5 << QRectF(0, 0, 238.5, 234);
    QTest::newRow("no window") << QSize(0, 0) << 1.0 << QRectF(0, 0, 477, 468);
}

void TestSceneFit::sceneLiesCentredAndWhole()
{
    QFETCH(QSize, window);
    QFETCH(double, scale);
    QFETCH(QRectF, scene);
    const SceneFit fit = SceneFit::fit(window, Scene);
    QCOMPARE(fit.scale, scale);
    const QRectF r = fit.sceneRect(Scene);
    QCOMPARE(r.topLeft(), scene.topLeft());
    QVERIFY2(qAbs(r.width() - scene.width()) < 1e-9 && qAbs(r.height() - scene.height()) < 1e-9,
             qPrintable(QStringLiteral("%1 × %2").arg(r.width()).arg(r.height())));
    // The scene's corner is on a whole window pixel, and the scene is inside.
    QCOMPARE(fit.offset.x(), std::floor(fit.offset.x()));
    QCOMPARE(fit.offset.y(), std::floor(fit.offset.y()));
    if (!window.isEmpty())
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(window)).contains(r));
}

void TestSceneFit::pointerMapsBackToGamePixels_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPointF>("game");
    QTest::addColumn<QPointF>("inWindow");

    QTest::newRow("own size, corner") << QSize(477, 468) << QPointF(0, 0) << QPointF(0, 0);
    QTest::newRow("own size, half pixel") << QSize(477, 468) << QPointF(123.5, 87) << QPointF(123.5, 87);
    QTest::newRow("twice") << QSize(954, 936) << QPointF(100, 50) << QPointF(200, 100);
    QTest::newRow("twice, letterboxed") << QSize(1154, 936) << QPointF(100, 50) << QPointF(300, 100);
    QTest::newRow("full HD, far corner") << QSize(1920, 1080) << QPointF(477, 468) << QPointF(409 + 477 * 1080.0 / 468, 1080);
    QTest::newRow("beyond the scene maps beyond") << QSize(954, 936) << QPointF(-10, 500) << QPointF(-20, 1000);
}

void TestSceneFit::pointerMapsBackToGamePixels()
{
    QFETCH(QSize, window);
    QFETCH(QPointF, game);
    QFETCH(QPointF, inWindow);
    const SceneFit fit = SceneFit::fit(window, Scene);
    const QPointF there = fit.toWindow(game);
    QVERIFY2(qAbs(there.x() - inWindow.x()) < 1e-9 && qAbs(there.y() - inWindow.y()) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2)").arg(there.x()).arg(there.y())));
    // And back again.
    const QPointF back = fit.toGame(there);
    QVERIFY(qAbs(back.x() - game.x()) < 1e-9 && qAbs(back.y() - game.y()) < 1e-9);
}

void TestSceneFit::controlsKeepTheirPixelsAtOwnSize()
{
    // At its own size a control sits at the pixel it always did: a corner
    // on a half pixel rounds as before, and its size is its own.
    const SceneFit own = SceneFit::fit(Scene, Scene);
    QVERIFY(own.isIdentity());
    QCOMPARE(own.windowRect(QRectF(10.5, 20.5, 55, 33)), QRect(11, 21, 55, 33));
    QCOMPARE(own.windowRect(QRectF(-10.5, 3, 55, 33)), QRect(-11, 3, 55, 33));
    QCOMPARE(own.gameRect(QRect(5, 6, 7, 8)), QRect(5, 6, 7, 8));

    const SceneFit twice = SceneFit::fit(QSize(1154, 936), Scene);
    QVERIFY(!twice.isIdentity());
    QCOMPARE(twice.windowRect(QRectF(10.5, 20, 55, 33)), QRect(121, 40, 110, 66));
    QCOMPARE(twice.gameRect(QRect(121, 40, 110, 66)), QRect(10, 20, 56, 33));
}

void TestSceneFit::everyScreenPixelOfAPerfectDropStaysWithinAPixel()
{
    // The pointer can only stand on whole window pixels. A drop aimed at a
    // game point lands within half a window pixel of it, which in the game
    // is well under the one pixel that would cost a point: a perfect round
    // stays perfect at every size the window can take.
    for (const QSize window : { QSize(477, 468), QSize(800, 570), QSize(1920, 1050), QSize(1366, 738),
                                QSize(3840, 2130) }) {
        const SceneFit fit = SceneFit::fit(window, Scene);
        for (int x = 0; x < Scene.width(); x += 7)
            for (int y = 0; y < Scene.height(); y += 11) {
                const QPointF aimed(x, y);
                const QPointF pointer = fit.toWindow(aimed).toPoint();
                const QPointF landed = fit.toGame(pointer);
                const double error = qAbs(landed.x() - aimed.x()) + qAbs(landed.y() - aimed.y());
                QVERIFY2(error < 1.0, qPrintable(QStringLiteral("%1×%2 at (%3, %4): %5")
                                                     .arg(window.width()).arg(window.height()).arg(x).arg(y).arg(error)));
            }
    }
}

QTEST_APPLESS_MAIN(TestSceneFit)
#include "tst_scenefit.moc"
