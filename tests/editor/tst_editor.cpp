/*
 * Checks the face editor in two ways: first the plain rules for patches, cut rectangles and
 * catalogue fields, then the real main window, driven with simulated mouse events and dialogs
 * answered in advance. A window test makes its own EditorHarness, brings the program to the
 * selection screen, opens the editor, and then loads, cuts, names and registers through the same
 * controls a player uses. It reads the result from the controls, from the part records and run
 * state of the session, and from the files on disk. Dialog answers are queued before the click
 * that needs them, and signal spies are attached before the action they watch. Photo searches run
 * on a worker, so tests wait for their end before looking at the canvas or the proposals.
 */
#include "support/gameharness.h"
#include "support/gradientpicture.h"
#include "support/holefill.h"
#include "support/slowsearch.h"

#include "editor/editortexts.h"
#include "editor/facecut.h"
#include "editor/faceeditor.h"
#include "editor/facerecord.h"
#include "editor/proposalframes.h"
#include "rules/checker.h"
#include "rules/cutregion.h"
#include "platform/writewhole.h"
#include "state/gamefiles.h"
#include "state/session.h"
#include "vision/facefinder.h"
#include "vision/photofit.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cmath>

using namespace EditorTexts;

// Qt Test runs the private slots in the order they are declared here. A slot whose name ends in
// _data fills the table for the slot of the same name without that ending, which then runs once
// for each row. Renaming one of a pair therefore means renaming the other.
class TestEditor : public QObject
{
    Q_OBJECT
private slots:
    // The rules, without a window.
    void fillChecker_data();
    void fillChecker();
    void largerPatchAgreesWithSmallerOne();
    void cutRegion_data();
    void cutRegion();
    void recordFields();

    // The editor on the real main window.
    void openingTheEditor_data();
    void openingTheEditor();
    void loadingPictures_data();
    void loadingPictures();
    void fileDialogCancelAndRegisteredPictures();
    void dragCutsThePart();
    void cutBeyondThePictureIsClipped();
    void pressesRecolourAlternately();
    void onlyALeftDragCuts();
    void recuttingAPart();
    void lastCutAsksForTheName();
    void cancelKeepsTheRecords();
    void cancelGivesTheCreatedFaceBack_data();
    void cancelGivesTheCreatedFaceBack();
    void okFollowsThePartsAndTheName_data();
    void okFollowsThePartsAndTheName();
    void registrationWritesPicturesAndRecord();
    void laterRegistrationsReuseTheSlot();
    void registrationRefusals_data();
    void registrationRefusals();
    void failedRegistrationLeavesNothing_data();
    void failedRegistrationLeavesNothing();
    void createdFaceComesUpAndPlays();
    void previewAfterRegistrationIsTheFaceThatPlays();
    void theCutAloneMakesTheFaceTheEditorMakes();

    // Photos: fitted when large, searched for a face and its parts.
    void largePicturesAreFittedOrRefused_data();
    void largePicturesAreFittedOrRefused();
    void omakaseCutsAsFourManualCuts();
    void aPhotoFaceIsBlankWithoutCheckersAndScoresFullMarks();
    void twoPortraitsOfferTheirFacesToChoose();
    void aRegisteredPhotoIsKnownAgain();
    void aPhotoReplacedWhileAskedIsNamedAfterWhatIsFitted();
    void aFittedPhotoIsKnownAsTheGamesOwnPicture();
    void aFileLargerThanAnyPhotoIsRefusedBeforeAsking();
    void stripsAreFitted_data();
    void stripsAreFitted();
    void aStaleSearchIsStopped_data();
    void aStaleSearchIsStopped();
    void aBrokenFinderIsSaidOnce();
    void aDrawingIsCutByHand_data();
    void aDrawingIsCutByHand();
    void proposalFramesFollowTheScaledScene_data();
    void proposalFramesFollowTheScaledScene();
};

namespace {

// Written without an alpha byte, like the grey that stands for untouched pixels in the checker
// test, because they are compared directly with what pixel() returns. The three values must stay
// different from one another, or the counts and probes could no longer tell a patch from its
// ground.
constexpr QRgb A = 0x102030;
constexpr QRgb B = 0xa0b0c0;


// A file that cannot be opened gives the same empty array as an empty file, so this alone does not
// tell whether a file exists. The callers read files the test or the program has just written.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Qt looks the encoding up by name at run time. The encoder is made anew for each call, so no
// state carries over from one text to the next.
QByteArray cp932(const QString &text)
{
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
}

// Nothing inside a field is escaped: the fields a and b become "a","b", and a comma within a field
// is protected only by the quotes round it. A field holding a double quote would not survive, so
// callers must not pass one.
QString quoted(const QStringList &fields)
{
    QStringList q;
    for (const QString &f : fields)
        q << u'"' + f + u'"';
    return q.join(u',');
}

// A BMP header that claims 40,000 × 40,000 pixels over a few bytes of data.
QByteArray hugeBmpHeader()
{
    QByteArray b(54, '\0');
    // Stores a number low byte first, as BMP headers need whatever the machine's own byte order:
    // 40000 is 0x9c40 and becomes the bytes 40 9c 00 00.
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xff);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54 + 16);
    put32(10, 54);
    put32(14, 40);
    put32(18, 40000);
    put32(22, 40000);
    b[26] = 1;
    // With 24 bits a pixel the header promises rows of 120,000 bytes and 40,000 of them, some 4.8
    // GB, while 16 bytes follow. A loader must give up on the header and not try to reserve that
    // memory.
    b[28] = 24;
    return b + QByteArray(16, '\x55');
}

// A photo as a phone stores it when held sideways: the pixels turned a
// quarter to the left, and an orientation tag (6) saying to turn them back.
QByteArray sidewaysJpeg(const QImage &upright)
{
    // A negative angle turns to the left in Qt's downward-growing coordinates. The stored size is
    // therefore the upright one with its sides exchanged: 200 × 300 upright is stored as 300 ×
    // 200.
    const QImage stored = upright.transformed(QTransform().rotate(-90));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG", 95);
    // Exif: a big-endian TIFF header and one IFD entry, Orientation = 6.
    const QByteArray exif = QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    // The two length bytes count themselves but not the marker before them: 32 bytes of Exif data
    // plus 2 make 34, written high byte first as 00 22. The Exif literal needs its explicit
    // length, since it contains zero bytes that would otherwise end it early.
    QByteArray app1("\xff\xe1", 2);
    app1 += char((exif.size() + 2) >> 8);
    app1 += char((exif.size() + 2) & 0xff);
    app1 += exif;
    // After the JFIF segment that follows the start of the image.
    const int app0End = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    // The first segment's length stands at bytes 4 and 5, after two 2-byte markers, and counts
    // from byte 4. A segment of length 16 thus ends at byte 20, and the new one goes in there.
    // This relies on the JPEG writer putting that segment first.
    return jpeg.left(app0End) + app1 + jpeg.mid(app0End);
}

// Red on top, blue below: which way up a picture came out.
QImage redOnTop(int w, int h)
{
    // The red band is the top fifth, so it stays many rows deep after fitting: 600 of 3000 rows
    // still make about 37 of 187. Probes two rows from an edge then land well within one colour.
    // The painter is a temporary and has finished before the image is returned.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter(&image).fillRect(0, 0, w, h / 5, QColor(255, 0, 0));
    return image;
}

// Taken from an installed package and so not present on every machine. Tests built wholly on it
// skip when it is missing; the drawing test only leaves out its portrait step.
const QString Portrait = QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/astronaut.png");



// The real window with the editor open and a folder of pictures to load.
struct EditorHarness
{
    // Members are destroyed in reverse order, so the folder of test pictures is removed before the
    // window goes. Nothing done while the window shuts down may depend on a picture loaded from
    // there.
    GameHarness h;
    QTemporaryDir pictures;

    // These accessors hand out references to the live objects, not snapshots. A test that wants to
    // compare before and after has to copy the records or images first, as the cancel test does
    // with the part records.
    const MainControls &c() { return h.c(); }
    FaceEditor &editor() { return h.window->editor(); }
    PartRecords &parts() { return h.session.parts; }
    RunState &run() { return h.run; }
    Catalogue &catalogue() { return h.session.catalogue; }
    QString appFile(const QString &name) { return h.session.appFolder() + u'/' + name; }

    // Always writes BMP, whatever the name ends in. BMP keeps each pixel exact, which the
    // pixel-by-pixel comparisons need. A second call with the same name overwrites the first
    // picture.
    QString picture(const QString &name, const QImage &image)
    {
        const QString path = pictures.filePath(name);
        image.save(path, "BMP");
        return path;
    }

    // Start-up, the title, then 顔の作成; false when the window never came.
    [[nodiscard]] bool open()
    {
        // True says only that the selection screen came; whether the editor opened is asked of
        // editor().isOpen(). Tests that need a catalogue write it before calling this, so that it
        // is there when the program starts.
        if (!h.toSelection())
            return false;
        c().makeFaceAction->trigger();
        return true;
    }

    // The answer is queued first because the chooser opens while the click is being handled. An
    // empty optional plays a player who cancels the dialog. Returns without waiting for any search
    // the picture starts.
    void load(const std::optional<QString> &answer)
    {
        h.fake.fileChooser.answers.push_back(answer);
        h.clickControl(c().editorButtons[0]);
    }

    // Turns a pixel of the canvas's picture into a point of the game's scene: the canvas's place,
    // plus its border, plus the pixel. Points outside the picture are allowed and are how the
    // tests drag beyond its edge.
    QPoint canvas(const QPoint &p)
    {
        return QPoint(int(c().canvas->gameLeft()), int(c().canvas->gameTop())) + c().canvas->clientOrigin() + p;
    }

    // Chooses the part by its button and then drags. Pressing the button of a part already cut
    // throws that cut away first, so the same call serves for cutting again.
    void cut(int part, const QPoint &from, const QPoint &to)
    {
        h.clickControl(c().partButtons[size_t(part)]);
        h.drag(canvas(from), canvas(to));
    }

    // Press, move and release are separate so that a test can look at the canvas in the middle of
    // a drag. A press without its release would leave the button held for the events that follow.
    void pressCanvas(Qt::MouseButton button, const QPoint &p)
    {
        QTest::mousePress(h.handle(), button, {}, h.inWindow(canvas(p)));
    }
    void moveCanvas(const QPoint &p) { QTest::mouseMove(h.handle(), h.inWindow(canvas(p))); }
    void releaseCanvas(Qt::MouseButton button, const QPoint &p)
    {
        QTest::mouseRelease(h.handle(), button, {}, h.inWindow(canvas(p)));
    }

    // Reads the canvas as displayed, with patches and the drag frame on it. The bare picture is
    // what canvas->picture() gives, and the two differ as soon as a part is cut.
    QRgb shown(int x, int y) { return c().canvas->Point(x, y); }

    // Loads a picture and waits for the search for its face to end.
    [[nodiscard]] bool loadAndSearch(const QString &path)
    {
        // The spy has to be there before the load, or a signal sent during the click would be
        // lost. Where no search is started, this waits the full 20 seconds and returns false, so
        // such tests call load() instead.
        QSignalSpy done(&editor(), &FaceEditor::searchFinished);
        load(path);
        // It may have ended while the click was being handled.
        return !done.isEmpty() || done.wait(20000);
    }

    // A 200 × 200 picture loaded and its four parts cut.
    static inline const QRect Rects[4] = { { 40, 60, 40, 20 }, { 120, 60, 40, 20 }, { 80, 90, 40, 40 },
                                           { 0, 150, 100, 30 } };
    // The corner to drag to lies one pixel past the last one copied, because a cut leaves out its
    // right column and bottom row. For the first rectangle that is (80, 80), whereas
    // QRect::bottomRight() would give (79, 79) and a part one pixel too small.
    static QPoint farCorner(int i) { return Rects[i].topLeft() + QPoint(Rects[i].width(), Rects[i].height()); }
    // Needs the editor open, and leaves it with four parts cut and the name still to be given;
    // name() and ok() complete the registration. A replacement image must be large enough for the
    // four rectangles and no larger than 250 pixels a side, or the editor asks about fitting it.
    QString cutFace(const QString &file = QStringLiteral("face.bmp"), const QImage &image = gradient(200, 200))
    {
        const QString path = picture(file, image);
        load(path);
        for (int i = 0; i < 4; ++i)
            cut(i, Rects[i].topLeft(), farCorner(i));
        return path;
    }

    // Sets the text directly, without keystrokes or focus, so it works as well for a name the
    // keyboard could not easily give. The editor buttons used beside it are 0 for loading, 1 for
    // OK and 2 for cancel.
    void name(const QString &text) { c().nameBox->setText(text); }
    void ok() { h.clickControl(c().editorButtons[1]); }

    // Gathers the texts of the messages since the program started or since the test last cleared
    // the list, oldest first. A test interested only in later messages clears the list itself.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : h.fake.messageBox.shown)
            out << m.text;
        return out;
    }

    // The five files of record n that are there.
    QStringList recordFiles(int n)
    {
        QStringList found;
        // Picture numbers 0 to 3 are the parts in button order and 4 is the blank face. The
        // catalogue line names the blank face before the parts, so the two orders must not be
        // mixed up.
        for (int k = 0; k < FaceRecord::PictureCount; ++k) {
            const QString path = FaceRecord::picturePath(h.session.appFolder(), n, k);
            if (QFileInfo(path).isFile())
                found << path;
        }
        return found;
    }

    // False when the file could not be written.
    [[nodiscard]] bool writeCatalogue(const QList<QStringList> &records)
    {
        // Each record becomes one quoted line ending in carriage return and line feed. The file is
        // flushed and closed when f goes out of scope, so the bytes are in place when the caller
        // goes on to start the program.
        QByteArray bytes;
        for (const QStringList &r : records)
            bytes += cp932(quoted(r)) + "\r\n";
        QFile f(h.folder.file(QStringLiteral("kao.text")));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
};

QStringList record(const QString &name, const QString &source)
{
    // Fifteen fields in catalogue order: name, source picture, blank face, four parts, then four
    // pairs of left and top. The numbers carry the leading blank that the editor's own records
    // have. The picture paths name nothing real, since the tests only need the line to be there.
    QStringList r { name, source, QStringLiteral("/x/blank.bmp"), QStringLiteral("/x/r.bmp"),
                    QStringLiteral("/x/l.bmp"), QStringLiteral("/x/n.bmp"), QStringLiteral("/x/m.bmp") };
    for (int i = 0; i < 8; ++i)
        r << QStringLiteral(" 10");
    return r;
}

// Leaves the name box out, because it depends on how many parts are cut and not on the editor
// being open. The element type of the lists is spelled out since the controls are of different
// classes and only their common base fits them all.
bool editorShown(const MainControls &c)
{
    for (FormControl *shown : std::initializer_list<FormControl *> {
             c.canvas, c.partButtons[0], c.partButtons[1], c.partButtons[2], c.partButtons[3], c.cutParts[0], c.cutParts[1],
             c.cutParts[2], c.cutParts[3], c.editorButtons[0], c.editorButtons[1], c.editorButtons[2] })
        if (!shown->isShown())
            return false;
    for (FormControl *hidden : std::initializer_list<FormControl *> {
             c.scoreLabels[0], c.scoreLabels[1], c.faceImage, c.againButton, c.modeButton, c.pickButton, c.startButton })
        if (hidden->isShown())
            return false;
    return true;
}

// Stricter than the look of the screen: the name box must be gone, the label must be the selection
// screen's and the menu item usable again, so a close that forgot one of them is caught.
bool selectionShown(const MainControls &c)
{
    for (FormControl *shown : std::initializer_list<FormControl *> { c.faceImage, c.againButton, c.modeButton,
                                                                     c.pickButton, c.startButton, c.statusLabel })
        if (!shown->isShown())
            return false;
    for (FormControl *hidden : std::initializer_list<FormControl *> {
             c.canvas, c.partButtons[0], c.partButtons[1], c.partButtons[2], c.partButtons[3], c.cutParts[0], c.cutParts[1],
             c.cutParts[2], c.cutParts[3], c.editorButtons[0], c.editorButtons[1], c.editorButtons[2], c.nameBox })
        if (hidden->isShown())
            return false;
    return c.statusLabel->caption() == SelectionScreen && c.makeFaceAction->isEnabled();
}

}

// ---------------------------------------------------------------- rules

void TestEditor::fillChecker_data()
{
    QTest::addColumn<QSize>("canvas");
    // The rectangle is only a carrier for four numbers. QRectF does not put its corners in order,
    // so a row with x1 = 11 and x2 = 10 still gives back 11 as left and 10 as right.
    QTest::addColumn<QRectF>("corners"); // x1, y1 and x2, y2 as left/top and right/bottom
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("probes"); // "x,y=A|B|-" separated by blanks; - means untouched

    // Both corners belong to the patch: columns 81 to 119 are 39 and rows 61 to 89 are 29. A pixel
    // has colour A when its distances from x1 and y1 add up to an even number, so 82,61 (1 + 0) is
    // B and 82,62 (1 + 1) is A.
    QTest::newRow("cut 80,60..120,90 inner patch") << QSize(200, 200) << QRectF(QPointF(81, 61), QPointF(119, 89))
                                                   << 39 * 29
                                                   << "81,61=A 82,61=B 81,62=B 119,89=A 82,62=A 80,61=- 81,60=- 120,89=- 119,90=-";
    QTest::newRow("one column") << QSize(50, 50) << QRectF(QPointF(10, 5), QPointF(10, 9)) << 5
                                << "10,5=A 10,6=B 10,9=A 11,5=- 9,5=-";
    QTest::newRow("one pixel") << QSize(50, 50) << QRectF(QPointF(3, 3), QPointF(3, 3)) << 1 << "3,3=A 4,3=-";
    QTest::newRow("x1 > x2 draws nothing") << QSize(50, 50) << QRectF(QPointF(11, 5), QPointF(10, 9)) << 0
                                           << "10,5=- 11,5=-";
    QTest::newRow("y1 > y2 draws nothing") << QSize(50, 50) << QRectF(QPointF(10, 9), QPointF(20, 8)) << 0
                                           << "10,9=- 10,8=-";
    // The pattern counts from the corner given, not from the first visible pixel. Pixel 0,0 lies 3
    // and 2 away from the corner, 5 in all, and is B; a pattern restarted at the canvas's edge
    // would make it A. Three columns and two rows remain visible.
    QTest::newRow("phase stays at x1, y1 off the canvas")
        << QSize(10, 10) << QRectF(QPointF(-3, -2), QPointF(2, 1)) << 3 * 2 << "0,0=B 1,0=A 0,1=A 2,1=A 3,0=-";
    // Only row 0 is on the canvas, 10 pixels wide. Pixel 0,0 is 99999 + 4 = 100003 steps from the
    // corner, an odd number and so B, which shows that the phase holds over long distances too.
    QTest::newRow("far off the canvas") << QSize(10, 10) << QRectF(QPointF(-99999, -4), QPointF(99999, 0)) << 10
                                        << "0,0=B 1,0=A 9,0=A 0,1=-";
    QTest::newRow("beyond the right and bottom edges")
        << QSize(10, 10) << QRectF(QPointF(8, 8), QPointF(40, 40)) << 4 << "8,8=A 9,8=B 9,9=A";
    // No probes here: the count of zero says it already, and the reader of the column drops empty
    // entries.
    QTest::newRow("wholly outside") << QSize(10, 10) << QRectF(QPointF(20, 20), QPointF(30, 30)) << 0 << "";
}

void TestEditor::fillChecker()
{
    QFETCH(QSize, canvas);
    QFETCH(QRectF, corners);
    QFETCH(int, count);
    QFETCH(QString, probes);

    const QRgb untouched = 0x777777;
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(untouched);
    // The returned rectangle tells which pixels may have changed. The loop below holds it to that
    // by finding changed pixels across the whole image, so a patch drawn outside its report fails
    // even when the count is right.
    const QRect changed = FillChecker(image, float(corners.left()), float(corners.top()), float(corners.right()),
                                      float(corners.bottom()), A, B);
    int set = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb p = pixel(image, x, y);
            if (p != untouched) {
                ++set;
                QVERIFY2(changed.contains(x, y), "a changed pixel outside the reported rectangle");
            }
        }
    QCOMPARE(set, count);
    QCOMPARE(changed.isEmpty(), count == 0);
    // Skipping empty parts matters for the row without probes: splitting an empty string would
    // otherwise give one empty probe, with no colour letter to read. A probe such as 81,61=A
    // splits into the two coordinates and the letter.
    for (const QString &probe : probes.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList xy = probe.section(u'=', 0, 0).split(u',');
        const QChar want = probe.section(u'=', 1)[0];
        const QRgb expected = want == u'A' ? A : want == u'B' ? B : untouched;
        QVERIFY2(pixel(image, xy[0].toInt(), xy[1].toInt()) == expected, qPrintable(probe));
    }
}

void TestEditor::largerPatchAgreesWithSmallerOne()
{
    // A re-cut draws the patches one pixel outside their rectangles, the next
    // cut one pixel inside: wherever both lie, the colours must agree.
    QImage outer(60, 60, QImage::Format_RGB32);
    // For a cut of 10,10 to 40,30 the larger patch starts at 9,9 and the smaller at 11,11. Moving
    // the start by two in both directions changes each sum by four, so its evenness stays: 12,11
    // is 3 + 2 from one and 1 + 0 from the other, colour B in both.
    outer.fill(0);
    FillChecker(outer, 9, 9, 41, 31, A, B);
    QImage both = outer;
    // Drawn on top of a copy of the larger patch: if even one pixel differed in phase, the copy
    // would no longer equal the original.
    FillChecker(both, 11, 11, 39, 29, A, B);
    QCOMPARE(both, outer);
}

void TestEditor::cutRegion_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("edges"); // left, top, right, bottom
    QTest::addColumn<QRect>("copy");

    // The right and bottom edges are not part of the copy: from 80 to 120 is 40 columns, 80 to
    // 119. The next row drags the other way and must give the very same region.
    QTest::newRow("drag up and left") << QPointF(120, 90) << QPointF(80, 60) << QSize(200, 200)
                                      << QRectF(QPointF(80, 60), QPointF(120, 90)) << QRect(80, 60, 40, 30);
    QTest::newRow("drag down and right") << QPointF(80, 60) << QPointF(120, 90) << QSize(200, 200)
                                         << QRectF(QPointF(80, 60), QPointF(120, 90)) << QRect(80, 60, 40, 30);
    // Each coordinate is brought into the range from 0 to the picture's size on its own, so -10
    // becomes 0 while 30 stays, and the part is 30 wide and not 40.
    QTest::newRow("beyond the top-left corner") << QPointF(-10, -5) << QPointF(30, 20) << QSize(100, 100)
                                                << QRectF(QPointF(0, 0), QPointF(30, 20)) << QRect(0, 0, 30, 20);
    QTest::newRow("beyond the bottom-right corner") << QPointF(90, 95) << QPointF(130, 140) << QSize(100, 100)
                                                    << QRectF(QPointF(90, 95), QPointF(100, 100)) << QRect(90, 95, 10, 5);
    // A stroke keeps its height of 30 but has no width. The region counts as empty although one of
    // its sides is not zero.
    QTest::newRow("a vertical stroke") << QPointF(50, 10) << QPointF(50, 40) << QSize(100, 100)
                                       << QRectF(QPointF(50, 10), QPointF(50, 40)) << QRect(50, 10, 0, 30);
    // Both ends, 150 and 170, are pulled back to the right edge at 100, which leaves a width of
    // zero. This is how a drag that never touches the picture ends up as an empty region.
    QTest::newRow("wholly beside the picture") << QPointF(150, 10) << QPointF(170, 40) << QSize(100, 100)
                                               << QRectF(QPointF(100, 10), QPointF(100, 40)) << QRect(100, 10, 0, 30);
    QTest::newRow("no picture") << QPointF(10, 10) << QPointF(40, 40) << QSize(0, 0)
                                << QRectF(QPointF(0, 0), QPointF(0, 0)) << QRect(0, 0, 0, 0);
}

void TestEditor::cutRegion()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QSize, picture);
    QFETCH(QRectF, edges);
    QFETCH(QRect, copy);

    // The edges are held as float, hence the conversions of the expected values. Size and
    // emptiness are asked both of the region and of its copy rectangle, so the two cannot drift
    // apart.
    const CutRegion r = CutRegion::fromDrag(start, end, picture);
    QCOMPARE(r.left, float(edges.left()));
    QCOMPARE(r.top, float(edges.top()));
    QCOMPARE(r.right, float(edges.right()));
    QCOMPARE(r.bottom, float(edges.bottom()));
    QCOMPARE(r.copyRect(), copy);
    QCOMPARE(QSize(r.width(), r.height()), copy.size());
    QCOMPARE(r.isEmpty(), copy.isEmpty());
}

void TestEditor::recordFields()
{
    PartRecords p;
    const float lefts[4] = { 52, 0, -4, 7 };
    const float tops[4] = { 61, 3, 0, 120 };
    for (int i = 0; i < 4; ++i) {
        p.RegionLeft[size_t(i)] = lefts[i];
        p.RegionTop[size_t(i)] = tops[i];
    }
    // The picture number 5 goes before each file name. The positions follow in pairs, left then
    // top for each part, and not as four lefts and four tops. The comma in the name stays in the
    // field, since quoting is a matter for whoever writes the line.
    const CatalogueRow row = FaceRecord::build(QStringLiteral("顔, その1"), QStringLiteral("/pics/face.bmp"),
                                               QStringLiteral("/game"), 5, p);
    const QStringList expected { QStringLiteral("顔, その1"), QStringLiteral("/pics/face.bmp"),
                                 QStringLiteral("/game/5のっぺらぼう.bmp"), QStringLiteral("/game/5右目.bmp"),
                                 QStringLiteral("/game/5左目.bmp"), QStringLiteral("/game/5鼻.bmp"),
                                 QStringLiteral("/game/5口.bmp"), QStringLiteral(" 52"), QStringLiteral(" 61"),
                                 QStringLiteral(" 0"), QStringLiteral(" 3"), QStringLiteral("-4"),
                                 QStringLiteral(" 0"), QStringLiteral(" 7"), QStringLiteral(" 120") };
    // Compared from element 1 on: a row's fields count from 1, so element 0 holds none of them. A
    // number that is not negative has a blank where the minus sign would be, which gives " 52" and
    // " 0" but "-4".
    QCOMPARE(QStringList(row.begin() + 1, row.end()), expected);
    QCOMPARE(FaceRecord::positionText(12.5f), QStringLiteral(" 12.5"));
}

// ---------------------------------------------------------------- window

void TestEditor::openingTheEditor_data()
{
    QTest::addColumn<int>("faceCount");
    QTest::addColumn<int>("createdNo");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("opens");

    // Ten faces are the limit only while no face has been created in this run. Once there is one,
    // its slot is used again, so ten faces are no obstacle and the player is asked about replacing
    // it instead.
    QTest::newRow("first face, nine faces") << 9 << 0 << true << QString() << true;
    QTest::newRow("first face, ten faces: refused") << 10 << 0 << true << QString(NoMoreFaces) << false;
    QTest::newRow("again, ten faces, yes") << 10 << 3 << true << QString(ReplaceCreatedFace) << true;
    QTest::newRow("again, no") << 4 << 3 << false << QString(ReplaceCreatedFace) << false;
}

void TestEditor::openingTheEditor()
{
    QFETCH(int, faceCount);
    QFETCH(int, createdNo);
    QFETCH(bool, answerYes);
    QFETCH(QString, message);
    QFETCH(bool, opens);

    EditorHarness e;
    QVERIFY(e.h.toSelection());
    // The counters are set directly, since adding ten faces through the program would test other
    // things. They have to be in place before the menu item is triggered, which is why the test
    // stops at the selection screen and does not call open().
    e.run().FaceCount = int16_t(faceCount);
    e.run().createdFaceNumber = int16_t(createdNo);
    // A picture left on the canvas from before. Opening must take it away without changing the
    // canvas's size, so both are looked at afterwards.
    e.c().canvas->setPicture(gradient(120, 80));
    const QSize canvasSize = e.c().canvas->gameSize();
    // Queued in each row, even where no question comes; it is then simply left over. The number of
    // messages shown tells whether the program really asked.
    e.h.fake.messageBox.answers.push_back(answerYes ? MsgResult::Yes : MsgResult::No);
    QSignalSpy opened(&e.editor(), &FaceEditor::opened);
    e.c().makeFaceAction->trigger();

    const auto &shown = e.h.fake.messageBox.shown;
    QCOMPARE(shown.size(), size_t(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(shown[0].text, message);
        const bool question = message == ReplaceCreatedFace;
        QCOMPARE(shown[0].buttons, question ? MsgButtons::YesNo : MsgButtons::Ok);
        QCOMPARE(shown[0].icon, question ? MsgIcon::Question : MsgIcon::None);
    }
    QCOMPARE(e.editor().isOpen(), opens);
    QCOMPARE(opened.count(), opens ? 1 : 0);
    // Refused or opened, the menu item waits; after "No" nothing changed.
    const bool declined = !answerYes && createdNo != 0;
    // In the row with ten faces nobody said no, so the menu item is expected to be disabled
    // although the editor did not open. Only the answer No leaves it usable.
    QCOMPARE(e.c().makeFaceAction->isEnabled(), declined);
    if (opens) {
        QVERIFY(editorShown(e.c()));
        QVERIFY(e.c().canvas->picture().isNull());
        QCOMPARE(e.c().canvas->gameSize(), canvasSize);
        QCOMPARE(e.c().statusLabel->caption(), Opened);
        QVERIFY(e.c().editorButtons[0]->isEnabled() && e.c().editorButtons[2]->isEnabled());
        QVERIFY(!e.c().editorButtons[1]->isEnabled());
        QVERIFY(!e.c().nameBox->isShown());
        QVERIFY(e.c().sleigh->isShown());
    } else {
        QVERIFY(e.c().faceImage->isShown() && e.c().startButton->isShown());
        QVERIFY(!e.c().canvas->isShown());
    }
}

void TestEditor::loadingPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    // loaded, tooLarge, or the failure told: missing, unreadable, notAPicture
    QTest::addColumn<QString>("outcome");

    // The limit of 250 pixels counts as allowed and holds for each side by itself: 251 × 10 is too
    // large although it has few pixels.
    QTest::newRow("250 x 250") << "bmp" << QSize(250, 250) << "loaded";
    QTest::newRow("1 x 1") << "bmp" << QSize(1, 1) << "loaded";
    QTest::newRow("251 x 10") << "bmp" << QSize(251, 10) << "tooLarge";
    QTest::newRow("10 x 251") << "bmp" << QSize(10, 251) << "tooLarge";
    // The ending of a name says nothing certain about its content, so a GIF must load under a name
    // ending in .jpg. The size in this row is only a filler; the test takes the real one from the
    // file.
    QTest::newRow("gif named .jpg") << "gif-as-jpg" << QSize(30, 20) << "loaded";
    QTest::newRow("missing file") << "missing" << QSize() << "missing";
    QTest::newRow("not a picture") << "garbage" << QSize() << "unreadable";
    QTest::newRow("header too large to decode") << "huge" << QSize() << "unreadable";
    // Opening a pipe would wait for a writer for ever.
    QTest::newRow("a pipe") << "fifo" << QSize() << "notAPicture";
    QTest::newRow("a folder") << "folder" << QSize() << "notAPicture";
}

void TestEditor::loadingPictures()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, outcome);

    EditorHarness e;
    QVERIFY(e.open());
    // For the kind "missing" none of the branches below applies, so nothing is ever written under
    // this name.
    QString path = e.pictures.filePath(QStringLiteral("chosen.bmp"));
    if (kind == u"bmp") {
        e.picture(QStringLiteral("chosen.bmp"), gradient(size.width(), size.height()));
    } else if (kind == u"gif-as-jpg") {
        path = e.pictures.filePath(QStringLiteral("chosen.jpg"));
        QVERIFY(QFile::copy(QStringLiteral(VODUZ_DATA_DIR "/sample1-hana.gif"), path));
        // The format is given by name because the ending would point to another one. The fetched
        // size is a local copy, so overwriting it here changes nothing in the table.
        size = QImage(path, "GIF").size();
    } else if (kind == u"garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Starts with the two letters of a BMP file, so a check of the signature alone would let
        // it through; the failure has to come from reading the rest.
        f.write("BM this is not a picture at all");
    } else if (kind == u"huge") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(hugeBmpHeader());
    } else if (kind == u"fifo") {
        // Qt has no call for making a pipe, so the system's tool does it. Where the tool is
        // missing the row is skipped and not failed.
        QProcess mkfifo;
        mkfifo.start(QStringLiteral("mkfifo"), { path });
        if (!mkfifo.waitForFinished() || mkfifo.exitCode() != 0)
            QSKIP("mkfifo is not available");
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    }
    // Traces of an earlier cut, put there by hand. Without them the checks below would pass even
    // if loading reset nothing.
    e.c().cutParts[1]->PSet(0, 0, 0x123456);
    e.parts().PartDone = { true, true, false, true };
    // Asked whether to fit a large picture, the player declines.
    e.h.fake.messageBox.answers.push_back(MsgResult::No);

    e.load(path);

    // Whatever comes of it, the parts were reset first.
    QCOMPARE(e.parts().PartDone, (std::array<bool, 4> {}));
    QCOMPARE(e.c().cutParts[1]->Point(0, 0), e.c().cutParts[1]->backColor().rgb() & 0xffffff);
    // The path chosen is remembered even when the picture could not be loaded or was declined.
    // Choosing a picture that is already registered is different: the earlier path then stays.
    QCOMPARE(e.run().CreatedSourcePath, path);
    const QStringList shown = e.messages();
    if (outcome == u"loaded") {
        QVERIFY(shown.isEmpty());
        QCOMPARE(e.c().canvas->picture().size(), size);
        QCOMPARE(QSize(e.c().canvas->innerWidth(), e.c().canvas->innerHeight()), size);
        QCOMPARE(e.c().statusLabel->caption(), ChoosePart);
        return;
    }
    QVERIFY(e.c().canvas->picture().isNull());
    QCOMPARE(e.c().statusLabel->caption(), Opened);
    // Missing only when it is: a file that is there is named for what it is.
    const QString told = outcome == u"missing" ? QStringLiteral("　のピクチャは存在しません。")
        : outcome == u"unreadable"             ? QStringLiteral("　のピクチャは読み込めません（壊れているか、読む権限がありません）。")
                                               : QStringLiteral("　は画像ファイルではありません。");
    // The message is the path, the reason, a carriage return and the advice to press the load
    // button again. It is compared as a whole, so a change of wording has to be made here as well.
    const QString failure
        = path + told + QChar(13) + QStringLiteral("「読み込み」ボタンを押して、正しいファイル名を入力して下さい。");
    // A large picture brings two messages: the question whether to fit it and, after No, the
    // refusal. The other failures are told at once, without a question.
    QCOMPARE(shown, (outcome == u"tooLarge" ? QStringList { FitLarge, TooLarge } : QStringList { failure }));
    // After a refusal the canvas is back at the 249 × 249 it has when empty, one less on each side
    // than the largest picture allowed.
    if (outcome == u"tooLarge")
        QCOMPARE(e.c().canvas->gameSize(), QSize(249, 249));
}

void TestEditor::fileDialogCancelAndRegisteredPictures()
{
    EditorHarness e;
    const QString first = e.picture(QStringLiteral("first.bmp"), gradient(60, 50));
    const QString registered = e.picture(QStringLiteral("registered.bmp"), gradient(40, 40));
    // The record has to be in the file before the program starts. It names the second picture as
    // its complete face, and that field is what makes the picture count as registered.
    QVERIFY(e.writeCatalogue({ record(QStringLiteral("既存"), registered) }));
    QVERIFY(e.open());

    // Nothing chosen yet in this run: cancel leaves the canvas empty, and the
    // part buttons do nothing.
    e.load(std::nullopt);
    QVERIFY(e.messages().isEmpty());
    // The same kinds of picture as the add-face dialog offers.
    QCOMPARE(e.h.fake.fileChooser.filtersSeen.back(), CommonDialog::nameFilters(CommonDialog::pictureFilter()));
    QVERIFY(e.run().CreatedSourcePath.isEmpty());
    QVERIFY(e.c().canvas->picture().isNull());
    // Without a picture a part button must not mark the part as chosen, so the button stays green;
    // red would mean chosen.
    e.h.clickControl(e.c().partButtons[2]);
    QVERIFY(!e.parts().PartChosen);
    QCOMPARE(e.c().partButtons[2]->backColor(), QColor(0, 255, 0));

    // After a choice, cancel loads that same picture again.
    e.load(first);
    // Cleared behind the editor's back, so that a picture found there after the cancel can only
    // have been loaded anew and is not simply the one that was left.
    e.c().canvas->setPicture(QImage());
    e.load(std::nullopt);
    QCOMPARE(e.c().canvas->picture().size(), QSize(60, 50));
    QCOMPARE(e.run().CreatedSourcePath, first);

    // A picture that a record already holds as its complete face is refused,
    // and the last choice stays.
    e.load(registered);
    QCOMPARE(e.messages(), QStringList { AlreadyRegistered });
    QCOMPARE(e.run().CreatedSourcePath, first);
    // The refusal does not bring the earlier picture back: the path is still the first one, but
    // the canvas is empty.
    QVERIFY(e.c().canvas->picture().isNull());
}

void TestEditor::dragCutsThePart()
{
    EditorHarness e;
    QVERIFY(e.open());
    e.load(e.picture(QStringLiteral("face.bmp"), gradient(200, 200)));
    e.h.clickControl(e.c().partButtons[0]);
    QCOMPARE(e.c().statusLabel->caption(), DragAroundPart);
    QCOMPARE(e.c().partButtons[0]->backColor(), QColor(255, 0, 0));

    // Starts at the lower right corner and goes up and to the left, so the left and top edges of
    // the region must come from where the drag ends. A region stored in drag order would have them
    // exchanged.
    e.pressCanvas(Qt::LeftButton, QPoint(120, 90));
    e.moveCanvas(QPoint(100, 75));
    e.moveCanvas(QPoint(80, 60));
    // The frame runs through the end corner in the canvas's drawing colour.
    int framePixels = 0;
    // Ten of the 41 pixels are enough, so the test holds for a broken line as well as for a solid
    // one.
    for (int x = 80; x <= 120; ++x)
        framePixels += e.shown(x, 60) == (e.c().canvas->foreColor().rgb() & 0xffffff);
    QVERIFY(framePixels >= 10);
    // Colour B is what the canvas shows at the end corner as the button goes up, the frame
    // included. It has to be read now, because the release takes the frame away. Colour A comes
    // from the point of the press.
    const QRgb endShown = e.shown(80, 60);
    e.releaseCanvas(Qt::LeftButton, QPoint(80, 60));

    PartRecords &p = e.parts();
    QCOMPARE(p.RegionLeft[0], 80.f);
    QCOMPARE(p.RegionRight[0], 120.f);
    QCOMPARE(p.RegionTop[0], 60.f);
    QCOMPARE(p.RegionBottom[0], 90.f);
    QCOMPARE(p.FillColorA[0], at(120, 90));
    QCOMPARE(p.FillColorB[0], endShown);
    QVERIFY(p.PartDone[0]);
    // 1 means that the next press replaces colour A, and 2 that it replaces B. A fresh cut starts
    // the turn again at A.
    QCOMPARE(p.NextFillSlot, int16_t(1));

    // The box holds the bare picture's columns 80 … 119 and rows 60 … 89.
    const QImage part = e.c().cutParts[0]->image();
    QCOMPARE(part.size(), QSize(40, 30));
    QCOMPARE(e.c().cutParts[0]->gameSize(), QSize(40, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            QCOMPARE(pixel(part, x, y), at(80 + x, 60 + y));

    // The patch covers columns 81 … 119 and rows 61 … 89; the cut's first
    // column and row keep the picture, and the frame is gone.
    QCOMPARE(e.shown(81, 61), at(120, 90));
    QCOMPARE(e.shown(82, 61), endShown);
    QCOMPARE(e.shown(119, 89), at(120, 90));
    QCOMPARE(e.shown(80, 70), at(80, 70));
    QCOMPARE(e.shown(100, 60), at(100, 60));
    QCOMPARE(e.shown(120, 90), at(120, 90));
    QCOMPARE(e.shown(100, 91), at(100, 91));
    QCOMPARE(e.c().statusLabel->caption(), PartCut);
    QVERIFY(!e.c().nameBox->isShown());
}

void TestEditor::cutBeyondThePictureIsClipped()
{
    EditorHarness e;
    QVERIFY(e.open());
    e.load(e.picture(QStringLiteral("face.bmp"), gradient(100, 80)));
    e.h.clickControl(e.c().partButtons[3]);
    // Held beyond the canvas and the window's edge of it, the drag goes on.
    e.pressCanvas(Qt::LeftButton, QPoint(70, 50));
    e.moveCanvas(QPoint(130, 70));
    e.moveCanvas(QPoint(180, 120));
    // The drag's own end is kept as it is, 180, outside the picture. Clipping happens when the
    // region is made from it, which is why the right edge further down is 100.
    QCOMPARE(e.parts().DragEndX[3], 180.f);
    e.releaseCanvas(Qt::LeftButton, QPoint(180, 120));

    const PartRecords &p = e.parts();
    QCOMPARE(p.RegionRight[3], 100.f);
    QCOMPARE(p.RegionBottom[3], 80.f);
    // From the press at 70,50 to the picture's corner at 100,80 there are 30 columns and 30 rows,
    // whatever the mouse did beyond it.
    QCOMPARE(e.c().cutParts[3]->gameSize(), QSize(30, 30));
    const QImage part = e.c().cutParts[3]->image();
    QCOMPARE(pixel(part, 29, 29), at(99, 79));
    // Colour B comes from the picture's nearest pixel.
    QCOMPARE(p.FillColorB[3], at(99, 79));
    // The patch starts one pixel inside the cut, at 71,51. Pixel 72,51 is one step from there, an
    // odd number, and so shows colour B.
    QCOMPARE(e.shown(72, 51), at(99, 79));
}

void TestEditor::pressesRecolourAlternately()
{
    EditorHarness e;
    QVERIFY(e.open());
    e.load(e.picture(QStringLiteral("face.bmp"), gradient(200, 200)));
    e.cut(0, QPoint(120, 90), QPoint(80, 60));

    struct Press
    {
        Qt::MouseButton button;
        QPoint at;
        bool replacesA;
    };
    // A, B, A … whichever button presses.
    const Press presses[] = { { Qt::LeftButton, { 10, 10 }, true },
                              { Qt::RightButton, { 20, 30 }, false },
                              { Qt::LeftButton, { 150, 170 }, true },
                              { Qt::LeftButton, { 5, 6 }, false } };
    for (const Press &press : presses) {
        const QRgb colour = at(press.at.x(), press.at.y());
        e.pressCanvas(press.button, press.at);
        e.releaseCanvas(press.button, press.at);
        const QRgb a = e.parts().FillColorA[0], b = e.parts().FillColorB[0];
        QCOMPARE(press.replacesA ? a : b, colour);
        QCOMPARE(e.parts().NextFillSlot, int16_t(press.replacesA ? 2 : 1));
        // The two first pixels of the patch show both colours after each press, so the one that
        // was not replaced is checked along with the one that was.
        QCOMPARE(e.shown(81, 61), a);
        QCOMPARE(e.shown(82, 61), b);
        QVERIFY(e.parts().PartDone[0]);
    }
    // Presses after a cut only change colours; the place of the part must not follow them.
    QCOMPARE(e.parts().RegionLeft[0], 80.f);
}

void TestEditor::onlyALeftDragCuts()
{
    EditorHarness e;
    QVERIFY(e.open());
    e.load(e.picture(QStringLiteral("face.bmp"), gradient(200, 200)));
    e.h.clickControl(e.c().partButtons[1]);
    // Kept for comparison after each gesture that should do nothing. A frame left behind or a
    // stray patch would change the drawing even if no part were marked as cut.
    const QImage bare = e.c().canvas->drawing();

    // A right-button drag draws no frame and its release cuts nothing.
    e.pressCanvas(Qt::RightButton, QPoint(20, 20));
    e.moveCanvas(QPoint(60, 60));
    QCOMPARE(e.c().canvas->drawing(), bare);
    e.releaseCanvas(Qt::RightButton, QPoint(60, 60));
    QVERIFY(!e.parts().PartDone[1]);

    // A click without a drag cuts nothing either.
    e.pressCanvas(Qt::LeftButton, QPoint(30, 30));
    e.releaseCanvas(Qt::LeftButton, QPoint(30, 30));
    QVERIFY(!e.parts().PartDone[1]);
    QCOMPARE(e.c().canvas->drawing(), bare);

    // The left button held with another is no drag.
    e.pressCanvas(Qt::LeftButton, QPoint(30, 30));
    // The second button goes down after the left one and comes up before it, so the final release
    // of the left button looks like the end of an ordinary drag. It must still not cut.
    QTest::mousePress(e.h.handle(), Qt::RightButton, {}, e.h.inWindow(e.canvas(QPoint(30, 30))));
    e.moveCanvas(QPoint(70, 70));
    QCOMPARE(e.c().canvas->drawing(), bare);
    QTest::mouseRelease(e.h.handle(), Qt::RightButton, {}, e.h.inWindow(e.canvas(QPoint(70, 70))));
    e.releaseCanvas(Qt::LeftButton, QPoint(70, 70));
    QVERIFY(!e.parts().PartDone[1]);

    // The same part, without pressing its button again, now takes a plain left drag. This shows
    // that the gestures above were ignored for what they were and that the canvas was ready to cut
    // all along.
    e.h.drag(e.canvas(QPoint(30, 30)), e.canvas(QPoint(70, 60)));
    QVERIFY(e.parts().PartDone[1]);
}

void TestEditor::recuttingAPart()
{
    EditorHarness e;
    QVERIFY(e.open());
    e.load(e.picture(QStringLiteral("face.bmp"), gradient(200, 200)));
    e.cut(0, QPoint(20, 20), QPoint(60, 50));
    e.cut(1, QPoint(100, 20), QPoint(140, 50));
    // Copied now because the later checks look for these colours on the canvas after the other
    // part has been cut again; cutting one part must not recolour another.
    const QRgb a1 = e.parts().FillColorA[1], b1 = e.parts().FillColorB[1];
    QCOMPARE(e.shown(21, 21), e.parts().FillColorA[0]);

    // Pressing the button of a finished part undoes it at once: the patch goes, the picture
    // returns beneath it, and its box is emptied, even before a new drag begins.
    e.h.clickControl(e.c().partButtons[0]);
    QVERIFY(!e.parts().PartDone[0]);
    QCOMPARE(e.parts().currentPart, int16_t(0));
    QCOMPARE(e.c().partButtons[0]->backColor(), QColor(255, 0, 0));
    QCOMPARE(e.c().partButtons[1]->backColor(), QColor(0, 255, 0));
    QCOMPARE(e.shown(30, 30), at(30, 30));
    QCOMPARE(e.c().cutParts[0]->Point(5, 5), e.c().cutParts[0]->backColor().rgb() & 0xffffff);
    // The other patch now reaches one pixel beyond its rectangle.
    QCOMPARE(e.shown(99, 19), a1);
    QCOMPARE(e.shown(100, 19), b1);
    // The enlarged patch runs from 99,19 to 141,51. Its last pixel is 42 + 32 steps from the
    // start, an even number and so colour A, and one column further the picture begins.
    QCOMPARE(e.shown(141, 51), a1);
    QCOMPARE(e.shown(142, 51), at(142, 51));

    // While part 0 is dragged again the other patch is gone; the release
    // brings it back at its own size.
    e.pressCanvas(Qt::LeftButton, QPoint(10, 10));
    e.moveCanvas(QPoint(50, 40));
    // The middle of the other part's cut shows the picture while the mouse is down. After the
    // release the patch starts at 101,21 again, and the ring it had covered until then is picture
    // once more.
    QCOMPARE(e.shown(120, 30), at(120, 30));
    e.releaseCanvas(Qt::LeftButton, QPoint(50, 40));
    QCOMPARE(e.shown(99, 19), at(99, 19));
    QCOMPARE(e.shown(100, 20), at(100, 20));
    QCOMPARE(e.shown(101, 21), a1);
    QCOMPARE(e.c().cutParts[0]->gameSize(), QSize(40, 30));
    QCOMPARE(pixel(e.c().cutParts[0]->image(), 0, 0), at(10, 10));
}

void TestEditor::lastCutAsksForTheName()
{
    EditorHarness e;
    QVERIFY(e.open());
    e.load(e.picture(QStringLiteral("face.bmp"), gradient(200, 200)));
    for (int i = 0; i < 3; ++i)
        e.cut(i, EditorHarness::Rects[i].topLeft(), EditorHarness::farCorner(i));
    QVERIFY(!e.c().nameBox->isShown());
    e.cut(3, EditorHarness::Rects[3].topLeft(), EditorHarness::farCorner(3));

    QCOMPARE(e.c().statusLabel->caption(), AllPartsCut);
    QVERIFY(e.c().nameBox->isShown());
    QVERIFY(!e.c().editorButtons[1]->isEnabled());
    // The focus must be in the name box or a child of it, so that the player can type at once. The
    // keys go to the widget that has the focus, as they would in real use.
    QWidget *focus = e.h.window->focusWidget();
    QVERIFY(focus && e.c().nameBox->isAncestorOf(focus));
    QTest::keyClicks(focus, QStringLiteral("ab"));
    QCOMPARE(e.c().nameBox->text(), QStringLiteral("ab"));
    QVERIFY(e.c().editorButtons[1]->isEnabled());
    e.name(QString());
    // OK depends on the text as well as on the parts: emptying the box takes it away again
    // although the four parts are still cut.
    QVERIFY(!e.c().editorButtons[1]->isEnabled());

    // A part button takes the name box away and OK with it.
    e.h.clickControl(e.c().partButtons[2]);
    QVERIFY(!e.c().nameBox->isShown());
    QVERIFY(!e.c().editorButtons[1]->isEnabled());
}

void TestEditor::cancelKeepsTheRecords()
{
    EditorHarness e;
    QVERIFY(e.open());
    const QString path = e.picture(QStringLiteral("face.bmp"), gradient(200, 200));
    e.load(path);
    e.cut(2, QPoint(30, 40), QPoint(70, 90));
    QSignalSpy closed(&e.editor(), &FaceEditor::closed);
    e.h.clickControl(e.c().editorButtons[2]);

    QCOMPARE(closed.count(), 1);
    QVERIFY(selectionShown(e.c()));
    // No face has been created in this run, so there is nothing to put back and the canvas is
    // emptied. With a created face, cancel has to restore that one instead.
    QVERIFY(e.c().canvas->picture().isNull());
    QCOMPARE(e.c().canvas->gameSize(), QSize(249, 249));
    for (ButtonControl *b : e.c().partButtons)
        QCOMPARE(b->backColor(), QColor(0, 255, 0));
    QCOMPARE(e.run().CreatedSourcePath, path);
    QCOMPARE(e.run().FaceCount, int16_t(2));
    // Cancelling leaves the part records as they were. Only the next load clears the marks of
    // finished parts, as the check after the new opening shows.
    QVERIFY(e.parts().PartDone[2]);
    QCOMPARE(e.parts().RegionBottom[2], 90.f);

    // Re-opened, the editor takes a drag for the last part chosen as soon
    // as a picture is loaded, without a part button.
    e.c().makeFaceAction->trigger();
    e.load(path);
    QVERIFY(!e.parts().PartDone[2]);
    // Part 2 was the last one chosen before the cancel, and that choice outlives it. The bottom
    // edge of 30, in place of the earlier 90, proves that the new drag was stored.
    e.h.drag(e.canvas(QPoint(10, 10)), e.canvas(QPoint(40, 30)));
    QVERIFY(e.parts().PartDone[2]);
    QCOMPARE(e.parts().RegionBottom[2], 30.f);
}

void TestEditor::cancelGivesTheCreatedFaceBack_data()
{
    // What happens between opening the editor again and cancelling. Each row disturbs more or less
    // of what the created face needs, and the same face must come back after any of them.
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing done") << "";
    QTest::newRow("another picture loaded") << "load";
    QTest::newRow("two parts of another picture cut") << "cut";
    QTest::newRow("a load that failed") << "missing";
    QTest::newRow("another face cut and named") << "named";
}

void TestEditor::cancelGivesTheCreatedFaceBack()
{
    QFETCH(QString, meanwhile);
    EditorHarness e;
    QVERIFY(e.open());
    const MainControls &c = e.c();
    e.cutFace();
    e.name(QStringLiteral("first"));
    e.ok();
    QCOMPARE(e.run().createdFaceNumber, int16_t(3));
    // Images and records are copied before the editor opens again. QImage shares its pixels until
    // one side is changed, so later painting on the canvas does not reach these copies.
    const QImage face = c.canvas->image();
    const QSize faceSize = c.canvas->gameSize();
    std::array<QImage, 4> parts;
    for (size_t i = 0; i < 4; ++i)
        parts[i] = c.cutParts[i]->image();
    const PartRecords records = e.parts();

    c.makeFaceAction->trigger();
    QVERIFY(e.editor().isOpen());
    // The mirrored picture has the same size as the first. A cancel that restored only sizes, or
    // left the other picture in place, would be found by the pixels.
    const QImage other = gradient(200, 200).mirrored(true, false);
    if (meanwhile == u"load") {
        e.load(e.picture(QStringLiteral("other.bmp"), other));
    } else if (meanwhile == u"cut") {
        e.load(e.picture(QStringLiteral("other.bmp"), other));
        e.cut(0, QPoint(10, 10), QPoint(50, 40));
        e.cut(3, QPoint(20, 100), QPoint(90, 170));
    } else if (meanwhile == u"missing") {
        e.load(e.pictures.filePath(QStringLiteral("missing.bmp")));
    } else if (meanwhile == u"named") {
        e.cutFace(QStringLiteral("other.bmp"), other);
        e.name(QStringLiteral("second"));
    }
    e.h.clickControl(c.editorButtons[2]);

    QVERIFY(selectionShown(c));
    QCOMPARE(c.canvas->gameSize(), faceSize);
    QCOMPARE(c.canvas->image(), face);
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(c.cutParts[i]->gameSize(), EditorHarness::Rects[i].size());
        QCOMPARE(c.cutParts[i]->image(), parts[i]);
    }
    QCOMPARE(e.parts().PartDone, records.PartDone);
    QCOMPARE(e.parts().RegionLeft, records.RegionLeft);
    QCOMPARE(e.parts().RegionTop, records.RegionTop);
    QCOMPARE(e.parts().FillColorA, records.FillColorA);
    // Still one record: the second face was cut and named but never confirmed with OK.
    QCOMPARE(e.catalogue().RecordCount, int16_t(1));

    // Played, it is the same face, scored against its own cut places.
    e.h.fake.ticks.autoStep = 101;
    // Two presses lead from the first face to the created one, because the selection moves in
    // steps of two: face 3 stands at index 4.
    e.h.clickControl(c.pickButton);
    e.h.clickControl(c.pickButton);
    e.h.clickControl(c.startButton);
    QVERIFY(c.canvas->isShown());
    QCOMPARE(c.canvas->image(), face);
    e.h.clickControl(c.modeButton);
    for (size_t i = 0; i < 4; ++i) {
        PictureBox *part = c.cutParts[i];
        const QRect r = EditorHarness::Rects[i];
        // The part is taken by its middle and dropped with the same offset inside its cut place.
        // For the first part, 40 × 20, that is the point 60,70 in the picture, which puts its
        // corner back at 40,60.
        e.h.drag(QPoint(int(part->gameLeft()) + r.width() / 2, int(part->gameTop()) + r.height() / 2),
                 e.canvas(r.topLeft() + QPoint(r.width() / 2, r.height() / 2)));
    }
    e.h.clickControl(c.startButton);
    // An error of zero is only possible if the places the round scores against are those of the
    // restored face; the rows that cut another picture would otherwise leave its places behind.
    QCOMPARE(int(e.h.game().play().totalError()), 0);
}

void TestEditor::okFollowsThePartsAndTheName_data()
{
    // Each row is a little script that the test carries out step by step, followed by whether the
    // name box is on show and whether OK can be pressed at its end.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("nameBox");
    QTest::addColumn<bool>("ok");

    const QString all = QStringLiteral("cut all");
    const QString named = QStringLiteral("name:ab");
    QTest::newRow("all cut, no name") << QStringList { all } << true << false;
    QTest::newRow("all cut and named") << QStringList { all, named } << true << true;
    QTest::newRow("the name emptied again") << QStringList { all, named, "name:" } << true << false;
    // OK looks only at whether there is any text, and a blank is text. The refusal of a name made
    // of blanks comes when OK is pressed.
    QTest::newRow("blanks only: refused when pressed") << QStringList { all, "name: " } << true << true;
    QTest::newRow("a part chosen again") << QStringList { all, named, "recut:1" } << false << false;
    // Choosing a part again hides the name box but keeps the text in it, so once the part is cut
    // the old name counts and OK is back without typing.
    QTest::newRow("re-cut, the old name back") << QStringList { all, named, "recut:1", "cut:1" } << true << true;
    QTest::newRow("loaded after all cut and named") << QStringList { all, named, "load" } << false << false;
    QTest::newRow("loaded, then all cut again") << QStringList { all, named, all } << true << true;
    // A refused name is cleared from the box, and an empty box disables OK.
    QTest::newRow("a name in use refused") << QStringList { all, "name:既存", "ok" } << true << false;
    QTest::newRow("re-opened after a cancel") << QStringList { all, named, "cancel", "open" } << false << false;
    // A cancel keeps the name that was typed, while a registration clears it. That is why the same
    // steps end with OK enabled here and disabled in the last row.
    QTest::newRow("re-opened after a cancel, all cut") << QStringList { all, named, "cancel", "open", all } << true
                                                       << true;
    QTest::newRow("re-opened after a registration") << QStringList { all, named, "ok", "open" } << false << false;
    QTest::newRow("re-opened after a registration, all cut") << QStringList { all, named, "ok", "open", all }
                                                             << true << false;
}

void TestEditor::okFollowsThePartsAndTheName()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, nameBox);
    QFETCH(bool, ok);

    EditorHarness e;
    QVERIFY(e.writeCatalogue({ record(QStringLiteral("既存"), QStringLiteral("/x/a.bmp")) }));
    QVERIFY(e.open());
    for (const QString &step : steps) {
        // The text after the first colon, which is empty for steps without one. In "name:" the
        // empty text is meant and clears the box.
        const QString arg = step.section(u':', 1);
        if (step == u"cut all") {
            e.cutFace();
        } else if (step.startsWith(u"name:")) {
            e.name(arg);
        } else if (step.startsWith(u"recut:")) {
            e.h.clickControl(e.c().partButtons[size_t(arg.toInt())]);
        } else if (step.startsWith(u"cut:")) {
            const int i = arg.toInt();
            e.cut(i, EditorHarness::Rects[i].topLeft(), EditorHarness::farCorner(i));
        } else if (step == u"load") {
            e.load(e.picture(QStringLiteral("face.bmp"), gradient(200, 200)));
        } else if (step == u"ok") {
            e.ok();
        } else if (step == u"cancel") {
            e.h.clickControl(e.c().editorButtons[2]);
        } else if (step == u"open") {
            e.c().makeFaceAction->trigger();
            QVERIFY(e.editor().isOpen());
        } else {
            // A misspelled step fails the row, where passing over it would let the row test
            // something else than it says.
            QFAIL(qPrintable(step));
        }
    }
    QVERIFY(e.editor().isOpen());
    QCOMPARE(e.c().nameBox->isShown(), nameBox);
    QCOMPARE(e.c().editorButtons[1]->isEnabled(), ok);
}

void TestEditor::registrationWritesPicturesAndRecord()
{
    EditorHarness e;
    QList<QStringList> existing;
    // Four records are there already, so the new face becomes number 5 and its files start with 5.
    for (int i = 1; i <= 4; ++i)
        existing << record(QStringLiteral("顔%1").arg(i), QStringLiteral("/x/face%1.bmp").arg(i));
    QVERIFY(e.writeCatalogue(existing));
    const QByteArray before = readAll(e.h.folder.file(QStringLiteral("kao.text")));
    QVERIFY(e.open());
    const QString source = e.cutFace();
    // Taken before OK, since the face saved and the face left on the canvas are both held against
    // what the player saw when pressing it.
    const QImage blankShown = e.c().canvas->image();
    // The comma and the Japanese letters are deliberate: the comma must stay inside the quoted
    // field, and the letters take the line through code page 932.
    e.name(QStringLiteral("サンタ, 2号"));
    QSignalSpy created(&e.editor(), &FaceEditor::faceCreated);
    QSignalSpy closed(&e.editor(), &FaceEditor::closed);
    e.ok();

    QVERIFY2(e.messages().isEmpty(), qPrintable(e.messages().join(u'|')));
    QCOMPARE(created.count(), 1);
    QCOMPARE(closed.count(), 1);

    // The record: the line of the old file, then the new one in code page 932.
    const QString folder = e.h.session.appFolder();
    const QString line = quoted({ QStringLiteral("サンタ, 2号"), source, folder + QStringLiteral("/5のっぺらぼう.bmp"),
                                  folder + QStringLiteral("/5右目.bmp"), folder + QStringLiteral("/5左目.bmp"),
                                  folder + QStringLiteral("/5鼻.bmp"), folder + QStringLiteral("/5口.bmp"),
                                  QStringLiteral(" 40"), QStringLiteral(" 60"), QStringLiteral(" 120"),
                                  QStringLiteral(" 60"), QStringLiteral(" 80"), QStringLiteral(" 90"),
                                  QStringLiteral(" 0"), QStringLiteral(" 150") });
    // Compared byte for byte: the old lines must not be rewritten, and the new one is added after
    // them with the same line ending.
    QCOMPARE(readAll(e.h.folder.file(QStringLiteral("kao.text"))), before + cp932(line) + "\r\n");
    QCOMPARE(e.catalogue().RecordCount, int16_t(5));
    QCOMPARE(e.h.session.catalogueField(5, 1), QStringLiteral("サンタ, 2号"));

    // The five pictures, 24-bit BMP: the parts as cut, the face with its patches.
    QCOMPARE(e.recordFiles(5).size(), 5);
    for (int k = 0; k < 5; ++k) {
        const QString path = FaceRecord::picturePath(folder, 5, k);
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith("BM"));
        // Byte 28 of a BMP header gives the bits per pixel.
        QCOMPARE(int(uchar(bytes[28])), 24);
        const QImage saved(path, "BMP");
        const QImage expected = k < 4 ? gradient(200, 200).copy(EditorHarness::Rects[k]) : blankShown;
        QCOMPARE(saved.size(), expected.size());
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x)
                QVERIFY2(pixel(saved, x, y) == pixel(expected, x, y), qPrintable(path));
    }
    const QImage blank(FaceRecord::picturePath(folder, 5, 4));
    QCOMPARE(blank.size(), QSize(200, 200));
    // The patch starts one pixel inside the cut at 40,60, so 41,61 has colour A while the corner
    // itself still shows the picture.
    QCOMPARE(pixel(blank, 41, 61), e.parts().FillColorA[0]);
    QCOMPARE(pixel(blank, 40, 60), at(40, 60));

    // The face joins the run as slot 2; the selection screen is back and
    // still shows the face it showed.
    QCOMPARE(e.run().FaceCount, int16_t(3));
    QCOMPARE(e.run().createdFaceNumber, int16_t(3));
    // The path of face n stands at index 2 × (n − 1), so the third face is at 4.
    QCOMPARE(e.run().FacePicPaths[4], source);
    QCOMPARE(e.h.session.SelIndex, int16_t(0));
    QVERIFY(selectionShown(e.c()));
    QVERIFY(e.c().nameBox->text().isEmpty());
    QVERIFY(!e.c().canvas->picture().isNull());
    // Unlike a cancel without a created face, a registration leaves its face on the canvas and its
    // parts in their boxes, ready for the round.
    QCOMPARE(e.c().canvas->image(), blankShown);
    QCOMPARE(e.c().cutParts[2]->gameSize(), QSize(40, 40));
}

void TestEditor::laterRegistrationsReuseTheSlot()
{
    EditorHarness e;
    QVERIFY(e.h.toSelection());
    // Nine is the highest count with which the editor opens for a first face. The limit is looked
    // at when it opens, so the tenth face arriving afterwards does not stop the registration, and
    // the created face becomes number 11.
    e.run().FaceCount = 9;
    e.c().makeFaceAction->trigger();
    // The add-face dialog fills the tenth slot while the editor is open.
    e.run().FaceCount = 10;
    const QString first = e.cutFace(QStringLiteral("one.bmp"));
    e.name(QStringLiteral("one"));
    e.ok();
    QCOMPARE(e.run().FaceCount, int16_t(11));
    QCOMPARE(e.run().createdFaceNumber, int16_t(11));
    // Face 11 stands at index 2 × 10 = 20.
    QCOMPARE(e.run().FacePicPaths[20], first);
    QCOMPARE(e.catalogue().RecordCount, int16_t(1));

    e.c().makeFaceAction->trigger();
    // A created face exists by now, so opening asks whether to replace it. No answer is queued for
    // that question; this line makes sure that the editor opened all the same.
    QVERIFY(e.editor().isOpen());
    const QString second = e.cutFace(QStringLiteral("two.bmp"));
    e.name(QStringLiteral("two"));
    e.ok();
    QCOMPARE(e.run().FaceCount, int16_t(11));
    QCOMPARE(e.run().createdFaceNumber, int16_t(11));
    QCOMPARE(e.run().FacePicPaths[20], second);
    // Only the slot in the run is used again. The catalogue grows by a record each time, and the
    // first face keeps its five files.
    QCOMPARE(e.catalogue().RecordCount, int16_t(2));
    QCOMPARE(e.recordFiles(1).size(), 5);
    QCOMPARE(e.recordFiles(2).size(), 5);
    QCOMPARE(e.h.session.catalogueField(2, 2), second);
}

void TestEditor::registrationRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("flatMouth");
    QTest::addColumn<QString>("message"); // empty: accepted

    QTest::newRow("a name in use") << QStringLiteral("既存") << false << QString(NameInUse);
    // The catalogue of the test holds SANTA; Santa is accepted, since names are compared letter
    // case included.
    QTest::newRow("in use but for letter case") << QStringLiteral("Santa") << false << QString();
    QTest::newRow("a double quote") << QStringLiteral("say \"hi\"") << false
                                    << CatalogueResult::quoteInField(1).message;
    // Only the first six characters are expected, because the rest of the message depends on the
    // name and the character. The test checks how the message begins, so a shortened text is
    // enough.
    QTest::newRow("a character the file cannot hold") << QStringLiteral("雪🎄") << false
                                                       << CatalogueResult::notEncodable(1, QString(), QString()).message.left(6);
    QTest::newRow("a part with no height") << QStringLiteral("flat") << true << emptyPart(3);
    QTest::newRow("no name") << QString() << false << QString(NameMissing);
    QTest::newRow("blanks only") << QStringLiteral("   ") << false << QString(NameMissing);
    QTest::newRow("ideographic blanks and a tab") << QStringLiteral("　\t　") << false << QString(NameMissing);
    // Blanks at either end do not make a name invalid as long as something else stands between
    // them.
    QTest::newRow("a name between blanks") << QStringLiteral(" 雪 ") << false << QString();
}

void TestEditor::registrationRefusals()
{
    QFETCH(QString, name);
    QFETCH(bool, flatMouth);
    QFETCH(QString, message);

    EditorHarness e;
    QVERIFY(e.writeCatalogue({ record(QStringLiteral("既存"), QStringLiteral("/x/a.bmp")),
                               record(QStringLiteral("SANTA"), QStringLiteral("/x/b.bmp")) }));
    const QByteArray before = readAll(e.h.folder.file(QStringLiteral("kao.text")));
    QVERIFY(e.open());
    e.cutFace();
    // A drag along row 150 gives the mouth a width of 80 and no height. It still counts as cut, so
    // the name box appears and the refusal comes only when OK is pressed.
    if (flatMouth)
        e.cut(3, QPoint(10, 150), QPoint(90, 150));
    e.name(name);
    if (name.isEmpty()) {
        // OK cannot be pressed; called all the same, it still refuses.
        QVERIFY(!e.c().editorButtons[1]->isEnabled());
        e.editor().onEditorButtonClicked(1);
    } else {
        e.ok();
    }

    if (message.isEmpty()) {
        QVERIFY(e.messages().isEmpty());
        QCOMPARE(e.catalogue().RecordCount, int16_t(3));
        return;
    }
    QCOMPARE(e.messages().size(), 1);
    QVERIFY2(e.messages()[0].startsWith(message), qPrintable(e.messages()[0]));
    QVERIFY(e.editor().isOpen());
    QCOMPARE(e.c().statusLabel->caption(), AllPartsCut);
    // A name that is missing or in use is cleared from the box. After the other refusals it stays,
    // so the player can correct it or cut the part again.
    QCOMPARE(e.c().nameBox->text(), message == NameInUse || message == NameMissing ? QString() : name);
    QCOMPARE(readAll(e.h.folder.file(QStringLiteral("kao.text"))), before);
    QVERIFY(e.recordFiles(3).isEmpty());
    QCOMPARE(e.run().FaceCount, int16_t(2));
    QCOMPARE(e.run().createdFaceNumber, int16_t(0));
}

void TestEditor::failedRegistrationLeavesNothing_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("says");

    // Pictures are written in the order right eye, left eye, nose, mouth and blank face, so two
    // files are already on disk when this one fails and have to be removed again.
    QTest::newRow("the nose picture meets a full disk") << QStringLiteral("full disk at the third picture")
                                                        << QStringLiteral("画像ファイルを保存できませんでした。ディスクの空き容量が足りません。");
    // A folder where the lock file goes reads as a lock held by another copy.
    QTest::newRow("the catalogue cannot be locked") << QStringLiteral("kao.text.lock")
                                                    << QStringLiteral("登録中のため");
}

void TestEditor::failedRegistrationLeavesNothing()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, says);

    EditorHarness e;
    QVERIFY(e.writeCatalogue({ record(QStringLiteral("既存"), QStringLiteral("/x/a.bmp")) }));
    const QByteArray before = readAll(e.h.folder.file(QStringLiteral("kao.text")));
    QVERIFY(e.open());
    e.cutFace();
    QString blocked;
    int writes = 0;
    if (obstacle == u"kao.text.lock") {
        // A folder where the lock file has to go.
        blocked = e.appFile(obstacle);
        QVERIFY(QDir().mkpath(blocked));
        // A file inside makes the folder one that cannot be removed as empty, so the obstacle
        // stays until the test takes it away.
        QFile(blocked + QStringLiteral("/keep")).open(QIODevice::WriteOnly);
    } else {
        // The counter goes up with each file opened: the journal is 1, the eyes are 2 and 3, and
        // the nose is 4. Only the write of that fourth file reports a full disk; the other steps
        // go on as usual.
        WholeFile::setFaultHookForTesting([&writes](WholeFile::Step step) {
            if (step == WholeFile::Step::Open)
                ++writes;
            // The registration's journal first, then the pictures.
            return writes == 4 && step == WholeFile::Step::Write ? ENOSPC : 0;
        });
    }
    e.name(QStringLiteral("new face"));
    e.ok();
    // The hook is global and refers to a counter on this test's stack. It has to be gone before
    // the function returns, and also before the second OK below, which must be able to write.
    WholeFile::setFaultHookForTesting(nullptr);

    QCOMPARE(e.messages().size(), 1);
    const QString text = e.messages()[0];
    QVERIFY2(text.startsWith(RegistrationFailed + QChar(13)), qPrintable(text));
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Unknown error")), qPrintable(text));
    QCOMPARE(readAll(e.h.folder.file(QStringLiteral("kao.text"))), before);
    // Covers the files written before the failure too: none of the pictures of record 2 may be
    // left over.
    QVERIFY(e.recordFiles(2).isEmpty());
    QCOMPARE(e.catalogue().RecordCount, int16_t(1));
    QCOMPARE(e.run().FaceCount, int16_t(2));
    QCOMPARE(e.run().createdFaceNumber, int16_t(0));
    QVERIFY(e.run().FacePicPaths[4].isEmpty());
    QVERIFY(e.editor().isOpen());
    QCOMPARE(e.c().statusLabel->caption(), AllPartsCut);

    // Once the way is clear, the same OK registers.
    if (!blocked.isEmpty())
        QVERIFY(QDir(blocked).removeRecursively());
    e.ok();
    // Still the one message from the first attempt, so the second went through silently. The name
    // was not typed again; it had survived the failure.
    QCOMPARE(e.messages().size(), 1);
    QCOMPARE(e.catalogue().RecordCount, int16_t(2));
    QCOMPARE(e.recordFiles(2).size(), 5);
    QCOMPARE(e.run().createdFaceNumber, int16_t(3));
}

void TestEditor::createdFaceComesUpAndPlays()
{
    EditorHarness e;
    QVERIFY(e.open());
    const QString source = e.cutFace();
    e.name(QStringLiteral("played"));
    e.ok();
    const QImage blank = e.c().canvas->image();

    e.h.clickControl(e.c().pickButton);
    e.h.clickControl(e.c().pickButton);
    QCOMPARE(e.h.session.SelIndex, int16_t(4));
    // The selection screen shows the complete picture, while the canvas in the round shows the one
    // with the patches. The two must not be exchanged, or the player would see the answer.
    QCOMPARE(e.c().faceImage->picture().size(), QSize(200, 200));
    e.h.clickControl(e.c().startButton);
    QVERIFY(!e.c().faceImage->isShown());
    QVERIFY(e.c().canvas->isShown());
    QCOMPARE(e.c().canvas->image(), blank);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(e.c().cutParts[size_t(i)]->isShown());
        QCOMPARE(e.c().cutParts[size_t(i)]->gameSize(), EditorHarness::Rects[i].size());
    }
    QVERIFY(e.c().scoreLabels[0]->isShown());
    // Pressing on the canvas during play changes nothing of the editor's.
    const PartRecords kept = e.parts();
    // 41,61 lies in the first patch. In the editor a press after a cut replaces a colour, so the
    // canvas has to stop treating presses that way once a round is played.
    e.pressCanvas(Qt::LeftButton, QPoint(41, 61));
    e.releaseCanvas(Qt::LeftButton, QPoint(41, 61));
    QCOMPARE(e.parts().FillColorA, kept.FillColorA);
    QCOMPARE(e.parts().NextFillSlot, kept.NextFillSlot);
    QCOMPARE(e.c().canvas->image(), blank);
}

void TestEditor::previewAfterRegistrationIsTheFaceThatPlays()
{
    EditorHarness e;
    QVERIFY(e.open());
    const MainControls &c = e.c();
    e.cutFace(QStringLiteral("one.bmp"));
    e.name(QStringLiteral("one"));
    e.ok();
    e.h.clickControl(c.pickButton);
    e.h.clickControl(c.pickButton);
    QCOMPARE(e.h.session.SelIndex, int16_t(4));
    // Converted first because two QImages with the same pixels in different formats do not compare
    // as equal.
    QCOMPARE(c.faceImage->picture().convertToFormat(QImage::Format_RGB32), gradient(200, 200));

    // A new face made while the created one is on show replaces it there.
    c.makeFaceAction->trigger();
    // The mirrored gradient has the size of the first face, so only its pixels tell whether the
    // preview was renewed or the old one is still there.
    const QImage second = gradient(200, 200).mirrored(true, false);
    e.cutFace(QStringLiteral("two.bmp"), second);
    e.name(QStringLiteral("two"));
    e.ok();
    QVERIFY(selectionShown(c));
    QCOMPARE(e.h.session.SelIndex, int16_t(4));
    QCOMPARE(c.faceImage->picture().convertToFormat(QImage::Format_RGB32), second);
    e.h.clickControl(c.startButton);
    QCOMPARE(c.canvas->picture(), second);
}

void TestEditor::theCutAloneMakesTheFaceTheEditorMakes()
{
    EditorHarness e;
    QVERIFY(e.open());
    const MainControls &c = e.c();
    const QImage picture = gradient(200, 200);
    e.load(e.picture(QStringLiteral("face.bmp"), picture));

    // The same face cut with no window, in the colours the boxes show.
    PartRecords records;
    FaceCut::Colours colours;
    // Colours are taken from the controls and not written out, so that both ways start from the
    // same ones. The frame's colour counts too, because colour B can be read from a corner the
    // frame runs through.
    colours.canvas = c.canvas->backColor();
    colours.frame = c.canvas->foreColor();
    for (size_t i = 0; i < 4; ++i)
        colours.part[i] = c.cutParts[i]->backColor();
    FaceCut alone(records, colours);
    alone.setPicture(picture);

    struct Step
    {
        int part; // −1: a press and release on the part cut last
        QPoint from;
        QPoint to;
    };
    // Chosen to meet the special cases in one go: a drag from the wrong corner, two colour changes
    // on the part just cut, a drag past the picture's edge, and a finished part cut again at
    // another place.
    const Step steps[] = {
        { 0, { 40, 60 }, { 80, 80 } },
        { 1, { 160, 80 }, { 120, 60 } },
        { 2, { 80, 90 }, { 120, 130 } },
        { -1, { 5, 6 }, {} },
        { -1, { 150, 170 }, {} },
        { 3, { 0, 150 }, { 230, 215 } }, // beyond the picture
        { 1, { 118, 58 }, { 161, 83 } }, // cut again
    };
    for (const Step &step : steps) {
        // A press without a move only recolours the part cut last, so no part button is pressed
        // here; choosing the part again would undo its cut.
        if (step.part < 0) {
            e.pressCanvas(Qt::LeftButton, step.from);
            e.releaseCanvas(Qt::LeftButton, step.from);
            alone.press(step.from.x(), step.from.y());
            alone.release();
            continue;
        }
        e.cut(step.part, step.from, step.to);
        alone.choosePart(step.part);
        alone.press(step.from.x(), step.from.y());
        alone.drag(step.to.x(), step.to.y());
        alone.release();
    }
    QVERIFY(alone.allPartsCut());
    QCOMPARE(e.parts().RegionLeft, records.RegionLeft);
    QCOMPARE(e.parts().RegionTop, records.RegionTop);
    QCOMPARE(e.parts().RegionRight, records.RegionRight);
    QCOMPARE(e.parts().RegionBottom, records.RegionBottom);
    QCOMPARE(e.parts().FillColorA, records.FillColorA);
    QCOMPARE(e.parts().FillColorB, records.FillColorB);
    QCOMPARE(alone.blankFace(), c.canvas->image());
    for (size_t i = 0; i < 4; ++i)
        QCOMPARE(alone.part(int(i)), c.cutParts[i]->image());

    // And the pictures saved are the cut's.
    e.name(QStringLiteral("alone"));
    e.ok();
    QCOMPARE(e.catalogue().RecordCount, int16_t(1));
    for (int k = 0; k < FaceRecord::PictureCount; ++k) {
        const QImage saved
            = QImage(FaceRecord::picturePath(e.h.session.appFolder(), 1, k), "BMP").convertToFormat(QImage::Format_RGB32);
        // The blank face has its own picture number and the others are the parts by index. This
        // ties the saved files to the cut itself and not only to what the window shows.
        QCOMPARE(saved, k == FaceRecord::BlankFace ? alone.blankFace() : alone.part(k));
    }
}

void TestEditor::largePicturesAreFittedOrRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QSize>("canvas"); // empty: refused

    // The longer side becomes 250 and the other follows, rounded down: 3000 × 250 / 4000 = 187.5
    // gives 187, and for the sideways photo, upright 200 × 300, 200 × 250 / 300 = 166.7 gives 166.
    QTest::newRow("4000 x 3000, fitted") << "wide" << true << QSize(250, 187);
    QTest::newRow("4000 x 3000, declined") << "wide" << false << QSize();
    // Decoded smaller on the worker, as a camera's JPEG is.
    QTest::newRow("4000 x 3000 JPEG, fitted") << "wide jpeg" << true << QSize(250, 187);
    QTest::newRow("sideways 300 x 200, fitted upright") << "sideways" << true << QSize(166, 250);
    QTest::newRow("sideways 300 x 200, declined") << "sideways" << false << QSize();
    // Small enough once upright: loaded as it is, nothing asked.
    QTest::newRow("sideways 120 x 80") << "small sideways" << true << QSize(80, 120);
}

void TestEditor::largePicturesAreFittedOrRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, fit);
    QFETCH(QSize, canvas);

    EditorHarness e;
    QString path;
    if (kind == u"wide") {
        path = e.picture(QStringLiteral("wide.bmp"), redOnTop(4000, 3000));
    } else if (kind == u"wide jpeg") {
        path = e.pictures.filePath(QStringLiteral("wide.jpg"));
        QVERIFY(redOnTop(4000, 3000).save(path, "JPEG", 90));
    } else {
        path = e.pictures.filePath(QStringLiteral("sideways.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The picture is drawn upright and stored turned, so 200 × 300 here is the 300 × 200 of
        // the row's name. A loader that passed over the tag would give the wrong shape as well as
        // a red edge at the side.
        f.write(sidewaysJpeg(kind == u"sideways" ? redOnTop(200, 300) : redOnTop(80, 120)));
    }
    QVERIFY(e.open());
    const bool asked = kind != u"small sideways";
    e.h.fake.messageBox.answers.push_back(fit ? MsgResult::Yes : MsgResult::No);

    if (asked && !fit) {
        // Declining is the refusal as it always was, to the byte.
        e.load(path);
        QCOMPARE(e.messages(), (QStringList { FitLarge, TooLarge }));
        QCOMPARE(e.h.fake.messageBox.shown[0].buttons, MsgButtons::YesNo);
        QVERIFY(e.c().canvas->picture().isNull());
        QCOMPARE(e.c().canvas->gameSize(), QSize(249, 249));
        QCOMPARE(e.c().statusLabel->caption(), Opened);
        QCOMPARE(e.run().CreatedSourcePath, path);
        QVERIFY(!e.editor().searching());
        return;
    }
    // A fitted photo is prepared by the worker, so the canvas is ready only when the search has
    // ended. A small picture is on the canvas when load() returns.
    if (asked)
        QVERIFY(e.loadAndSearch(path));
    else
        e.load(path);
    QCOMPARE(e.messages(), (asked ? QStringList { FitLarge } : QStringList()));
    const QImage shown = e.c().canvas->picture();
    // A fitted photo lies in the middle of the whole canvas; a picture
    // loaded as it is fills a canvas of its own size from the corner.
    const QRect photo = asked ? PhotoFit::centredArea(canvas) : QRect(QPoint(0, 0), canvas);
    const QSize canvasSize = asked ? QSize(250, 250) : canvas;
    QCOMPARE(shown.size(), canvasSize);
    QCOMPARE(QSize(e.c().canvas->innerWidth(), e.c().canvas->innerHeight()), canvasSize);
    // Upright: red on top, blue at the bottom.
    const int middle = photo.center().x();
    // Two rows inside the photo and not on its very edge, where scaling may have blended colours.
    // Limits are used instead of exact values because one of the photos is a JPEG.
    QVERIFY(qRed(shown.pixel(middle, photo.top() + 2)) > 200 && qBlue(shown.pixel(middle, photo.top() + 2)) < 60);
    QVERIFY(qBlue(shown.pixel(middle, photo.bottom() - 2)) > 200);
    if (asked) {
        // Around it, the canvas's own colour.
        const QRgb surround = e.c().canvas->backColor().rgb() & 0xffffff;
        QCOMPARE(pixel(shown, 0, 0), surround);
        QCOMPARE(pixel(shown, 249, 249), surround);
        QVERIFY(photo.left() > 0 || photo.top() > 0);
        // The fitted picture is what the face is made from; it goes to the
        // game's folder under the photo's own name.
        QVERIFY(e.run().CreatedSourcePath.startsWith(e.h.session.appFolder() + QStringLiteral("/写真-")));
        // No face on a red and blue wall: cut by hand.
        QCOMPARE(e.c().statusLabel->caption(), lines(ChoosePart, NoFaceFound));
        QVERIFY(!e.c().autoCutButton->isShown());
    }
    // The parts are cut from the fitted picture as from any other, in the
    // canvas's pixels (which the round scores against), and a drag that
    // begins beside the photo keeps to it.
    const QPoint from = photo.topLeft() + QPoint(10, -std::min(8, photo.top()));
    // The drag starts up to 8 pixels above the photo, but never above the canvas: where the photo
    // reaches the top edge the offset is 0. The cut must begin at the photo's first row either
    // way.
    e.cut(0, from, photo.topLeft() + QPoint(50, 40));
    QCOMPARE(e.parts().RegionLeft[0], float(photo.left() + 10));
    QCOMPARE(e.parts().RegionTop[0], float(photo.top()));
    // QRect made from two points includes both, so the last column is 49 and the last row 39. That
    // leaves out the corner the drag ended on and gives 40 × 40.
    const QRect cut(photo.topLeft() + QPoint(10, 0), photo.topLeft() + QPoint(49, 39));
    QCOMPARE(e.c().cutParts[0]->image(), shown.copy(cut).convertToFormat(e.c().cutParts[0]->image().format()));
}

void TestEditor::omakaseCutsAsFourManualCuts()
{
    if (!QFileInfo::exists(Portrait))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    // A phone-sized photo of the portrait.
    const QImage photo = QImage(Portrait).scaled(1600, 1600, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    struct Made
    {
        QImage face;
        std::array<QImage, 4> parts;
        PartRecords records;
        QString label;
        bool nameShown;
        std::array<QColor, 4> buttons;
    };
    // Collects by value what the player would see and what the round would use, so the results of
    // the two windows can be compared after both have gone their way.
    auto made = [](EditorHarness &e) {
        Made m { e.c().canvas->image(), {}, e.parts(), e.c().statusLabel->caption(), e.c().nameBox->isShown(), {} };
        for (size_t i = 0; i < 4; ++i) {
            m.parts[i] = e.c().cutParts[i]->image();
            m.buttons[i] = e.c().partButtons[i]->backColor();
        }
        return m;
    };

    EditorHarness byButton;
    const QString path = byButton.picture(QStringLiteral("party.bmp"), photo);
    QVERIFY(byButton.open());
    QVERIFY(byButton.loadAndSearch(path));
    // Copied before the button is pressed; the second window is then cut by hand at exactly these
    // places.
    const PartProposals proposals = byButton.editor().proposals();
    QVERIFY(proposals.found());
    QVERIFY(byButton.c().autoCutButton->isShown());
    byButton.h.clickControl(byButton.c().autoCutButton);
    const Made auto_ = made(byButton);

    EditorHarness byHand;
    QVERIFY(byHand.open());
    QVERIFY(byHand.loadAndSearch(byButton.pictures.filePath(QStringLiteral("party.bmp"))));
    for (int i = 0; i < 4; ++i) {
        const QRect r = proposals.parts[size_t(i)];
        // The far corner is the top left plus the size, since the last column and row of a drag
        // are left out. With QRect's own lower right corner the parts cut by hand would be a pixel
        // smaller.
        byHand.cut(i, r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    }
    const Made manual = made(byHand);

    QCOMPARE(auto_.face, manual.face);
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(auto_.parts[i], manual.parts[i]);
        QCOMPARE(auto_.parts[i].size(), proposals.parts[i].size());
        QCOMPARE(auto_.buttons[i], manual.buttons[i]);
    }
    // Equal images would not be enough: the records hold the places a round scores against and the
    // colours of the patches, so they have to agree as well.
    QCOMPARE(auto_.records.RegionLeft, manual.records.RegionLeft);
    QCOMPARE(auto_.records.RegionTop, manual.records.RegionTop);
    QCOMPARE(auto_.records.RegionRight, manual.records.RegionRight);
    QCOMPARE(auto_.records.RegionBottom, manual.records.RegionBottom);
    QCOMPARE(auto_.records.FillColorA, manual.records.FillColorA);
    QCOMPARE(auto_.records.FillColorB, manual.records.FillColorB);
    QCOMPARE(auto_.records.PartDone, (std::array<bool, 4> { true, true, true, true }));
    QCOMPARE(auto_.label, AllPartsCut);
    QCOMPARE(auto_.label, manual.label);
    QVERIFY(auto_.nameShown && manual.nameShown);
    // The frames go once the parts are cut; the patches show where.
    QVERIFY(!byButton.c().canvas->findChild<QWidget *>(QStringLiteral("ProposalFrames"))->isVisible());
}

void TestEditor::aPhotoFaceIsBlankWithoutCheckersAndScoresFullMarks()
{
    if (!QFileInfo::exists(Portrait))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    EditorHarness e;
    e.h.fake.ticks.autoStep = 101;
    QVERIFY(e.open());
    QVERIFY(e.loadAndSearch(e.picture(QStringLiteral("photo.bmp"), QImage(Portrait).scaled(1000, 1000))));
    // The fitted photo before anything is cut, as the measure for what the filling of the holes
    // may and may not change.
    const QImage photo = e.c().canvas->image();
    QVERIFY(e.editor().proposals().found());
    e.h.clickControl(e.c().autoCutButton);
    QVERIFY(e.c().nameBox->isShown());

    // The holes are skin, not checkers; the rest is the photo as it was.
    const QImage blank = e.c().canvas->image();
    // The holes are taken from the records and not from the proposals, so they are the places
    // really cut. The same rectangles serve later as the places to put the parts back.
    std::vector<QRect> holes;
    for (size_t i = 0; i < 4; ++i)
        holes.push_back(CutRegion { e.parts().RegionLeft[i], e.parts().RegionTop[i], e.parts().RegionRight[i],
                                    e.parts().RegionBottom[i] }
                            .copyRect());
    for (const QRect &hole : holes) {
        const FilledHole fill = judgeHole(photo, blank, hole, holes);
        // A checkered patch has two colours and a flat one has one, so more than eight in a hole
        // rules both out. Roughness is limited as well, so that the many colours cannot simply be
        // noise.
        QVERIFY2(!fill.outsideSkin && fill.roughness < 3 && fill.colours > 8,
                 qPrintable(QStringLiteral("hole %1,%2: roughness %3, %4 colours, %5")
                                .arg(hole.x())
                                .arg(hole.y())
                                .arg(fill.roughness)
                                .arg(fill.colours)
                                .arg(fill.outsideSkin ? QStringLiteral("beyond the skin") : QStringLiteral("skin"))));
    }
    // The rows above the first hole, over the full 250 columns, must be the photo pixel for pixel:
    // filling may not spread beyond its holes.
    QCOMPARE(blank.copy(0, 0, 250, holes[0].top()), photo.copy(0, 0, 250, holes[0].top()));

    // Registered and played, the parts put back where they were cut score
    // full marks: they count from the canvas's corner, as the cuts did.
    e.name(QStringLiteral("宇宙飛行士"));
    e.ok();
    // The blank face on disk must be the filled one that was on the canvas, which shows that
    // registering does not draw patches over it again.
    QCOMPARE(QImage(FaceRecord::picturePath(e.h.session.appFolder(), 1, FaceRecord::BlankFace), "BMP")
                 .convertToFormat(QImage::Format_RGB32),
             blank.convertToFormat(QImage::Format_RGB32));
    const MainControls &c = e.c();
    e.h.clickControl(c.pickButton);
    e.h.clickControl(c.pickButton);
    QCOMPARE(e.h.session.SelIndex, int16_t(4));
    e.h.clickControl(c.startButton);
    e.h.clickControl(c.modeButton);
    for (size_t i = 0; i < 4; ++i) {
        const QSize size = c.cutParts[i]->gameSize();
        QVERIFY(size.width() % 2 == 0 && size.height() % 2 == 0);
        const QPoint from(int(c.cutParts[i]->gameLeft()) + size.width() / 2, int(c.cutParts[i]->gameTop()) + size.height() / 2);
        e.h.drag(from, e.canvas(holes[i].topLeft() + QPoint(size.width() / 2, size.height() / 2)));
    }
    e.h.clickControl(c.startButton);
    QCOMPARE(int(e.h.game().play().totalError()), 0);
    QCOMPARE(c.scoreLabels[1]->caption(), QStringLiteral(" 100 "));
}

void TestEditor::twoPortraitsOfferTheirFacesToChoose()
{
    if (!QFileInfo::exists(Portrait))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    // Side by side, the one on the right the larger.
    QImage photo(1200, 600, QImage::Format_RGB32);
    photo.fill(QColor(200, 196, 190));
    QPainter painter(&photo);
    painter.drawImage(QPoint(40, 70), QImage(Portrait).scaled(460, 460));
    painter.drawImage(QPoint(600, 0), QImage(Portrait).scaled(600, 600));
    // The painter would otherwise stay active on the image until the end of the test, while the
    // image is already being saved and used.
    painter.end();
    EditorHarness e;
    QVERIFY(e.open());
    QVERIFY(e.loadAndSearch(e.picture(QStringLiteral("two.bmp"), photo)));

    // Both are framed; the larger is the one cut until another is chosen.
    const std::vector<PartProposals> faces = e.editor().faces();
    QCOMPARE(faces.size(), size_t(2));
    // The first entry is the larger face, wherever it lies in the photo; here it is the one on the
    // right. Both rectangles are in the canvas's pixels, so they can be clicked as they are.
    const QRect larger = *faces[0].face;
    const QRect smaller = *faces[1].face;
    QVERIFY(larger.center().x() > smaller.center().x());
    QVERIFY(larger.width() > smaller.width());
    auto *frames = e.c().canvas->findChild<ProposalFrames *>(QStringLiteral("ProposalFrames"));
    QVERIFY(frames->isVisible());
    QCOMPARE(frames->faceFrames(), (std::vector<QRect> { larger, smaller }));
    QCOMPARE(e.editor().chosenFace(), 0);
    QCOMPARE(frames->frames(), faces[0].parts);

    // A click on the smaller face chooses it, and cuts nothing.
    e.pressCanvas(Qt::LeftButton, smaller.center());
    e.releaseCanvas(Qt::LeftButton, smaller.center());
    QCOMPARE(e.editor().chosenFace(), 1);
    QCOMPARE(e.editor().proposals().parts, faces[1].parts);
    QCOMPARE(frames->frames(), faces[1].parts);
    // A press and release on the canvas would begin a cut or change a colour at other times. While
    // faces are offered it only chooses, so none of the four parts may be marked.
    QCOMPARE(e.parts().PartDone, (std::array<bool, 4> {}));

    // おまかせ cuts the face chosen.
    e.h.clickControl(e.c().autoCutButton);
    QVERIFY(e.c().nameBox->isShown());
    for (size_t i = 0; i < 4; ++i) {
        const QRect cut = CutRegion { e.parts().RegionLeft[i], e.parts().RegionTop[i], e.parts().RegionRight[i],
                                      e.parts().RegionBottom[i] }
                              .copyRect();
        // Proves that the choice reached the cutting and not only the frames on show: the regions
        // are those of the second face, to the pixel.
        QCOMPARE(cut, faces[1].parts[i]);
        QVERIFY(smaller.contains(cut.center()));
    }
}

void TestEditor::aRegisteredPhotoIsKnownAgain()
{
    if (!QFileInfo::exists(Portrait))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    EditorHarness e;
    const QImage photo = QImage(Portrait).scaled(1000, 1000);
    const QString path = e.picture(QStringLiteral("photo.bmp"), photo);
    QVERIFY(e.open());
    QVERIFY(e.loadAndSearch(path));
    // For a fitted photo this is the path in the game's folder where the picture will go, not the
    // path of the file the player chose.
    const QString fitted = e.run().CreatedSourcePath;
    const QImage canvas = e.c().canvas->picture();
    // Nothing is written for a photo that is only being cut.
    QVERIFY(!QFileInfo::exists(fitted));
    e.h.clickControl(e.c().autoCutButton);
    e.name(QStringLiteral("宇宙飛行士"));
    e.ok();
    QVERIFY(selectionShown(e.c()));

    // The record names the fitted picture, kept in the game's folder, and
    // the face's slot shows it.
    QCOMPARE(e.catalogue().RecordCount, int16_t(1));
    QCOMPARE(e.catalogue().CatalogTable[1][CatalogueField::Picture], fitted);
    // The stored picture is the one that was on the canvas, surround included, so that its pixels
    // match the places stored with it.
    QCOMPARE(QImage(fitted).convertToFormat(QImage::Format_RGB32), canvas.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(e.recordFiles(1).size(), 5);

    // The same photo under another name and folder is the same face.
    QTemporaryDir elsewhere;
    // Neither the name nor the folder is shared with the first file; only the content can tell
    // that it is the same photo.
    const QString copy = elsewhere.filePath(QStringLiteral("コピー.bmp"));
    QVERIFY(QFile::copy(path, copy));
    e.c().makeFaceAction->trigger();
    e.h.fake.messageBox.shown.clear();
    // Known once it is read, after the question.
    QVERIFY(e.loadAndSearch(copy));
    QCOMPARE(e.messages(), (QStringList { FitLarge, AlreadyRegistered }));
    QVERIFY(e.c().canvas->picture().isNull());
    QCOMPARE(e.run().CreatedSourcePath, fitted);
    // A different photo is not.
    e.h.fake.messageBox.shown.clear();
    // The mirrored photo has the same size and the same kind of content, yet its bytes differ, and
    // that is enough to make it a new one.
    QVERIFY(e.loadAndSearch(e.picture(QStringLiteral("other.bmp"), photo.mirrored(true, false))));
    QCOMPARE(e.messages(), QStringList { FitLarge });
    QVERIFY(e.run().CreatedSourcePath != fitted);
}

// The fitted photo is named by the vision room and recognised as the
// game's own by the folder's clean-up: the two must agree, or a killed
// registration's photo would be left behind, or a player's file taken.
void TestEditor::aFittedPhotoIsKnownAsTheGamesOwnPicture()
{
    const QString name = QFileInfo(PhotoFit::fittedPath(QStringLiteral("/games"), QStringLiteral("00ff12ab34cd56ef"))).fileName();
    QVERIFY2(GameFiles::isFacePicture(name), qPrintable(name));
    QVERIFY(GameFiles::writtenByGame(name));
    // The same beginning as the game's own photos, but no key after it. A player's file with such
    // a name must not count as the game's.
    QVERIFY(!GameFiles::isFacePicture(QStringLiteral("写真-家族.jpg")));
}

void TestEditor::aPhotoReplacedWhileAskedIsNamedAfterWhatIsFitted()
{
    EditorHarness e;
    const QString path = e.picture(QStringLiteral("photo.bmp"), redOnTop(400, 300));
    const QImage replacement = gradient(300, 300);
    QVERIFY(e.open());
    // Another program writes another picture there while the player reads
    // the question.
    e.h.fake.messageBox.whileShown = [&](const QString &) { QVERIFY(replacement.save(path, "BMP")); };
    QVERIFY(e.loadAndSearch(path));
    QCOMPARE(e.messages(), QStringList { FitLarge });
    const QImage shown = e.c().canvas->picture();
    QCOMPARE(shown.size(), QSize(250, 250));
    // The replacement is square and fills the canvas. The first photo, 400 × 300, would leave bars
    // above and below, and at row 10 the surround would show, so this pixel tells the two apart.
    QCOMPARE(pixel(shown, 200, 10), pixel(replacement.scaled(250, 250, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 200, 10));
    // Its name is the replacement's: the same picture is known by it later.
    QCOMPARE(e.run().CreatedSourcePath, PhotoFit::fittedPath(e.h.session.appFolder(), PhotoFit::contentKey(readAll(path))));
}

void TestEditor::aFileLargerThanAnyPhotoIsRefusedBeforeAsking()
{
    EditorHarness e;
    // A PNG header saying 4000 x 3000, in a file larger than any photo (a
    // sparse file: nothing is written to the disk).
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(redOnTop(4000, 3000).save(&buffer, "PNG"));
    const QString path = e.pictures.filePath(QStringLiteral("huge.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(png), png.size());
    // One byte above the limit, the smallest file that must be refused. The header at its start
    // still reads as an ordinary large picture, so the refusal can only come from the file's
    // length.
    QVERIFY(file.resize(PhotoFit::MaxFileBytes + 1));
    file.close();
    QVERIFY(e.open());
    // Allows the one expected warning and at the same time demands it: Qt Test fails a test whose
    // announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("too large to be fitted")));
    e.load(path);
    QCOMPARE(e.messages(), QStringList { pictureMissing(path, Picture::Failure::TooLarge) });
    QVERIFY(e.messages().constFirst().startsWith(Picture::failureText(path, Picture::Failure::TooLarge)));
    QVERIFY(!e.editor().searching());
    QVERIFY(e.c().canvas->picture().isNull());
}

void TestEditor::stripsAreFitted_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("canvas");

    // In proportion the short side would be less than one pixel, 250 / 1500 here and 3 × 250 /
    // 4000 in the next row. It has to be raised to 1, or there would be no picture left.
    QTest::newRow("1 x 1500 PNG") << QSize(1, 1500) << QByteArray("PNG") << QSize(1, 250);
    QTest::newRow("4000 x 3 JPEG") << QSize(4000, 3) << QByteArray("JPEG") << QSize(250, 1);
    // Where the search's scaling of a strip used to reach no pixel at all.
    QTest::newRow("1 x 1279 PNG") << QSize(1, 1279) << QByteArray("PNG") << QSize(1, 250);
    QTest::newRow("1 x 1280 PNG") << QSize(1, 1280) << QByteArray("PNG") << QSize(1, 250);
    QTest::newRow("1 x 5000 PNG") << QSize(1, 5000) << QByteArray("PNG") << QSize(1, 250);
}

void TestEditor::stripsAreFitted()
{
    QFETCH(QSize, stored);
    QFETCH(QByteArray, format);
    QFETCH(QSize, canvas);
    EditorHarness e;
    const QString path = e.pictures.filePath(QStringLiteral("strip.") + QString::fromLatin1(format).toLower());
    QImage strip(stored, QImage::Format_RGB32);
    // One colour throughout leaves scaling nothing to blend, so the middle of the fitted strip can
    // be compared exactly.
    strip.fill(QColor(200, 40, 40));
    QVERIFY(strip.save(path, format.constData()));
    // Searched, not given up on with an error.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("failed")));
    QVERIFY(e.open());
    QVERIFY(e.loadAndSearch(path));
    QCOMPARE(e.messages(), QStringList { FitLarge });
    QCOMPARE(e.c().canvas->picture().size(), QSize(250, 250));
    // The strip is a single pixel wide or high on the canvas. Its place comes from the same
    // function the editor's result is held against elsewhere, so the probe hits the strip and not
    // the surround.
    const QRect photo = PhotoFit::centredArea(canvas);
    QCOMPARE(QColor(e.c().canvas->picture().pixel(photo.center())), QColor(200, 40, 40));
    QVERIFY(e.run().CreatedSourcePath.startsWith(e.h.session.appFolder() + QStringLiteral("/写真-")));
    QCOMPARE(e.c().statusLabel->caption(), lines(ChoosePart, NoFaceFound));
}

void TestEditor::aStaleSearchIsStopped_data()
{
    QTest::addColumn<bool>("close"); // the editor closed, or a newer photo loaded
    QTest::addColumn<bool>("deaf");
    QTest::newRow("a newer photo") << false << false;
    QTest::newRow("a newer photo, the stale search mid-stage") << false << true;
    QTest::newRow("the editor closed") << true << false;
}

void TestEditor::aStaleSearchIsStopped()
{
    QFETCH(bool, close);
    QFETCH(bool, deaf);
    EditorHarness e;
    // Shared between the test and the search on its worker thread, which may end later than either
    // expects; the shared pointer keeps the state alive for whichever is last.
    auto state = std::make_shared<SlowSearch::State>();
    state->deaf = deaf;
    // Whatever fails, the slow search ends with the test.
    const auto release = qScopeGuard([&]() { state->released = true; });
    const QString first = e.picture(QStringLiteral("first.bmp"), redOnTop(400, 300));
    const QString second = e.picture(QStringLiteral("second.bmp"), gradient(300, 300));
    QVERIFY(e.open());
    e.editor().setFinder(std::make_unique<FaceFinder>(std::make_unique<SlowSearch>(state)));
    // Plain load() and not loadAndSearch(), because this search is held and would not finish. The
    // semaphore below tells that it is really running on the worker, not merely queued.
    e.load(first);
    QVERIFY2(state->started.tryAcquire(1, 20000), "the first search never began");
    QVERIFY(e.editor().searching());

    if (close) {
        e.h.clickControl(e.c().editorButtons[2]);
        QVERIFY(selectionShown(e.c()));
    } else {
        // The newer photo's search ends while the first one is still held:
        // it neither waits for it nor queues behind it.
        QVERIFY(e.loadAndSearch(second));
        QCOMPARE(e.c().canvas->picture().size(), QSize(250, 250));
    }
    QVERIFY(!e.editor().searching());
    // In this row the old search is released only after the newer photo has been dealt with, so
    // the newer one has shown that it can finish while the old one is still busy.
    if (deaf)
        state->released = true;
    QVERIFY2(state->ended.tryAcquire(1, 20000), "the stale search went on");
    QVERIFY(state->sawStop);
    // Its outcome, when it comes, changes nothing.
    const QString source = e.run().CreatedSourcePath;
    const QImage shown = e.c().canvas->picture();
    // The stale outcome has been handed over once no search's watcher is
    // left on the editor.
    const auto watching = [&e]() {
        const QObjectList children = e.editor().children();
        return std::any_of(children.begin(), children.end(),
                           [](const QObject *child) { return child->inherits("QFutureWatcherBase"); });
    };
    // This form of the check runs the event loop while it waits, and the outcome needs that to be
    // handed over to the editor. A plain comparison at this point could pass merely because the
    // outcome had not arrived.
    QTRY_VERIFY(!watching());
    QCOMPARE(e.run().CreatedSourcePath, source);
    QCOMPARE(e.c().canvas->picture(), shown);
    if (close)
        QVERIFY(selectionShown(e.c()));
    else
        QCOMPARE(source, PhotoFit::fittedPath(e.h.session.appFolder(), PhotoFit::contentKey(readAll(second))));
}

void TestEditor::aBrokenFinderIsSaidOnce()
{
    EditorHarness e;
    // Cascades that are there but cannot be read.
    QTemporaryDir broken;
    // Both names have to exist, since a folder without them counts as having no finder and is
    // passed over silently. The files break off in the middle so that reading them fails.
    for (const char *name : { "haarcascade_frontalface_default.xml", "haarcascade_eye.xml" }) {
        QFile f(broken.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<opencv_storage><cascade>broken");
    }
    QVERIFY(e.open());
    e.editor().setCascadeFolder(broken.path());
    // The cause goes to standard error.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^voduz: the face finder is unavailable: .*")
                                                          + QStringLiteral("haarcascade_frontalface_default.xml")));
    // The end of the search is signalled even though the finder could not be made ready; a failure
    // that sent no signal would leave this waiting.
    QVERIFY(e.loadAndSearch(e.picture(QStringLiteral("first.bmp"), gradient(200, 200))));
    QCOMPARE(e.c().statusLabel->caption(), lines(ChoosePart, FinderUnavailable));
    QVERIFY(!e.c().autoCutButton->isShown());
    // Once: later pictures, small or fitted, are cut by hand without a word.
    e.load(e.picture(QStringLiteral("second.bmp"), gradient(180, 180)));
    // After the first failure a small picture starts no search at all. A large one still goes
    // through the worker, because it has to be fitted, and so still signals its end below.
    QVERIFY(!e.editor().searching());
    QCOMPARE(e.c().statusLabel->caption(), ChoosePart);
    QVERIFY(e.loadAndSearch(e.picture(QStringLiteral("large.bmp"), gradient(400, 400))));
    QCOMPARE(e.c().canvas->picture().size(), QSize(250, 250));
    QCOMPARE(e.c().statusLabel->caption(), ChoosePart);
    QVERIFY(!e.c().autoCutButton->isShown());
}

void TestEditor::aDrawingIsCutByHand_data()
{
    QTest::addColumn<QString>("cascades"); // the system's, or none
    QTest::addColumn<QString>("label");

    QTest::newRow("no face found") << "system" << lines(ChoosePart, NoFaceFound);
    // Without the cascades nothing is looked for, and nothing is said.
    QTest::newRow("no cascades") << "none" << QString(ChoosePart);
}

void TestEditor::aDrawingIsCutByHand()
{
    QFETCH(QString, cascades);
    QFETCH(QString, label);
    EditorHarness e;
    QTemporaryDir empty;
    QVERIFY(e.open());
    if (cascades == u"none")
        e.editor().setCascadeFolder(empty.path());
    // The portrait is scaled to 240 pixels so that it loads as it is. With a larger one the
    // fitting would put work on the worker, and the absence of a watcher would prove nothing.
    if (cascades == u"none" && QFileInfo::exists(Portrait)) {
        // Even a real face offers no おまかせ, and nothing is looked for.
        e.load(e.picture(QStringLiteral("portrait.bmp"), QImage(Portrait).scaled(240, 240)));
        QVERIFY(!e.editor().searching());
        // No search was begun (no watcher waits for one), so no outcome
        // can come later.
        const QObjectList children = e.editor().children();
        QVERIFY(std::none_of(children.begin(), children.end(),
                             [](const QObject *child) { return child->inherits("QFutureWatcherBase"); }));
        QVERIFY(!e.c().autoCutButton->isShown());
        QCOMPARE(e.c().statusLabel->caption(), ChoosePart);
    }
    // The game's own sample face, a drawing a little over 250 pixels: it
    // is fitted whole, as a picture without a face is.
    const QString drawing = QStringLiteral(VODUZ_DATA_DIR "/sample1-kao.BMP");
    // This waits for the end of the work in both rows: without cascades there is no search for a
    // face, but the fitting still runs and signals its end in the same way.
    QVERIFY(e.loadAndSearch(drawing));
    // One message only: the portrait loaded before it in one of the rows must not have asked
    // anything.
    QCOMPARE(e.messages(), QStringList { FitLarge });
    QCOMPARE(e.c().canvas->picture().size(), QSize(250, 250));
    QCOMPARE(e.c().statusLabel->caption(), label);
    QVERIFY(!e.c().autoCutButton->isShown());
    QVERIFY(!e.editor().proposals().found());
    // Cut by hand as ever.
    e.cut(2, QPoint(80, 90), QPoint(120, 130));
    QVERIFY(e.parts().PartDone[2]);
    QCOMPARE(e.c().statusLabel->caption(), PartCut);
}

void TestEditor::proposalFramesFollowTheScaledScene_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("own size") << QSize(477, 468);
    // The scene is 477 × 468, so a height of 936 doubles it. The width of 954 this gives leaves
    // 200 of 1154 pixels, 100 at each side.
    QTest::newRow("twice, bars at the sides") << QSize(1154, 936);
    QTest::newRow("full HD below the menu") << QSize(1920, 1050);
    // Here the width decides: 1001 / 477 is about 2.1, which makes the scene about 982 high and
    // leaves the rest of the 1100 rows to the bars. A scale that is no whole number tests the
    // rounding of the frames.
    QTest::newRow("an odd scale, bars above and below") << QSize(1001, 1100);
}

void TestEditor::proposalFramesFollowTheScaledScene()
{
    QFETCH(QSize, client);
    EditorHarness e;
    QVERIFY(e.open());
    QImage grey(200, 200, QImage::Format_RGB32);
    // One flat grey, so that nothing but the dashes can be taken for orange and no face is found
    // that would bring frames of its own.
    grey.fill(QColor(200, 200, 200));
    QVERIFY(e.loadAndSearch(e.picture(QStringLiteral("grey.bmp"), grey)));
    PictureBox *canvas = e.c().canvas;
    auto *frames = canvas->findChild<ProposalFrames *>(QStringLiteral("ProposalFrames"));
    QVERIFY(frames);
    // Shown at the game's own size, then the window changes under them.
    const std::array<QRect, 4> parts { QRect(40, 60, 40, 20), QRect(120, 60, 40, 20), QRect(80, 90, 40, 40),
                                       QRect(50, 150, 100, 30) };
    frames->showFrames(parts);
    QVERIFY(e.h.resizeClient(client));
    // Asked for after the window has changed, as the scale and the bars depend on its size.
    const SceneFit fit = e.c().surface->fit();
    const QPoint border = canvas->clientOrigin();
    const QRectF picture(canvas->gameLeft() + border.x(), canvas->gameTop() + border.y(), canvas->innerWidth(),
                         canvas->innerHeight());
    // The frames' widget is a child of the canvas and its geometry is relative to it. Moved by the
    // canvas's place, it must cover the area of the picture in the window and leave the border
    // out.
    QCOMPARE(frames->geometry().translated(canvas->pos()), fit.windowRect(picture));

    // The dashes lie on each frame's edge pixels of the picture, as shown
    // at the window's scale, and nowhere a pixel outside them.
    const QImage shown = e.c().surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Takes picture coordinates, where adding 0.5 means the middle of a pixel, and looks at the
    // window pixel that point falls on. The limits are wide enough for a dash whose colour was
    // slightly blended. The result is added up as 0 or 1.
    const auto orange = [&](double x, double y) {
        const QPointF at = fit.toWindow(picture.topLeft() + QPointF(x, y));
        const QColor c(shown.pixel(int(std::floor(at.x())), int(std::floor(at.y()))));
        return c.red() > 220 && c.green() > 90 && c.green() < 170 && c.blue() < 60;
    };
    for (const QRect &r : parts) {
        int onEdge = 0, beside = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // QRect's right is the last column inside, so right + 0.5 is the middle of the frame's
            // own edge pixel and right + 1.5 that of the first one outside. For the first frame
            // those are columns 79 and 80.
            onEdge += orange(r.left() + 0.5, y + 0.5) + orange(r.right() + 0.5, y + 0.5);
            beside += orange(r.left() - 0.5, y + 0.5) + orange(r.right() + 1.5, y + 0.5);
            // Inside, clear of the top and bottom edges.
            if (y > r.top() && y < r.bottom())
                beside += orange(r.left() + 1.5, y + 0.5) + orange(r.right() - 1.5, y + 0.5);
        }
        // Dashes and gaps of about two to one.
        QVERIFY2(onEdge >= r.height(), qPrintable(QStringLiteral("%1 of %2").arg(onEdge).arg(2 * r.height())));
        QCOMPARE(beside, 0);
    }
}

// Makes the QApplication that the window tests need and runs the slots. The moc output is included
// after it because a class with Q_OBJECT that is defined in a source file has no header for moc to
// be run on.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
