// Makes a face in the real game under a virtual X server, with real pointer
// drags and keystrokes (xdotool): load a picture through the file dialog,
// cut its four parts, name it and register it, then find it with 顔選択 and
// play it through practice, blind play and the unveiling. The game runs from
// a copy of its folder, which becomes the application folder it writes to.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TestEndToEndEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void makeRegisterAndPlayAFace();

private:
    QString run(const QString &program, const QStringList &args);
    void xdo(const QStringList &args) { run(QStringLiteral("xdotool"), args); }
    bool startGame();
    QImage shot();
    QPoint screen(const QPoint &client) const { return m_origin + client; }
    void pointerTo(const QPoint &client);
    void click(const QPoint &client);
    void drag(const QPoint &from, const QPoint &to);
    bool waitFor(const std::function<bool(const QImage &)> &ready, int ms);
    void leaveTitle();
    void openEditorFromMenu();
    void exitByMenu();
    static QImage scoreMask(const QImage &screen);

    QTemporaryDir m_folder;
    QTemporaryDir m_pictures;
    QProcess m_game;
    QString m_window;
    QPoint m_origin;
    int m_menuHeight = 0;
};

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

const QPoint SelectButton(47, 336);
const QPoint StartButton(118, 336);
const QPoint ModeButton(190, 337);
const QPoint AgainButton(262, 337);
const QPoint LoadButton(64, 344);
const QPoint OkButton(148, 344);
const QPoint PartButtons[4] = { { 312, 18 }, { 408, 18 }, { 352, 106 }, { 352, 210 } };
// Where the part boxes stand after a round: the parts' home places.
const QPoint HomePositions[4] = { { 304, 40 }, { 394, 40 }, { 352, 128 }, { 344, 232 } };
// The canvas's picture starts inside its two-pixel border.
const QPoint Canvas(18, 10);
const QRect ScoreArea(380, 326, 97, 42);

// The picture to cut: 200 × 200, every pixel its own colour.
QImage facePicture()
{
    QImage image(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, qRgb(x, y, 90));
    return image;
}

// Where each part is dragged on the picture, and what it becomes: the left
// eye's drag ends beyond the canvas and is cut at the picture's edge.
struct Cut
{
    QPoint from, to;
    QRect region;
};
const Cut Cuts[4] = { { { 40, 60 }, { 80, 80 }, { 40, 60, 40, 20 } },
                      { { 150, 60 }, { 236, 80 }, { 150, 60, 50, 20 } },
                      { { 120, 130 }, { 80, 90 }, { 80, 90, 40, 40 } },
                      { { 50, 150 }, { 150, 180 }, { 50, 150, 100, 30 } } };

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

// The editor's buttons are pink; an enabled one has a black caption.
bool editorButtonEnabled(const QImage &img, const QPoint &centre)
{
    if (QColor(img.pixel(centre + QPoint(-30, -13))) != QColor(255, 128, 128))
        return false;
    for (int y = -12; y <= 12; ++y)
        for (int x = -30; x <= 30; ++x)
            if (QColor(img.pixel(centre + QPoint(x, y))) == QColor(0, 0, 0))
                return true;
    return false;
}

bool shows(const QImage &screen, const QImage &picture, const QPoint &at)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((screen.pixel(at.x() + x, at.y() + y) & 0xffffff) != (picture.pixel(x, y) & 0xffffff))
                return false;
    return true;
}

QImage readBmp(const QString &path)
{
    return QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
}

}

QString TestEndToEndEditor::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void TestEndToEndEditor::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    const QDir game(QStringLiteral(VODUZ_GAME_DIR));
    for (const QString &name : game.entryList(QDir::Files)) {
        QVERIFY(QFile::copy(game.filePath(name), m_folder.filePath(name)));
        QFile::setPermissions(m_folder.filePath(name), QFile(game.filePath(name)).permissions());
    }
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("kao.text"))));
    QVERIFY(facePicture().save(m_pictures.filePath(QStringLiteral("face.bmp")), "BMP"));
    QVERIFY(startGame());
}

void TestEndToEndEditor::cleanupTestCase()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(3000);
    }
}

bool TestEndToEndEditor::startGame()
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
        const QString id = run(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--name"), QStringLiteral("^voduz$") })
                               .trimmed();
        if (!id.isEmpty())
            m_window = id.split(u'\n').first();
        else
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

QImage TestEndToEndEditor::shot()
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

void TestEndToEndEditor::pointerTo(const QPoint &client)
{
    const QPoint s = screen(client);
    xdo({ QStringLiteral("mousemove"), QString::number(s.x()), QString::number(s.y()) });
}

void TestEndToEndEditor::click(const QPoint &client)
{
    pointerTo(client);
    QThread::msleep(60);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(250);
}

void TestEndToEndEditor::drag(const QPoint &from, const QPoint &to)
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

bool TestEndToEndEditor::waitFor(const std::function<bool(const QImage &)> &ready, int ms)
{
    for (int waited = 0; waited < ms; waited += 250) {
        if (ready(shot()))
            return true;
        QThread::msleep(250);
    }
    return false;
}

void TestEndToEndEditor::leaveTitle()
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

void TestEndToEndEditor::openEditorFromMenu()
{
    // 顔の作成 is the first item of the game menu, the first on the bar.
    const QPoint menu = m_origin - QPoint(-24, m_menuHeight / 2);
    xdo({ QStringLiteral("mousemove"), QString::number(menu.x()), QString::number(menu.y()) });
    QThread::msleep(100);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(400);
    xdo({ QStringLiteral("key"), QStringLiteral("Down") });
    QThread::msleep(150);
    xdo({ QStringLiteral("key"), QStringLiteral("Return") });
    QThread::msleep(400);
}

void TestEndToEndEditor::exitByMenu()
{
    const QPoint menu = m_origin - QPoint(-24, m_menuHeight / 2);
    xdo({ QStringLiteral("mousemove"), QString::number(menu.x()), QString::number(menu.y()) });
    QThread::msleep(100);
    xdo({ QStringLiteral("click"), QStringLiteral("1") });
    QThread::msleep(400);
    xdo({ QStringLiteral("key"), QStringLiteral("Up") });
    QThread::msleep(150);
    xdo({ QStringLiteral("key"), QStringLiteral("Return") });
    QVERIFY(m_game.waitForFinished(8000));
    QCOMPARE(m_game.exitCode(), 0);
}

// The pixels of the score number in its own colour: the same text gives the
// same mask whatever lies behind the label.
QImage TestEndToEndEditor::scoreMask(const QImage &s)
{
    QImage mask(ScoreArea.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < ScoreArea.height(); ++y)
        for (int x = 0; x < ScoreArea.width(); ++x)
            if ((s.pixel(ScoreArea.x() + x, ScoreArea.y() + y) & 0xffffff) == 0xffff80)
                mask.setPixel(x, y, 1);
    return mask;
}

void TestEndToEndEditor::makeRegisterAndPlayAFace()
{
    leaveTitle();

    // A perfect round of sample face 1 first: what a score of 100 looks like.
    click(StartButton);
    click(ModeButton);
    const QPoint sampleHomes[4] = { { 314, 53 }, { 404, 53 }, { 364, 148 }, { 363, 243 } };
    const int targets[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
    const char *files[4] = { "sample1-rme.bmp", "sample1-lme.bmp", "sample1-hana.gif", "sample1-kuti.bmp" };
    for (int i = 0; i < 4; ++i) {
        const QImage part(m_folder.filePath(QLatin1String(files[i])));
        drag(sampleHomes[i], QPoint(16 + targets[i][0] + part.width() / 2, 8 + targets[i][1] + part.height() / 2));
    }
    QVERIFY2(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000), "unveil not offered");
    click(StartButton);
    const QImage hundred = scoreMask(shot());
    int lit = 0;
    for (int y = 0; y < hundred.height(); ++y)
        for (int x = 0; x < hundred.width(); ++x)
            lit += hundred.pixelIndex(x, y);
    QVERIFY2(lit > 40, "no score shown after the sample round");
    QVERIFY(waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }, 8000));
    click(AgainButton);
    QVERIFY(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000));

    // 顔の作成, then 読み込み: the file dialog takes a typed path.
    openEditorFromMenu();
    QVERIFY2(waitFor([](const QImage &img) { return !buttonShown(img, StartButton); }, 3000), "editor not opened");
    click(LoadButton);
    QThread::msleep(1200);
    const QString picturePath = m_pictures.filePath(QStringLiteral("face.bmp"));
    xdo({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), picturePath });
    QThread::msleep(400);
    xdo({ QStringLiteral("key"), QStringLiteral("Return") });
    const QImage face = facePicture();
    if (!waitFor([&](const QImage &img) { return shows(img, face, Canvas); }, 1500)) {
        // The name completer may have taken the first Return.
        xdo({ QStringLiteral("key"), QStringLiteral("Return") });
        QVERIFY2(waitFor([&](const QImage &img) { return shows(img, face, Canvas); }, 3000), "picture not loaded");
    }

    // The four cuts, with real drags; the left eye's ends off the canvas.
    for (int i = 0; i < 4; ++i) {
        click(PartButtons[i]);
        drag(Canvas + Cuts[i].from, Canvas + Cuts[i].to);
    }
    const QImage cut = shot();
    for (int i = 0; i < 4; ++i)
        QVERIFY2(shows(cut, face.copy(Cuts[i].region), HomePositions[i]), qPrintable(QStringLiteral("part %1").arg(i)));
    // Patched: inside each rectangle the picture no longer shows.
    for (int i = 0; i < 4; ++i) {
        const QPoint inside = Cuts[i].region.topLeft() + QPoint(5, 5);
        QVERIFY(QColor(cut.pixel(Canvas + inside)) != QColor(face.pixel(inside)));
    }

    // The name box has the keyboard focus: type the name, then OK.
    xdo({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Snow Face") });
    QThread::msleep(300);
    QVERIFY2(waitFor([](const QImage &img) { return editorButtonEnabled(img, OkButton); }, 2000), "OK not enabled");
    click(OkButton);
    QVERIFY2(waitFor([](const QImage &img) { return buttonShown(img, StartButton); }, 5000), "selection not back");

    // What the registration left in the application folder.
    const QString folder = m_folder.path();
    const char *endings[5] = { "右目.bmp", "左目.bmp", "鼻.bmp", "口.bmp", "のっぺらぼう.bmp" };
    for (int k = 0; k < 4; ++k)
        QCOMPARE(readBmp(folder + QStringLiteral("/1") + QString::fromUtf8(endings[k])), face.copy(Cuts[k].region));
    const QImage blank = readBmp(folder + QStringLiteral("/1") + QString::fromUtf8(endings[4]));
    QCOMPARE(blank.size(), QSize(200, 200));
    QFile catalogue(m_folder.filePath(QStringLiteral("kao.text")));
    QVERIFY(catalogue.open(QIODevice::ReadOnly));
    const QByteArray bytes = catalogue.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), 1);
    QStringDecoder cp932("windows-31j");
    const QString line = cp932.decode(bytes);
    const QString expected = QStringLiteral("\"Snow Face\",\"%1\",\"%2/1のっぺらぼう.bmp\",\"%2/1右目.bmp\",\"%2/1左目.bmp\","
                                            "\"%2/1鼻.bmp\",\"%2/1口.bmp\",\" 40\",\" 60\",\" 150\",\" 60\",\" 80\","
                                            "\" 90\",\" 50\",\" 150\"\r\n")
                                 .arg(picturePath, folder);
    QCOMPARE(line, expected);

    // 顔選択 twice: the new face's preview is the picture that was cut up.
    click(SelectButton);
    click(SelectButton);
    QVERIFY2(waitFor([&](const QImage &img) { return shows(img, face, QPoint(17, 9)); }, 2000), "preview not shown");

    // Practice: every part dropped on the face counts; then 次へ.
    click(StartButton);
    QVERIFY2(waitFor([&](const QImage &img) { return shows(img, blank, Canvas); }, 2000), "blank face not in play");
    // A drop on the canvas counts the pointer from inside the canvas's
    // border but places the part from its outer corner: a part lands where
    // it was cut with the pointer one border width right of and below its
    // centre.
    const QPoint border(2, 2);
    QPoint perfect[4];
    for (int i = 0; i < 4; ++i) {
        const QRect r = Cuts[i].region;
        perfect[i] = Canvas + border + r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
        drag(HomePositions[i] + QPoint(r.width() / 2, r.height() / 2), perfect[i]);
    }
    QVERIFY2(waitFor([](const QImage &img) { return buttonEnabled(img, ModeButton); }, 3000), "practice not completed");
    click(ModeButton);

    // Blind: from the home places to the cut rectangles, then the unveiling.
    for (int i = 0; i < 4; ++i) {
        const QRect r = Cuts[i].region;
        drag(HomePositions[i] + QPoint(r.width() / 2, r.height() / 2), perfect[i]);
    }
    QVERIFY2(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000), "unveil not offered");
    click(StartButton);
    // One look, before the success scene covers the face.
    const QImage played = shot();
    QCOMPARE(scoreMask(played), hundred);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(shows(played, face.copy(Cuts[i].region), Canvas + Cuts[i].region.topLeft()),
                 qPrintable(QStringLiteral("part %1 not where it belongs").arg(i)));
    QVERIFY(waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }, 8000));
    click(AgainButton);
    QVERIFY(waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }, 3000));
    exitByMenu();
}

QTEST_GUILESS_MAIN(TestEndToEndEditor)
#include "tst_e2e_editor.moc"
