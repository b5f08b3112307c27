// The add-face dialog in the real game under a virtual X server: a face of
// the catalogue and a face registered from six pictures are added through
// the dialog, found with 顔選択 and played. The game runs from a folder of
// the test's own, so that its kao.text is the test's.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

// Main window, client coordinates.
const QList<QPoint> HomeCentres { { 314, 53 }, { 404, 53 }, { 364, 148 }, { 363, 243 } };
const QPoint SelectButton(47, 336);
const QPoint StartButton(118, 336);
const QPoint ModeButton(190, 337);
const QPoint AgainButton(262, 337);
const QPoint SleighHome(376, 120);
const QPoint FacePicture(17, 9); // inside imgKao's one-pixel border

// Add-face dialog, client coordinates.
const QPoint ComboArrow(116, 98);
const QPoint ComboBox(60, 98);
const QPoint FirstListRow(60, 117);
const QPoint NewButton(173, 353);
const QPoint OkButton(252, 353);
const QPoint HelpButton(421, 353);
const QPoint TabOrigin(138, 80);
const QPoint TextBoxAt[6] = { { 24, 100 }, { 20, 112 }, { 17, 103 }, { 15, 85 }, { 10, 104 }, { 7, 98 } };
const QPoint BrowseAt(129, 134); // tab 0's 検索

QPoint tabCaption(int tab)
{
    const int left = (tab % 3) * 353 / 3;
    const int right = (tab % 3 + 1) * 353 / 3;
    return TabOrigin + QPoint((left + right) / 2, (tab / 3) * 20 + 10);
}

// The new face's six pictures: the complete face, the blank face, the parts.
QString snowName(int tab)
{
    return QStringLiteral("snow-%1.%2").arg(tab).arg(tab <= 3 ? QStringLiteral("bmp") : QStringLiteral("gif"));
}

QPoint textBox(int tab)
{
    return TabOrigin + TextBoxAt[tab] + QPoint(75, 12);
}

// The catalogue in the game's encoding.
QByteArray catalogueLine(const QStringList &fields)
{
    QString line;
    for (int i = 0; i < 15; ++i)
        line += (i ? QStringLiteral(",\"") : QStringLiteral("\"")) + fields.value(i) + QLatin1Char('"');
    QStringEncoder encoder("windows-31j");
    return QByteArray(encoder.encode(line)) + "\r\n";
}

bool buttonEnabled(const QImage &img, const QPoint &centre)
{
    if (QColor(img.pixel(centre + QPoint(-26, -13))) != QColor(255, 255, 0))
        return false;
    for (int y = -12; y <= 12; ++y)
        for (int x = -25; x <= 25; ++x)
            if (QColor(img.pixel(centre + QPoint(x, y))) == QColor(0, 0, 0))
                return true;
    return false;
}

bool showsPicture(const QImage &screen, const QImage &picture, const QPoint &at)
{
    int checked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            if (!QRect(QPoint(0, 0), screen.size()).contains(at + QPoint(x, y))
                || (screen.pixel(at.x() + x, at.y() + y) & 0xffffff) != (p & 0xffffff))
                return false;
            ++checked;
        }
    return checked > 0;
}

}

class TestEndToEndAddFace : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addsCataloguedAndNewFacesAndPlaysThem();

private:
    QString file(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QImage picture(const QString &name) const { return QImage(file(name)).convertToFormat(QImage::Format_ARGB32); }
    void preparePictures();
    bool startGame();
    QString run(const QString &program, const QStringList &args);
    void xdo(const QStringList &args) { run(QStringLiteral("xdotool"), args); }
    QString findWindow(const QString &name, const QString &except = QString());
    QStringList windows();
    QPoint windowOrigin(const QString &id, int *height = nullptr);
    QImage screenShot();
    QImage shot() { return screenShot().copy(QRect(m_origin, QSize(477, 468))); }
    void pointAt(const QPoint &s);
    void clickAt(const QPoint &s);
    void click(const QPoint &client) { clickAt(m_origin + client); }
    void clickDialog(const QPoint &client) { clickAt(m_dialog + client); }
    void drag(const QPoint &from, const QPoint &to);
    void typeText(const QString &text);
    void key(const QString &name);
    bool waitFor(const std::function<bool()> &ready, int ms);
    bool openAddFace();
    bool answerMessageBox(const QString &keyName);
    void leaveTitle();
    void dropPartsAndUnveil(const QList<QPoint> &pointers);

    QTemporaryDir m_dir;
    QProcess m_game;
    QString m_window;
    QString m_dialogWindow;
    QPoint m_origin;
    QPoint m_dialog;
    int m_menuHeight = 0;
};

QString TestEndToEndAddFace::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void TestEndToEndAddFace::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    QVERIFY(m_dir.isValid());
    preparePictures();
    QVERIFY(startGame());
}

void TestEndToEndAddFace::cleanup()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(3000);
    }
}

// The game with its data files in the test's folder, and two faces made
// from the sample pictures: one in the catalogue with its part positions,
// as the face editor leaves one, and six pictures for a new face.
void TestEndToEndAddFace::preparePictures()
{
    const QDir game(QStringLiteral(VODUZ_GAME_DIR));
    for (const QString &name : game.entryList(QDir::Files))
        QVERIFY(QFile::copy(game.filePath(name), file(name)));

    // Mirrored, the previews differ from the samples'.
    QVERIFY(QImage(file(QStringLiteral("sample1-kao.BMP"))).mirrored(true, false).save(file(QStringLiteral("reindeer.bmp")), "BMP"));
    const QStringList sample1 { "sample1-kao2.BMP", "sample1-rme.bmp", "sample1-lme.bmp", "sample1-hana.gif", "sample1-kuti.bmp" };
    const QStringList reindeer { "reindeer-blank.bmp", "reindeer-rme.bmp", "reindeer-lme.bmp", "reindeer-hana.gif", "reindeer-kuti.bmp" };
    for (int i = 0; i < 5; ++i)
        QVERIFY(QFile::copy(file(sample1[i]), file(reindeer[i])));
    QStringList record { QStringLiteral("トナカイ"), file(QStringLiteral("reindeer.bmp")) };
    for (const QString &name : reindeer)
        record << file(name);
    record << QStringLiteral(" 102") << QStringLiteral(" 105") << QStringLiteral(" 148") << QStringLiteral(" 109")
           << QStringLiteral(" 123") << QStringLiteral(" 107") << QStringLiteral(" 116") << QStringLiteral(" 156");
    QFile catalogue(file(QStringLiteral("kao.text")));
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    catalogue.write(catalogueLine(record));
    catalogue.close();

    // Browsing takes a complete face of at most 250 x 250 pixels.
    const QImage snow = QImage(file(QStringLiteral("sample2-kao.bmp"))).mirrored(true, false).scaled(240, 240);
    QVERIFY(snow.save(file(snowName(0)), "BMP"));
    const QStringList sample2 { "sample2-kao2.bmp", "sample2-rme.bmp", "sample2-lme.bmp", "sample2-hana.GIF", "sample2-kuti.GIF" };
    for (int i = 1; i < 6; ++i)
        QVERIFY(QFile::copy(file(sample2[i - 1]), file(snowName(i))));
}

bool TestEndToEndAddFace::startGame()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    m_game.setProcessEnvironment(env);
    m_game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_game.start(file(QStringLiteral("voduz")), {});
    if (!m_game.waitForStarted(5000))
        return false;
    waitFor([this]() { return !(m_window = findWindow(QStringLiteral("^voduz$"))).isEmpty(); }, 10000);
    if (m_window.isEmpty())
        return false;
    int height = 0;
    const QPoint at = windowOrigin(m_window, &height);
    m_menuHeight = height - 468;
    m_origin = at + QPoint(0, m_menuHeight);
    QThread::msleep(500);
    return m_menuHeight > 0;
}

QString TestEndToEndAddFace::findWindow(const QString &name, const QString &except)
{
    const QStringList ids = run(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                             QStringLiteral("--name"), name })
                                .split(u'\n', Qt::SkipEmptyParts);
    for (const QString &id : ids)
        if (id.trimmed() != except)
            return id.trimmed();
    return QString();
}

// Every window on screen that has a name.
QStringList TestEndToEndAddFace::windows()
{
    return run(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), QStringLiteral(".") })
        .split(u'\n', Qt::SkipEmptyParts);
}

QPoint TestEndToEndAddFace::windowOrigin(const QString &id, int *height)
{
    const QString geometry = run(QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id });
    int x = 0, y = 0;
    for (const QString &line : geometry.split(u'\n')) {
        if (line.startsWith(QLatin1String("X=")))
            x = line.mid(2).toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            y = line.mid(2).toInt();
        else if (height && line.startsWith(QLatin1String("HEIGHT=")))
            *height = line.mid(7).toInt();
    }
    return QPoint(x, y);
}

QImage TestEndToEndAddFace::screenShot()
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

void TestEndToEndAddFace::pointAt(const QPoint &s)
{
    xdo({ QStringLiteral("mousemove"), QString::number(s.x()), QString::number(s.y()) });
    QThread::msleep(60);
}

void TestEndToEndAddFace::clickAt(const QPoint &s)
{
    pointAt(s);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(300);
}

void TestEndToEndAddFace::drag(const QPoint &from, const QPoint &to)
{
    const QPoint a = m_origin + from;
    const QPoint b = m_origin + to;
    pointAt(a);
    xdo({ QStringLiteral("mousedown"), QStringLiteral("1") });
    QThread::msleep(120);
    for (int i = 1; i <= 6; ++i) {
        const QPoint p = a + (b - a) * i / 6;
        xdo({ QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()) });
        QThread::msleep(40);
    }
    pointAt(b);
    xdo({ QStringLiteral("mouseup"), QStringLiteral("1") });
    QThread::msleep(200);
}

void TestEndToEndAddFace::typeText(const QString &text)
{
    xdo({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text });
    QThread::msleep(200);
}

void TestEndToEndAddFace::key(const QString &name)
{
    xdo({ QStringLiteral("key"), name });
    QThread::msleep(250);
}

bool TestEndToEndAddFace::waitFor(const std::function<bool()> &ready, int ms)
{
    for (int waited = 0; waited < ms; waited += 250) {
        if (ready())
            return true;
        QThread::msleep(250);
    }
    return ready();
}

bool TestEndToEndAddFace::openAddFace()
{
    // ゲーム, then its second item, 顔の追加.
    clickAt(m_origin - QPoint(-24, m_menuHeight / 2));
    QThread::msleep(200);
    key(QStringLiteral("Down"));
    key(QStringLiteral("Down"));
    key(QStringLiteral("Return"));
    if (!waitFor([this]() { return !(m_dialogWindow = findWindow(QStringLiteral("^顔の追加$"))).isEmpty(); }, 5000))
        return false;
    m_dialog = windowOrigin(m_dialogWindow);
    QThread::msleep(300);
    return true;
}

// The game's message boxes share the main window's title.
bool TestEndToEndAddFace::answerMessageBox(const QString &keyName)
{
    QString box;
    if (!waitFor([&]() { return !(box = findWindow(QStringLiteral("^voduz$"), m_window)).isEmpty(); }, 5000))
        return false;
    xdo({ QStringLiteral("windowfocus"), box });
    QThread::msleep(200);
    key(keyName);
    return waitFor([&]() { return findWindow(QStringLiteral("^voduz$"), m_window).isEmpty(); }, 5000);
}

void TestEndToEndAddFace::leaveTitle()
{
    bool left = false;
    for (int i = 0; i < 30 && !left; ++i) {
        click(QPoint(470, 310));
        left = buttonEnabled(shot(), StartButton);
        if (!left)
            QThread::msleep(300);
    }
    QVERIFY2(left, "the selection screen did not appear");
}

void TestEndToEndAddFace::dropPartsAndUnveil(const QList<QPoint> &pointers)
{
    click(StartButton);
    click(ModeButton);
    for (int i = 0; i < 4; ++i)
        drag(HomeCentres[i], pointers[i]);
    QVERIFY2(waitFor([this]() { return buttonEnabled(shot(), StartButton); }, 3000), "unveil not offered");
    click(StartButton);
}

void TestEndToEndAddFace::addsCataloguedAndNewFacesAndPlaysThem()
{
    leaveTitle();

    // ---- a face of the catalogue ----
    QVERIFY2(openAddFace(), "the add-face dialog did not open");
    const QImage opening = screenShot();
    const QImage background = QImage(QStringLiteral(":/builtin/addface-bg.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(opening.pixel(m_dialog + QPoint(4, 370)), background.pixel(4, 370));
    QCOMPARE(QColor(opening.pixel(m_dialog + QPoint(150, 290))), QColor(background.pixel(150, 290)));

    // ヘルプ over the modal dialog: its window takes the keyboard and closes.
    clickDialog(HelpButton);
    QString help;
    QVERIFY2(waitFor([&]() { return !(help = findWindow(QStringLiteral("ヘルプ"))).isEmpty(); }, 5000), "no help window");
    xdo({ QStringLiteral("windowfocus"), help });
    QThread::msleep(200);
    key(QStringLiteral("Escape"));
    QVERIFY2(waitFor([&]() { return findWindow(QStringLiteral("ヘルプ")).isEmpty(); }, 5000),
             "the help window could not be closed while the dialog was open");
    QVERIFY(!findWindow(QStringLiteral("^顔の追加$")).isEmpty());

    clickDialog(ComboArrow);
    clickDialog(FirstListRow);
    QThread::msleep(300);
    // The tabs appear with the chosen face: white where the yellow picture was.
    QVERIFY2(waitFor([this]() { return QColor(screenShot().pixel(m_dialog + QPoint(150, 290))) == QColor(255, 255, 255); }, 3000),
             "choosing トナカイ did not show its pictures");
    clickDialog(OkButton);
    QVERIFY2(waitFor([this]() { return findWindow(QStringLiteral("^顔の追加$")).isEmpty(); }, 5000), "the dialog stayed open");

    // 顔選択 twice: the two samples, then the added face.
    click(SelectButton);
    click(SelectButton);
    QVERIFY2(waitFor([this]() { return showsPicture(shot(), picture(QStringLiteral("reindeer.bmp")), FacePicture); }, 3000),
             "the added face is not offered");
    // Each part dropped on its place, measured from the face picture's corner.
    const int targets[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
    const char *parts[4] = { "reindeer-rme.bmp", "reindeer-lme.bmp", "reindeer-hana.gif", "reindeer-kuti.bmp" };
    QList<QPoint> perfect;
    for (int i = 0; i < 4; ++i) {
        const QImage part = picture(QLatin1String(parts[i]));
        perfect << FacePicture + QPoint(targets[i][0] + part.width() / 2, targets[i][1] + part.height() / 2);
    }
    dropPartsAndUnveil(perfect);
    const QImage xmas = picture(QStringLiteral("xmas3.gif"));
    QVERIFY2(waitFor([&]() { return showsPicture(shot(), xmas, QPoint(296, 104)); }, 6000),
             "a perfect round on the catalogued face did not reach the success scene");

    // ---- a new face from six pictures ----
    click(AgainButton);
    QVERIFY(waitFor([this]() { return buttonEnabled(shot(), StartButton); }, 3000));
    QVERIFY2(openAddFace(), "the add-face dialog did not open a second time");
    clickDialog(ComboBox);
    typeText(QStringLiteral("Frosty"));
    clickDialog(NewButton);
    // The complete face through the file-open dialog, typed into its name field.
    clickDialog(TabOrigin + BrowseAt + QPoint(24, 10));
    QString chooser;
    QVERIFY2(waitFor([&]() {
                 for (const QString &id : windows())
                     if (id != m_window && id != m_dialogWindow)
                         chooser = id;
                 return !chooser.isEmpty();
             }, 5000),
             "no file-open dialog");
    xdo({ QStringLiteral("windowfocus"), chooser });
    QThread::msleep(300);
    typeText(file(snowName(0)));
    key(QStringLiteral("Return"));
    QVERIFY2(waitFor([&]() { return !windows().contains(chooser); }, 5000), "the file-open dialog stayed open");
    for (int i = 1; i < 6; ++i) {
        clickDialog(tabCaption(i));
        clickDialog(textBox(i));
        typeText(file(snowName(i)));
    }
    clickDialog(OkButton);
    QVERIFY2(answerMessageBox(QStringLiteral("Return")), "no confirmation to answer");
    QVERIFY2(waitFor([this]() { return findWindow(QStringLiteral("^顔の追加$")).isEmpty(); }, 5000),
             "the dialog stayed open after the registration");

    // The record went to the end of the catalogue, without part positions.
    QFile catalogue(file(QStringLiteral("kao.text")));
    QVERIFY(catalogue.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = catalogue.readAll().split('\n');
    QCOMPARE(lines.size(), 3);
    QStringList expected { QStringLiteral("Frosty") };
    for (int i = 0; i < 6; ++i)
        expected << file(snowName(i));
    QCOMPARE(lines[1] + '\n', catalogueLine(expected));

    // The new face follows the catalogued one; it has nothing to score against.
    click(SelectButton);
    QVERIFY2(waitFor([this]() { return showsPicture(shot(), picture(snowName(0)), FacePicture); }, 3000),
             "the registered face is not offered");
    const QImage sleighBefore = shot().copy(QRect(SleighHome, QSize(100, 71)));
    dropPartsAndUnveil({ { 100, 100 }, { 160, 100 }, { 130, 140 }, { 130, 190 } });
    QVERIFY2(waitFor([this]() { return buttonEnabled(shot(), AgainButton); }, 3000), "no way back after the unveiling");
    QThread::msleep(1500);
    const QImage after = shot();
    QCOMPARE(after.copy(QRect(SleighHome, QSize(100, 71))), sleighBefore);
    QVERIFY(!showsPicture(after, xmas, QPoint(296, 104)));
    QVERIFY(!showsPicture(after, picture(QStringLiteral("no.gif")), QPoint(296, 104)));
}

QTEST_GUILESS_MAIN(TestEndToEndAddFace)
#include "tst_e2e_addface.moc"
