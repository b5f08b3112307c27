// A party of two in the real game under a virtual X server: the set-up
// dialog from the menu, a round each with the banner and the hand-over, the
// ranking window, and the results file it leaves.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>

class TestEndToEndParty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void twoPlayersPlayInTurnAndSeeTheRanking();

private:
    bool startGame();
    QString run(const QString &program, const QStringList &args);
    void xdo(const QStringList &args) { run(QStringLiteral("xdotool"), args); }
    QString findWindow(const QString &name);
    QImage shot();
    QPoint screen(const QPoint &client) const { return m_origin + client; }
    void click(const QPoint &client);
    void key(const QString &name);
    void drag(const QPoint &from, const QPoint &to);
    bool waitFor(const std::function<bool(const QImage &)> &ready, int ms);
    void leaveTitle();
    void playBlind(const QList<QPoint> &pointers);
    void openGameMenuItemFromBottom(int ups);

    QTemporaryDir m_folder;
    QProcess m_game;
    QString m_window;
    QPoint m_origin;
    int m_menuHeight = 0;
};

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

const QList<QPoint> HomeCentres { { 314, 53 }, { 404, 53 }, { 364, 148 }, { 363, 243 } };
const QPoint StartButton(118, 336);
const QPoint ModeButton(190, 337);
const QPoint AgainButton(262, 337);
// Inside the party banner's left end, clear of its text.
const QList<QPoint> BannerSpots { { 8, 359 }, { 9, 366 }, { 8, 372 } };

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

bool bannerShown(const QImage &img)
{
    for (const QPoint &p : BannerSpots)
        if (QColor(img.pixel(p)) != QColor(178, 20, 34))
            return false;
    return true;
}

QImage dataPicture(const char *name)
{
    return QImage(QStringLiteral(VODUZ_GAME_DIR "/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
}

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

QString TestEndToEndParty::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString TestEndToEndParty::findWindow(const QString &name)
{
    return run(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), name })
        .split(u'\n', Qt::SkipEmptyParts)
        .value(0)
        .trimmed();
}

void TestEndToEndParty::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    // A folder of the game's own, so that the results file it writes is
    // this test's.
    const QDir game(QStringLiteral(VODUZ_GAME_DIR));
    for (const QString &name : game.entryList(QDir::Files)) {
        if (name == QLatin1String("party-results.json") || name == QLatin1String("kao.text"))
            continue;
        QVERIFY(QFile::copy(game.filePath(name), m_folder.filePath(name)));
        QFile::setPermissions(m_folder.filePath(name), QFile(game.filePath(name)).permissions());
    }
    QVERIFY(startGame());
}

void TestEndToEndParty::cleanupTestCase()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(3000);
    }
}

bool TestEndToEndParty::startGame()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    m_game.setProcessEnvironment(env);
    m_game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_game.start(m_folder.filePath(QStringLiteral("voduz")), {});
    if (!m_game.waitForStarted(5000))
        return false;
    for (int i = 0; i < 100 && m_window.isEmpty(); ++i) {
        m_window = findWindow(QStringLiteral("^voduz$"));
        if (m_window.isEmpty())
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

QImage TestEndToEndParty::shot()
{
    QProcess p;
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

void TestEndToEndParty::click(const QPoint &client)
{
    const QPoint s = screen(client);
    xdo({ QStringLiteral("mousemove"), QString::number(s.x()), QString::number(s.y()) });
    QThread::msleep(60);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(250);
}

void TestEndToEndParty::key(const QString &name)
{
    xdo({ QStringLiteral("key"), name });
    QThread::msleep(200);
}

void TestEndToEndParty::drag(const QPoint &from, const QPoint &to)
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

bool TestEndToEndParty::waitFor(const std::function<bool(const QImage &)> &ready, int ms)
{
    for (int waited = 0; waited < ms; waited += 250) {
        if (ready(shot()))
            return true;
        QThread::msleep(250);
    }
    return false;
}

void TestEndToEndParty::leaveTitle()
{
    bool left = false;
    for (int i = 0; i < 30 && !left; ++i) {
        click(QPoint(470, 310));
        left = buttonShown(shot(), StartButton);
        if (!left)
            QThread::msleep(300);
    }
    QVERIFY2(left, "the selection screen did not appear");
}

void TestEndToEndParty::openGameMenuItemFromBottom(int ups)
{
    const QPoint menu = m_origin - QPoint(-24, m_menuHeight / 2);
    xdo({ QStringLiteral("mousemove"), QString::number(menu.x()), QString::number(menu.y()) });
    QThread::msleep(100);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(400);
    for (int i = 0; i < ups; ++i)
        key(QStringLiteral("Up"));
    key(QStringLiteral("Return"));
}

void TestEndToEndParty::playBlind(const QList<QPoint> &pointers)
{
    click(ModeButton);
    for (int i = 0; i < 4; ++i)
        drag(HomeCentres[i], pointers[i]);
    QVERIFY2(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000), "unveil not offered");
    click(StartButton);
}

void TestEndToEndParty::twoPlayersPlayInTurnAndSeeTheRanking()
{
    leaveTitle();
    const QImage selection = shot();
    QVERIFY(!bannerShown(selection));

    // ゲーム → パーティ…, the item just above 終了.
    openGameMenuItemFromBottom(2);
    QString setup;
    for (int i = 0; i < 40 && setup.isEmpty(); ++i) {
        setup = findWindow(QStringLiteral("^パーティ$"));
        if (setup.isEmpty())
            QThread::msleep(125);
    }
    QVERIFY2(!setup.isEmpty(), "the party dialog did not open");
    xdo({ QStringLiteral("windowfocus"), setup });
    QThread::msleep(200);
    xdo({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Aki") });
    key(QStringLiteral("Tab"));
    xdo({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Yu") });
    key(QStringLiteral("Return"));

    // Aki's round begins on its own, with the banner up.
    QVERIFY2(waitFor([](const QImage &img) { return bannerShown(img) && buttonShown(img, StartButton)
                                                  && !buttonEnabled(img, StartButton); },
                     5000),
             "the first round did not begin with the banner");
    QVERIFY(findWindow(QStringLiteral("^パーティ$")).isEmpty());
    QVERIFY(showsPicture(shot(), dataPicture("sample1-rme.bmp"), QPoint(304, 40)));

    const int targets[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
    const char *files[4] = { "sample1-rme.bmp", "sample1-lme.bmp", "sample1-hana.gif", "sample1-kuti.bmp" };
    QList<QPoint> perfect;
    for (int i = 0; i < 4; ++i) {
        const QImage part = dataPicture(files[i]);
        perfect << QPoint(16 + targets[i][0] + part.width() / 2, 8 + targets[i][1] + part.height() / 2);
    }
    playBlind(perfect);
    const QImage xmas = dataPicture("xmas3.gif");
    QVERIFY2(waitFor([&](const QImage &img) { return showsPicture(img, xmas, QPoint(296, 104))
                                                   && buttonEnabled(img, AgainButton); },
                     6000),
             "Aki's perfect round did not reach the success scene");
    QVERIFY2(bannerShown(shot()), "the banner went away before the hand-over");

    // もう一度 hands over: Yu's round begins at once.
    click(AgainButton);
    QVERIFY2(waitFor([](const QImage &img) { return bannerShown(img) && buttonShown(img, StartButton)
                                                  && !buttonEnabled(img, StartButton)
                                                  && buttonEnabled(img, ModeButton); },
                     5000),
             "Yu's round did not begin");
    QVERIFY(showsPicture(shot(), dataPicture("sample1-kuti.bmp"), QPoint(344, 232)));
    QVERIFY(findWindow(QStringLiteral("^結果発表$")).isEmpty());
    const QList<QPoint> far { { 270, 262 }, { 268, 262 }, { 266, 262 }, { 264, 262 } };
    playBlind(far);

    // After the last player: the ranking, and the banner gone.
    QString ranking;
    for (int i = 0; i < 40 && ranking.isEmpty(); ++i) {
        ranking = findWindow(QStringLiteral("^結果発表$"));
        if (ranking.isEmpty())
            QThread::msleep(250);
    }
    QVERIFY2(!ranking.isEmpty(), "no ranking window after the last player");
    QThread::msleep(500);
    // It stands over the game until it is closed.
    xdo({ QStringLiteral("windowfocus"), ranking });
    QThread::msleep(200);
    key(QStringLiteral("Escape"));
    for (int i = 0; i < 20 && !findWindow(QStringLiteral("^結果発表$")).isEmpty(); ++i)
        QThread::msleep(250);
    QVERIFY2(findWindow(QStringLiteral("^結果発表$")).isEmpty(), "the ranking window did not close");
    QVERIFY2(waitFor([](const QImage &img) { return !bannerShown(img) && buttonEnabled(img, AgainButton); }, 3000),
             "the banner stayed after the party");

    QFile results(m_folder.filePath(QStringLiteral("party-results.json")));
    QVERIFY2(results.open(QIODevice::ReadOnly), "no results file");
    const QJsonArray best = QJsonDocument::fromJson(results.readAll())
                                .object()
                                .value(QLatin1String("faces"))
                                .toObject()
                                .value(QLatin1String("sample1"))
                                .toArray();
    QCOMPARE(best.size(), 2);
    QCOMPARE(best[0].toObject().value(QLatin1String("name")).toString(), QStringLiteral("Aki"));
    QCOMPARE(best[0].toObject().value(QLatin1String("score")).toInt(), 100);
    QCOMPARE(best[1].toObject().value(QLatin1String("name")).toString(), QStringLiteral("Yu"));
    QVERIFY(best[1].toObject().value(QLatin1String("score")).toInt() < 100);

    // The ordinary game goes on: もう一度 leads to the selection screen.
    click(AgainButton);
    QVERIFY2(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton) && !bannerShown(img); }, 3000),
             "the selection screen did not come back after the party");

    openGameMenuItemFromBottom(1);
    QVERIFY(m_game.waitForFinished(8000));
    QCOMPARE(m_game.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEndParty)
#include "tst_e2e_party.moc"
