// The add-face dialog in the real game under a virtual X server: a face of
// the catalogue and a face registered from six pictures are added through
// the dialog, found with 顔選択 and played. The game runs from a folder of
// the test's own, so that its kao.text is the test's.

#include "support/gamedriver.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace GameScreen;

namespace {

// Main window, client coordinates.
const QPoint SleighHome(376, 120);
const QPoint FacePicture(17, 9); // inside faceImage's one-pixel border

// Add-face dialog, client coordinates.
const QPoint ComboArrow(127, 98);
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
    [[nodiscard]] bool preparePictures();
    void clickDialog(const QPoint &client) { m_game.clickAt(m_dialog + client); }
    void typeText(const QString &text) { m_game.typeText(text, 20, 200); }
    bool waitFor(const std::function<bool()> &ready, int ms = GameDriver::Patience) { return m_game.waitUntil(ready, ms); }
    [[nodiscard]] bool openAddFace();
    [[nodiscard]] bool answerMessageBox(const QString &keyName);
    [[nodiscard]] bool dropPartsAndUnveil(const QList<QPoint> &pointers);

    QTemporaryDir m_dir;
    GameDriver m_game;
    QString m_dialogWindow;
    QPoint m_dialog;
};

void TestEndToEndAddFace::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    QVERIFY(m_dir.isValid());
    // The pace of a game that opens modal dialogs.
    m_game.pace.clickSettle = 300;
    m_game.pace.dragHover = 60;
    m_game.pace.keySettle = 250;
    QVERIFY2(preparePictures(), "the game's folder and the faces' pictures could not be prepared");
    QVERIFY(m_game.start(file(QStringLiteral("voduz"))));
}

void TestEndToEndAddFace::cleanup()
{
    m_game.stop();
}

// The game with its data files in the test's folder, and two faces made
// from the sample pictures: one in the catalogue with its part positions,
// as the face editor leaves one, and six pictures for a new face.
bool TestEndToEndAddFace::preparePictures()
{
    if (!GameDriver::copyGameFolder(m_dir.path()))
        return false;

    // Mirrored, the previews differ from the samples'.
    if (!QImage(file(QStringLiteral("sample1-kao.BMP"))).mirrored(true, false).save(file(QStringLiteral("reindeer.bmp")), "BMP"))
        return false;
    const QStringList sample1 { "sample1-kao2.BMP", "sample1-rme.bmp", "sample1-lme.bmp", "sample1-hana.gif", "sample1-kuti.bmp" };
    const QStringList reindeer { "reindeer-blank.bmp", "reindeer-rme.bmp", "reindeer-lme.bmp", "reindeer-hana.gif", "reindeer-kuti.bmp" };
    for (int i = 0; i < 5; ++i)
        if (!QFile::copy(file(sample1[i]), file(reindeer[i])))
            return false;
    QStringList record { QStringLiteral("トナカイ"), file(QStringLiteral("reindeer.bmp")) };
    for (const QString &name : reindeer)
        record << file(name);
    record << QStringLiteral(" 102") << QStringLiteral(" 105") << QStringLiteral(" 148") << QStringLiteral(" 109")
           << QStringLiteral(" 123") << QStringLiteral(" 107") << QStringLiteral(" 116") << QStringLiteral(" 156");
    QFile catalogue(file(QStringLiteral("kao.text")));
    if (!catalogue.open(QIODevice::WriteOnly) || catalogue.write(catalogueLine(record)) < 0)
        return false;
    catalogue.close();

    // Browsing takes a complete face of at most 250 x 250 pixels.
    const QImage snow = QImage(file(QStringLiteral("sample2-kao.bmp"))).mirrored(true, false).scaled(240, 240);
    if (!snow.save(file(snowName(0)), "BMP"))
        return false;
    const QStringList sample2 { "sample2-kao2.bmp", "sample2-rme.bmp", "sample2-lme.bmp", "sample2-hana.GIF", "sample2-kuti.GIF" };
    for (int i = 1; i < 6; ++i)
        if (!QFile::copy(file(sample2[i - 1]), file(snowName(i))))
            return false;
    return true;
}

bool TestEndToEndAddFace::openAddFace()
{
    // ゲーム, then its second item, 顔の追加.
    if (!m_game.openGameMenu())
        return false;
    m_game.key(QStringLiteral("Down"));
    m_game.key(QStringLiteral("Down"));
    m_game.key(QStringLiteral("Return"));
    if (!waitFor([this]() { return !(m_dialogWindow = m_game.findWindow(QStringLiteral("^顔の追加$"))).isEmpty(); }))
        return false;
    // Where it stays: the same place twice running.
    m_dialog = QPoint(-1, -1);
    return waitFor([this]() {
        const QPoint at = m_game.windowOrigin(m_dialogWindow);
        return std::exchange(m_dialog, at) == at;
    });
}

// The game's message boxes share the main window's title.
bool TestEndToEndAddFace::answerMessageBox(const QString &keyName)
{
    QString box;
    if (!waitFor([&]() { return !(box = m_game.findWindow(QStringLiteral("^voduz$"), m_game.window())).isEmpty(); }))
        return false;
    m_game.focusWindow(box);
    m_game.key(keyName);
    return waitFor([&]() { return m_game.findWindow(QStringLiteral("^voduz$"), m_game.window()).isEmpty(); });
}

// False when the unveiling was not offered.
bool TestEndToEndAddFace::dropPartsAndUnveil(const QList<QPoint> &pointers)
{
    m_game.click(StartButton);
    m_game.click(ModeButton);
    for (int i = 0; i < 4; ++i)
        m_game.drag(HomeCentres[i], pointers[i]);
    if (!waitFor([this]() { return buttonEnabled(m_game.shot(), StartButton); }))
        return false;
    m_game.click(StartButton);
    return true;
}

void TestEndToEndAddFace::addsCataloguedAndNewFacesAndPlaysThem()
{
    QVERIFY2(m_game.leaveTitle([](const QImage &img) { return buttonEnabled(img, StartButton); }),
             "the selection screen did not appear");

    // ---- a face of the catalogue ----
    QVERIFY2(openAddFace(), "the add-face dialog did not open");
    const QImage background = QImage(QStringLiteral(":/builtin/addface-bg.png")).convertToFormat(QImage::Format_RGB32);
    const QImage opening = m_game.screenShotWhen([&](const QImage &img) {
        return img.pixel(m_dialog + QPoint(4, 370)) == background.pixel(4, 370)
            && img.pixel(m_dialog + QPoint(150, 290)) == background.pixel(150, 290);
    });
    QCOMPARE(opening.pixel(m_dialog + QPoint(4, 370)), background.pixel(4, 370));
    QCOMPARE(QColor(opening.pixel(m_dialog + QPoint(150, 290))), QColor(background.pixel(150, 290)));

    // ヘルプ over the modal dialog: its window takes the keyboard and closes.
    clickDialog(HelpButton);
    QString help;
    QVERIFY2(waitFor([&]() { return !(help = m_game.findWindow(QStringLiteral("ヘルプ"))).isEmpty(); }), "no help window");
    m_game.focusWindow(help);
    m_game.key(QStringLiteral("Escape"));
    QVERIFY2(waitFor([&]() { return m_game.findWindow(QStringLiteral("ヘルプ")).isEmpty(); }),
             "the help window could not be closed while the dialog was open");
    QVERIFY(!m_game.findWindow(QStringLiteral("^顔の追加$")).isEmpty());

    // The list drops down over the tabs before its row is there to click.
    const QRect rowArea(m_dialog + FirstListRow - QPoint(20, 4), QSize(40, 8));
    const QImage beforeList = m_game.screenShot().copy(rowArea);
    clickDialog(ComboArrow);
    QVERIFY2(waitFor([&]() { return m_game.screenShot().copy(rowArea) != beforeList; }), "the list of faces did not drop down");
    clickDialog(FirstListRow);
    // The tabs appear with the chosen face: white where the yellow picture was.
    QVERIFY2(waitFor([this]() { return QColor(m_game.screenShot().pixel(m_dialog + QPoint(150, 290))) == QColor(255, 255, 255); }),
             "choosing トナカイ did not show its pictures");
    clickDialog(OkButton);
    QVERIFY2(waitFor([this]() { return m_game.findWindow(QStringLiteral("^顔の追加$")).isEmpty(); }), "the dialog stayed open");

    // 顔選択 twice: the two samples, then the added face.
    m_game.click(SelectButton);
    m_game.click(SelectButton);
    QVERIFY2(waitFor([this]() { return showsPicture(m_game.shot(), picture(QStringLiteral("reindeer.bmp")), FacePicture); }),
             "the added face is not offered");
    // Each part dropped on its place, measured from the face picture's corner.
    // The reindeer's parts are sample face 1's, at its places.
    const char *parts[4] = { "reindeer-rme.bmp", "reindeer-lme.bmp", "reindeer-hana.gif", "reindeer-kuti.bmp" };
    QList<QPoint> perfect;
    for (int i = 0; i < 4; ++i)
        perfect << perfectDrop(FacePicture, i, picture(QLatin1String(parts[i])));
    QVERIFY2(dropPartsAndUnveil(perfect), "unveil not offered");
    const QImage xmas = picture(QStringLiteral("xmas3.gif"));
    QVERIFY2(waitFor([&]() { return showsPicture(m_game.shot(), xmas, QPoint(296, 104)); }),
             "a perfect round on the catalogued face did not reach the success scene");

    // ---- a new face from six pictures ----
    m_game.click(AgainButton);
    QVERIFY(waitFor([this]() { return buttonEnabled(m_game.shot(), StartButton); }));
    QVERIFY2(openAddFace(), "the add-face dialog did not open a second time");
    clickDialog(ComboBox);
    typeText(QStringLiteral("Frosty"));
    clickDialog(NewButton);
    // The complete face through the file-open dialog, typed into its name field.
    clickDialog(TabOrigin + BrowseAt + QPoint(24, 10));
    const QString chooser = m_game.waitForNewWindow({ m_game.window(), m_dialogWindow });
    QVERIFY2(!chooser.isEmpty(), "no file-open dialog");
    m_game.focusWindow(chooser, 300);
    typeText(file(snowName(0)));
    m_game.key(QStringLiteral("Return"));
    QVERIFY2(waitFor([&]() { return !m_game.windows().contains(chooser); }), "the file-open dialog stayed open");
    for (int i = 1; i < 6; ++i) {
        clickDialog(tabCaption(i));
        clickDialog(textBox(i));
        typeText(file(snowName(i)));
    }
    clickDialog(OkButton);
    QVERIFY2(answerMessageBox(QStringLiteral("Return")), "no confirmation to answer");
    QVERIFY2(waitFor([this]() { return m_game.findWindow(QStringLiteral("^顔の追加$")).isEmpty(); }),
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
    m_game.click(SelectButton);
    const QImage offered = m_game.shotWhen([&](const QImage &img) { return showsPicture(img, picture(snowName(0)), FacePicture); });
    QVERIFY2(showsPicture(offered, picture(snowName(0)), FacePicture), "the registered face is not offered");
    const QImage sleighBefore = offered.copy(QRect(SleighHome, QSize(100, 71)));
    QVERIFY2(dropPartsAndUnveil({ { 100, 100 }, { 160, 100 }, { 130, 140 }, { 130, 190 } }), "unveil not offered");
    QVERIFY2(waitFor([this]() { return buttonEnabled(m_game.shot(), AgainButton); }), "no way back after the unveiling");
    // Nothing is awaited here: a flight, had one begun, would have shown
    // within this second and a half.
    QThread::msleep(1500);
    const QImage after = m_game.shot();
    QCOMPARE(after.copy(QRect(SleighHome, QSize(100, 71))), sleighBefore);
    QVERIFY(!showsPicture(after, xmas, QPoint(296, 104)));
    QVERIFY(!showsPicture(after, picture(QStringLiteral("no.gif")), QPoint(296, 104)));
}

QTEST_GUILESS_MAIN(TestEndToEndAddFace)
#include "tst_e2e_addface.moc"
