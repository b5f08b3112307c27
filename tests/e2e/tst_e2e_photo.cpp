// A face made from a phone-sized photo in the real game under a virtual X
// server: the photo is loaded through the file dialog, fitted (はい), cut in
// one click with おまかせ, named and registered, then found with 顔選択 and
// played blind to a perfect score.

#include "support/editorscreen.h"
#include "support/gamedriver.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace GameScreen;

class TestEndToEndPhoto : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void photoToPerfectRound();

private:
    static QImage scoreMask(const QImage &screen);
    QImage lookDuringFlight(const std::function<bool(const QImage &)> &ready)
    {
        return m_game.shotDuring(ready, [](const QImage &img) { return buttonEnabled(img, AgainButton); });
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_pictures;
    GameDriver m_game;
};

namespace {

// A public-domain portrait that Debian's scientific image library ships.
const QString Portrait = QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/astronaut.png");

const QPoint LoadButton(64, 344);
const QPoint OkButton(148, 344);
const QPoint AutoCutButton(324, 344);
const QPoint HomePositions[4] = { { 304, 40 }, { 394, 40 }, { 352, 128 }, { 344, 232 } };
const QPoint Canvas(18, 10);
const QRect ScoreArea(380, 326, 97, 42);

using EditorScreen::readBmp;
using EditorScreen::shows;
constexpr auto editorButtonEnabled = EditorScreen::buttonEnabled;

int litPixels(const QImage &mask)
{
    int lit = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            lit += mask.pixelIndex(x, y);
    return lit;
}

}

void TestEndToEndPhoto::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    if (!QFileInfo::exists(Portrait))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    QVERIFY(GameDriver::copyGameFolder(m_folder.path()));
    // A phone-sized JPEG of the portrait.
    const QImage photo = QImage(Portrait).scaled(1600, 1600, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QVERIFY(photo.save(m_pictures.filePath(QStringLiteral("party.jpg")), "JPEG", 92));
    QVERIFY(m_game.start(m_folder.filePath(QStringLiteral("voduz"))));
}

void TestEndToEndPhoto::cleanupTestCase()
{
    m_game.stop();
}

QImage TestEndToEndPhoto::scoreMask(const QImage &s)
{
    QImage mask(ScoreArea.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < ScoreArea.height(); ++y)
        for (int x = 0; x < ScoreArea.width(); ++x)
            if ((s.pixel(ScoreArea.x() + x, ScoreArea.y() + y) & 0xffffff) == 0xffff80)
                mask.setPixel(x, y, 1);
    return mask;
}

void TestEndToEndPhoto::photoToPerfectRound()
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
    const QImage hundred = scoreMask(lookDuringFlight([](const QImage &img) { return litPixels(scoreMask(img)) > 40; }));
    QVERIFY2(litPixels(hundred) > 40, "no score shown after the sample round");
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }));
    m_game.click(AgainButton);
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }));

    // 顔の作成, 読み込み, the photo's path typed into the file dialog.
    QVERIFY(m_game.openGameMenu());
    m_game.key(QStringLiteral("Down"), 150);
    m_game.key(QStringLiteral("Return"), 0);
    QVERIFY2(m_game.waitFor([](const QImage &img) { return !buttonShown(img, StartButton); }), "editor not opened");
    QStringList before = m_game.windows();
    m_game.click(LoadButton);
    const QString chooser = m_game.waitForNewWindow(before);
    QVERIFY2(!chooser.isEmpty(), "no file dialog");
    m_game.focusWindow(chooser, 300);
    m_game.typeText(m_pictures.filePath(QStringLiteral("party.jpg")), 20, 400);
    before = m_game.windows();
    m_game.key(QStringLiteral("Return"), 0);
    const auto chooserClosed = [&]() { return !m_game.windows().contains(chooser); };
    if (!m_game.waitUntil(chooserClosed, 5000)) {
        m_game.focusWindow(chooser);
        m_game.key(QStringLiteral("Return"), 0);
        QVERIFY2(m_game.waitUntil(chooserClosed), "the file dialog stayed open");
    }

    // Asked whether to fit the large photo: はい, the default button.
    const QString question = m_game.waitForNewWindow(before);
    QVERIFY2(!question.isEmpty(), "not asked whether to fit the photo");
    m_game.focusWindow(question, 300);
    m_game.key(QStringLiteral("Return"), 0);

    // The fitted photo with the parts found: おまかせ is offered.
    QVERIFY2(m_game.waitFor([](const QImage &img) { return editorButtonEnabled(img, AutoCutButton); }),
             "おまかせ not offered");
    m_game.click(AutoCutButton);
    // The last cut gives the name box the focus. Nothing steady on the
    // screen says so (a blinking caret at most), so the cuts are given a
    // moment before the name is typed.
    QTest::qWait(500);
    m_game.typeText(QStringLiteral("Astronaut"), 30, 300);
    QVERIFY2(m_game.waitFor([](const QImage &img) { return editorButtonEnabled(img, OkButton); }), "OK not enabled");
    m_game.click(OkButton);
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonShown(img, StartButton); }), "selection not back");

    // The record: the fitted picture in the game's folder, five pictures,
    // the parts' places.
    QFile catalogue(m_folder.filePath(QStringLiteral("kao.text")));
    QVERIFY(catalogue.open(QIODevice::ReadOnly));
    QStringDecoder cp932("windows-31j");
    QString line = cp932.decode(catalogue.readAll());
    QVERIFY(line.endsWith(QStringLiteral("\"\r\n")));
    line.chop(3);
    const QStringList fields = line.mid(1).split(QStringLiteral("\",\""));
    QCOMPARE(fields.size(), 15);
    QCOMPARE(fields[0], QStringLiteral("Astronaut"));
    QVERIFY2(fields[1].startsWith(m_folder.path() + QStringLiteral("/写真-")), qPrintable(fields[1]));
    const QImage face = readBmp(fields[1]);
    QVERIFY(!face.isNull());
    QVERIFY(face.width() <= 250 && face.height() <= 250);
    QRect regions[4];
    QImage parts[4];
    for (int i = 0; i < 4; ++i) {
        parts[i] = readBmp(fields[3 + i]);
        QVERIFY(!parts[i].isNull());
        regions[i] = QRect(QPoint(fields[7 + 2 * i].trimmed().toInt(), fields[8 + 2 * i].trimmed().toInt()), parts[i].size());
        QCOMPARE(parts[i], face.copy(regions[i]));
    }
    // The player's right eye is the one on the picture's left.
    QVERIFY(regions[0].center().x() < regions[1].center().x());
    const QImage blank = readBmp(fields[2]);

    // 顔選択 twice: the new face's preview is the fitted photo.
    m_game.click(SelectButton);
    m_game.click(SelectButton);
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return shows(img, face, QPoint(17, 9)); }), "preview not shown");

    // Practice, then blind: every part put back where it was cut.
    m_game.click(StartButton);
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return shows(img, blank, Canvas); }), "blank face not in play");
    QPoint perfect[4];
    for (int i = 0; i < 4; ++i) {
        const QRect r = regions[i];
        perfect[i] = Canvas + r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
        m_game.drag(HomePositions[i] + QPoint(r.width() / 2, r.height() / 2), perfect[i]);
    }
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, ModeButton); }), "practice not completed");
    m_game.click(ModeButton);
    for (int i = 0; i < 4; ++i) {
        const QRect r = regions[i];
        m_game.drag(HomePositions[i] + QPoint(r.width() / 2, r.height() / 2), perfect[i]);
    }
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }), "unveil not offered");
    m_game.click(StartButton);
    const QImage played = lookDuringFlight([&](const QImage &img) { return litPixels(scoreMask(img)) > 40; });
    QCOMPARE(scoreMask(played), hundred);
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }));
    m_game.click(AgainButton);
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }));
    QVERIFY(m_game.quitByMenu());
    QCOMPARE(m_game.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEndPhoto)
#include "tst_e2e_photo.moc"
