/*
 * Drives the game's main window and compares what a player would see, hear or reach with fixed
 * expectations: controls, menus, drawing, music commands, help, exit, scaling, scoring and full
 * screen. A test builds a GameHarness, brings the window up with start() or goes on to the face
 * selection with toSelection(), then reads the result through the harness's window, controls,
 * game, run state and fake platform. Those reads come after the start, because the start fills
 * what they look at. No state passes between tests; within the full-screen tests, several
 * harnesses in a row share one settings folder, so that what one game saves on closing is what the
 * next one loads.
 */
#include "support/gameharness.h"

#include "addface/addfacedialog.h"
#include "app/firstframe.h"
#include "game/gametexts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <climits>
#include <QSignalSpy>
#include <QTimer>

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table for the slot of the same name without the ending, which then
// runs once for each row. There are no data members and no init or cleanup slots, so a new test
// has to build its own harness.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startupSetsRunState();
    void controlsAfterStartup_data();
    void controlsAfterStartup();
    void controlsThatMustNotOverlap_data();
    void controlsThatMustNotOverlap();
    void everyControlLiesInTheScene();
    void menusAfterStartup();
    void iconAndFacePointerFollowTheFirstFrame();
    void backdropShowsPanoramaRightEnd();
    void startupWithoutCatalogue();
    void startupOpensAndPlaysMusic();
    void helpShowsTopicOne();
    void exitClosesMusicAndEnds_data();
    void exitClosesMusicAndEnds();
    void labelShowsCarriageReturnAsLineBreak();
    void sceneScalesWithTheWindow_data();
    void sceneScalesWithTheWindow();
    void perfectRoundScoresFullMarksAtAnySize_data();
    void perfectRoundScoresFullMarksAtAnySize();
    void fullScreenTogglesAndIsRestoredNextStart();
    void fullScreenToggledFastIsNeverTheWindowedSize_data();
    void fullScreenToggledFastIsNeverTheWindowedSize();
    void addFaceDialogOpensOverAnEnlargedGame();
};

void TestMainWindow::startupSetsRunState()
{
    GameHarness h;
    // 7 and 4 are planted before the start so that the 2 and 0 checked below can only come from
    // the startup itself, not from values that happened to be there already.
    h.run.FaceCount = 7;
    h.run.createdFaceNumber = 4;
    QVERIFY(h.start());
    QCOMPARE(h.run.FaceCount, int16_t(2));
    QCOMPARE(h.run.createdFaceNumber, int16_t(0));
    QCOMPARE(h.session.SelIndex, int16_t(0));
    QCOMPARE(h.session.appFolder(), h.folder.path());
    // The backdrop starts 523 pixels into the panorama: its width of 1000 less the scene's 477,
    // which leaves exactly the right end in view.
    QCOMPARE(h.game().play().backdropX(), int16_t(523));
    QVERIFY(h.game().state().introRunning);
    QCOMPARE(h.game().state().helpFile, h.folder.path() + QStringLiteral("/RARORUZAD.HLP"));
    for (int i = 0; i < RunState::EntryCount; ++i)
        QVERIFY(h.run.FacePicPaths[size_t(i)].isEmpty());
}

struct Expect
{
    int x, y, w, h;
    bool visible;
    bool enabled;
    QString caption;
};

void TestMainWindow::controlsAfterStartup_data()
{
    // The order and types of these columns must match the values streamed in by the row lambda
    // below and the QFETCH names in the test; Qt Test checks both only at run time.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");

    // A default QColor is invalid. For a picture box the test takes that as "do not check the
    // colour"; buttons and labels are compared with whatever colour stands in their row, so they
    // need a real one.
    const QColor none;
    const QColor yellow(255, 255, 0), green(0, 255, 0), pink(255, 128, 128);
    // The name serves twice, as the tag of the row in the test's output and as the object name
    // that the control is looked up by.
    auto row = [](const char *name, QRect r, bool visible, bool enabled, const QString &caption, QColor colour) {
        QTest::newRow(name) << QString::fromLatin1(name) << r << visible << enabled << caption << colour;
    };
    // Geometry -1 means "sized by its picture or text": only the place is checked.
    row("imgKao", { 16, 8, 270, 270 }, false, true, {}, none);
    row("imgRMe", { 304, 40, -1, -1 }, true, true, {}, none);
    row("imgLMe", { 394, 40, -1, -1 }, true, true, {}, none);
    row("imgHana", { 352, 128, -1, -1 }, true, true, {}, none);
    row("imgKuti", { 344, 232, -1, -1 }, true, true, {}, none);
    // A picture box with a valid colour, so here the background is compared as well as the place
    // and size.
    row("PicFace", { 16, 8, 249, 249 }, false, true, {}, QColor(255, 255, 192));
    row("PicParts(0)", { 296, 32, 65, 33 }, false, true, {}, none);
    row("PicParts(1)", { 392, 32, 65, 33 }, false, true, {}, none);
    row("PicParts(2)", { 336, 120, 65, 73 }, false, true, {}, none);
    row("PicParts(3)", { 344, 224, 65, 33 }, false, true, {}, none);
    row("cmdSentaku", { 17, 319, 60, 34 }, false, true, QStringLiteral("顔選択"), yellow);
    row("cmdStart", { 88, 319, 60, 34 }, false, true, QStringLiteral("スタート"), yellow);
    row("cmdRenshu", { 160, 320, 60, 34 }, false, true, QStringLiteral("練習"), yellow);
    row("cmdMoitido", { 232, 320, 60, 34 }, false, true, QStringLiteral("もう一度"), yellow);
    row("Label1", { 8, 376, 465, 87 }, false, true, QStringLiteral("Label1"), QColor(128, 255, 128));
    row("LblScore(0)", { 400, 304, -1, -1 }, false, true, QStringLiteral("得点"), QColor(128, 255, 128));
    // The left of -1 leaves the horizontal place unchecked for this label; only its top of 330
    // counts. The space after the 0 is part of the caption and is compared too.
    row("LblScore(1)", { -1, 330, -1, -1 }, false, true, QStringLiteral("0 "), QColor(255, 255, 128));
    row("PicRogo", { 232, 320, 200, 39 }, false, true, {}, none);
    row("imgTitle", { 336, 32, 112, 270 }, false, true, {}, none);
    row("ImgSori", { 376, 120, 100, 71 }, false, true, {}, none);
    row("ImgSuiteki", { 280, 272, 100, 78 }, false, true, {}, none);
    row("ImgTree", { 32, 16, 200, 320 }, false, true, {}, none);
    row("ImgStar(0)", { 136, 280, 30, 28 }, false, true, {}, none);
    row("ImgStar(4)", { 296, 240, 30, 28 }, false, true, {}, none);
    row("ImgXmas", { 296, 104, 170, 90 }, false, true, {}, none);
    row("Command1(0)", { 296, 8, 33, 20 }, false, true, QStringLiteral("右目"), green);
    row("Command1(3)", { 336, 200, 33, 20 }, false, true, QStringLiteral("口"), green);
    row("Command2(0)", { 32, 328, 65, 33 }, false, true, QStringLiteral("読み込み"), pink);
    // The one row that expects a disabled control.
    row("Command2(1)", { 112, 328, 73, 33 }, false, false, QStringLiteral("OK"), pink);
    row("Command2(2)", { 200, 328, 73, 33 }, false, true, QStringLiteral("ｷｬﾝｾﾙ"), pink);
    row("Text1", { 32, 440, 217, 25 }, false, true, {}, none);
    // From 288 this box reaches to 1288, far past the scene's width of 477, which is why
    // everyControlLiesInTheScene passes over it.
    row("PicHaikei", { 288, 368, 1000, 370 }, false, true, {}, none);
}

void TestMainWindow::controlsAfterStartup()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);

    GameHarness h;
    QVERIFY(h.start());
    // The lookup goes by object name and gives null when the name or the type does not fit. The
    // check that follows ends the row with the missing name in the message, before the pointer is
    // used.
    auto *control = h.c().surface->findChild<FormControl *>(name);
    QVERIFY2(control, qPrintable(name));
    if (geometry.x() >= 0)
        QCOMPARE(control->gameLeft(), double(geometry.x()));
    QCOMPARE(control->gameTop(), double(geometry.y()));
    // Width and height are compared together, so a row has to give both or leave both at -1.
    if (geometry.width() >= 0) {
        QCOMPARE(control->gameSize().width(), geometry.width());
        QCOMPARE(control->gameSize().height(), geometry.height());
    }
    QCOMPARE(control->isShown(), visible);
    QCOMPARE(control->isEnabled(), enabled);
    // The colour column changes its meaning with the kind of control: the background of a button
    // or picture box, the text of a label. A control that fits none of the three casts has its
    // caption and colour left unchecked.
    if (auto *button = qobject_cast<ButtonControl *>(control)) {
        QCOMPARE(button->caption(), caption);
        QCOMPARE(button->backColor(), colour);
        // The accessible name has to equal the caption, so that a screen reader speaks the same
        // words that are drawn.
        QCOMPARE(button->accessibleName(), caption);
    } else if (auto *label = qobject_cast<LabelControl *>(control)) {
        QCOMPARE(label->caption(), caption);
        QCOMPARE(label->textColor(), colour);
        QCOMPARE(label->accessibleName(), caption);
    } else if (auto *box = qobject_cast<PictureBox *>(control); box && colour.isValid()) {
        QCOMPARE(box->backColor(), colour);
    }
}

namespace {

// Where a control lies in the scene, in game pixels, halves kept.
QRectF placeOf(const FormControl *control)
{
    return QRectF(control->gameLeft(), control->gameTop(), control->gameSize().width(), control->gameSize().height());
}

}

void TestMainWindow::controlsThatMustNotOverlap_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    const auto pair = [](const char *first, const char *second) {
        // The tag is built from both names, which keeps each pair's tag distinct and tells at once
        // which two controls collided.
        QTest::addRow("%s, %s", first, second) << QString::fromLatin1(first) << QString::fromLatin1(second);
    };
    const char *const buttons[] = { "cmdSentaku", "cmdStart", "cmdRenshu", "cmdMoitido" };
    // The selection screen's buttons, each pressed on its own, above the label.
    for (size_t i = 0; i < 4; ++i) {
        // Starting at i + 1 takes each pair of buttons once and no button with itself: four
        // buttons give 6 pairs, and 4 more against the label.
        for (size_t j = i + 1; j < 4; ++j)
            pair(buttons[i], buttons[j]);
        pair(buttons[i], "Label1");
    }
    // The parts wait in the tray beside the face, not on it, on either
    // kind of face.
    for (const char *part : { "imgRMe", "imgLMe", "imgHana", "imgKuti" })
        pair("imgKao", part);
    for (const char *part : { "PicParts(0)", "PicParts(1)", "PicParts(2)", "PicParts(3)" })
        pair("PicFace", part);
    // The score is read beside the buttons, never under them.
    for (const char *button : buttons) {
        // Both score labels are paired with all four buttons, which adds 8 rows. Their sizes come
        // from their text, so a longer caption or another font could bring a collision here.
        pair("LblScore(0)", button);
        pair("LblScore(1)", button);
    }
    pair("LblScore(0)", "LblScore(1)");
}

void TestMainWindow::controlsThatMustNotOverlap()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    GameHarness h;
    QVERIFY(h.start());
    const auto *a = h.c().surface->findChild<FormControl *>(first);
    const auto *b = h.c().surface->findChild<FormControl *>(second);
    QVERIFY2(a && b, qPrintable(first + u' ' + second));
    // An empty rectangle intersects nothing, so a control without a size would pass the test below
    // without proving anything. Both must have an area first.
    QVERIFY(!placeOf(a).isEmpty() && !placeOf(b).isEmpty());
    // Rectangles that merely share an edge do not intersect, so controls may touch. cmdSentaku,
    // for example, ends at 17 + 60 = 77 and cmdStart begins at 88.
    if (placeOf(a).intersects(placeOf(b)))
        QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3, %4 x %5) overlaps %6 at (%7, %8, %9 x %10)")
                             .arg(first).arg(a->gameLeft()).arg(a->gameTop()).arg(a->gameSize().width()).arg(a->gameSize().height())
                             .arg(second).arg(b->gameLeft()).arg(b->gameTop()).arg(b->gameSize().width()).arg(b->gameSize().height())));
}

// Every control lies wholly in the scene, but the panorama that the
// backdrop is cut from, which is never shown itself.
void TestMainWindow::everyControlLiesInTheScene()
{
    GameHarness h;
    QVERIFY(h.start());
    // A control may reach the edge but not cross it. ImgSori comes close: 376 + 100 = 476 of the
    // 477 pixels.
    const QRectF scene(0, 0, 477, 468);
    // Only direct children of the surface are taken, since a place measured inside another control
    // could not be compared with the scene's rectangle.
    const QList<FormControl *> controls = h.c().surface->findChildren<FormControl *>(Qt::FindDirectChildrenOnly);
    // Counts the controls compared, so that the test cannot pass on an empty or nearly empty list.
    int checked = 0;
    for (const FormControl *control : controls) {
        if (control->objectName() == QLatin1String("PicHaikei"))
            continue;
        QVERIFY2(scene.contains(placeOf(control)),
                 qPrintable(QStringLiteral("%1 at (%2, %3, %4 x %5)")
                                .arg(control->objectName()).arg(control->gameLeft()).arg(control->gameTop())
                                .arg(control->gameSize().width()).arg(control->gameSize().height())));
        ++checked;
    }
    // Every control of the table above, and more.
    QVERIFY2(checked >= 30, qPrintable(QString::number(checked)));
}

void TestMainWindow::menusAfterStartup()
{
    GameHarness h;
    QVERIFY(h.start());
    const MainControls &c = h.c();
    QCOMPARE(h.window->windowTitle(), QStringLiteral("voduz"));
    QCOMPARE(h.c().surface->gameSize(), QSize(477, 468));
    // Any size from the game's own up; it starts at its own.
    QVERIFY(h.window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(h.window->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The starting size is also the smallest, so the scene is not shrunk below its own pixels by
    // resizing the window.
    QCOMPARE(h.window->minimumSize(), h.window->size());
    // A window of fixed size would have its maximum equal to its minimum; a limit above 10000
    // shows that it may grow to fill a large screen.
    QVERIFY(h.window->maximumSize().width() > 10000);
    QCOMPARE(h.c().surface->size(), QSize(477, 468));
    // Waits instead of checking at once, because the icon is made only after the window's first
    // frame has been painted.
    QTRY_VERIFY(!h.window->windowIcon().isNull());

    const QList<QAction *> bar = h.window->menuBar()->actions();
    QCOMPARE(bar.size(), 4);
    QCOMPARE(bar[0]->text(), QStringLiteral("ゲーム"));
    QCOMPARE(bar[1]->text(), QStringLiteral("ＢＧＭ"));
    QCOMPARE(bar[2]->text(), QStringLiteral("ヘルプ"));
    // The help entry has no menu below it: choosing it in the bar acts directly, which
    // helpShowsTopicOne relies on.
    QVERIFY(bar[2]->menu() == nullptr);
    QCOMPARE(bar[3]->text(), QStringLiteral("表示"));
    const QList<QAction *> view = c.viewMenu->actions();
    QCOMPARE(view.size(), 1);
    QCOMPARE(view[0]->text(), QStringLiteral("全画面表示"));
    QVERIFY(view[0]->isCheckable() && !view[0]->isChecked());
    QVERIFY(view[0]->shortcuts().contains(QKeySequence(Qt::Key_F11)));
    QVERIFY(view[0]->shortcuts().contains(QKeySequence(Qt::ALT | Qt::Key_Return)));

    const QList<QAction *> game = c.gameMenu->actions();
    // The separator counts as an entry, so 終了 sits at index 7 behind the one at 6. Adding an entry
    // shifts the indexes used below.
    QCOMPARE(game.size(), 8);
    QCOMPARE(game[0]->text(), QStringLiteral("顔の作成"));
    QCOMPARE(game[1]->text(), QStringLiteral("顔の追加"));
    QCOMPARE(game[2]->text(), QStringLiteral("顔アルバム"));
    QCOMPARE(game[3]->text(), QStringLiteral("採点の内訳…"));
    QCOMPARE(game[4]->text(), QStringLiteral("リプレイ…"));
    QCOMPARE(game[5]->text(), QStringLiteral("パーティ…"));
    QVERIFY(game[6]->isSeparator());
    QCOMPARE(game[7]->text(), QStringLiteral("終了"));
    // Right after the start the intro is still running, and of the entries checked here only 終了
    // can be chosen.
    QVERIFY(!c.makeFaceAction->isEnabled());
    QVERIFY(!c.addFaceAction->isEnabled());
    QVERIFY(!c.albumAction->isEnabled());
    QVERIFY(!c.cardAction->isEnabled());
    QVERIFY(!game[4]->isEnabled());
    QVERIFY(!c.partyAction->isEnabled());
    QVERIFY(c.exitAction->isEnabled());
    QCOMPARE(c.musicOnAction->text(), QStringLiteral("あり"));
    QCOMPARE(c.musicOffAction->text(), QStringLiteral("なし"));
    QVERIFY(c.musicOnAction->isChecked());
    QVERIFY(!c.musicOffAction->isChecked());

    QCOMPARE(c.musicTimer->interval(), 500);
    QCOMPARE(c.starTimer->interval(), 100);
    // The star timer has its interval set but is not running yet at this point.
    QVERIFY(!c.starTimer->isActive());
}

void TestMainWindow::iconAndFacePointerFollowTheFirstFrame()
{
    GameHarness h;
    // The window is built by hand instead of through h.start(), because the spy has to be
    // connected before start() runs; otherwise the signal could be sent with nobody counting it.
    h.window = std::make_unique<MainWindow>(h.fake.platform, h.session);
    QSignalSpy shown(h.window.get(), &MainWindow::firstFrameShown);
    h.window->start();
    // A timer of the test's own, set after the window's fallback and a
    // twentieth longer (the margin of a coarse timer), comes due after it.
    QTimer pastFallback;
    pastFallback.setSingleShot(true);
    pastFallback.setTimerType(Qt::PreciseTimer);
    QSignalSpy fallbackPassed(&pastFallback, &QTimer::timeout);
    // The multiplication comes first because these are whole numbers: 21 / 20 alone would give 1
    // and lose the margin. A fallback of 1000 ms, say, would give 1050.
    pastFallback.start(FirstFrame::FallbackMs * 21 / 20);
    // Nothing of it is made before the window has painted.
    QVERIFY(h.window->windowIcon().isNull());
    // Control has not gone back to the event loop since start(), so no paint can have been handled
    // yet.
    QVERIFY(!h.c().faceImage->mouseIcon());
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(!h.window->windowIcon().isNull());
    // Icon and pointer must both be there by the time the signal is seen, so code that waits for
    // firstFrameShown may rely on them.
    QVERIFY(h.c().faceImage->mouseIcon());
    QCOMPARE(h.c().faceImage->mouseIcon()->pixmap().size(), QSize(16, 16));
    // Told once: the fallback for a window never painted says nothing more.
    QTRY_COMPARE_WITH_TIMEOUT(fallbackPassed.count(), 1, 2 * FirstFrame::FallbackMs);
    // Compared again only after the fallback's time is over: a count of 1 taken earlier could not
    // rule out a second signal from it.
    QCOMPARE(shown.count(), 1);
}

void TestMainWindow::backdropShowsPanoramaRightEnd()
{
    GameHarness h;
    QVERIFY(h.start());
    // Images of different formats compare as unequal even when they look the same, so the panorama
    // is brought to 32-bit RGB before it is held against the drawing.
    const QImage panorama = QImage(QStringLiteral(":/builtin/backdrop.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(panorama.size(), QSize(1000, 370));
    const QImage drawn = h.c().surface->drawing();
    // The columns 523 to 999 of the panorama must fill the scene's full width, pixel for pixel,
    // over its 370 rows.
    QCOMPARE(drawn.copy(0, 0, 477, 370), panorama.copy(523, 0, 477, 370));
    // Below the panorama the scene is plain dark grey. Steps of 7 and 11 sample it at 14 rows by
    // 44 columns, enough to catch a stray drawing without comparing each pixel.
    for (int y = 370; y < 468; y += 7)
        for (int x = 0; x < 477; x += 11)
            QCOMPARE(QColor(drawn.pixel(x, y)), QColor(64, 64, 64));

    // What the player sees: the drawing behind the four parts, nothing else.
    const QImage shown = h.window->grab().toImage();
    // The grab covers the whole window, menu bar included, so scene points have to be shifted by
    // where the surface lies in it.
    const QPoint origin = h.c().surface->mapTo(h.window.get(), QPoint(0, 0));
    // Scene point 5 shows panorama column 523 + 5 = 528.
    QCOMPARE(QColor(shown.pixel(origin + QPoint(5, 5))), QColor(panorama.pixel(528, 5)));
    // This point lies inside the area of Label1, which is hidden at the start; grey here also
    // shows that the label is not painted.
    QCOMPARE(QColor(shown.pixel(origin + QPoint(200, 420))), QColor(64, 64, 64));
}

void TestMainWindow::startupWithoutCatalogue()
{
    GameHarness h;
    // Makes sure the folder really starts without a catalogue, or the rest would test the ordinary
    // start.
    QVERIFY(!QFile::exists(h.folder.file(QStringLiteral("kao.text"))));
    QVERIFY(h.start());
    QCOMPARE(h.session.catalogue.RecordCount, int16_t(0));
    h.runTitle();
    QVERIFY(h.game().state().awaitingClick);
    // Running without the catalogue must not leave one behind in the player's folder either.
    QVERIFY(!QFile::exists(h.folder.file(QStringLiteral("kao.text"))));
}

void TestMainWindow::startupOpensAndPlaysMusic()
{
    GameHarness h;
    // Set before the start, because the length is asked for while the game starts.
    h.fake.media.length = 73500;
    QVERIFY(h.start());
    // The path is put in quotes in each command, since a folder name may hold spaces and a space
    // would otherwise end the device name.
    const QString q = QStringLiteral("\"");
    const QString path = h.folder.path() + QStringLiteral("/Zorurava.mid");
    // The whole list is compared, so order counts as well as wording: the device is opened first,
    // and the time format is set before the length is asked for, so that the answer comes in
    // milliseconds.
    QCOMPARE(h.fake.media.commands,
             QStringList({ QStringLiteral("open ") + q + path + q,
                           QStringLiteral("set ") + q + path + q + QStringLiteral(" time format milliseconds"),
                           QStringLiteral("status ") + q + path + q + QStringLiteral(" length"),
                           QStringLiteral("play ") + q + path + q }));
    QCOMPARE(h.game().music().BgmLength, QStringLiteral("73500"));
    // The reply buffer keeps its full 255 characters after an answer; it is not cut down to the
    // text received.
    QCOMPARE(h.game().music().MciReply.size(), 255);
}

void TestMainWindow::helpShowsTopicOne()
{
    GameHarness h;
    QVERIFY(h.start());
    h.c().helpAction->trigger();
    QCOMPARE(h.fake.help.shown.size(), size_t(1));
    QCOMPARE(h.fake.help.shown[0].first, h.folder.path() + QStringLiteral("/RARORUZAD.HLP"));
    QCOMPARE(h.fake.help.shown[0].second, 1);
}

void TestMainWindow::exitClosesMusicAndEnds_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("menu 終了") << true;
    QTest::newRow("close box") << false;
}

void TestMainWindow::exitClosesMusicAndEnds()
{
    QFETCH(bool, byMenu);
    GameHarness h;
    QVERIFY(h.start());
    // Gives the exit a running timer to stop; without one the check for active timers further down
    // would prove less.
    h.c().musicTimer->start();
    // Marks where the startup's commands end, so that the close command is looked for only among
    // those sent from here on.
    const int before = h.fake.media.commands.size();
    // The run ends with exit code 0, after the music device is closed.
    int exitCode = -1;
    // The exit is put off until the event loop runs: a request to quit made before exec() would be
    // lost and the loop would go on.
    QTimer::singleShot(0, h.window.get(), [&]() {
        if (byMenu)
            h.c().exitAction->trigger();
        else
            h.window->close();
    });
    // Keeps a failed exit from hanging the test: after five seconds the loop ends with 99, which
    // the comparison with 0 reports.
    QTimer::singleShot(5000, []() { QCoreApplication::exit(99); });
    exitCode = QCoreApplication::exec();
    QCOMPARE(exitCode, 0);
    QVERIFY(h.game().closing());
    QCOMPARE(h.fake.media.commands.mid(before).last(),
             QStringLiteral("close \"") + h.folder.path() + QStringLiteral("/Zorurava.mid\""));
    QVERIFY(!h.window->isVisible());
    // No timer of the window runs any more, and a tick of the music's loop
    // check that was already on its way sends nothing.
    for (const QTimer *timer : h.window->findChildren<QTimer *>())
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
    const int after = h.fake.media.commands.size();
    // Called directly, as a tick already queued when the timer stopped would arrive. Posted events
    // are then delivered, so that anything it put off would also show up in the count.
    h.game().onMusicTick();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(h.fake.media.commands.size(), after);
}

void TestMainWindow::labelShowsCarriageReturnAsLineBreak()
{
    GameHarness h;
    QVERIFY(h.start());
    LabelControl *label = h.c().statusLabel;
    label->setCaption(QStringLiteral("一行目") + QChar(13) + QStringLiteral("二行目"));
    QCOMPARE(label->shownText(), QStringLiteral("一行目\n二行目"));
    // Only the text for drawing is converted; the caption keeps the carriage return it was given.
    QCOMPARE(label->caption().count(QChar(13)), 1);
}

namespace {

const QSize Scene(477, 468);

// How wide a button's black caption is drawn, inside its frame.
int inkWidth(const QImage &shot, const QRect &button)
{
    const QImage img = shot.convertToFormat(QImage::Format_RGB32);
    // A tenth of the width is left out on all four sides so that dark frame lines do not count as
    // ink. It grows with the button: 6 pixels at a width of 60, 12 at 120.
    const int margin = button.width() / 10;
    // Start values that the first dark pixel replaces. If none is found, right stays at -1 and the
    // width comes out as 0; a single dark column gives 1.
    int left = INT_MAX, right = -1;
    for (int y = button.top() + margin; y < button.bottom() - margin; ++y)
        for (int x = button.left() + margin; x < button.right() - margin; ++x)
            if (qGray(img.pixel(x, y)) < 80) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? 0 : right - left + 1;
}

}

void TestMainWindow::sceneScalesWithTheWindow_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<double>("scale");
    // The scale is the smaller of the two ratios, so that the whole scene fits. For 1154 x 936
    // these are about 2.42 and exactly 2: the scene takes 954 pixels of width and 200 remain for
    // the bars. For 477 x 700 they are 1 and about 1.5, so 232 pixels of height remain.
    QTest::newRow("own size") << QSize(477, 468) << 1.0;
    QTest::newRow("twice, bars at the sides") << QSize(1154, 936) << 2.0;
    QTest::newRow("full HD below the menu") << QSize(1920, 1050) << 1050.0 / 468;
    QTest::newRow("tall, bars above and below") << QSize(477, 700) << 1.0;
}

void TestMainWindow::sceneScalesWithTheWindow()
{
    QFETCH(QSize, client);
    QFETCH(double, scale);
    GameHarness h;
    // Goes on to the selection because the start button is hidden before it, and its caption is
    // what gets measured.
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    // Taken before the resize; the later measurement is judged against this one.
    const int inkAtOwnSize = inkWidth(c.surface->grab().toImage(), c.startButton->geometry());
    // Rules out a comparison of nothing with nothing, which would pass at any scale.
    QVERIFY(inkAtOwnSize > 10);
    QVERIFY(h.resizeClient(client));
    const SceneFit fit = c.surface->fit();
    QCOMPARE(fit.scale, scale);
    QCOMPARE(fit.offset, SceneFit::fit(client, Scene).offset);

    // The game's measures stay its own; the widgets sit where the fit puts them.
    QCOMPARE(c.surface->gameSize(), Scene);
    for (FormControl *control : std::initializer_list<FormControl *> { c.faceImage, c.rightEyeImage, c.startButton, c.statusLabel }) {
        QCOMPARE(control->geometry(), fit.windowRect(QRectF(control->gameLeft(), control->gameTop(), control->gameWidth(),
                                                            control->gameHeight())));
    }
    // Enlarging the window must not leak into the game's own measures, because the rules of the
    // game reckon in them.
    QCOMPARE(c.faceImage->gameWidth(), 270.0);
    QCOMPARE(c.startButton->gameLeft(), 88.0);

    // On screen: the scene's drawing fills its place, the bars are black,
    // and a button's yellow face is where the game put it.
    const QImage shown = c.surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Six game pixels in from the corner is past the button's frame and still clear of the
    // caption, so the plain face colour is expected there.
    const QPointF buttonFace = fit.toWindow(QPointF(c.startButton->gameLeft() + 6, c.startButton->gameTop() + 6));
    QCOMPARE(QColor(shown.pixel(buttonFace.toPoint())), QColor(255, 255, 0));
    // Looks at the last pixel before the scene, halfway down. Where the fit leaves no bar on this
    // axis there is no such pixel, so the check is skipped.
    if (fit.offset.x() > 0)
        QCOMPARE(QColor(shown.pixel(int(fit.offset.x()) - 1, client.height() / 2)), QColor(Qt::black));
    if (fit.offset.y() > 0)
        QCOMPARE(QColor(shown.pixel(client.width() / 2, int(fit.offset.y()) - 1)), QColor(Qt::black));
    // The caption is drawn at the scene's scale.
    const int ink = inkWidth(shown, c.startButton->geometry());
    // Text does not grow in exact proportion, since glyphs are fitted to whole pixels at each
    // size. The room for this is 4 pixels at scale 1 and 6 at scale 2.
    QVERIFY2(qAbs(ink - inkAtOwnSize * scale) <= 2 * scale + 2,
             qPrintable(QStringLiteral("%1 against %2").arg(ink).arg(inkAtOwnSize)));
}

void TestMainWindow::perfectRoundScoresFullMarksAtAnySize_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("own size") << Scene;
    QTest::newRow("full HD below the menu") << QSize(1920, 1050);
    // The height decides here: 777 / 468 is about 1.66, so game pixels and window pixels rarely
    // coincide and rounding in the drag would show up in the score.
    QTest::newRow("an odd scale") << QSize(1001, 777);
}

void TestMainWindow::perfectRoundScoresFullMarksAtAnySize()
{
    QFETCH(QSize, client);
    GameHarness h;
    QVERIFY(h.toSelection());
    h.fake.ticks.autoStep = 101;
    const MainControls &c = h.c();
    QVERIFY(h.resizeClient(client));
    // Start comes first, then the mode button, whose caption must end up as the blind one before
    // any part is dragged.
    h.clickControl(c.startButton);
    h.clickControl(c.modeButton);
    QCOMPARE(c.modeButton->caption(), GameTexts::CaptionBlind);
    // Real drags through the window: the pointer on each part's home, then
    // on its target plus half the part, in whole window pixels.
    static const int targets[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
    // In the same order as the rows of targets, since one index runs through both. The targets are
    // measured from the face's top left corner, not the scene's.
    const std::array<ImageControl *, 4> parts { c.rightEyeImage, c.leftEyeImage, c.noseImage, c.mouthImage };
    for (size_t i = 0; i < 4; ++i) {
        const QPoint from(int(parts[i]->gameLeft()) + int(parts[i]->gameWidth()) / 2, int(parts[i]->gameTop()) + 10);
        // The part is dropped with its middle under the pointer, so half its size is added to
        // where its corner should land. With the face at 16, 8 the right eye's corner belongs at
        // 118, 113.
        const QPoint to(int(c.faceImage->gameLeft()) + targets[i][0] + int(parts[i]->gameWidth()) / 2,
                        int(c.faceImage->gameTop()) + targets[i][1] + int(parts[i]->gameHeight()) / 2);
        h.drag(from, to);
        // A drag moves in whole window pixels, which are fractions of a game pixel once enlarged,
        // so an exact landing cannot be asked for; less than one game pixel off is accepted.
        QVERIFY2(qAbs(parts[i]->gameLeft() - (c.faceImage->gameLeft() + targets[i][0])) < 1.0, qPrintable(QString::number(parts[i]->gameLeft())));
    }
    // With all four parts placed the button can be pressed again, this time to have the face
    // judged.
    QVERIFY(c.startButton->isEnabled());
    h.clickControl(c.startButton);
    QVERIFY(h.finishFlight());
    QCOMPARE(int(h.game().play().score()), 100);
}

void TestMainWindow::fullScreenTogglesAndIsRestoredNextStart()
{
    // Every harness has settings of its own; these three starts share one
    // folder, as one player's starts do.
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    const auto sharedSettings = [&]() {
        // This path is global to the process and a new harness sets its own, so the lambda has to
        // run after the harness is built and before the window starts and reads its settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, shared.path());
    };
    {
        GameHarness h;
        sharedSettings();
        QVERIFY(h.toSelection());
        const MainControls &c = h.c();
        QVERIFY(!h.window->isFullScreen());
        c.fullScreenAction->trigger();
        QVERIFY(h.window->isFullScreen());
        QVERIFY(c.fullScreenAction->isChecked());
        // The window grows only when the window system gets round to it, so the scale is waited
        // for rather than read at once.
        QVERIFY(QTest::qWaitFor([&]() { return c.surface->fit().scale > 1.0; }, 3000));
        // The closed window's full-screen state is what the next block expects to find. The
        // harness also has to be gone before the next one is built, hence the separate blocks.
        h.window->close();
    }
    {
        GameHarness h;
        sharedSettings();
        QVERIFY(h.start());
        QVERIFY(h.window->isFullScreen());
        QVERIFY(h.c().fullScreenAction->isChecked());
        // And back: the window it was before, at the game's own size.
        h.c().fullScreenAction->trigger();
        QVERIFY(!h.window->isFullScreen());
        QVERIFY(QTest::qWaitFor([&]() { return h.c().surface->fit().isIdentity(); }, 3000));
        // Closed as an ordinary window this time, so the third start must not come up in full
        // screen again.
        h.window->close();
    }
    {
        GameHarness h;
        sharedSettings();
        QVERIFY(h.start());
        QVERIFY(!h.window->isFullScreen());
        QCOMPARE(h.c().surface->size(), Scene);
    }
}

void TestMainWindow::fullScreenToggledFastIsNeverTheWindowedSize_data()
{
    QTest::addColumn<int>("presses");
    // Each press toggles, so only whether the number is odd decides the end state: 50 returns to a
    // window, 51 stays in full screen.
    QTest::newRow("fifty: ends in a window") << 50;
    QTest::newRow("fifty-one: ends full screen") << 51;
    // No press: the screen-sized window was kept by an earlier game.
    QTest::newRow("kept by an earlier game") << 0;
}

// F11 held down, or pressed faster than the window follows: a window that
// has not yet come back from full screen must not be remembered as the
// window to come back to, in this game or the next.
void TestMainWindow::fullScreenToggledFastIsNeverTheWindowedSize()
{
    QFETCH(int, presses);
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    const auto sharedSettings = [&]() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, shared.path());
    };
    // Kept outside the block because the second game's window is measured against the same screen.
    QRect screen;
    {
        GameHarness h;
        sharedSettings();
        QVERIFY(h.toSelection());
        screen = h.window->screen()->geometry();
        // The test tells the two states apart by width, so it needs a screen wider than the game's
        // window.
        QVERIFY(h.window->geometry().width() < screen.width());
        // Each press comes while the window that has just left full screen
        // still has the screen's size, as when the window manager (or none)
        // has not caught up yet.
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(h.handle(), Qt::Key_F11);
            if (!h.window->isFullScreen())
                h.handle()->setGeometry(screen);
        }
        QCOMPARE(h.window->isFullScreen(), presses % 2 == 1);
        // The full-screen follower has had its moment once the window is as
        // it leaves it: the screen's in full screen, the window's own size
        // (and the scene's) out of it. It never undoes that afterwards.
        if (h.window->isFullScreen()) {
            // In full screen the window must settle on exactly the screen's rectangle.
            QTRY_COMPARE(h.window->geometry(), screen);
        } else {
            QTRY_VERIFY(h.window->geometry().width() < screen.width());
            QTRY_COMPARE(h.c().surface->size(), Scene);
        }
        // Without presses the window is stretched by hand to the screen's size while it still
        // counts as an ordinary one, and is then closed like that.
        if (presses == 0) {
            h.handle()->setGeometry(screen);
            QTRY_COMPARE(h.window->geometry().size(), screen.size());
        }
        h.window->close();
        // Opened with the same format and scope that sharedSettings redirected, so this reads from
        // the shared folder that the game just used.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("voduz"),
                           QStringLiteral("voduz"));
        // Whatever window was kept, it is not the screen's size.
        const QByteArray kept = settings.value(QStringLiteral("window/geometry")).toByteArray();
        if (!kept.isEmpty()) {
            // The stored geometry is a binary record that only Qt can read, so a spare widget, not
            // shown, takes it in and tells the size it would return to.
            QWidget probe;
            QVERIFY(probe.restoreGeometry(kept));
            QVERIFY(probe.normalGeometry().width() < screen.width());
        }
        // Written after the close so that it replaces whatever the game kept: the next start then
        // meets a screen-sized window in its settings. Leaving the block destroys the settings
        // object, which writes the value out before the second game reads it.
        if (presses == 0)
            settings.setValue(QStringLiteral("window/geometry"), h.window->saveGeometry());
    }
    GameHarness h;
    sharedSettings();
    QVERIFY(h.start());
    // For 51 presses the second game comes up in full screen; for 50 and for 0 it comes up in a
    // window.
    QCOMPARE(h.window->isFullScreen(), presses % 2 == 1);
    if (h.window->isFullScreen())
        h.c().fullScreenAction->trigger();
    QVERIFY(!h.window->isFullScreen());
    // Out of full screen the follower only ever gives the window back its
    // own size: wait for that.
    QTRY_VERIFY(h.window->geometry().width() < screen.width());
    // The width alone could be anything below the screen's; this asks for the scene's exact size.
    QTRY_COMPARE(h.c().surface->size(), Scene);
}

void TestMainWindow::addFaceDialogOpensOverAnEnlargedGame()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    // At the game's own size: the middle of the screen, as always.
    const QPoint screenMiddle = h.window->screen()->availableGeometry().center();
    {
        // The inner block destroys this first dialog before the game is resized and a second one
        // is loaded.
        const std::unique_ptr<AddFaceDialog> dialog = AddFaceDialog::load(h.fake.platform, h.session, h.window.get());
        QVERIFY(dialog);
        // Centres are rounded to whole pixels and window frames may shift them slightly, so a
        // total of 2 pixels off in both directions together is allowed.
        QVERIFY((dialog->geometry().center() - screenMiddle).manhattanLength() <= 2);
    }
    // Enlarged and moved away from the middle: over the game's middle, at its own size.
    QVERIFY(h.resizeClient(QSize(700, 600)));
    // Moves the game's middle away from the screen's, so that the two possible places for the
    // dialog can be told apart.
    h.window->move(10, 10);
    // A move is a request to the window system; the dialog may be loaded only once the frame has
    // really arrived, or it would be placed by the old position.
    QVERIFY(QTest::qWaitFor([&]() { return h.window->frameGeometry().topLeft() == QPoint(10, 10); }, 3000));
    const std::unique_ptr<AddFaceDialog> dialog = AddFaceDialog::load(h.fake.platform, h.session, h.window.get());
    QVERIFY(dialog);
    // The dialog does not take over the game's enlargement.
    QCOMPARE(dialog->size(), QSize(AddFaceDialog::ClientWidth, AddFaceDialog::ClientHeight));
    QVERIFY2((dialog->geometry().center() - h.window->frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(dialog->geometry().center().x()).arg(dialog->geometry().center().y())));
}

// Supplies main() with a QApplication, which widgets need, and runs the slots. The class is
// declared in a .cpp file, so its moc output has to be included here, after the declaration.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
