// The real game on a screen scaled by two (QT_SCALE_FACTOR=2) under a
// virtual X server: the window scales as a whole, and a perfect round,
// played with real pointer events in the screen's own pixels, still scores
// 100, because positions and scoring stay in the game's pixels.

#include "support/gamedriver.h"

#include <QTest>

using namespace GameScreen;

class TestHighDpi : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowScalesAsAWhole();
    void perfectRoundScoresHundred();

private:
    static constexpr int Scale = 2;
    // The virtual screen the test starts: room for the window at twice its size.
    GameDriver m_game { QSize(1280, 1024), Scale };
};

void TestHighDpi::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
}

void TestHighDpi::cleanup()
{
    m_game.stop();
}

void TestHighDpi::windowScalesAsAWhole()
{
    // Held at its first frame: half a second later the title sets the
    // parts hopping away from their homes.
    QVERIFY(m_game.start(QStringLiteral(VODUZ_GAME_DIR "/voduz"), GameDriver::Start::Held));
    // Twice the game's width in the screen's pixels, the client area twice
    // its height below a menu bar.
    QCOMPARE(m_game.windowSize().width(), Client.width() * Scale);
    QVERIFY(m_game.windowSize().height() > Client.height() * Scale);

    // The parts are drawn at twice their size where the game puts them:
    // the middle of each drawn pixel has the picture's colour (filtering
    // blends only between neighbours of different colour).
    const QImage part = dataPicture("sample1-rme.bmp").convertToFormat(QImage::Format_RGB32);
    const auto matching = [&](const QImage &full) {
        int same = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                same += near(full.pixel(m_game.screen(QPoint(304 + x, 40 + y)) + QPoint(1, 1)), part.pixel(x, y), 40);
        return same;
    };
    const int enough = part.width() * part.height() * 9 / 10;
    // Once the game has drawn its first screen.
    const int same = matching(m_game.screenShotDuring([&](const QImage &full) { return matching(full) >= enough; },
                                                      [](const QImage &) { return false; }));
    QVERIFY2(same >= enough, qPrintable(QString::number(same)));
}

void TestHighDpi::perfectRoundScoresHundred()
{
    QVERIFY(m_game.start());
    // The title takes about four seconds; clicks before it completes do nothing.
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
    m_game.click(StartButton);
    m_game.click(ModeButton);

    // The pointer at each target's corner plus half the part: a perfect face.
    for (int i = 0; i < 4; ++i)
        m_game.drag(HomeCentres[i], perfectDrop(QPoint(16, 8), i, dataPicture(Sample1Parts[i])));
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }), "unveil not offered");
    m_game.click(StartButton);

    // The score stays shown from the unveiling until もう一度.
    const QRect area(m_game.screen(ScoreLabelArea.topLeft()), ScoreLabelArea.size() * Scale);
    const QImage shown = m_game.screenShotWhen([&](const QImage &full) { return scoreDigits(full, area) > 0; });
    shown.copy(area).save(QDir::temp().filePath(QStringLiteral("voduz-highdpi-score.png")));
    QCOMPARE(scoreDigits(shown, area), 3);
}

QTEST_GUILESS_MAIN(TestHighDpi)
#include "tst_e2e_highdpi.moc"
