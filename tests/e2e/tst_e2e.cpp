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
    void leaveTitle();
    void startBlindRound();
    void dropPartsAndUnveil(const QList<QPoint> &pointers);

    GameDriver m_game;
};

void TestEndToEnd::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    QVERIFY(m_game.start());
}

void TestEndToEnd::cleanup()
{
    m_game.stop();
}

void TestEndToEnd::leaveTitle()
{
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
}

void TestEndToEnd::startBlindRound()
{
    m_game.click(StartButton);
    m_game.click(ModeButton);
}

void TestEndToEnd::dropPartsAndUnveil(const QList<QPoint> &pointers)
{
    for (int i = 0; i < 4; ++i)
        m_game.drag(HomeCentres[i], pointers[i]);
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000),
             "unveil not offered");
    m_game.click(StartButton);
}

void TestEndToEnd::startsShowsBackdropAndPartsAndExits()
{
    const QImage screenshot = m_game.shot();
    const QImage panorama = QImage(QStringLiteral(":/builtin/backdrop.png")).convertToFormat(QImage::Format_RGB32);
    // The right end of the panorama, except where the parts lie on it.
    int same = 0;
    for (int y = 0; y < 370; y += 5)
        for (int x = 0; x < 300; x += 5)
            same += screenshot.pixel(x, y) == panorama.pixel(523 + x, y);
    QVERIFY2(same >= 74 * 60 * 95 / 100, qPrintable(QString::number(same)));
    QCOMPARE(QColor(screenshot.pixel(240, 440)), QColor(64, 64, 64));
    QVERIFY(showsPicture(screenshot, dataPicture("sample1-rme.bmp"), QPoint(304, 40)));
    QVERIFY(showsPicture(screenshot, dataPicture("sample1-kuti.bmp"), QPoint(344, 232)));
    QVERIFY(m_game.quitByMenu());
    QCOMPARE(m_game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.process().exitCode(), 0);
}

void TestEndToEnd::blindRoundHidesPartsAndOffersUnveil()
{
    leaveTitle();
    const QImage selection = m_game.shot();
    startBlindRound();
    const QImage playing = m_game.shot();
    QVERIFY(showsPicture(playing, dataPicture("sample1-rme.bmp"), QPoint(304, 40)));
    const QRect home(304, 40, 21, 26);

    // Held blind over the face, the part is nowhere: its home shows the backdrop.
    m_game.pointerTo(HomeCentres[0]);
    QThread::msleep(80);
    m_game.mouseDown();
    QThread::msleep(150);
    m_game.pointerTo(QPoint(120, 120));
    QThread::msleep(300);
    const QImage held = m_game.shot();
    QCOMPARE(held.copy(home), selection.copy(home));
    m_game.mouseUp();
    QThread::msleep(300);
    QImage dropped = m_game.shot();
    QCOMPARE(dropped.copy(home), selection.copy(home));
    QVERIFY(!buttonEnabled(dropped, StartButton));

    for (int i = 1; i < 4; ++i)
        m_game.drag(HomeCentres[i], QPoint(100 + 30 * i, 160));
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000), "unveil not offered");
    const QImage offered = m_game.shot();
    for (const QRect &r : { QRect(394, 40, 21, 26), QRect(352, 128, 25, 40), QRect(344, 232, 38, 22) })
        QCOMPARE(offered.copy(r), selection.copy(r));
}

void TestEndToEnd::perfectRoundSucceedsThenSplash()
{
    leaveTitle();
    startBlindRound();
    // Pointer at each target's corner plus half the part: a perfect face.
    QList<QPoint> perfect;
    for (int i = 0; i < 4; ++i)
        perfect << perfectDrop(QPoint(16, 8), i, dataPicture(Sample1Parts[i]));
    dropPartsAndUnveil(perfect);
    const QImage xmas = dataPicture("xmas3.gif");
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return showsPicture(img, xmas, QPoint(296, 104)); }, 5000),
             "no success scene");
    const QImage success = m_game.shot();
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
        QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000));
        startBlindRound();
        dropPartsAndUnveil(far);
        QThread::msleep(1800);
    }
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return showsPicture(img, no, QPoint(296, 104)); }, 5000), "no splash");
    QVERIFY(m_game.quitByMenu());
    QCOMPARE(m_game.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
