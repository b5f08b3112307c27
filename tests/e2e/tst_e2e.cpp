// Plays the real game under a virtual X server with xdotool, and reads the
// screen back with ImageMagick's import.

#include "support/gamedriver.h"

#include <QTest>

using namespace GameScreen;

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsShowsBackdropAndPartsAndExits();
    void blindRoundHidesPartsAndOffersUnveil();
    void perfectRoundSucceedsThenSplash();

private:
    void startBlindRound();
    [[nodiscard]] bool dropPartsAndUnveil(const QList<QPoint> &pointers);

    GameDriver m_game;
};

void TestEndToEnd::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
}

void TestEndToEnd::cleanup()
{
    m_game.stop();
}

void TestEndToEnd::startBlindRound()
{
    m_game.click(StartButton);
    m_game.click(ModeButton);
}

// False when the unveiling was not offered.
bool TestEndToEnd::dropPartsAndUnveil(const QList<QPoint> &pointers)
{
    for (int i = 0; i < 4; ++i)
        m_game.drag(HomeCentres[i], pointers[i]);
    if (!m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }))
        return false;
    m_game.click(StartButton);
    return true;
}

void TestEndToEnd::startsShowsBackdropAndPartsAndExits()
{
    const QImage panorama = QImage(QStringLiteral(":/builtin/backdrop.png")).convertToFormat(QImage::Format_RGB32);
    // The right end of the panorama, except where the parts lie on it.
    const auto backdropMatches = [&panorama](const QImage &shot) {
        int same = 0;
        for (int y = 0; y < 370; y += 5)
            for (int x = 0; x < 300; x += 5)
                same += shot.pixel(x, y) == panorama.pixel(523 + x, y);
        return same;
    };
    const int enough = 74 * 60 * 95 / 100;
    // The first frame: half a second later the title sets the parts hopping.
    QVERIFY(m_game.start(QStringLiteral(VODUZ_GAME_DIR "/voduz"), GameDriver::Start::Held));
    const QImage screenshot = m_game.shotDuring(
        [&](const QImage &img) {
            return backdropMatches(img) >= enough && showsPicture(img, dataPicture("sample1-rme.bmp"), QPoint(304, 40))
                && showsPicture(img, dataPicture("sample1-kuti.bmp"), QPoint(344, 232));
        },
        [](const QImage &) { return false; });
    const int same = backdropMatches(screenshot);
    QVERIFY2(same >= enough, qPrintable(QString::number(same)));
    QCOMPARE(QColor(screenshot.pixel(240, 440)), QColor(64, 64, 64));
    QVERIFY(showsPicture(screenshot, dataPicture("sample1-rme.bmp"), QPoint(304, 40)));
    QVERIFY(showsPicture(screenshot, dataPicture("sample1-kuti.bmp"), QPoint(344, 232)));
    QVERIFY(m_game.quitByMenu());
    QCOMPARE(m_game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.process().exitCode(), 0);
}

void TestEndToEnd::blindRoundHidesPartsAndOffersUnveil()
{
    QVERIFY(m_game.start());
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
    const QImage selection = m_game.shot();
    startBlindRound();
    const QImage rme = dataPicture("sample1-rme.bmp");
    const QImage playing = m_game.shotWhen([&](const QImage &img) { return showsPicture(img, rme, QPoint(304, 40)); });
    QVERIFY(showsPicture(playing, rme, QPoint(304, 40)));
    const QRect home(304, 40, 21, 26);

    // Held blind over the face, the part is nowhere: its home shows the backdrop.
    m_game.pointerTo(HomeCentres[0]);
    QThread::msleep(80);
    m_game.mouseDown();
    QThread::msleep(150);
    m_game.pointerTo(QPoint(120, 120));
    const QImage held = m_game.shotWhen([&](const QImage &img) { return img.copy(home) == selection.copy(home); });
    QCOMPARE(held.copy(home), selection.copy(home));
    m_game.mouseUp();
    // Nothing on screen marks a blind drop; this pause only gives the game
    // its chance to offer the unveiling too early.
    QThread::msleep(300);
    QImage dropped = m_game.shot();
    QCOMPARE(dropped.copy(home), selection.copy(home));
    QVERIFY(!buttonEnabled(dropped, StartButton));

    for (int i = 1; i < 4; ++i)
        m_game.drag(HomeCentres[i], QPoint(100 + 30 * i, 160));
    const QImage offered = m_game.shotWhen([](const QImage &img) { return buttonEnabled(img, StartButton); });
    QVERIFY2(buttonEnabled(offered, StartButton), "unveil not offered");
    for (const QRect &r : { QRect(394, 40, 21, 26), QRect(352, 128, 25, 40), QRect(344, 232, 38, 22) })
        QCOMPARE(offered.copy(r), selection.copy(r));
}

void TestEndToEnd::perfectRoundSucceedsThenSplash()
{
    QVERIFY(m_game.start());
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
    startBlindRound();
    // Pointer at each target's corner plus half the part: a perfect face.
    QList<QPoint> perfect;
    for (int i = 0; i < 4; ++i)
        perfect << perfectDrop(QPoint(16, 8), i, dataPicture(Sample1Parts[i]));
    QVERIFY2(dropPartsAndUnveil(perfect), "unveil not offered");
    const QImage xmas = dataPicture("xmas3.gif");
    // The scene is complete once もう一度 is offered.
    const QImage success = m_game.shotWhen([&](const QImage &img) {
        return showsPicture(img, xmas, QPoint(296, 104)) && buttonEnabled(img, AgainButton);
    });
    QVERIFY2(showsPicture(success, xmas, QPoint(296, 104)), "no success scene");
    for (int y = 210; y < 300; ++y)
        for (int x = 400; x < 470; ++x) {
            const QColor c(success.pixel(x, y));
            QVERIFY2(c.red() == c.green() && c.green() == c.blue(), "backdrop still shown in the success scene");
        }

    // Two rounds with the parts dropped far away: the second one splashes.
    const QList<QPoint> far { { 270, 262 }, { 268, 262 }, { 266, 262 }, { 264, 262 } };
    const QImage no = dataPicture("no.gif");
    for (int round = 0; round < 2; ++round) {
        m_game.click(AgainButton);
        QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }));
        startBlindRound();
        QVERIFY2(dropPartsAndUnveil(far), "unveil not offered");
        QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }), "the flight did not end");
    }
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return showsPicture(img, no, QPoint(296, 104)); }), "no splash");
    QVERIFY(m_game.quitByMenu());
    QCOMPARE(m_game.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
