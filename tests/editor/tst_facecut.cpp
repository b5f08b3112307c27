#include "editor/facecut.h"

#include "support/gradientpicture.h"

#include <QPainter>
#include <QTest>

#include <vector>

// The face being cut, with no window at all.
class TestFaceCut : public QObject
{
    Q_OBJECT
private slots:
    void aDragCutsThePartAndPatchesItsHole();
    void cutsKeepToThePicture_data();
    void cutsKeepToThePicture();
    void pressesRecolourAndRecutsStartAfresh();
    void aSmallerPictureOnTheCanvas();
    void forgettingTheCuts();
    void aDrawingKeepsItsCheckerPatches();
    void aPhotoIsCutWithinItselfAndItsHolesFilled_data();
    void aPhotoIsCutWithinItselfAndItsHolesFilled();
};

namespace {

const QColor CanvasColour(255, 255, 192);
const QColor FrameColour(128, 128, 255);
const QColor PartColour(1, 2, 3);

FaceCut::Colours colours()
{
    FaceCut::Colours c;
    c.canvas = CanvasColour;
    c.frame = FrameColour;
    c.part = { PartColour, PartColour, PartColour, PartColour };
    return c;
}


QImage fixture(const QString &name)
{
    return QImage(QStringLiteral(VODUZ_FIXTURE_DIR "/") + name).convertToFormat(QImage::Format_RGB32);
}

void cut(FaceCut &face, int part, const QPointF &from, const QPointF &to)
{
    face.choosePart(part);
    face.press(from.x(), from.y());
    face.drag(to.x(), to.y());
    face.release();
}

}

void TestFaceCut::aDragCutsThePartAndPatchesItsHole()
{
    PartRecords p;
    FaceCut face(p, colours());
    const QImage picture = gradient(200, 200);
    face.setPicture(picture);
    face.choosePart(0);

    // A press released where it was pressed is no cut.
    QVERIFY(!face.press(30, 30));
    QVERIFY(!face.release());
    QVERIFY(!face.partCut(0));
    QCOMPARE(face.canvas(), picture);

    face.press(120, 90);
    QVERIFY(face.drag(100, 75));
    QVERIFY(face.drag(80, 60));
    // Only the last frame shows, in the frame colour, through the end corner.
    int framePixels = 0;
    for (int x = 80; x <= 120; ++x)
        framePixels += pixel(face.canvas(), x, 60) == (FrameColour.rgb() & 0xffffff);
    QVERIFY(framePixels >= 10);
    QCOMPARE(pixel(face.canvas(), 100, 75), at(100, 75));
    const QRgb endShown = pixel(face.canvas(), 80, 60);
    QVERIFY(face.release());

    QCOMPARE(p.RegionLeft[0], 80.f);
    QCOMPARE(p.RegionRight[0], 120.f);
    QCOMPARE(p.RegionTop[0], 60.f);
    QCOMPARE(p.RegionBottom[0], 90.f);
    QCOMPARE(p.FillColorA[0], at(120, 90));
    QCOMPARE(p.FillColorB[0], endShown);
    QCOMPARE(p.NextFillSlot, int16_t(1));
    QVERIFY(face.partCut(0));
    QVERIFY(!face.allPartsCut());

    // The part is the bare picture's columns 80 … 119 and rows 60 … 89.
    QCOMPARE(face.part(0), picture.copy(80, 60, 40, 30));
    // The patch covers columns 81 … 119 and rows 61 … 89; the cut's first
    // column and row keep the picture, and the frame is gone.
    const QImage blank = face.blankFace();
    QCOMPARE(blank.size(), picture.size());
    QCOMPARE(pixel(blank, 81, 61), at(120, 90));
    QCOMPARE(pixel(blank, 82, 61), endShown);
    QCOMPARE(pixel(blank, 119, 89), at(120, 90));
    QCOMPARE(pixel(blank, 80, 70), at(80, 70));
    QCOMPARE(pixel(blank, 100, 60), at(100, 60));
    QCOMPARE(pixel(blank, 120, 90), at(120, 90));
    QCOMPARE(blank, face.canvas());

    // A release after the cut, or a drag on the cut part, changes nothing.
    QVERIFY(!face.release());
    QVERIFY(!face.drag(10, 10));
    QCOMPARE(face.canvas(), blank);
}

void TestFaceCut::cutsKeepToThePicture_data()
{
    QTest::addColumn<QSize>("picture"); // empty: nothing on the canvas
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("edges"); // left, top, right, bottom as kept
    QTest::addColumn<QSize>("partSize");
    QTest::addColumn<QRect>("copied"); // the picture's pixels in the part, from its top-left

    QTest::newRow("drag up and left") << QSize(100, 100) << QPointF(60, 50) << QPointF(20, 30)
                                      << QRectF(QPointF(20, 30), QPointF(60, 50)) << QSize(40, 20)
                                      << QRect(20, 30, 40, 20);
    QTest::newRow("beyond the bottom-right corner")
        << QSize(100, 80) << QPointF(70, 50) << QPointF(180, 120) << QRectF(QPointF(70, 50), QPointF(100, 80))
        << QSize(30, 30) << QRect(70, 50, 30, 30);
    QTest::newRow("beyond the top-left corner") << QSize(100, 80) << QPointF(-10, -5) << QPointF(30, 20)
                                                << QRectF(QPointF(0, 0), QPointF(30, 20)) << QSize(30, 20)
                                                << QRect(0, 0, 30, 20);
    QTest::newRow("a fractional drag") << QSize(100, 100) << QPointF(10.4, 20.6) << QPointF(30.2, 25.5)
                                       << QRectF(QPointF(10.4, 20.6), QPointF(30.2, 25.5)) << QSize(20, 5)
                                       << QRect(10, 21, 20, 5);
    // A cut with no pixels of the picture to give still has a part of its
    // size, in the part's own colour.
    QTest::newRow("a vertical stroke") << QSize(100, 100) << QPointF(50, 10) << QPointF(50, 40)
                                       << QRectF(QPointF(50, 10), QPointF(50, 40)) << QSize(1, 30) << QRect();
    QTest::newRow("half a pixel at the edge") << QSize(100, 100) << QPointF(99.5, 10) << QPointF(140, 20)
                                              << QRectF(QPointF(99.5, 10), QPointF(100, 20)) << QSize(1, 10)
                                              << QRect();
    QTest::newRow("an empty canvas") << QSize() << QPointF(10, 10) << QPointF(40, 40)
                                     << QRectF(QPointF(0, 0), QPointF(0, 0)) << QSize(1, 1) << QRect();
}

void TestFaceCut::cutsKeepToThePicture()
{
    QFETCH(QSize, picture);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QRectF, edges);
    QFETCH(QSize, partSize);
    QFETCH(QRect, copied);

    PartRecords p;
    FaceCut face(p, colours());
    const QImage image = picture.isEmpty() ? QImage() : gradient(picture.width(), picture.height());
    face.setPicture(image, QSize(120, 120));
    cut(face, 2, from, to);

    QVERIFY(face.partCut(2));
    QCOMPARE(p.RegionLeft[2], float(edges.left()));
    QCOMPARE(p.RegionTop[2], float(edges.top()));
    QCOMPARE(p.RegionRight[2], float(edges.right()));
    QCOMPARE(p.RegionBottom[2], float(edges.bottom()));
    const QImage part = face.part(2);
    QCOMPARE(part.size(), partSize);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const QRgb expected = QRect(QPoint(0, 0), copied.size()).contains(x, y)
                ? pixel(image, copied.x() + x, copied.y() + y)
                : PartColour.rgb() & 0xffffff;
            QVERIFY2(pixel(part, x, y) == expected, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
}

void TestFaceCut::pressesRecolourAndRecutsStartAfresh()
{
    PartRecords p;
    FaceCut face(p, colours());
    face.setPicture(gradient(200, 200));
    cut(face, 0, QPointF(20, 20), QPointF(60, 50));
    cut(face, 1, QPointF(100, 20), QPointF(140, 50));

    // Presses on the part just cut replace colour A, then B, then A…
    const QPoint presses[] = { { 10, 10 }, { 20, 30 }, { 150, 170 } };
    for (int i = 0; i < 3; ++i) {
        QVERIFY(face.press(presses[i].x(), presses[i].y()));
        const QRgb replaced = i % 2 == 0 ? p.FillColorA[1] : p.FillColorB[1];
        QCOMPARE(replaced, at(presses[i].x(), presses[i].y()));
        QCOMPARE(pixel(face.canvas(), 101, 21), p.FillColorA[1]);
        QCOMPARE(pixel(face.canvas(), 102, 21), p.FillColorB[1]);
    }
    QCOMPARE(p.NextFillSlot, int16_t(2));
    QVERIFY(face.partCut(1));
    const QRgb a1 = p.FillColorA[1], b1 = p.FillColorB[1];

    // Cut again: its part and patch go, and the other patch reaches one
    // pixel beyond its rectangle until the next cut.
    QVERIFY(face.choosePart(0));
    QVERIFY(!face.partCut(0));
    QVERIFY(face.part(0).isNull());
    QCOMPARE(pixel(face.canvas(), 30, 30), at(30, 30));
    QCOMPARE(pixel(face.canvas(), 99, 19), a1);
    QCOMPARE(pixel(face.canvas(), 100, 19), b1);
    QCOMPARE(pixel(face.canvas(), 141, 51), a1);
    QCOMPARE(pixel(face.canvas(), 142, 51), at(142, 51));

    // While it is dragged the other patch is gone; the cut brings it back
    // at its own size.
    face.press(10, 10);
    face.drag(50, 40);
    QCOMPARE(pixel(face.canvas(), 120, 30), at(120, 30));
    QVERIFY(face.release());
    QCOMPARE(pixel(face.canvas(), 99, 19), at(99, 19));
    QCOMPARE(pixel(face.canvas(), 100, 20), at(100, 20));
    QCOMPARE(pixel(face.canvas(), 101, 21), a1);
    QCOMPARE(face.part(0).size(), QSize(40, 30));
    QCOMPARE(pixel(face.part(0), 0, 0), at(10, 10));

    // A part never cut is no cut again.
    QVERIFY(!face.choosePart(2));
    QVERIFY(!face.choosePart(4));
    QCOMPARE(face.currentPart(), 2);
}

void TestFaceCut::aSmallerPictureOnTheCanvas()
{
    PartRecords p;
    FaceCut face(p, colours());
    const QImage picture = gradient(100, 80);
    face.setPicture(picture, QSize(245, 245));
    QCOMPARE(face.canvas().size(), QSize(245, 245));
    QCOMPARE(pixel(face.canvas(), 150, 40), CanvasColour.rgb() & 0xffffff);
    // Off the picture, colours come from its nearest pixel, not the canvas.
    QCOMPARE(face.colourAt(150, 200), at(99, 79));
    QCOMPARE(face.colourAt(-5, 3.7), at(0, 3));

    cut(face, 3, QPointF(70, 50), QPointF(180, 120));
    QCOMPARE(p.FillColorB[3], at(99, 79));
    // The blank face is the picture's size, patched.
    const QImage blank = face.blankFace();
    QCOMPARE(blank.size(), picture.size());
    QCOMPARE(pixel(blank, 71, 51), p.FillColorA[3]);
    QCOMPARE(pixel(blank, 72, 51), at(99, 79));
    QCOMPARE(pixel(blank, 69, 50), at(69, 50));
}

void TestFaceCut::forgettingTheCuts()
{
    PartRecords p;
    FaceCut face(p, colours());
    face.setPicture(gradient(200, 200));
    const QRect rects[4] = { { 40, 60, 40, 20 }, { 120, 60, 40, 20 }, { 80, 90, 40, 40 }, { 0, 150, 100, 30 } };
    for (int i = 0; i < 4; ++i)
        cut(face, i, rects[i].topLeft(), rects[i].bottomRight() + QPoint(1, 1));
    QVERIFY(face.allPartsCut());

    // A new picture leaves the cuts to the one who shows it.
    face.setPicture(gradient(50, 50));
    QVERIFY(face.allPartsCut());
    QCOMPARE(face.canvas(), gradient(50, 50));

    face.forgetCuts();
    QVERIFY(!face.allPartsCut());
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!face.partCut(i));
        QVERIFY(face.part(i).isNull());
        // The rectangles stay for the records.
        QCOMPARE(face.region(i).copyRect(), rects[i]);
    }
}

QTEST_GUILESS_MAIN(TestFaceCut)
#include "tst_facecut.moc"

void TestFaceCut::aDrawingKeepsItsCheckerPatches()
{
    // Pictures made before photo holes were filled, from this very
    // sequence: overlapping patches, recoloured colours and a part cut again
    // (the other patches one pixel larger meanwhile).
    PartRecords p;
    FaceCut face(p, colours());
    face.setPicture(gradient(120, 100));
    cut(face, 0, QPointF(10, 10), QPointF(50, 35));
    cut(face, 1, QPointF(45, 12), QPointF(90, 40));
    cut(face, 2, QPointF(40, 40), QPointF(70, 70));
    face.press(5, 90);
    face.press(100, 5);
    face.choosePart(1);
    const QImage recut = face.canvas();
    cut(face, 1, QPointF(50, 12), QPointF(95, 38));
    cut(face, 3, QPointF(30, 75), QPointF(90, 95));
    QCOMPARE(recut.convertToFormat(QImage::Format_RGB32), fixture(QStringLiteral("checker-recut.png")));
    QCOMPARE(face.blankFace().convertToFormat(QImage::Format_RGB32), fixture(QStringLiteral("checker-blank-face.png")));
}

void TestFaceCut::aPhotoIsCutWithinItselfAndItsHolesFilled_data()
{
    QTest::addColumn<bool>("fills"); // the fill gives a picture, or nothing
    QTest::newRow("filled") << true;
    QTest::newRow("the fill gives nothing: the checker") << false;
}

void TestFaceCut::aPhotoIsCutWithinItselfAndItsHolesFilled()
{
    QFETCH(bool, fills);
    // A 100 × 60 photo in the middle of a 250 × 250 canvas.
    const QRect photo(75, 95, 100, 60);
    QImage canvas(250, 250, QImage::Format_RGB32);
    canvas.fill(CanvasColour);
    const QImage inside = gradient(photo.width(), photo.height());
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            canvas.setPixel(photo.x() + x, photo.y() + y, inside.pixel(x, y));

    // A fill that paints each hole in one colour and says which it was given.
    const QRgb Fill = qRgb(9, 99, 199);
    std::vector<std::vector<QRect>> asked;
    const auto fill = [&](const QImage &picture, const std::vector<QRect> &holes) {
        asked.push_back(holes);
        if (!fills)
            return QImage();
        QImage out = picture;
        QPainter painter(&out);
        for (const QRect &r : holes)
            painter.fillRect(r, QColor(Fill));
        painter.end();
        return out;
    };
    PartRecords p;
    FaceCut face(p, colours());
    face.setPhoto(canvas, photo, fill);

    // Dragged from the band above the photo into it: the cut, in canvas
    // pixels, keeps to the photo; the colour of a press in the band is the
    // photo's nearest.
    cut(face, 0, QPointF(90, 60), QPointF(120, 110));
    QCOMPARE(p.RegionLeft[0], 90.f);
    QCOMPARE(p.RegionTop[0], 95.f);
    QCOMPARE(p.RegionRight[0], 120.f);
    QCOMPARE(p.RegionBottom[0], 110.f);
    QCOMPARE(p.FillColorA[0], pixel(canvas, 90, 95));
    QCOMPARE(face.part(0), canvas.copy(90, 95, 30, 15));
    cut(face, 2, QPointF(110, 120), QPointF(140, 150));

    QCOMPARE(asked.size(), size_t(2));
    QCOMPARE(asked.back(), (std::vector<QRect> { QRect(90, 95, 30, 15), QRect(110, 120, 30, 30) }));
    const QImage blank = face.blankFace();
    QCOMPARE(blank.size(), canvas.size());
    if (fills) {
        // Every pixel of the holes is the fill's, the first row and column
        // too; nothing else changed.
        for (const QPoint at : { QPoint(90, 95), QPoint(119, 109), QPoint(110, 120), QPoint(139, 149) })
            QCOMPARE(pixel(blank, at.x(), at.y()), Fill & 0xffffff);
        QCOMPARE(pixel(blank, 89, 95), pixel(canvas, 89, 95));
        QCOMPARE(pixel(blank, 100, 94), pixel(canvas, 100, 94));
        // A press on a cut part has no patch colours to change.
        QVERIFY(!face.press(10, 10));
        QCOMPARE(face.blankFace(), blank);
        // Cut again, its hole comes back as the photo until it is cut anew.
        face.choosePart(0);
        QCOMPARE(asked.back(), (std::vector<QRect> { QRect(110, 120, 30, 30) }));
        QCOMPARE(pixel(face.canvas(), 100, 100), pixel(canvas, 100, 100));
        QCOMPARE(pixel(face.canvas(), 120, 130), Fill & 0xffffff);
    } else {
        QCOMPARE(pixel(blank, 91, 96), p.FillColorA[0]);
        QCOMPARE(pixel(blank, 92, 96), p.FillColorB[0]);
        QCOMPARE(pixel(blank, 90, 95), pixel(canvas, 90, 95));
    }
}
