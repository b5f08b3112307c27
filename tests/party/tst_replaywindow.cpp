// The replay of a blind attempt after お披露目: it ends on the face exactly as
// the window showed it, it plays faster on a click, it opens from the menu,
// the card and the party's ranking, and its animated keepsake is saved and
// copied on a worker that can be stopped.

#include "support/partyhelpers.h"
#include "support/replayround.h"

#include "party/handoverscreen.h"
#include "party/partytexts.h"
#include "party/rankingwindow.h"
#include "party/replaytexts.h"
#include "party/replayview.h"
#include "party/replaywindow.h"
#include "party/revealcards.h"
#include "party/revealcardwindow.h"
#include "replay/keepsake.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PartyHelpers;

class TestReplayWindow : public QObject
{
    Q_OBJECT
private slots:
    void replayEndsOnTheUnveiledFacePixelForPixel_data();
    void replayEndsOnTheUnveiledFacePixelForPixel();
    void opensFromTheMenuAndPlaysFasterOnAClick();
    void savesTheKeepsakeAndCopiesIt();
    void makingTheKeepsakeCanBeStopped();
    void rankingOpensEveryPlayersReplay();
};

namespace {

void refreshMenu(GameHarness &h)
{
    emit h.c().gameMenu->aboutToShow();
}

[[nodiscard]] bool keepsakeDone(ReplayWindow *window)
{
    QSignalSpy done(window, &ReplayWindow::keepsakeDone);
    return done.wait(20000);
}

// A replay of about twenty seconds, made up, to keep a worker busy.
std::shared_ptr<const RoundReplay> longReplay()
{
    auto replay = std::make_shared<RoundReplay>();
    PlayModel model;
    replay->face = ReplayRound::face();
    ReplayRound::play(model, replay->face, 20);
    replay->recording = model.recording();
    replay->result = model.result();
    replay->player = QStringLiteral("たろう");
    replay->date = QDateTime(QDate(2024, 12, 24), QTime(20, 15, 0));
    return replay;
}

}

void TestReplayWindow::replayEndsOnTheUnveiledFacePixelForPixel_data()
{
    QTest::addColumn<bool>("created");
    QTest::newRow("sample face: a picture in a framed image") << false;
    QTest::newRow("created face: the canvas and the cut parts' boxes") << true;
}

void TestReplayWindow::replayEndsOnTheUnveiledFacePixelForPixel()
{
    QFETCH(bool, created);
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    std::array<QPointF, 4> corners = sampleTargets(1);
    if (created) {
        for (size_t i = 0; i < 4; ++i) {
            h.session.parts.RegionLeft[i] = float(40 + 30 * int(i));
            h.session.parts.RegionTop[i] = float(50 + 10 * int(i));
            // The canvas at (16, 8) inside its border of 2.
            corners[i] = QPointF(18 + h.session.parts.RegionLeft[i], 10 + h.session.parts.RegionTop[i]);
        }
        h.createFaceSlot(QSize(30, 20));
    }
    h.clickControl(h.c().startButton);
    QCOMPARE(h.game().play().face().kind == Targets::Kind::Created, created);
    // Two parts a little off, so that the placement is not the finished face.
    corners[0] += QPointF(7, -3);
    corners[3] += QPointF(-12, 5);
    QVERIFY(unveilBlind(h, corners));

    const std::shared_ptr<const RoundReplay> replay = h.cards().lastReplay();
    QVERIFY(replay);
    QVERIFY(replay->recording.finished());
    QVERIFY(replay->result);
    // Three parts came by real drags through the window, then all four
    // through the model: every pick-up is there.
    const auto pickUps = std::count_if(replay->recording.events().begin(), replay->recording.events().end(),
                                       [](const RoundRecording::Event &e) { return e.kind == RoundRecording::Kind::PickUp; });
    QCOMPARE(int(pickUps), 7);

    // The card holds the window as everyone saw it at the unveiling; the
    // replay's last frame shows the face the same, pixel for pixel.
    const RevealCard &card = *h.cards().lastCard();
    const ReplayRenderer renderer(replay->recording, replay->face);
    const QImage last = renderer.frame(renderer.durationMs());
    const QRect face = replay->face.rect.toAlignedRect();
    QVERIFY(QRect(card.sceneOrigin(), card.scene().size()).contains(face));
    const QImage seen = card.scene().copy(face.translated(-card.sceneOrigin())).convertToFormat(QImage::Format_RGB32);
    const QImage replayed = last.copy(face.translated(-renderer.area().topLeft()));
    QCOMPARE(replayed.size(), seen.size());
    if (replayed != seen) {
        replayed.save(QStringLiteral("/tmp/replayed.png"));
        seen.save(QStringLiteral("/tmp/seen.png"));
    }
    QVERIFY(replayed == seen);
    // And the start is not the end: the parts began in the tray.
    QVERIFY(renderer.frame(0).copy(face.translated(-renderer.area().topLeft())) != seen);
}

void TestReplayWindow::opensFromTheMenuAndPlaysFasterOnAClick()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    QAction *item = h.cards().replayAction();
    QVERIFY(item);
    refreshMenu(h);
    QVERIFY(!item->isEnabled());
    h.clickControl(h.c().startButton);
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    refreshMenu(h);
    QVERIFY(item->isEnabled());

    item->trigger();
    ReplayWindow *window = h.cards().replayWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->heading(), ReplayTexts::headingFor(QString(), PartyTexts::sampleFaceName(1)));
    ReplayView *view = window->view();
    QVERIFY(view->playing());
    QCOMPARE(view->speed(), 1);

    // Each click doubles the speed up to ×8, then back to real speed.
    auto *speed = window->findChild<QLabel *>(QStringLiteral("speed"));
    for (int expected : { 2, 4, 8, 1 }) {
        QTest::mouseClick(view, Qt::LeftButton);
        QCOMPARE(view->speed(), expected);
        QCOMPARE(speed->text(), ReplayTexts::speed(expected));
    }

    // It ends on the unveiling, and stops drawing.
    QSignalSpy ended(view, &ReplayView::ended);
    view->setPosition(view->durationMs() + Keepsake::HoldMs);
    QVERIFY(ended.wait(2000));
    QVERIFY(!view->playing());
    QVERIFY(view->revealing());
    // もう一度見る starts it again from the beginning.
    window->watchAgainButton()->click();
    QVERIFY(view->playing());
    QVERIFY(view->position() < 100);

    // The card of the round offers it too.
    h.c().cardAction->trigger();
    RevealCardWindow *cardWindow = h.cards().window();
    QVERIFY(cardWindow && cardWindow->replayButton());
    cardWindow->replayButton()->click();
    QVERIFY(h.cards().replayWindow() && h.cards().replayWindow() != window);

    // Not over a round being played.
    h.clickControl(h.c().againButton);
    h.clickControl(h.c().startButton);
    refreshMenu(h);
    QVERIFY(!item->isEnabled());
}

void TestReplayWindow::savesTheKeepsakeAndCopiesIt()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    h.clickControl(h.c().startButton);
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    ReplayWindow *window = h.cards().showReplay(h.cards().lastReplay());
    QVERIFY(window);

    QTemporaryDir out;
    FakeSaveFileChooser &chooser = h.fake.saveFileChooser;
    chooser.answers = { out.filePath(QStringLiteral("めりーくりすます")) };
    window->saveButton()->click();
    QCOMPARE(int(chooser.asked.size()), 1);
    QCOMPARE(chooser.asked.front().defaultSuffix, QStringLiteral("gif"));
    QCOMPARE(chooser.asked.front().nameFilters, QStringList { ReplayTexts::gifFilter() });
    QVERIFY2(QFileInfo(chooser.asked.front().suggestedPath).fileName().startsWith(ReplayTexts::fileStem() + QLatin1Char('_')),
             qPrintable(chooser.asked.front().suggestedPath));
    QVERIFY(window->making());
    QVERIFY(window->progress()->isVisible());
    QVERIFY(!window->saveButton()->isEnabled());
    QVERIFY(keepsakeDone(window));
    QVERIFY(!window->progress()->isVisible());

    // A name typed without an ending gets .gif; Qt reads it back whole.
    const QString file = out.filePath(QStringLiteral("めりーくりすます.gif"));
    QCOMPARE(window->status(), PartyTexts::saved(file));
    QImageReader reader(file);
    QCOMPARE(reader.format(), QByteArray("gif"));
    const Keepsake keepsake(window->replay().recording, window->replay().face, std::nullopt);
    QCOMPARE(reader.size(), keepsake.size());
    QVERIFY(reader.imageCount() > 1);

    // Copied: the file, kept in the game's cache with only a few others,
    // and the picture the animation ends on.
    const QString folder = ReplayWindow::copyFolder();
    QVERIFY(QDir().mkpath(folder));
    for (int i = 0; i < 12; ++i) {
        QFile old(QDir(folder).filePath(QStringLiteral("old%1.gif").arg(i)));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("GIF89a");
        QVERIFY(old.flush());
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-1 - i), QFileDevice::FileModificationTime));
    }
    window->copyButton()->click();
    // Made once, the keepsake is not made again.
    QVERIFY(!window->making());
    QCOMPARE(window->status(), ReplayTexts::copied());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasUrls() && data->hasImage());
    const QString copied = data->urls().value(0).toLocalFile();
    QCOMPARE(QFileInfo(copied).absolutePath(), QFileInfo(folder).absoluteFilePath());
    QFile a(copied), b(file);
    QVERIFY2(a.open(QIODevice::ReadOnly), qPrintable(copied));
    QVERIFY2(b.open(QIODevice::ReadOnly), qPrintable(file));
    QCOMPARE(a.readAll(), b.readAll());
    const QStringList kept = QDir(folder).entryList({ QStringLiteral("*.gif") }, QDir::Files);
    QCOMPARE(int(kept.size()), ReplayWindow::CopiesKept);
    QVERIFY(kept.contains(QFileInfo(copied).fileName()));
    QVERIFY(!kept.contains(QStringLiteral("old11.gif")));
    QImage ending = qvariant_cast<QImage>(data->imageData());
    QVERIFY(!ending.isNull());
    QCOMPARE(ending.size(), keepsake.size());

    // A folder that is not there: said plainly, nothing written.
    const QString nowhere = out.filePath(QStringLiteral("no/such/folder/replay.gif"));
    chooser.answers = { nowhere };
    window->saveButton()->click();
    QCOMPARE(int(h.fake.messageBox.shown.size()), 1);
    QVERIFY(h.fake.messageBox.shown.front().text.startsWith(ReplayTexts::saveFailed()));
    QVERIFY(h.fake.messageBox.shown.front().text.contains(nowhere));
    QVERIFY(!QFile::exists(nowhere));
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QFile::remove(QDir(folder).filePath(name));
}

void TestReplayWindow::makingTheKeepsakeCanBeStopped()
{
    GameHarness h;
    QVERIFY(h.start());
    ReplayWindow window(h.fake.platform, longReplay());
    QCOMPARE(window.heading(), ReplayTexts::headingFor(QStringLiteral("たろう"), QString()));
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("long.gif"));
    h.fake.saveFileChooser.answers = { file };
    window.saveButton()->click();
    QVERIFY(window.making());
    window.stopButton()->click();
    QVERIFY(keepsakeDone(&window));
    QCOMPARE(window.status(), ReplayTexts::stopped());
    QVERIFY(!QFile::exists(file));
    QVERIFY(window.saveButton()->isEnabled());
    QVERIFY(h.fake.messageBox.shown.empty());

    // Asked again and left alone, it is made, and a typical round's
    // animation stays small enough for any chat.
    h.fake.saveFileChooser.answers = { file };
    window.saveButton()->click();
    QVERIFY(keepsakeDone(&window));
    QCOMPARE(window.status(), PartyTexts::saved(file));
    QVERIFY(QFileInfo(file).size() < 3 * 1024 * 1024);
}

void TestReplayWindow::rankingOpensEveryPlayersReplay()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    QVERIFY(h.party().start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0));
    std::array<QPointF, 4> first = sampleTargets(1);
    first[2] += QPointF(20, 0);
    QVERIFY(unveilBlind(h, first));
    h.clickControl(h.c().againButton);
    HandOverScreen *screen = h.party().handOverScreen();
    QVERIFY(screen);
    QTest::mouseClick(screen->startButton(), Qt::LeftButton);
    std::array<QPointF, 4> second = sampleTargets(1);
    second[0] += QPointF(0, 30);
    QVERIFY(unveilBlind(h, second));
    h.clickControl(h.c().againButton);

    RankingWindow *ranking = h.party().ranking();
    QVERIFY(ranking);
    // Ranked by score: ゆうと first. Each row's replay is that player's own.
    for (int row = 0; row < 2; ++row) {
        const RankingWindow::Player &p = ranking->players()[size_t(row)];
        QPushButton *button = ranking->replayButton(row);
        QVERIFY(button->isEnabled());
        button->click();
        ReplayWindow *window = h.cards().replayWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->heading(), ReplayTexts::headingFor(p.name, QString()));
        const std::array<QPointF, 4> &corners = p.name == QStringLiteral("あかり") ? first : second;
        QCOMPARE(window->replay().recording.finalPlaces(), corners);
        QCOMPARE(window->replay().result->score, p.score);
    }
}

QTEST_MAIN(TestReplayWindow)
#include "tst_replaywindow.moc"
