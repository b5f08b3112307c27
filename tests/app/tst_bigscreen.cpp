// The game on a television: run on an offscreen screen of 1920 x 1080 or
// 3840 x 2160 (see CMakeLists.txt), started, put full screen and played
// by a party of three through the panel beside the scene alone.

#include "support/gameharness.h"
#include "support/partyhelpers.h"
#include "support/showntexts.h"

#include "app/paneltexts.h"
#include "app/partypanel.h"
#include "party/handoverscreen.h"
#include "party/partysetupdialog.h"
#include "party/rankingwindow.h"
#include "party/revealcardwindow.h"
#include "platform/gamemessagebox.h"
#include "platform/readingscale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QToolButton>

using namespace PartyHelpers;

namespace {

// The scene's own size in pixels, at which its scale is 1.
const QSize Scene(477, 468);

}

class TestBigScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStartIsLargeAndOnTheScreen();
    void rememberedWindowTooLargeIsScaledOntoTheScreen();
    void panelBesideTheSceneOnlyWhereThereIsRoom();
    void partyOfThreeThroughThePanelAlone();

private:
    [[nodiscard]] bool toFullScreen(GameHarness &h);

    // The least scale of the first window and the least text height in pixels that the screen in
    // use demands. initTestCase() sets them before the other tests run.
    double m_leastStartScale = 0;
    int m_leastText = 0;
};

void TestBigScreen::initTestCase()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen == QSize(1920, 1080)) {
        m_leastStartScale = 1.5;
        m_leastText = 24;
    } else if (screen == QSize(3840, 2160)) {
        m_leastStartScale = 3.0;
        m_leastText = 48;
    } else {
        // Skipping in initTestCase() skips the whole class, so no test runs with both limits still
        // at 0, where the size checks would pass whatever was shown.
        QSKIP("needs QT_QPA_PLATFORM=offscreen:configfile= with a 1920 x 1080 or 3840 x 2160 screen");
    }
}

bool TestBigScreen::toFullScreen(GameHarness &h)
{
    h.c().fullScreenAction->trigger();
    // The command panel appears only where the bars leave room, so its being visible shows that
    // the window has grown and been laid out. After three seconds without it the result is false.
    return QTest::qWaitFor([&]() { return h.window->panel().commandPanel()->isVisible(); }, 3000);
}

void TestBigScreen::firstStartIsLargeAndOnTheScreen()
{
    GameHarness h;
    QVERIFY(h.start());
    // At 1.5 the scene of 468 pixels is 702 high on a screen of 1080; at 3.0 it is 1404 of 2160.
    const double scale = h.c().surface->fit().scale;
    QVERIFY2(scale >= m_leastStartScale, qPrintable(QString::number(scale)));
    QVERIFY(h.window->screen()->availableGeometry().contains(h.window->geometry()));
    // The scene fills the window: no bars, so no panel yet.
    QCOMPARE(h.c().surface->fit().offset, QPointF(0, 0));
    QVERIFY(!h.window->panel().commandPanel()->isVisible());
}

void TestBigScreen::rememberedWindowTooLargeIsScaledOntoTheScreen()
{
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // What a game played on a screen twice this size left behind.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, shared.path());
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("voduz"), QStringLiteral("voduz"));
        // For an area of 1920 x 1080 this is a window of 2880 x 2160 at (960, 100), too large both
        // ways and partly off the screen. The settings object goes out of scope right after, which
        // writes the value before the game starts and reads it.
        settings.setValue(QStringLiteral("window/place"), QRect(area.width() / 2, 100, area.width() * 3 / 2, area.height() * 2));
    }
    GameHarness h;
    // Set again after the harness is made, so that start() reads the prepared folder whatever path
    // was set in between.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, shared.path());
    QVERIFY(h.start());
    const QRect shown = h.window->frameGeometry();
    QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // Made smaller as a whole: its shape is the one remembered.
    const QSize inside = h.window->size();
    // The remembered shape is 1.5 widths to 2 heights of the area, for 1920 x 1080 that is 2880 /
    // 2160 or about 1.33. Scaled down with that shape the window meets the height first, so it
    // must use at least nine tenths of it.
    QVERIFY(qAbs(double(inside.width()) / inside.height() - 1.5 * area.width() / (2.0 * area.height())) < 0.01);
    QVERIFY(inside.height() >= area.height() * 9 / 10);
}

void TestBigScreen::panelBesideTheSceneOnlyWhereThereIsRoom()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    PartyPanel &panel = h.window->panel();

    // At the game's own size, and where the bars are narrow, nothing is
    // added to the window, and its dialogs keep their own size.
    for (const QSize client : { Scene, QSize(Scene.width() + 2 * (PartyPanel::LeastRoom - 1), Scene.height()) }) {
        // The second size leaves each bar one pixel short of LeastRoom, the widest case in which
        // the panel must stay away.
        QVERIFY(h.resizeClient(client));
        QVERIFY(!panel.commandPanel()->isVisible());
        QVERIFY(!panel.partyPanel()->isVisible());
    }
    QCOMPARE(ReadingScale::of(h.window.get()), 1.0);

    QVERIFY(toFullScreen(h));
    const SceneFit fit = h.c().surface->fit();
    QCOMPARE(ReadingScale::of(h.window.get()), fit.scale);
    // In the bar, clear of the scene; no party, so nothing on the right.
    const QRect commands = panel.commandPanel()->geometry();
    QVERIFY(h.c().surface->rect().contains(commands));
    // The panel may lie over the surface, but only over its bars and not over the scene drawn in
    // it.
    QVERIFY(!fit.sceneRect(Scene).intersects(QRectF(commands)));
    QVERIFY(!panel.partyPanel()->isVisible());

    // The menu's own commands, as they stand on the selection screen.
    QTRY_VERIFY(panel.partyButton()->isEnabled());
    QCOMPARE(panel.partyButton()->text(), QStringLiteral("パーティ"));
    QCOMPARE(panel.makeFaceButton()->text(), QStringLiteral("顔の作成"));
    QVERIFY(panel.makeFaceButton()->isEnabled());
    QCOMPARE(panel.albumButton()->text(), QStringLiteral("顔アルバム"));
    QVERIFY(!panel.albumButton()->isEnabled());
    QCOMPARE(panel.cardButton()->text(), QStringLiteral("採点の内訳"));
    QVERIFY(!panel.cardButton()->isEnabled());
    QCOMPARE(panel.leaveFullScreenButton()->text(), QStringLiteral("全画面を終える"));
    QVERIFY(panel.leaveFullScreenButton()->isVisible());
    const QString small = ShownTexts::under(ShownTexts::of(panel.commandPanel()), m_leastText);
    QVERIFY2(small.isEmpty(), qPrintable(small));

    // 顔の作成 from the panel opens the editor, as the menu item does.
    QTest::mouseClick(panel.makeFaceButton(), Qt::LeftButton);
    QVERIFY(h.session.screens.showing(Screen::Editor));
    // The editor's third button leads back to the selection screen, where the rest of the test
    // goes on.
    h.clickControl(h.c().editorButtons[2]);
    QVERIFY(h.session.screens.showing(Screen::Selection));

    QTest::mouseClick(panel.leaveFullScreenButton(), Qt::LeftButton);
    QVERIFY(!h.window->isFullScreen());
    // isVisible() would also be false if only the panel around the button were hidden.
    // isVisibleTo() asks whether the button itself has been hidden.
    QVERIFY(!panel.leaveFullScreenButton()->isVisibleTo(panel.commandPanel()));
}

void TestBigScreen::partyOfThreeThroughThePanelAlone()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    QVERIFY(toFullScreen(h));
    PartyPanel &panel = h.window->panel();
    const QSize room = h.window->screen()->availableGeometry().size();
    // Gives an empty string when the texts are large enough, and otherwise the window's class name
    // with the texts that are too small. A failed check thus says which window it was.
    const auto readable = [&](const QWidget *window) {
        const QString small = ShownTexts::under(ShownTexts::of(window), m_leastText);
        return small.isEmpty() ? QString() : QString::fromLatin1(window->metaObject()->className()) + u'\n' + small;
    };

    const QStringList players { QStringLiteral("あかり"), QStringLiteral("Yu"), QStringLiteral("みさき") };
    // Stays like this if the timer finds no set-up dialog, so the check after the click fails with
    // a message that says so.
    QString setupSmall = QStringLiteral("no dialog");
    QSize setupSize;
    QTimer::singleShot(0, [&]() {
        auto *dialog = qobject_cast<PartySetupDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        setupSmall = readable(dialog);
        setupSize = dialog->frameGeometry().size();
        // Goes through the eight name boxes and not just three. value() gives an empty string past
        // the end of the list, which clears the boxes that are not used.
        for (int i = 0; i < 8; ++i)
            dialog->nameBox(i)->setText(players.value(i));
        // If the dialog refuses the names it stays open, and the click that opened it would never
        // return. Rejecting it lets the test go on to fail at the check for a party.
        dialog->tryAccept();
        if (dialog->isVisible())
            dialog->reject();
    });
    QTRY_VERIFY(panel.partyButton()->isEnabled());
    QTest::mouseClick(panel.partyButton(), Qt::LeftButton);
    QVERIFY2(setupSmall.isEmpty(), qPrintable(setupSmall));
    QVERIFY2(setupSize.width() <= room.width() && setupSize.height() <= room.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(setupSize.width()).arg(setupSize.height())));
    QVERIFY(h.party().party());

    // The right-hand side follows the party turn by turn.
    QVERIFY(panel.partyPanel()->isVisible());
    QCOMPARE(panel.partyButton()->text(), QStringLiteral("パーティを終える"));
    const std::array<QPointF, 4> perfect = sampleTargets(1);
    for (int turn = 0; turn < 3; ++turn) {
        QCOMPARE(panel.turnLabel()->text(), PanelTexts::turn(players[turn]));
        std::array<QPointF, 4> corners = perfect;
        // The first part is put 0, 20 and 40 pixels to the right of its place in the three turns,
        // so the players do not all play the same round.
        corners[0] += QPointF(20 * turn, 0);
        QVERIFY(unveilBlind(h, corners));
        const int score = h.game().play().score();
        QCOMPARE(panel.rows().at(turn), players[turn] + u' ' + PanelTexts::score(score));
        // The next player's row is there already but must not show a score before that turn is
        // played.
        if (turn < 2)
            QCOMPARE(panel.rows().at(turn + 1), players[turn + 1] + u' ' + QString(PanelTexts::NoScore));
        QVERIFY2(readable(panel.partyPanel()).isEmpty(), qPrintable(readable(panel.partyPanel())));
        // 次の人へ, then the next player's own click on the hand-over screen.
        h.clickControl(h.c().againButton);
        // After the third turn there is nobody to hand over to, and the ranking comes instead.
        if (turn < 2) {
            HandOverScreen *handOver = h.party().handOverScreen();
            QVERIFY(handOver);
            QVERIFY2(readable(handOver).isEmpty(), qPrintable(readable(handOver)));
            QTest::mouseClick(handOver->startButton(), Qt::LeftButton);
        }
    }

    // 結果発表: the ranking, then a card from it, both as large as the scene.
    RankingWindow *ranking = h.party().ranking();
    QVERIFY(ranking);
    QVERIFY(QTest::qWaitForWindowExposed(ranking));
    QVERIFY2(readable(ranking).isEmpty(), qPrintable(readable(ranking)));
    QVERIFY(ranking->frameGeometry().width() <= room.width() && ranking->frameGeometry().height() <= room.height());
    QVERIFY(!panel.partyPanel()->isVisible());
    ranking->cardButton(0)->click();
    RevealCardWindow *card = h.cards().window();
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QVERIFY2(readable(card).isEmpty(), qPrintable(readable(card)));
    const QLabel *picture = card->findChild<QLabel *>(QStringLiteral("card"));
    // image() is the card at its own size and the label shows it enlarged: a card 400 pixels wide
    // has to appear at more than 600.
    QVERIFY(picture->pixmap().width() > card->image().width() * 3 / 2);

    // A question of the game over the full-screen window.
    GameMessageBox question(h.window.get(), QStringLiteral("パーティを終えますか？"));
    // The box is shown with show() and not exec(), so it does not block and can be measured from
    // here.
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    QVERIFY2(readable(&question).isEmpty(), qPrintable(readable(&question)));
}

QTEST_MAIN(TestBigScreen)
#include "tst_bigscreen.moc"
