/*
 * Plays the game through its window with simulated ticks, clicks and drags, and checks what the
 * controls show against the state behind them. A game moves from the title to the selection
 * screen, then into a round with a practice and a blind attempt, and ends with the unveiling. The
 * tests use the GameHarness to reach the stage they need, so the order of its calls follows that
 * path. Random numbers, ticks and message boxes come from the harness's fakes, which makes
 * positions, scores and error reports predictable. A test builds a harness of its own, with its
 * own sample folder and session.
 */
#include "support/gameharness.h"

#include "forms/dragmanager.h"
#include "game/gametexts.h"
#include "state/datafiles.h"
#include "state/numbers.h"

#include <QAction>
#include <cmath>

using namespace GameTexts;

class TestPlay : public QObject
{
    Q_OBJECT
private slots:
    void sameRoundScoresTheSameOnTheModelAndInTheWindow();
    void titleHopsThePartsThenWaits();
    void clickBeforeTitleCompletesDoesNothing();
    void leavesTitleFromEveryClickSource_data();
    void leavesTitleFromEveryClickSource();
    void selectionScreenAfterTitle();
    void faceSelectionCycles_data();
    void faceSelectionCycles();
    void roundStartScoreLabels_data();
    void roundStartScoreLabels();
    void roundStartPutsSampleFaceInPlay();
    void dragGateRefusesOutsidePlay();
    void drags_data();
    void drags();
    void blindPartShowsAtWindowEdgeOnly();
    void practiceCompletionOffersNext();
    void nextStartsTheBlindAttempt();
    void modeSwitchesBeforeFirstPickUp();
    void dropLandsWhereTheDragShowedIt_data();
    void dropLandsWhereTheDragShowedIt();
    void createdFacePartsPutBackScoreFullMarks();
    void missingPreviewLeavesTheControlEmpty();
    void roundWithUnloadablePicturesDoesNotStart_data();
    void roundWithUnloadablePicturesDoesNotStart();
};

namespace {

// Where on the screen a control can be hit: the first point of it that no
// other control covers.
QPoint hitPoint(GameHarness &h, FormControl *control)
{
    // Tries every third pixel, starting 2 in from the top left corner. A control less than 4
    // pixels wide or high has no point to try, and like a fully covered one it gives -1, -1, which
    // the caller has to check for.
    for (int y = 2; y < control->gameSize().height() - 1; y += 3)
        for (int x = 2; x < control->gameSize().width() - 1; x += 3) {
            const QPoint p(int(control->gameLeft()) + x, int(control->gameTop()) + y);
            // The drag manager decides which control lies on top, so the test needs no knowledge
            // of the stacking order.
            if (h.c().drag->targetAt(p) == control)
                return p;
        }
    return QPoint(-1, -1);
}

// False when the window never came.
[[nodiscard]] bool startRound(GameHarness &h)
{
    // The start button is pressed without touching the pick button, so the round is played on the
    // first sample face and begins in practice mode.
    if (!h.toSelection())
        return false;
    h.clickControl(h.c().startButton);
    return true;
}

// Gives a whole pixel of the scene, with any fraction cut off: a control 41 wide at left 10 has
// its centre at 30. Good enough to press on, but not for comparing positions, which the tests do
// in halves.
QPoint centre(FormControl *control)
{
    return QPoint(int(control->gameLeft() + control->gameWidth() / 2), int(control->gameTop() + control->gameHeight() / 2));
}

}

void TestPlay::titleHopsThePartsThenWaits()
{
    GameHarness h;
    QVERIFY(h.start());
    // Values at or below the floor are drawn again.
    h.fake.random.values = { 0.2f, 0.5f, 0.1f, 0.4f, 0.9f, 0.95f, 0.34f, 0.1f, 0.6f, 0.7f };
    const auto parts = h.view().partImages();
    // The flag is looked at before each tick, so the wait for a click may begin with the eighth
    // tick and no sooner.
    for (int tick = 0; tick < 8; ++tick) {
        QVERIFY(!h.game().state().awaitingClick);
        h.game().onMusicTick();
    }
    const QList<QPointF> expected { { 0.5f * 180, 0.4f * 230 }, { 0.9f * 180, 0.95f * 230 },
                                    { 0.34f * 180, 0.6f * 230 }, { 0.7f * 180, 0.5f * 230 } };
    for (int i = 0; i < 4; ++i) {
        // The product is rounded to float before the comparison. A double computed directly would
        // differ from a float position by more than QCOMPARE tolerates for doubles.
        QCOMPARE(parts[size_t(i)]->gameLeft(), double(float(expected[i].x())));
        QCOMPARE(parts[size_t(i)]->gameTop(), double(float(expected[i].y())));
        QVERIFY(parts[size_t(i)]->isShown());
    }
    // One reseed per tick, even though some ticks had to draw a value again.
    QCOMPARE(h.fake.random.reseeds, 8);
    QVERIFY(h.game().state().awaitingClick);
    QVERIFY(!h.game().state().introRunning);
    QVERIFY(h.c().faceImage->isShown() && h.c().logo->isShown() && h.c().titleImage->isShown());
    QVERIFY(h.c().statusLabel->isShown());
    QCOMPARE(h.c().statusLabel->caption(), lines(HighColor, ClickToStart));
    QCOMPARE(h.c().statusLabel->font().pixelSize(), 19);
    // The title step never runs again.
    const QPointF rme(parts[0]->gameLeft(), parts[0]->gameTop());
    for (int tick = 0; tick < 10; ++tick)
        h.game().onMusicTick();
    QCOMPARE(QPointF(parts[0]->gameLeft(), parts[0]->gameTop()), rme);
}

void TestPlay::clickBeforeTitleCompletesDoesNothing()
{
    GameHarness h;
    QVERIFY(h.start());
    // One tick short of the eight that the title takes, so the click falls while the intro is
    // still running. The tick that follows the click shows that it was not remembered either: the
    // game then waits for a new one.
    for (int tick = 0; tick < 7; ++tick)
        h.game().onMusicTick();
    h.click(QPoint(470, 300));
    QVERIFY(!h.c().startButton->isShown());
    QVERIFY(h.game().state().introRunning);
    h.game().onMusicTick();
    QVERIFY(h.game().state().awaitingClick);
}

void TestPlay::leavesTitleFromEveryClickSource_data()
{
    QTest::addColumn<QString>("source");
    // These are object names, looked up below among the children of the surface. Form1 is the
    // surface itself, which findChild cannot return, so it is handled apart.
    for (const char *name : { "Form1", "imgKao", "imgHana", "imgKuti", "imgRMe", "PicRogo", "imgLMe", "imgTitle", "Label1" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPlay::leavesTitleFromEveryClickSource()
{
    QFETCH(QString, source);
    GameHarness h;
    QVERIFY(h.start());
    // Fixes where the hopping parts come to rest, so that the search for an uncovered point of a
    // control gives the same result in each run.
    h.fake.random.values = { 0.5f, 0.2f, 0.7f, 0.2f, 0.5f, 0.6f, 0.7f, 0.6f };
    h.runTitle();
    auto *control = source == QLatin1String("Form1") ? static_cast<FormControl *>(h.c().surface)
                                                       : h.c().surface->findChild<FormControl *>(source);
    QVERIFY(control);
    // The scene is clicked at a fixed point, the other controls wherever they are not covered. A
    // control with no free point stops the row here, before a click at -1, -1 could land on
    // nothing.
    const QPoint at = control == h.c().surface ? QPoint(470, 310) : hitPoint(h, control);
    QVERIFY2(at.x() >= 0, "control is covered");
    h.click(at);
    QVERIFY(h.c().startButton->isShown());
    QVERIFY(!h.game().state().awaitingClick);
    // A second click changes nothing.
    h.c().pickButton->setCaption(QStringLiteral("marker"));
    // The marker survives only if this click does not write the caption again.
    h.click(QPoint(470, 310));
    QCOMPARE(h.c().pickButton->caption(), QStringLiteral("marker"));
}

void TestPlay::selectionScreenAfterTitle()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    QVERIFY(c.makeFaceAction->isEnabled() && c.addFaceAction->isEnabled());
    QVERIFY(!c.titleImage->isShown() && !c.logo->isShown());
    QVERIFY(c.sleigh->isShown());
    QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()), QPointF(376, 120));
    QCOMPARE(h.run.FacePicPaths[0], h.folder.path() + QStringLiteral("/sample1-kao.BMP"));
    QVERIFY(c.faceImage->isShown());
    for (ImageControl *part : h.view().partImages())
        QVERIFY(!part->isShown());
    for (ButtonControl *b : { c.modeButton, c.pickButton, c.startButton, c.againButton })
        QVERIFY(b->isShown());
    // The button for another go is already on the screen but cannot be pressed before a round has
    // been played.
    QVERIFY(!c.againButton->isEnabled());
    QCOMPARE(c.statusLabel->caption(), Selection);
    QCOMPARE(c.statusLabel->font().pixelSize(), 16);
    // The mode button does nothing on the selection screen.
    h.clickControl(c.modeButton);
    QCOMPARE(c.modeButton->caption(), CaptionPractice);
}

void TestPlay::faceSelectionCycles_data()
{
    QTest::addColumn<int>("faces");
    QTest::addColumn<QList<int>>("sequence");
    // SelIndex starts at 0, moves by two per click and returns to 0 after the last face. With
    // three faces the indexes are 0, 4 / 2 = 2 steps apart at most, so four clicks give 2, 4, 0,
    // 2.
    QTest::newRow("two samples") << 2 << QList<int> { 2, 0, 2, 0 };
    QTest::newRow("three faces") << 3 << QList<int> { 2, 4, 0, 2 };
    QTest::newRow("ten faces") << 10 << QList<int> { 2, 4, 6, 8, 10, 12, 14, 16, 18, 0 };
}

void TestPlay::faceSelectionCycles()
{
    QFETCH(int, faces);
    QFETCH(QList<int>, sequence);
    GameHarness h;
    QVERIFY(h.toSelection());
    // The count is raised directly, without adding faces through the game. The extra slots need a
    // path to a picture that exists, at index 2 * k, or choosing them would bring up a message
    // about the file.
    h.run.FaceCount = int16_t(faces);
    for (int k = 2; k < faces; ++k)
        h.run.FacePicPaths[size_t(2 * k)] = h.folder.file(QStringLiteral("sample2-kao.bmp"));
    for (int expected : sequence) {
        h.clickControl(h.c().pickButton);
        QCOMPARE(int(h.session.SelIndex), expected);
    }
    QCOMPARE(h.run.FacePicPaths[2], h.folder.path() + QStringLiteral("/sample2-kao.bmp"));
}

void TestPlay::roundStartScoreLabels_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("recordNo");
    QTest::addColumn<bool>("shown");
    QTest::newRow("sample 1") << 0 << 0 << true;
    QTest::newRow("sample 2") << 1 << 0 << true;
    QTest::newRow("catalogued face with targets") << 2 << 4 << true;
    // Slot 2 is the same in this row and the one above; only the record number differs. With 0
    // there is nothing to score against, and the score labels stay hidden.
    QTest::newRow("face from picture files") << 2 << 0 << false;
}

void TestPlay::roundStartScoreLabels()
{
    QFETCH(int, slot);
    QFETCH(int, recordNo);
    QFETCH(bool, shown);
    GameHarness h;
    QVERIFY(h.toSelection());
    // Slot 2 is filled in the sample rows as well, where it is simply never chosen. The number of
    // clicks on the pick button below decides which slot is played.
    h.addSampleAsSlot2(1, int16_t(recordNo));
    h.c().scoreLabels[1]->setCaption(QStringLiteral(" 77 "));
    for (int i = 0; i < slot; ++i)
        h.clickControl(h.c().pickButton);
    h.clickControl(h.c().startButton);
    QCOMPARE(h.c().scoreLabels[0]->isShown(), shown);
    QCOMPARE(h.c().scoreLabels[1]->isShown(), shown);
    if (shown)
        QCOMPARE(h.c().scoreLabels[1]->caption(), QStringLiteral("0 "));
    // The entry played is the odd neighbour of the one selected: slot 2 has SelIndex 4 and play
    // entry 5.
    QCOMPARE(h.game().play().playEntry(), 2 * slot + 1);
    QCOMPARE(int(h.session.SelIndex), 2 * slot);
    QVERIFY(h.c().faceImage->isShown());
    for (ImageControl *part : h.view().partImages())
        QVERIFY(part->isShown());
}

// Follows one start of the first sample from the path tables to the screen: the blank face
// replaces the preview, the parts go to their home positions, and the buttons for choosing and
// starting are locked.
void TestPlay::roundStartPutsSampleFaceInPlay()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    h.clickControl(c.startButton);
    QCOMPARE(h.game().play().playEntry(), 1);
    QCOMPARE(int(h.session.SelIndex), 0);
    const QString dir = h.folder.path();
    // FacePicPaths holds the picture for choosing a face at 2 * slot and the blank one for playing
    // at 2 * slot + 1, so sample 1 uses entries 0 and 1.
    QCOMPARE(h.run.FacePicPaths[1], dir + QStringLiteral("/sample1-kao2.BMP"));
    // Entry 3 belongs to sample 2. Its paths are in place although sample 1 is the face being
    // played.
    QCOMPARE(h.run.MouthPaths[3], dir + QStringLiteral("/sample2-kuti.GIF"));
    QVERIFY(!c.makeFaceAction->isEnabled());
    QVERIFY(c.addFaceAction->isEnabled());
    QVERIFY(!c.startButton->isEnabled() && !c.pickButton->isEnabled());
    QCOMPARE(c.startButton->caption(), CaptionStart);
    QCOMPARE(c.statusLabel->caption(), practiceText());
    const auto homes = SampleFaces::HomePositions;
    const auto parts = h.view().partImages();
    for (size_t i = 0; i < 4; ++i)
        QCOMPARE(QPointF(parts[i]->gameLeft(), parts[i]->gameTop()), homes[i]);
    // The blank face is the one shown now.
    QImage blank(h.folder.file(QStringLiteral("sample1-kao2.BMP")));
    // Both pictures are brought to one pixel format first, so that the comparison rests on the
    // colours and not on how each was stored.
    QCOMPARE(c.faceImage->picture().convertToFormat(QImage::Format_RGB32), blank.convertToFormat(QImage::Format_RGB32));
}

void TestPlay::dragGateRefusesOutsidePlay()
{
    GameHarness h;
    QVERIFY(h.start());
    h.runTitle();
    // Title screen and selection screen: no drag begins.
    h.press(centre(h.c().rightEyeImage));
    QVERIFY(!h.c().drag->isDragging());
    h.release(centre(h.c().rightEyeImage));
    QVERIFY(startRound(h));
    // The round is unveiled directly on the model, without the button or the flight of the parts.
    // The window still looks ready for play, so the refusal of the next press has to come from the
    // state of the round.
    h.game().play().round().unveil();
    h.press(centre(h.c().rightEyeImage));
    QVERIFY(!h.c().drag->isDragging());
    h.release(centre(h.c().rightEyeImage));
    // Picking up a part disables this button, as the drags test shows, so finding it enabled means
    // no pick-up was registered.
    QVERIFY(h.c().modeButton->isEnabled());
}

void TestPlay::drags_data()
{
    // The last two columns give the outcome after the release: whether the part can be seen, and
    // whether it stayed where it was dropped or went back home. A blind part is hidden on the face
    // but shown again when it returns home.
    QTest::addColumn<bool>("blind");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("moved");

    QTest::newRow("practice onto the face") << false << "" << "face" << true << true;
    QTest::newRow("blind onto the face") << true << "" << "face" << false << true;
    QTest::newRow("blind onto the background") << true << "" << "background" << true << false;
    QTest::newRow("blind over the background onto a button") << true << "background" << "button" << true << false;
    QTest::newRow("blind out of the window") << true << "background" << "outside" << true << false;
    QTest::newRow("practice onto the background") << false << "" << "background" << true << false;
}

void TestPlay::drags()
{
    QFETCH(bool, blind);
    QFETCH(QString, via);
    QFETCH(QString, release);
    QFETCH(bool, visible);
    QFETCH(bool, moved);

    GameHarness h;
    QVERIFY(startRound(h));
    const MainControls &c = h.c();
    // The mode has to be chosen before the press, because the first pick-up locks the button.
    if (blind)
        h.clickControl(c.modeButton);
    ImageControl *part = c.rightEyeImage;
    const QPointF home(part->gameLeft(), part->gameTop());
    const QPoint from = centre(part);
    const QPoint faceSpot(120, 150);
    QPoint to = release == QLatin1String("face") ? faceSpot
        : release == QLatin1String("background") ? QPoint(300, 300)
        : release == QLatin1String("button") ? centre(c.pickButton)
                                             : QPoint(600, 200);

    h.press(from);
    QVERIFY(c.drag->isDragging());
    QVERIFY(!c.modeButton->isEnabled());
    // In a blind attempt the part vanishes as soon as it is picked up, before the pointer has
    // moved.
    QCOMPARE(part->isShown(), !blind);
    if (via == QLatin1String("background")) {
        h.moveTo(QPoint(300, 300));
        QCOMPARE(part->isShown(), !blind);
    }
    h.moveTo(QPoint((from.x() + to.x()) / 2, to.y()));
    h.moveTo(to);
    h.release(to);
    QVERIFY(!c.drag->isDragging());
    QCOMPARE(part->isShown(), visible);
    // The face's corner is added and taken away again, so the result depends on the pointer alone:
    // a part 41 by 21 dropped at 120, 150 stands at 99.5, 139.5. A refused drop puts the part back
    // exactly where it was.
    if (moved) {
        // Centred on the pointer, in exact halves where the size is odd.
        QCOMPARE(part->gameLeft(), c.faceImage->gameLeft() + (to.x() - c.faceImage->gameLeft()) - part->gameWidth() / 2.0);
        QCOMPARE(part->gameTop(), c.faceImage->gameTop() + (to.y() - c.faceImage->gameTop()) - part->gameHeight() / 2.0);
    } else {
        QCOMPARE(QPointF(part->gameLeft(), part->gameTop()), home);
    }
    QVERIFY(!c.startButton->isEnabled());
    QCOMPARE(c.modeButton->caption(), blind ? CaptionBlind : CaptionPractice);
    // Picking up is what locks the mode, not placing. The button stays disabled even in the rows
    // where the part went back home.
    QVERIFY(!c.modeButton->isEnabled());
    QCOMPARE(c.statusLabel->caption(), blind ? blindText() : practiceText());
    if (moved)
        QCOMPARE(part->mousePointer(), blind ? 99 : 0);
}

void TestPlay::blindPartShowsAtWindowEdgeOnly()
{
    GameHarness h;
    QVERIFY(startRound(h));
    const MainControls &c = h.c();
    h.clickControl(c.modeButton);
    ImageControl *part = c.mouthImage;
    h.press(centre(part));
    QVERIFY(!part->isShown());
    h.moveTo(QPoint(300, 300));
    QVERIFY(!part->isShown());
    // Column 0 counts as the edge and column 1 no longer does, and the part has to hide again at
    // once when the pointer comes back in. Row 0 is tried the same way further down.
    h.moveTo(QPoint(0, 300));
    QVERIFY(part->isShown());
    h.moveTo(QPoint(1, 300));
    QVERIFY(!part->isShown());
    h.moveTo(QPoint(300, 0));
    QVERIFY(part->isShown());
    h.moveTo(QPoint(120, 150));
    QVERIFY(!part->isShown());
    // Leaving the face onto the background and back onto a part's label.
    h.moveTo(QPoint(300, 300));
    // The part also appears here, though the pointer is on neither row 0 nor column 0, and it must
    // hide once more on returning to the face.
    h.moveTo(QPoint(100, 420));
    QVERIFY(part->isShown());
    h.moveTo(QPoint(120, 150));
    QVERIFY(!part->isShown());
    // Dropping does not reveal the part. It lies on the face unseen, as a blind attempt requires.
    h.release(QPoint(120, 150));
    QVERIFY(!part->isShown());
}

void TestPlay::practiceCompletionOffersNext()
{
    GameHarness h;
    QVERIFY(startRound(h));
    const MainControls &c = h.c();
    const QList<QPoint> spots { { 90, 110 }, { 190, 110 }, { 140, 150 }, { 140, 210 } };
    const auto parts = h.view().partImages();
    for (int i = 0; i < 4; ++i) {
        // Looked at before each drop, so the offer cannot come earlier than the fourth part.
        QVERIFY(c.modeButton->caption() != CaptionNext);
        h.drag(centre(parts[size_t(i)]), spots[i]);
    }
    QCOMPARE(c.modeButton->caption(), CaptionNext);
    QVERIFY(c.modeButton->isEnabled());
    QCOMPARE(c.statusLabel->caption(), PressNext);
    QVERIFY(!c.startButton->isEnabled());
    // Practice stays complete when a part leaves the face again (the
    // marks themselves are the model's, tst_playmodel).
    h.drag(centre(parts[0]), QPoint(300, 300));
    QCOMPARE(c.modeButton->caption(), CaptionNext);
    QVERIFY(c.modeButton->isEnabled());
}

void TestPlay::nextStartsTheBlindAttempt()
{
    GameHarness h;
    QVERIFY(startRound(h));
    const MainControls &c = h.c();
    const auto parts = h.view().partImages();
    // Where the parts land is of no importance for completing practice, as long as it is on the
    // face: the pointers are 100, 120, 140 and 160 across, in one row.
    for (size_t i = 0; i < 4; ++i)
        h.drag(centre(parts[i]), QPoint(100 + 20 * int(i), 150));
    h.clickControl(c.modeButton);
    QCOMPARE(c.modeButton->caption(), CaptionBlind);
    // Still enabled, because no part has been picked up in the new attempt yet.
    QVERIFY(c.modeButton->isEnabled());
    QCOMPARE(c.statusLabel->caption(), blindText());
    const auto homes = SampleFaces::HomePositions;
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(QPointF(parts[i]->gameLeft(), parts[i]->gameTop()), homes[i]);
        QCOMPARE(QPointF(c.cutParts[i]->gameLeft(), c.cutParts[i]->gameTop()), homes[i]);
        // Placed is counted from 1, so part i has its mark at i + 1. The marks must be back at 0,
        // or the practice drops would count towards the blind attempt.
        QCOMPARE(h.game().play().round().Placed[i + 1], int16_t(0));
        QVERIFY(parts[i]->dragIcon().has_value());
    }
    // Four blind drops offer the unveiling.
    for (size_t i = 0; i < 4; ++i) {
        // The unveiling may be offered after the fourth blind drop but not before, so the button
        // is checked ahead of each one.
        QVERIFY(!c.startButton->isEnabled());
        h.drag(centre(parts[i]), QPoint(100 + 20 * int(i), 150));
        QVERIFY(!parts[i]->isShown());
    }
    QVERIFY(c.startButton->isEnabled());
    QCOMPARE(c.startButton->caption(), CaptionUnveil);
    QCOMPARE(c.statusLabel->caption(), PressUnveil);
    QVERIFY(!c.modeButton->isEnabled());
    // No further drag, and no mode change.
    h.clickControl(c.modeButton);
    QCOMPARE(c.modeButton->caption(), CaptionBlind);
}

void TestPlay::modeSwitchesBeforeFirstPickUp()
{
    GameHarness h;
    QVERIFY(startRound(h));
    const MainControls &c = h.c();
    // A mark written straight into the round to see whether it survives. Switching back and forth
    // before the first pick-up changes the mode, the icons and the text but leaves Placed alone,
    // unlike the step from completed practice to the blind attempt, which leaves it at 0.
    h.game().play().round().Placed[2] = -1;
    h.clickControl(c.modeButton);
    QCOMPARE(c.modeButton->caption(), CaptionBlind);
    QCOMPARE(c.statusLabel->caption(), blindText());
    // Blind mode gives the face a mouse icon and the parts drag icons, on the cut parts as well as
    // the part images. Returning to practice has to remove them again.
    QVERIFY(c.faceImage->mouseIcon().has_value());
    QVERIFY(c.cutParts[2]->dragIcon().has_value());
    h.clickControl(c.modeButton);
    QCOMPARE(c.modeButton->caption(), CaptionPractice);
    QCOMPARE(c.statusLabel->caption(), practiceText());
    QVERIFY(!c.faceImage->mouseIcon().has_value());
    QVERIFY(!c.rightEyeImage->dragIcon().has_value());
    QCOMPARE(h.game().play().round().Placed[2], int16_t(-1));
}

void TestPlay::dropLandsWhereTheDragShowedIt_data()
{
    // "created" chooses between a sample face, made of image controls, and a face on the canvas
    // with cut parts. "scale" multiplies the window's size, while positions in the test remain in
    // game pixels.
    QTest::addColumn<bool>("created");
    QTest::addColumn<bool>("blind");
    QTest::addColumn<int>("scale");
    QTest::newRow("sample face, practice") << false << false << 1;
    QTest::newRow("sample face, blind") << false << true << 1;
    QTest::newRow("created face, practice") << true << false << 1;
    QTest::newRow("created face, blind") << true << true << 1;
    QTest::newRow("sample face, practice, twice the size") << false << false << 2;
    QTest::newRow("created face, practice, twice the size") << true << false << 2;
    QTest::newRow("sample face, blind, twice the size") << false << true << 2;
}

void TestPlay::dropLandsWhereTheDragShowedIt()
{
    QFETCH(bool, created);
    QFETCH(bool, blind);
    QFETCH(int, scale);
    GameHarness h;
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    // Only the window grows. The points computed below are the same at either scale, and the
    // comparisons with gameSize() * scale show where the enlargement comes in.
    if (scale != 1)
        QVERIFY(h.resizeClient(c.surface->gameSize() * scale));
    // Odd sizes: the part's centre lies between two pixels.
    if (created)
        h.createFaceSlot(QSize(41, 21));
    h.clickControl(c.startButton);
    if (blind)
        h.clickControl(c.modeButton);
    // Index 2 is the nose in both kinds of face. From here on the test is the same for both,
    // working through the common base type.
    FormControl *part = created ? static_cast<FormControl *>(c.cutParts[2]) : c.noseImage;
    FormControl *face = created ? static_cast<FormControl *>(c.canvas) : c.faceImage;
    // The round is played on the face shown, scored, and the model of play
    // has it where and as large as the window shows it, frame and all.
    QVERIFY(face->isShown());
    QCOMPARE(c.faceImage->isShown(), !created);
    QVERIFY(c.scoreLabels[0]->isShown());
    const PlayModel::Face &played = h.game().play().face();
    QCOMPARE(played.rect, QRectF(face->gameLeft(), face->gameTop(), face->gameWidth(), face->gameHeight()));
    QCOMPARE(played.partSizes[2], QSizeF(part->gameWidth(), part->gameHeight()));
    // The part as the window draws it, and the scene before anything moves.
    const QImage partShown = part->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Taken before the press, because the pick-up changes the scene and the blend below needs the
    // colours that lay under the dragged part.
    const QImage sceneBefore = c.surface->grab().toImage().convertToFormat(QImage::Format_ARGB32);

    // Taken by a corner, not by the middle.
    const QPoint from(int(part->gameLeft()) + 3, int(part->gameTop()) + 3);
    const QPoint to(int(face->gameLeft()) + 101, int(face->gameTop()) + 87);
    h.press(from);
    QVERIFY(c.drag->isDragging());
    h.moveTo((from + to) / 2);
    h.moveTo(to);
    // The widget is read again after the release, so it has to outlive the drag and merely be
    // hidden at its end.
    const QWidget *picture = c.drag->dragPicture();
    QCOMPARE(picture->isVisible(), !blind);
    // Copied while the drag is still on, since the finished drop is compared with this rectangle
    // at the end.
    const QRect shown = picture->geometry();
    if (!blind) {
        // The part itself, at the scene's scale and a little see-through,
        // over the face under the pointer.
        QCOMPARE(shown.size(), part->size());
        QCOMPARE(shown.size(), part->gameSize() * scale);
        // The geometry is relative to the surface, so the window point has to lose the surface's
        // own offset before the two can be compared.
        QVERIFY(shown.contains(h.inWindow(to) - c.surface->pos()));
        const QImage sceneDuring = c.surface->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int compared = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb own = partShown.pixel(x, y);
                // Partly transparent pixels are left out, because the expected mix below holds
                // only where the part covers the scene fully.
                if (qAlpha(own) != 255)
                    continue;
                const QPoint at = shown.topLeft() + QPoint(x, y);
                const QRgb under = sceneBefore.pixel(at);
                const QRgb seen = sceneDuring.pixel(at);
                // The dragged part counts for 0.7 and the scene for 0.3: a channel of 200 over one
                // of 100 should show as 170, and with the tolerance of 4 anything from 166 to 174
                // passes.
                auto blend = [](int top, int bottom) { return 0.7 * top + 0.3 * bottom; };
                if (std::abs(qRed(seen) - blend(qRed(own), qRed(under))) > 4
                    || std::abs(qGreen(seen) - blend(qGreen(own), qGreen(under))) > 4
                    || std::abs(qBlue(seen) - blend(qBlue(own), qBlue(under))) > 4)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of the dragged part: %3 over %4 shows as %5")
                                         .arg(x).arg(y).arg(own, 8, 16).arg(under, 8, 16).arg(seen, 8, 16)));
                ++compared;
            }
        }
        // Guards against a loop that skipped nearly everything and so proved nothing. For a
        // picture of 41 by 21 pixels, 861 in all, at least 216 must have been compared.
        QVERIFY(compared > shown.width() * shown.height() / 4);
    }
    h.release(to);
    QVERIFY(!picture->isVisible());

    QCOMPARE(part->isShown(), !blind);
    // The part was taken 3 pixels from its corner, yet its centre lands on the pointer. For an odd
    // width this means a left edge on a half pixel.
    QCOMPARE(part->gameLeft() + part->gameWidth() / 2.0, double(to.x()));
    QCOMPARE(part->gameTop() + part->gameHeight() / 2.0, double(to.y()));
    // Now in window pixels: the part rests exactly where the drag picture was last seen, so it
    // does not jump on release, rounding of half pixels included.
    if (!blind)
        QCOMPARE(part->geometry(), shown);
}

void TestPlay::createdFacePartsPutBackScoreFullMarks()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    h.fake.ticks.autoStep = 101;
    const MainControls &c = h.c();
    h.createFaceSlot(QSize(40, 20));
    // The places, in the picture's own pixels, from which the four parts count as cut. They are
    // written to the session before the round starts, which is when the targets are needed.
    const QPoint cutAt[4] = { { 30, 40 }, { 120, 44 }, { 80, 90 }, { 61, 151 } };
    for (size_t i = 0; i < 4; ++i) {
        h.session.parts.RegionLeft[i] = float(cutAt[i].x());
        h.session.parts.RegionTop[i] = float(cutAt[i].y());
    }
    h.clickControl(c.startButton);
    h.clickControl(c.modeButton);
    // Where the canvas shows the picture's pixel (0, 0).
    const QPoint picture = c.canvas->mapTo(c.surface, c.canvas->clientOrigin());
    // A drop centres the part on the pointer, so half of the 40 by 20 size is added. The first
    // part, cut at 30, 40, is dropped at 50, 60 within the picture, and its corner comes back to
    // 30, 40.
    for (size_t i = 0; i < 4; ++i)
        h.drag(centre(c.cutParts[i]), picture + cutAt[i] + QPoint(20, 10));
    QCOMPARE(c.startButton->caption(), CaptionUnveil);
    h.clickControl(c.startButton);
    QCOMPARE(int(h.game().play().totalError()), 0);
    QCOMPARE(c.scoreLabels[1]->caption(), QStringLiteral(" 100 "));
}

void TestPlay::missingPreviewLeavesTheControlEmpty()
{
    GameHarness h;
    // Removed before the selection screen is reached, so the game never sees this picture. Sample
    // 1 keeps its own and is shown as usual.
    QVERIFY(QFile::remove(h.folder.file(QStringLiteral("sample2-kao.bmp"))));
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    QVERIFY(!c.faceImage->picture().isNull());
    h.clickControl(c.pickButton);
    // Never the first face: nothing at all, and the player learns which file.
    QVERIFY(c.faceImage->picture().isNull());
    QCOMPARE(h.fake.messageBox.shown.size(), size_t(1));
    // The message closes with a carriage return and the full path, which puts the file on a line
    // of its own.
    QVERIFY(h.fake.messageBox.shown[0].text.endsWith(QChar(13) + h.folder.path() + QStringLiteral("/sample2-kao.bmp")));
    h.clickControl(c.pickButton);
    QVERIFY(!c.faceImage->picture().isNull());
    // Cycling past it again does not nag.
    h.clickControl(c.pickButton);
    QVERIFY(c.faceImage->picture().isNull());
    QCOMPARE(h.fake.messageBox.shown.size(), size_t(1));
}

void TestPlay::roundWithUnloadablePicturesDoesNotStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("truncate");
    QTest::newRow("blank face missing") << QStringLiteral("sample1-kao2.BMP") << false;
    QTest::newRow("nose missing") << QStringLiteral("sample1-hana.gif") << false;
    QTest::newRow("mouth with a broken header") << QStringLiteral("sample1-kuti.bmp") << true;
}

void TestPlay::roundWithUnloadablePicturesDoesNotStart()
{
    QFETCH(QString, file);
    QFETCH(bool, truncate);
    GameHarness h;
    // Opening a file for writing only empties it, so in this row the picture exists but can no
    // longer be decoded. The other rows cover a file that is not there at all.
    if (truncate) {
        QFile f(h.folder.file(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("BM\x10\0garbage");
    } else {
        QVERIFY(QFile::remove(h.folder.file(file)));
    }
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    // Kept for the comparison further down: a start that fails must not leave the blank face, or
    // nothing, in place of the preview.
    const QImage preview = c.faceImage->picture();
    h.clickControl(c.startButton);
    QCOMPARE(h.fake.messageBox.shown.size(), size_t(1));
    QVERIFY(h.fake.messageBox.shown[0].text.contains(h.folder.path() + QLatin1Char('/') + file));
    // Still the selection screen, exactly as it was.
    QCOMPARE(int(h.session.SelIndex), 0);
    QVERIFY(c.startButton->isEnabled() && c.pickButton->isEnabled());
    QCOMPARE(c.startButton->caption(), CaptionStart);
    QVERIFY(c.makeFaceAction->isEnabled());
    QCOMPARE(c.faceImage->picture(), preview);
    for (ImageControl *part : h.view().partImages())
        QVERIFY(!part->isShown());
    // The other face still plays.
    h.clickControl(c.pickButton);
    h.clickControl(c.startButton);
    // The second sample has SelIndex 2 and play entry 3, so this round is on the other face and
    // the damaged file of the first does not hold it up.
    QCOMPARE(h.game().play().playEntry(), 3);
    QCOMPARE(int(h.session.SelIndex), 2);
    QVERIFY(!c.startButton->isEnabled());
}

// A whole round, practice then blind, played once on the model of play
// alone and once through the window with the mouse: the same drops give
// the same places and the same score.
void TestPlay::sameRoundScoresTheSameOnTheModelAndInTheWindow()
{
    // Needed from the start for its sample folder and the session's data paths. Its window is not
    // used until the model has finished its round.
    GameHarness h;
    const std::array<QPoint, 4> practice { QPoint(60, 60), QPoint(200, 60), QPoint(60, 220), QPoint(200, 220) };
    // Eyes on each other's places, a little off; the nose and mouth further.
    const std::array<QPoint, 4> blind { QPoint(180, 121), QPoint(133, 118), QPoint(158, 140), QPoint(150, 187) };

    // The model alone: no window is built yet.
    PlayModel play;
    PlayModel::Face face;
    face.kind = Targets::Kind::Sample;
    face.slot = 0;
    const SampleFace &sample = SampleFaces::All[0];
    face.blank = QImage(h.session.dataPath(sample.blank));
    // Written by hand, so it has to agree with where the window puts its face picture. With
    // another corner the model would measure the same drops against a face lying elsewhere.
    face.rect = QRectF(QPointF(16, 8), QSizeF(face.blank.size()));
    for (size_t i = 0; i < 4; ++i) {
        face.parts[i] = QImage(h.session.dataPath(sample.parts[i]));
        face.partSizes[i] = QSizeF(face.parts[i].size());
    }
    face.targets = sample.targets;
    play.start(face, SampleFaces::HomePositions);
    // pickUp tells whether the part may be taken, so its answer is checked before the move and the
    // drop.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(play.pickUp(i));
        play.moveTo(i, QPointF(practice[size_t(i)]));
        play.drop(i, QPointF(practice[size_t(i)]));
    }
    // With practice complete this starts the blind attempt, the step that the mode button takes in
    // the second half of the test.
    QVERIFY(play.switchMode());
    for (int i = 0; i < 4; ++i) {
        QVERIFY(play.pickUp(i));
        play.moveTo(i, QPointF(blind[size_t(i)]));
        play.drop(i, QPointF(blind[size_t(i)]));
    }
    QVERIFY(play.round().offersUnveil());
    const std::optional<UnveilResult> onModel = play.unveil();
    QVERIFY(onModel.has_value());
    // At 0 or 100 two runs with different errors could still agree, so the drops are chosen to
    // score strictly between the two.
    QVERIFY(onModel->score > 0 && onModel->score < 100);

    // The same round with the mouse.
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    h.fake.ticks.autoStep = 101;
    h.clickControl(c.startButton);
    const auto parts = h.view().partImages();
    for (size_t i = 0; i < 4; ++i)
        h.drag(centre(parts[i]), practice[i]);
    QCOMPARE(c.modeButton->caption(), CaptionNext);
    h.clickControl(c.modeButton);
    for (size_t i = 0; i < 4; ++i)
        h.drag(centre(parts[i]), blind[i]);
    QCOMPARE(c.startButton->caption(), CaptionUnveil);
    h.clickControl(c.startButton);
    // The result and the places of the parts are read after the flight has finished, when the
    // parts have come to rest.
    QVERIFY(h.finishFlight());
    const std::optional<UnveilResult> &inWindow = h.game().unveiling().lastResult();
    QVERIFY(inWindow.has_value());
    // Compares the places and targets of both runs, then checks that the parts on the screen
    // really stand at the places that were scored.
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(inWindow->placed[i], onModel->placed[i]);
        QCOMPARE(inWindow->targets[i], onModel->targets[i]);
        QCOMPARE(QPointF(parts[i]->gameLeft(), parts[i]->gameTop()), onModel->placed[i]);
    }
    QCOMPARE(inWindow->matched, onModel->matched);
    QCOMPARE(inWindow->totalError, onModel->totalError);
    QCOMPARE(inWindow->score, onModel->score);
    QCOMPARE(c.scoreLabels[1]->caption(), numberText(onModel->score) + QLatin1Char(' '));
}

QTEST_MAIN(TestPlay)
#include "tst_play.moc"
