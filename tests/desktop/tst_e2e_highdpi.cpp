// The real game on a screen scaled by two (QT_SCALE_FACTOR=2) under a
// virtual X server: the window scales as a whole, and a perfect round,
// played with real pointer events in the screen's own pixels, still scores
// 100, because positions and scoring stay in the game's pixels.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>

class TestHighDpi : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowScalesAsAWhole();
    void perfectRoundScoresHundred();

private:
    bool startGame();
    QString run(const QString &program, const QStringList &args);
    void xdo(const QStringList &args) { run(QStringLiteral("xdotool"), args); }
    // The whole screen, in its own (device) pixels.
    QImage screenShot();
    // The client area, one screen pixel per game pixel's centre: what the
    // game drew in its own pixels, as long as the colour is flat there.
    QImage clientShot();
    QPoint screen(const QPoint &client) const { return m_origin + client * Scale; }
    void pointerTo(const QPoint &client);
    void click(const QPoint &client);
    void drag(const QPoint &from, const QPoint &to);
    bool waitFor(const std::function<bool(const QImage &)> &ready, int ms);

    static constexpr int Scale = 2;
    QProcess m_game;
    QPoint m_origin;
    QSize m_window;
};

namespace {

// The virtual screen the test starts: room for the window at twice its size.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
const QSize Client(477, 468);

const QList<QPoint> HomeCentres { { 314, 53 }, { 404, 53 }, { 364, 148 }, { 363, 243 } };
const QPoint StartButton(118, 336);
const QPoint ModeButton(190, 337);
const QRect ScoreArea(360, 328, 117, 40);
const QRgb ScoreColour = qRgb(255, 255, 128);

bool buttonShown(const QImage &client, const QPoint &centre)
{
    return QColor(client.pixel(centre + QPoint(-26, -13))) == QColor(255, 255, 0);
}

bool buttonEnabled(const QImage &client, const QPoint &centre)
{
    if (!buttonShown(client, centre))
        return false;
    for (int y = -12; y <= 12; ++y)
        for (int x = -25; x <= 25; ++x)
            if (QColor(client.pixel(centre + QPoint(x, y))) == QColor(0, 0, 0))
                return true;
    return false;
}

QImage dataPicture(const char *name)
{
    return QImage(QStringLiteral(VODUZ_GAME_DIR "/") + QLatin1String(name));
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The digits of the score, counted as runs of screen columns that hold the
// score's colour: 0 to 100 has three digits only at 100.
int scoreDigits(const QImage &screen, const QRect &area)
{
    int digits = 0;
    bool inDigit = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool lit = false;
        for (int y = area.top(); y <= area.bottom() && !lit; ++y)
            lit = near(screen.pixel(x, y), ScoreColour, 24);
        if (lit && !inDigit)
            ++digits;
        inDigit = lit;
    }
    return digits;
}

}

QString TestHighDpi::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void TestHighDpi::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    QVERIFY(startGame());
}

void TestHighDpi::cleanup()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(3000);
    }
}

bool TestHighDpi::startGame()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(Scale));
    m_game.setProcessEnvironment(env);
    m_game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_game.start(QStringLiteral(VODUZ_GAME_DIR "/voduz"), {});
    if (!m_game.waitForStarted(5000))
        return false;
    QString window;
    for (int i = 0; i < 100 && window.isEmpty(); ++i) {
        window = run(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--name"), QStringLiteral("^voduz$") })
                     .trimmed()
                     .section(u'\n', 0, 0);
        if (window.isEmpty())
            QThread::msleep(100);
    }
    if (window.isEmpty())
        return false;
    const QString geometry = run(QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"),
                                                             QStringLiteral("--shell"), window });
    int x = 0, y = 0, w = 0, h = 0;
    for (const QString &line : geometry.split(u'\n')) {
        if (line.startsWith(QLatin1String("X=")))
            x = line.mid(2).toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            y = line.mid(2).toInt();
        else if (line.startsWith(QLatin1String("WIDTH=")))
            w = line.mid(6).toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            h = line.mid(7).toInt();
    }
    m_window = QSize(w, h);
    // The menu bar sits above the client area, scaled like the rest.
    m_origin = QPoint(x, y + h - Client.height() * Scale);
    QThread::msleep(500);
    return h > Client.height() * Scale;
}

QImage TestHighDpi::screenShot()
{
    QProcess p;
    p.start(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-depth"),
                                        QStringLiteral("8"), QStringLiteral("rgb:-") });
    p.waitForFinished(15000);
    const QByteArray raw = p.readAllStandardOutput();
    if (raw.size() != ScreenWidth * ScreenHeight * 3)
        return QImage(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    return QImage(reinterpret_cast<const uchar *>(raw.constData()), ScreenWidth, ScreenHeight, ScreenWidth * 3,
                  QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

QImage TestHighDpi::clientShot()
{
    const QImage full = screenShot();
    QImage client(Client, QImage::Format_RGB32);
    for (int y = 0; y < Client.height(); ++y)
        for (int x = 0; x < Client.width(); ++x)
            client.setPixel(x, y, full.pixel(screen(QPoint(x, y))));
    return client;
}

void TestHighDpi::pointerTo(const QPoint &client)
{
    const QPoint s = screen(client);
    xdo({ QStringLiteral("mousemove"), QString::number(s.x()), QString::number(s.y()) });
}

void TestHighDpi::click(const QPoint &client)
{
    pointerTo(client);
    QThread::msleep(60);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(250);
}

void TestHighDpi::drag(const QPoint &from, const QPoint &to)
{
    pointerTo(from);
    QThread::msleep(80);
    xdo({ QStringLiteral("mousedown"), QStringLiteral("1") });
    QThread::msleep(120);
    for (int i = 1; i <= 6; ++i) {
        pointerTo(from + (to - from) * i / 6);
        QThread::msleep(40);
    }
    pointerTo(to);
    QThread::msleep(80);
    xdo({ QStringLiteral("mouseup"), QStringLiteral("1") });
    QThread::msleep(200);
}

bool TestHighDpi::waitFor(const std::function<bool(const QImage &)> &ready, int ms)
{
    for (int waited = 0; waited < ms; waited += 250) {
        if (ready(clientShot()))
            return true;
        QThread::msleep(250);
    }
    return false;
}

void TestHighDpi::windowScalesAsAWhole()
{
    // Twice the game's width in the screen's pixels, the client area twice
    // its height below a menu bar.
    QCOMPARE(m_window.width(), Client.width() * Scale);
    QVERIFY(m_window.height() > Client.height() * Scale);

    // The parts are drawn at twice their size where the game puts them:
    // the middle of each drawn pixel has the picture's colour (filtering
    // blends only between neighbours of different colour).
    const QImage full = screenShot();
    const QImage part = dataPicture("sample1-rme.bmp").convertToFormat(QImage::Format_RGB32);
    int same = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            same += near(full.pixel(screen(QPoint(304 + x, 40 + y)) + QPoint(1, 1)), part.pixel(x, y), 40);
    QVERIFY2(same >= part.width() * part.height() * 9 / 10, qPrintable(QString::number(same)));
}

void TestHighDpi::perfectRoundScoresHundred()
{
    // The title takes about four seconds; clicks before it completes do nothing.
    bool left = false;
    for (int i = 0; i < 30 && !left; ++i) {
        click(QPoint(470, 310));
        left = buttonShown(clientShot(), StartButton);
        if (!left)
            QThread::msleep(300);
    }
    QVERIFY2(left, "the selection screen did not appear");
    click(StartButton);
    click(ModeButton);

    // The pointer at each target's corner plus half the part: a perfect face.
    const int targets[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
    const char *files[4] = { "sample1-rme.bmp", "sample1-lme.bmp", "sample1-hana.gif", "sample1-kuti.bmp" };
    for (int i = 0; i < 4; ++i) {
        const QImage part = dataPicture(files[i]);
        drag(HomeCentres[i], QPoint(16 + targets[i][0] + part.width() / 2, 8 + targets[i][1] + part.height() / 2));
    }
    QVERIFY2(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000), "unveil not offered");
    click(StartButton);

    const QRect area(screen(ScoreArea.topLeft()), ScoreArea.size() * Scale);
    int digits = 0;
    for (int i = 0; i < 20 && digits == 0; ++i) {
        digits = scoreDigits(screenShot(), area);
        if (digits == 0)
            QThread::msleep(200);
    }
    const QImage shown = screenShot();
    shown.copy(area).save(QDir::temp().filePath(QStringLiteral("voduz-highdpi-score.png")));
    QCOMPARE(digits, 3);
}

QTEST_GUILESS_MAIN(TestHighDpi)
#include "tst_e2e_highdpi.moc"
