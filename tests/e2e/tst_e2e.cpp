// Plays the real game under a virtual X server with xdotool, and reads the
// screen back with ImageMagick's import.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>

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
    bool startGame();
    QString run(const QString &program, const QStringList &args);
    void xdo(const QStringList &args) { run(QStringLiteral("xdotool"), args); }
    QImage shot();
    QPoint screen(const QPoint &client) const { return m_origin + client; }
    void click(const QPoint &client);
    void drag(const QPoint &from, const QPoint &to);
    bool waitFor(const std::function<bool(const QImage &)> &ready, int ms);
    void leaveTitle();
    void startBlindRound();
    void dropPartsAndUnveil(const QList<QPoint> &pointers);
    bool exitByMenu();

    QProcess m_game;
    QString m_window;
    QPoint m_origin;
    int m_menuHeight = 0;
};

namespace {

// The virtual screen the test command starts.
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

const QList<QPoint> HomeCentres { { 314, 53 }, { 404, 53 }, { 364, 148 }, { 363, 243 } };
const QPoint StartButton(118, 336);
const QPoint ModeButton(190, 337);
const QPoint AgainButton(262, 337);

// A game button is shown when its yellow face is there, and enabled when
// its caption is drawn in black (a disabled caption is engraved in grey).
bool buttonShown(const QImage &img, const QPoint &centre)
{
    return QColor(img.pixel(centre + QPoint(-26, -13))) == QColor(255, 255, 0);
}

bool buttonEnabled(const QImage &img, const QPoint &centre)
{
    if (!buttonShown(img, centre))
        return false;
    for (int y = -12; y <= 12; ++y)
        for (int x = -25; x <= 25; ++x)
            if (QColor(img.pixel(centre + QPoint(x, y))) == QColor(0, 0, 0))
                return true;
    return false;
}

QImage dataPicture(const char *name)
{
    return QImage(QStringLiteral(VODUZ_GAME_DIR "/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
}

// Whether the opaque pixels of a picture are on screen at a place.
bool showsPicture(const QImage &screen, const QImage &picture, const QPoint &at)
{
    int checked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            if ((screen.pixel(at.x() + x, at.y() + y) & 0xffffff) != (p & 0xffffff))
                return false;
            ++checked;
        }
    return checked > 0;
}

}

QString TestEndToEnd::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void TestEndToEnd::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    QVERIFY(startGame());
}

void TestEndToEnd::cleanup()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(3000);
    }
}

bool TestEndToEnd::startGame()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    m_game.setProcessEnvironment(env);
    m_game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_game.start(QStringLiteral(VODUZ_GAME_DIR "/voduz"), {});
    if (!m_game.waitForStarted(5000))
        return false;
    for (int i = 0; i < 100; ++i) {
        const QString id = run(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--name"), QStringLiteral("^voduz$") })
                               .trimmed();
        if (!id.isEmpty()) {
            m_window = id.split(u'\n').first();
            break;
        }
        QThread::msleep(100);
    }
    if (m_window.isEmpty())
        return false;
    const QString geometry = run(QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"),
                                                             QStringLiteral("--shell"), m_window });
    int x = 0, y = 0, h = 0;
    for (const QString &line : geometry.split(u'\n')) {
        if (line.startsWith(QLatin1String("X=")))
            x = line.mid(2).toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            y = line.mid(2).toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            h = line.mid(7).toInt();
    }
    m_menuHeight = h - 468;
    m_origin = QPoint(x, y + m_menuHeight);
    QThread::msleep(500);
    return m_menuHeight > 0;
}

QImage TestEndToEnd::shot()
{
    QProcess p;
    // Raw pixels: no compression to wait for.
    p.start(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-depth"),
                                        QStringLiteral("8"), QStringLiteral("rgb:-") });
    p.waitForFinished(15000);
    const QByteArray raw = p.readAllStandardOutput();
    if (raw.size() != ScreenWidth * ScreenHeight * 3)
        return QImage(477, 468, QImage::Format_RGB32);
    const QImage full = QImage(reinterpret_cast<const uchar *>(raw.constData()), ScreenWidth, ScreenHeight,
                               ScreenWidth * 3, QImage::Format_RGB888)
                            .convertToFormat(QImage::Format_RGB32);
    return full.copy(QRect(m_origin, QSize(477, 468)));
}

void TestEndToEnd::click(const QPoint &client)
{
    const QPoint s = screen(client);
    xdo({ QStringLiteral("mousemove"), QString::number(s.x()), QString::number(s.y()) });
    QThread::msleep(60);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(250);
}

void TestEndToEnd::drag(const QPoint &from, const QPoint &to)
{
    const QPoint a = screen(from);
    const QPoint b = screen(to);
    xdo({ QStringLiteral("mousemove"), QString::number(a.x()), QString::number(a.y()) });
    QThread::msleep(80);
    xdo({ QStringLiteral("mousedown"), QStringLiteral("1") });
    QThread::msleep(120);
    for (int i = 1; i <= 6; ++i) {
        const QPoint p = a + (b - a) * i / 6;
        xdo({ QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()) });
        QThread::msleep(40);
    }
    xdo({ QStringLiteral("mousemove"), QString::number(b.x()), QString::number(b.y()) });
    QThread::msleep(80);
    xdo({ QStringLiteral("mouseup"), QStringLiteral("1") });
    QThread::msleep(200);
}

bool TestEndToEnd::waitFor(const std::function<bool(const QImage &)> &ready, int ms)
{
    for (int waited = 0; waited < ms; waited += 250) {
        if (ready(shot()))
            return true;
        QThread::msleep(250);
    }
    return false;
}

void TestEndToEnd::leaveTitle()
{
    // The title takes about four seconds; clicks before it completes do nothing.
    bool left = false;
    for (int i = 0; i < 30 && !left; ++i) {
        click(QPoint(470, 310));
        left = buttonShown(shot(), StartButton);
        if (!left)
            QThread::msleep(300);
    }
    QVERIFY2(left, "the selection screen did not appear");
}

void TestEndToEnd::startBlindRound()
{
    click(StartButton);
    click(ModeButton);
}

void TestEndToEnd::dropPartsAndUnveil(const QList<QPoint> &pointers)
{
    for (int i = 0; i < 4; ++i)
        drag(HomeCentres[i], pointers[i]);
    QVERIFY2(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000), "unveil not offered");
    click(StartButton);
}

bool TestEndToEnd::exitByMenu()
{
    // The game menu is the first on the bar; its last item ends the game.
    const QPoint menu = m_origin - QPoint(-24, m_menuHeight / 2);
    xdo({ QStringLiteral("mousemove"), QString::number(menu.x()), QString::number(menu.y()) });
    QThread::msleep(100);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(400);
    xdo({ QStringLiteral("key"), QStringLiteral("Up") });
    QThread::msleep(150);
    xdo({ QStringLiteral("key"), QStringLiteral("Return") });
    return m_game.waitForFinished(8000);
}

void TestEndToEnd::startsShowsBackdropAndPartsAndExits()
{
    const QImage screenshot = shot();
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
    QVERIFY(exitByMenu());
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

void TestEndToEnd::blindRoundHidesPartsAndOffersUnveil()
{
    leaveTitle();
    const QImage selection = shot();
    startBlindRound();
    const QImage playing = shot();
    QVERIFY(showsPicture(playing, dataPicture("sample1-rme.bmp"), QPoint(304, 40)));
    const QRect home(304, 40, 21, 26);

    // Held blind over the face, the part is nowhere: its home shows the backdrop.
    const QPoint a = screen(HomeCentres[0]);
    const QPoint b = screen(QPoint(120, 120));
    xdo({ QStringLiteral("mousemove"), QString::number(a.x()), QString::number(a.y()) });
    QThread::msleep(80);
    xdo({ QStringLiteral("mousedown"), QStringLiteral("1") });
    QThread::msleep(150);
    xdo({ QStringLiteral("mousemove"), QString::number(b.x()), QString::number(b.y()) });
    QThread::msleep(300);
    const QImage held = shot();
    QCOMPARE(held.copy(home), selection.copy(home));
    xdo({ QStringLiteral("mouseup"), QStringLiteral("1") });
    QThread::msleep(300);
    QImage dropped = shot();
    QCOMPARE(dropped.copy(home), selection.copy(home));
    QVERIFY(!buttonEnabled(dropped, StartButton));

    for (int i = 1; i < 4; ++i)
        drag(HomeCentres[i], QPoint(100 + 30 * i, 160));
    QVERIFY2(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000), "unveil not offered");
    const QImage offered = shot();
    for (const QRect &r : { QRect(394, 40, 21, 26), QRect(352, 128, 25, 40), QRect(344, 232, 38, 22) })
        QCOMPARE(offered.copy(r), selection.copy(r));
}

void TestEndToEnd::perfectRoundSucceedsThenSplash()
{
    leaveTitle();
    startBlindRound();
    // Pointer at each target's corner plus half the part: a perfect face.
    const int targets[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
    const char *files[4] = { "sample1-rme.bmp", "sample1-lme.bmp", "sample1-hana.gif", "sample1-kuti.bmp" };
    QList<QPoint> perfect;
    for (int i = 0; i < 4; ++i) {
        const QImage part = dataPicture(files[i]);
        perfect << QPoint(16 + targets[i][0] + part.width() / 2, 8 + targets[i][1] + part.height() / 2);
    }
    dropPartsAndUnveil(perfect);
    const QImage xmas = dataPicture("xmas3.gif");
    QVERIFY2(waitFor([&](const QImage &img) { return showsPicture(img, xmas, QPoint(296, 104)); }, 5000),
             "no success scene");
    const QImage success = shot();
    for (int y = 210; y < 300; ++y)
        for (int x = 400; x < 470; ++x) {
            const QColor c(success.pixel(x, y));
            QVERIFY2(c.red() == c.green() && c.green() == c.blue(), "backdrop still shown in the success scene");
        }

    // Two rounds with the parts dropped far away: the second one splashes.
    const QList<QPoint> far { { 270, 262 }, { 268, 262 }, { 266, 262 }, { 264, 262 } };
    const QImage no = dataPicture("no.gif");
    for (int round = 0; round < 2; ++round) {
        click(AgainButton);
        QVERIFY(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000));
        startBlindRound();
        dropPartsAndUnveil(far);
        QThread::msleep(1800);
    }
    QVERIFY2(waitFor([&](const QImage &img) { return showsPicture(img, no, QPoint(296, 104)); }, 5000), "no splash");
    QVERIFY(exitByMenu());
    QCOMPARE(m_game.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
