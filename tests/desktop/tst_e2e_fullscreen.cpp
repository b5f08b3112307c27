// The real game full screen on a 1920 × 1080 virtual X server: the scene
// fills the screen's height with bars at the sides, a perfect round played
// with real pointer events in the screen's pixels still scores 100, and the
// next start comes back full screen. A party of two is played through full
// screen too: its banner, hand-over screen and ranking.

#include "support/gamedriver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace GameScreen;

class TestFullScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void perfectRoundScoresHundredFullScreen();
    void partyOfTwoIsPlayedFullScreen();

private:
    [[nodiscard]] bool toFullScreen(GameDriver &game);

    static constexpr QSize Screen { 1920, 1080 };
    GameDriver m_game { Screen };
    // The party's game has settings of its own: it starts as a window,
    // whatever the other test left full screen.
    GameDriver m_party { Screen };
};

namespace {

// Inside the party banner's left end, clear of its text, in game pixels.
bool bannerShown(const QImage &img)
{
    for (const QPoint &p : { QPoint(8, 359), QPoint(9, 366), QPoint(8, 372), QPoint(392, 372) })
        if (QColor(img.pixel(p)) != QColor(178, 20, 34))
            return false;
    return true;
}

// The hand-over screen's red frame all round the scene, the game's buttons
// under it.
bool handOverShown(const QImage &img)
{
    for (const QPoint &p : { QPoint(4, 4), QPoint(472, 4), QPoint(4, 463), QPoint(472, 463), QPoint(238, 3) })
        if (QColor(img.pixel(p)) != QColor(178, 20, 34))
            return false;
    return !buttonShown(img, StartButton) && !buttonShown(img, AgainButton);
}

// The hand-over screen's start button, found on the screen: the lowest
// light grey on the screen's middle column is the inside of its bottom edge.
std::optional<QPoint> handOverStart(const QImage &img)
{
    for (int y = 455; y > 200; --y) {
        const QColor c(img.pixel(238, y));
        const int low = std::min({ c.red(), c.green(), c.blue() });
        const int high = std::max({ c.red(), c.green(), c.blue() });
        if (low > 200 && high - low < 20)
            return QPoint(238, y - 4);
    }
    return std::nullopt;
}

void saveShot(const QImage &img, const char *name)
{
    // Kept for a person to look at when the test is run by hand.
    if (!qEnvironmentVariableIsEmpty("VODUZ_E2E_SHOTS"))
        img.save(QDir(qEnvironmentVariable("VODUZ_E2E_SHOTS")).filePath(QLatin1String(name)));
}

}

void TestFullScreen::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
}

void TestFullScreen::cleanup()
{
    m_game.stop();
    m_party.stop();
}

// F11 on the selection screen; false when the window did not fill the screen.
bool TestFullScreen::toFullScreen(GameDriver &game)
{
    game.key(QStringLiteral("F11"));
    return game.refit(Screen);
}

void TestFullScreen::perfectRoundScoresHundredFullScreen()
{
    QVERIFY(m_game.start());
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
    QVERIFY2(toFullScreen(m_game), qPrintable(QStringLiteral("the window is %1 × %2")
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

void TestFullScreen::partyOfTwoIsPlayedFullScreen()
{
    // A folder of the game's own, so that the results file it writes is
    // this test's.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(GameDriver::copyGameFolder(folder.path(), { QStringLiteral("party-results.json"), QStringLiteral("kao.text") }));
    QVERIFY(m_party.start(folder.filePath(QStringLiteral("voduz"))));
    QVERIFY2(m_party.leaveTitle(), "the selection screen did not appear");
    QVERIFY2(toFullScreen(m_party), "the window did not fill the screen");

    // ゲーム → パーティ…, the item just above 終了.
    QVERIFY2(m_party.openGameMenu(), "the game menu did not open");
    m_party.key(QStringLiteral("Up"));
    m_party.key(QStringLiteral("Up"));
    m_party.key(QStringLiteral("Return"));
    QString setup;
    QVERIFY2(m_party.waitUntil([&]() { return !(setup = m_party.findWindow(QStringLiteral("^パーティ$"))).isEmpty(); }),
             "the party dialog did not open");
    m_party.focusWindow(setup);
    m_party.typeText(QStringLiteral("Aki"), 30);
    m_party.key(QStringLiteral("Tab"));
    m_party.typeText(QStringLiteral("Yu"), 30);
    m_party.key(QStringLiteral("Return"));

    // Aki's round, the banner over the scaled scene where the game put it.
    // (The mode button is not looked at: once it has the keyboard, its focus
    // frame, scaled, runs over the corner that tells a button.)
    const auto roundBegun = [](const QImage &img) {
        return bannerShown(img) && !handOverShown(img) && buttonShown(img, StartButton)
            && !buttonEnabled(img, StartButton);
    };
    QVERIFY2(m_party.waitFor(roundBegun), "the first round did not begin with the banner");
    m_party.click(ModeButton);
    for (int i = 0; i < 4; ++i)
        m_party.drag(HomeCentres[i], perfectDrop(QPoint(16, 8), i, dataPicture(Sample1Parts[i])));
    QVERIFY2(m_party.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }), "unveil not offered");
    saveShot(m_party.screenShot(), "fullscreen-party-banner.png");
    m_party.click(StartButton);
    QVERIFY2(m_party.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }),
             "Aki's flight did not end");

    // 次の人へ: the hand-over screen over the whole scene, the bars beside it
    // still black, and Yu's round only once his click reaches はじめる.
    m_party.click(AgainButton);
    const QImage handOver = m_party.shotWhen(handOverShown);
    QVERIFY2(handOverShown(handOver), "no hand-over screen over the scene");
    const QImage full = m_party.screenShot();
    saveShot(full, "fullscreen-handover.png");
    QCOMPARE(QColor(full.pixel(5, 540)), QColor(Qt::black));
    QCOMPARE(QColor(full.pixel(1914, 540)), QColor(Qt::black));
    const std::optional<QPoint> start = handOverStart(handOver);
    QVERIFY2(start, "no start button on the hand-over screen");
    m_party.click(*start);
    QVERIFY2(m_party.waitFor(roundBegun), "Yu's round did not begin");

    const QList<QPoint> far { { 270, 262 }, { 268, 262 }, { 266, 262 }, { 264, 262 } };
    m_party.click(ModeButton);
    for (int i = 0; i < 4; ++i)
        m_party.drag(HomeCentres[i], far[i]);
    QVERIFY2(m_party.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }), "unveil not offered");
    m_party.click(StartButton);
    QVERIFY2(m_party.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }),
             "Yu's flight did not end");

    // The ranking waits for 結果発表.
    QThread::msleep(1500);
    QVERIFY2(m_party.findWindow(QStringLiteral("^結果発表$")).isEmpty(), "the ranking came unasked");
    QVERIFY(bannerShown(m_party.shot()));
    m_party.click(AgainButton);
    QVERIFY2(m_party.waitUntil([&]() { return !m_party.findWindow(QStringLiteral("^結果発表$")).isEmpty(); }),
             "no ranking window after 結果発表");
}

QTEST_GUILESS_MAIN(TestFullScreen)
#include "tst_e2e_fullscreen.moc"
