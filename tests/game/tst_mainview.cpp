/*
 * Builds a MainView over a handful of bare form controls, with no game behind it, and checks two
 * of its duties. One table feeds it sequences of say, sayForNow and endSayingForNow and compares
 * the caption left on the status label. The other raises dragDrop on a target control and reads
 * what partDropped passes on. Qt Test runs the function ending in _data first and then calls its
 * namesake once per row. A row makes its own surface, controls and view, so nothing carries over
 * from one to the next.
 */
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"
#include "game/mainview.h"

#include <QSignalSpy>
#include <QTest>

// Lets the enum travel in a QVariant, which both the table column and the arguments recorded by
// QSignalSpy depend on.
Q_DECLARE_METATYPE(PlayModel::Over)

// The status line has one owner: a word for the moment goes, and what was
// said before it comes back, without the speaker keeping that text. A drop
// reaches the game as a part of a set, a point in game pixels and what lay
// under it.
class TestMainView : public QObject
{
    Q_OBJECT
private slots:
    void statusLine_data();
    void statusLine();
    void dropsReachTheGameInGamePixels_data();
    void dropsReachTheGameInGamePixels();
};

void TestMainView::statusLine_data()
{
    // Steps: "s:<text>" says, "n:<text>" says for now, "e" ends the moment.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the moment ends on what was said") << QStringList { "s:result", "n:hand over", "e" } << "result";
    QTest::newRow("the moment lasts until ended") << QStringList { "s:result", "n:hand over" } << "hand over";
    // Two moments follow one another here but a single "e" brings back "result". A view that
    // stacked its moments would show "hand over" instead.
    QTest::newRow("a later moment replaces the first")
        << QStringList { "s:result", "n:hand over", "n:last player", "e" } << "result";
    // The second "s" step becomes the text to return to, so the closing "e" has to leave
    // "practice" alone and not bring back "result".
    QTest::newRow("saying ends the moment") << QStringList { "s:result", "n:hand over", "s:practice", "e" }
                                            << "practice";
    QTest::newRow("ending without a moment changes nothing") << QStringList { "s:result", "e" } << "result";
    QTest::newRow("an ended moment does not come back") << QStringList { "s:result", "n:hand over", "e", "e" }
                                                        << "result";
    QTest::newRow("an empty line is said too") << QStringList { "s:result", "s:", "n:hand over", "e" } << "";
}

void TestMainView::statusLine()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    FormSurface surface(QStringLiteral("Form1"), nullptr, QSize(477, 468), QColor(64, 64, 64));
    MainControls controls;
    controls.statusLabel = new LabelControl(QStringLiteral("Label1"), &surface, false);
    MainView view(controls);
    for (const QString &step : steps) {
        // The text proper starts after the two prefix characters, so "n:hand over" says "hand
        // over". A step with neither prefix counts as the end of the moment.
        if (step.startsWith(QLatin1String("s:")))
            view.say(step.mid(2));
        else if (step.startsWith(QLatin1String("n:")))
            view.sayForNow(step.mid(2));
        else
            view.endSayingForNow();
    }
    QCOMPARE(controls.statusLabel->caption(), shown);
}

void TestMainView::dropsReachTheGameInGamePixels_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<PlayModel::Over>("over");
    // Each target's own pixels become the scene's; the canvas counts them
    // inside its border.
    QTest::newRow("part image on another part") << "eye" << false << QPointF(40 + 3, 50 + 4) << PlayModel::Over::Part;
    QTest::newRow("cut part on a part image") << "eye" << true << QPointF(40 + 3, 50 + 4) << PlayModel::Over::Part;
    QTest::newRow("on the face picture, from its corner")
        << "face" << false << QPointF(16 + 3, 8 + 4) << PlayModel::Over::Face;
    // The canvas stands at 16, 8 with a border of 2, so 3, 4 inside it is 16 + 2 + 3 = 21 and 8 +
    // 2 + 4 = 14 on the scene. It reports Face, just as the face picture does.
    QTest::newRow("on the canvas, inside its border")
        << "canvas" << true << QPointF(16 + 2 + 3, 8 + 2 + 4) << PlayModel::Over::Face;
    QTest::newRow("on the scene") << "scene" << false << QPointF(3, 4) << PlayModel::Over::Background;
    // The pointer column is a filler here, since the test returns before comparing it.
    QTest::newRow("not a part") << "stray" << false << QPointF() << PlayModel::Over::Elsewhere;
}

void TestMainView::dropsReachTheGameInGamePixels()
{
    QFETCH(QString, target);
    QFETCH(bool, cut);
    QFETCH(QPointF, pointer);
    QFETCH(PlayModel::Over, over);
    FormSurface surface(QStringLiteral("Form1"), nullptr, QSize(477, 468), QColor(64, 64, 64));
    MainControls controls;
    controls.surface = &surface;
    controls.faceImage = new ImageControl(QStringLiteral("imgKao"), &surface, true);
    controls.faceImage->resizeTo(100, 100);
    controls.faceImage->moveTo(16, 8);
    controls.canvas = new PictureBox(QStringLiteral("PicFace"), &surface, 2, false);
    controls.canvas->resizeTo(100, 100);
    controls.canvas->moveTo(16, 8);
    ImageControl **images[4] = { &controls.rightEyeImage, &controls.leftEyeImage, &controls.noseImage, &controls.mouthImage };
    // Part images stand at 40, 100, 160 and 220 across, with the cut parts in the same columns
    // further down. Index i means the same part in both sets.
    for (int i = 0; i < 4; ++i) {
        *images[i] = new ImageControl(QStringLiteral("part"), &surface);
        (*images[i])->resizeTo(20, 10);
        (*images[i])->moveTo(40 + 60 * i, 50);
        controls.cutParts[size_t(i)] = new PictureBox(QStringLiteral("cut"), &surface, 0, false);
        controls.cutParts[size_t(i)]->resizeTo(20, 10);
        controls.cutParts[size_t(i)]->moveTo(40 + 60 * i, 300);
    }
    // The same type as a part image but never entered in controls, so the view can tell it apart
    // only by knowing its own parts.
    ImageControl stray(QStringLiteral("stray"), &surface);
    MainView view(controls);
    QSignalSpy dropped(&view, &MainView::partDropped);

    // The nose, index 2, is the source in either form, which is why the part number expected below
    // is 2 in each row that reports a drop.
    FormControl *source = cut ? static_cast<FormControl *>(controls.cutParts[2]) : controls.noseImage;
    if (target == QLatin1String("stray"))
        source = &stray;
    FormControl *onto = target == QLatin1String("eye") ? static_cast<FormControl *>(controls.rightEyeImage)
        : target == QLatin1String("face")               ? static_cast<FormControl *>(controls.faceImage)
        : target == QLatin1String("canvas")             ? static_cast<FormControl *>(controls.canvas)
                                                        : static_cast<FormControl *>(&surface);
    // The signal is raised by hand, without mouse or drag manager. The 3, 4 are pixels of the
    // target itself, and turning them into scene pixels is left to the view.
    emit onto->dragDrop(source, 3, 4);

    // A stray source must produce no signal at all, not a signal that says Elsewhere.
    if (over == PlayModel::Over::Elsewhere) {
        QCOMPARE(dropped.size(), 0);
        return;
    }
    QCOMPARE(dropped.size(), 1);
    const QList<QVariant> args = dropped.takeFirst();
    QCOMPARE(args.at(0).toBool(), cut);
    QCOMPARE(args.at(1).toInt(), 2);
    QCOMPARE(args.at(2).toPointF(), pointer);
    QCOMPARE(args.at(3).value<PlayModel::Over>(), over);
}

QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
