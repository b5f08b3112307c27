// The real game full screen on a 1920 × 1080 virtual X server: the scene
// fills the screen's height with bars at the sides, a perfect round played
// with real pointer events in the screen's pixels still scores 100, and the
// next start comes back full screen.

#include "support/gamedriver.h"

#include <QTest>

using namespace GameScreen;

class TestFullScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void perfectRoundScoresHundredFullScreen();

private:
    static constexpr QSize Screen { 1920, 1080 };
    GameDriver m_game { Screen };
};

void TestFullScreen::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
}

void TestFullScreen::cleanup()
{
    m_game.stop();
}

void TestFullScreen::perfectRoundScoresHundredFullScreen()
{
    QVERIFY(m_game.start());
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
    m_game.key(QStringLiteral("F11"));
    QVERIFY2(m_game.refit(Screen), qPrintable(QStringLiteral("the window is %1 × %2")
                                                  .arg(m_game.windowSize().width())
                                                  .arg(m_game.windowSize().height())));
    // The scene as high as the screen's client area, centred, bars beside it.
    const SceneFit &fit = m_game.fit();
    QVERIFY2(fit.scale > 2.2, qPrintable(QString::number(fit.scale)));
    const QImage full = m_game.screenShotWhen([&](const QImage &img) {
        return buttonShown(m_game.shot(), StartButton) && QColor(img.pixel(5, 540)) == QColor(Qt::black);
    });
    QCOMPARE(QColor(full.pixel(5, 540)), QColor(Qt::black));
    QCOMPARE(QColor(full.pixel(1914, 540)), QColor(Qt::black));
    QVERIFY(buttonShown(m_game.shot(), StartButton));

    m_game.click(StartButton);
    m_game.click(ModeButton);
    // The parts, enlarged and filtered, where the game put them.
    const QImage part = dataPicture("sample1-rme.bmp").convertToFormat(QImage::Format_RGB32);
    const auto partShown = [&](const QImage &shot) {
        int same = 0;
        for (int y = 1; y < part.height() - 1; ++y)
            for (int x = 1; x < part.width() - 1; ++x)
                same += near(shot.pixel(304 + x, 40 + y), part.pixel(x, y), 48);
        return same >= (part.width() - 2) * (part.height() - 2) * 8 / 10;
    };
    QVERIFY2(partShown(m_game.shotWhen(partShown)), "the right eye is not at its home");

    // The pointer at each target's corner plus half the part: a perfect face.
    for (int i = 0; i < 4; ++i)
        m_game.drag(HomeCentres[i], perfectDrop(QPoint(16, 8), i, dataPicture(Sample1Parts[i])));
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }), "unveil not offered");
    m_game.click(StartButton);

    const QRect area = QRect(m_game.screen(ScoreLabelArea.topLeft()), m_game.screen(ScoreLabelArea.bottomRight()));
    const QImage shown = m_game.screenShotWhen([&](const QImage &img) { return scoreDigits(img, area) > 0; });
    shown.copy(area).save(QDir::temp().filePath(QStringLiteral("voduz-fullscreen-score.png")));
    QCOMPARE(scoreDigits(shown, area), 3);

    // Quit from the menu; the next start is full screen again.
    QVERIFY(m_game.quitByMenu());
    QVERIFY(m_game.start());
    QVERIFY2(m_game.waitUntil([&]() {
        QSize size;
        m_game.windowOrigin(m_game.window(), &size);
        return size == Screen;
    }), "the window did not come back full screen");
}

QTEST_GUILESS_MAIN(TestFullScreen)
#include "tst_e2e_fullscreen.moc"
