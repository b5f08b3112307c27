// Makes a face in the real game under a virtual X server, with real pointer
// drags and keystrokes (xdotool): load a picture through the file dialog,
// cut its four parts, name it and register it, then find it with 顔選択 and
// play it through practice, blind play and the unveiling. The game runs from
// a copy of its folder, which becomes the application folder it writes to.

#include "support/editorscreen.h"
#include "support/gamedriver.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace GameScreen;

class TestEndToEndEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void makeRegisterAndPlayAFace();

private:
    [[nodiscard]] bool openEditorFromMenu();
    static QImage scoreMask(const QImage &screen);
    QImage lookDuringFlight(const std::function<bool(const QImage &)> &ready);

    QTemporaryDir m_folder;
    QTemporaryDir m_pictures;
    GameDriver m_game;
};

namespace {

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

using EditorScreen::readBmp;
using EditorScreen::shows;
constexpr auto editorButtonEnabled = EditorScreen::buttonEnabled;

}

void TestEndToEndEditor::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    QVERIFY(GameDriver::copyGameFolder(m_folder.path()));
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("kao.text"))));
    QVERIFY(facePicture().save(m_pictures.filePath(QStringLiteral("face.bmp")), "BMP"));
    QVERIFY(m_game.start(m_folder.filePath(QStringLiteral("voduz"))));
}

void TestEndToEndEditor::cleanupTestCase()
{
    m_game.stop();
}

bool TestEndToEndEditor::openEditorFromMenu()
{
    // 顔の作成 is the first item of the game menu.
    if (!m_game.openGameMenu())
        return false;
    m_game.key(QStringLiteral("Down"), 150);
    m_game.key(QStringLiteral("Return"), 0);
    return m_game.waitFor([](const QImage &img) { return !buttonShown(img, StartButton); });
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

// The face just unveiled, seen while the sleigh flies: the success scene
// covers it after about a second, so the game is held between looks. The
// look where the flight has already ended is returned when nothing ready
// was seen before.
QImage TestEndToEndEditor::lookDuringFlight(const std::function<bool(const QImage &)> &ready)
{
    return m_game.shotDuring(ready, [](const QImage &img) { return buttonEnabled(img, AgainButton); });
}

static int litPixels(const QImage &mask)
{
    int lit = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            lit += mask.pixelIndex(x, y);
    return lit;
}

void TestEndToEndEditor::makeRegisterAndPlayAFace()
{
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");

    // A perfect round of sample face 1 first: what a score of 100 looks like.
    m_game.click(StartButton);
    m_game.click(ModeButton);
    for (int i = 0; i < 4; ++i) {
        const QImage part(m_folder.filePath(QLatin1String(Sample1Parts[i])));
        m_game.drag(HomeCentres[i], perfectDrop(QPoint(16, 8), i, part));
    }
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }), "unveil not offered");
    m_game.click(StartButton);
    // Seen during the flight, as the played face is seen below.
    const QImage hundred = scoreMask(lookDuringFlight([](const QImage &img) { return litPixels(scoreMask(img)) > 40; }));
    QVERIFY2(litPixels(hundred) > 40, "no score shown after the sample round");
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }));
    m_game.click(AgainButton);
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }));

    // 顔の作成, then 読み込み: the file dialog takes a typed path.
    QVERIFY2(openEditorFromMenu(), "editor not opened");
    const QStringList before = m_game.windows();
    m_game.click(LoadButton);
    const QString chooser = m_game.waitForNewWindow(before);
    QVERIFY2(!chooser.isEmpty(), "no file dialog");
    m_game.focusWindow(chooser, 300);
    const QString picturePath = m_pictures.filePath(QStringLiteral("face.bmp"));
    m_game.typeText(picturePath, 20, 400);
    m_game.key(QStringLiteral("Return"), 0);
    const auto chooserClosed = [&]() { return !m_game.windows().contains(chooser); };
    if (!m_game.waitUntil(chooserClosed, 5000)) {
        // The name completer may have taken the first Return.
        m_game.focusWindow(chooser);
        m_game.key(QStringLiteral("Return"), 0);
        QVERIFY2(m_game.waitUntil(chooserClosed), "the file dialog stayed open");
    }
    const QImage face = facePicture();
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return shows(img, face, Canvas); }), "picture not loaded");

    // The four cuts, with real drags; the left eye's ends off the canvas.
    for (int i = 0; i < 4; ++i) {
        m_game.click(PartButtons[i]);
        m_game.drag(Canvas + Cuts[i].from, Canvas + Cuts[i].to);
    }
    const QImage cut = m_game.shotWhen([&](const QImage &img) {
        for (int i = 0; i < 4; ++i)
            if (!shows(img, face.copy(Cuts[i].region), HomePositions[i]))
                return false;
        return true;
    });
    for (int i = 0; i < 4; ++i)
        QVERIFY2(shows(cut, face.copy(Cuts[i].region), HomePositions[i]), qPrintable(QStringLiteral("part %1").arg(i)));
    // Patched: inside each rectangle the picture no longer shows.
    for (int i = 0; i < 4; ++i) {
        const QPoint inside = Cuts[i].region.topLeft() + QPoint(5, 5);
        QVERIFY(QColor(cut.pixel(Canvas + inside)) != QColor(face.pixel(inside)));
    }

    // The name box has the keyboard focus: type the name, then OK.
    m_game.typeText(QStringLiteral("Snow Face"), 30, 300);
    QVERIFY2(m_game.waitFor([](const QImage &img) { return editorButtonEnabled(img, OkButton); }), "OK not enabled");
    m_game.click(OkButton);
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonShown(img, StartButton); }), "selection not back");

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
    m_game.click(SelectButton);
    m_game.click(SelectButton);
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return shows(img, face, QPoint(17, 9)); }), "preview not shown");

    // Practice: every part dropped on the face counts; then 次へ.
    m_game.click(StartButton);
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return shows(img, blank, Canvas); }), "blank face not in play");
    // A part dropped with the pointer over the middle of the place it was
    // cut from lands exactly there.
    QPoint perfect[4];
    for (int i = 0; i < 4; ++i) {
        const QRect r = Cuts[i].region;
        perfect[i] = Canvas + r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
        m_game.drag(HomePositions[i] + QPoint(r.width() / 2, r.height() / 2), perfect[i]);
    }
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, ModeButton); }), "practice not completed");
    m_game.click(ModeButton);

    // Blind: from the home places to the cut rectangles, then the unveiling.
    for (int i = 0; i < 4; ++i) {
        const QRect r = Cuts[i].region;
        m_game.drag(HomePositions[i] + QPoint(r.width() / 2, r.height() / 2), perfect[i]);
    }
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }), "unveil not offered");
    m_game.click(StartButton);
    // One look, before the success scene covers the face.
    const QImage played = lookDuringFlight([&](const QImage &img) {
        if (litPixels(scoreMask(img)) <= 40)
            return false;
        for (int i = 0; i < 4; ++i)
            if (!shows(img, face.copy(Cuts[i].region), Canvas + Cuts[i].region.topLeft()))
                return false;
        return true;
    });
    QCOMPARE(scoreMask(played), hundred);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(shows(played, face.copy(Cuts[i].region), Canvas + Cuts[i].region.topLeft()),
                 qPrintable(QStringLiteral("part %1 not where it belongs").arg(i)));
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }));
    m_game.click(AgainButton);
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }));
    QVERIFY(m_game.quitByMenu());
    QCOMPARE(m_game.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEndEditor)
#include "tst_e2e_editor.moc"
