/*
 * Paints two portraits in code and writes each as a complete face, a blank face and four part
 * pictures. writeFaces lists the file names, part rectangles and painting functions of each
 * portrait, and writeFace does the rest: it renders the blank drawing, renders it again with the
 * features on top, merges the two and cuts the parts out of the result. That only works while the
 * painting functions draw the same picture on each call, so their random stars and snow start from
 * fixed seeds, and while the features stay inside their rectangles.
 */
#include "assetgen/pictures.h"

#include <QDir>
#include <QPainterPath>
#include <QRadialGradient>
#include <QLinearGradient>

#include <cmath>
#include <cstdio>

// The two sample faces. Each face is drawn once without its features (the
// blank face) and once with them; the complete face takes the featured
// drawing only inside the part rectangles, so the blank face with every
// part pasted back at its place is the complete face, pixel for pixel.
namespace pictures {

namespace {

// Width and height of a face. The painting code uses fixed coordinates made for this size, such as
// the centre at 134, so changing the number alone doesn't rescale the portraits.
constexpr int FaceSize = 268;

// One feature to cut out of the finished face. The gif flag picks the path through writeFace: a
// BMP part keeps the skin around the feature, a GIF part has its colours reduced and its unchanged
// pixels made clear.
struct PartFile
{
    QString name;
    QRect rect; // in the face picture's own pixels: the scoring target minus the control's 1 px border
    bool gif;
};

// drawFeatures is painted over the output of drawBlank in one render, so feature edges blend with
// the skin beneath them; it isn't a drawing that stands alone.
struct Face
{
    QString complete;
    QString blank;
    PartFile parts[4]; // right eye, left eye, nose, mouth
    DrawFn drawBlank;
    DrawFn drawFeatures;
};

// --- shared portrait pieces ---------------------------------------------------

void drawPortraitGround(QPainter &p, QColor inner, QColor outer, uint32_t seed)
{
    QLinearGradient sky(0, 0, 0, FaceSize);
    sky.setColorAt(0, palette::nightTop);
    sky.setColorAt(1, palette::nightLow);
    p.fillRect(QRectF(0, 0, FaceSize, FaceSize), sky);
    // The generator is created anew on each call, so the blank and the featured render get the
    // same stars. One kept between calls would move them, and writeFace would count the moved
    // stars as feature pixels outside the parts.
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const QPointF c(rng.range(0, FaceSize), rng.range(0, FaceSize));
        const double r = rng.range(0.5, 1.6);
        p.setBrush(QColor(255, 255, 255, int(rng.range(90, 220))));
        p.drawEllipse(c, r, r);
    }
    QRadialGradient disc(QPointF(134, 110), 140);
    disc.setColorAt(0, inner);
    disc.setColorAt(1, outer);
    p.setBrush(disc);
    p.drawEllipse(QPointF(134, 134), 126, 126);
}

void drawPortraitRing(QPainter &p)
{
    QLinearGradient g(0, 0, FaceSize, FaceSize);
    g.setColorAt(0, palette::gold.lighter(125));
    g.setColorAt(0.5, palette::gold);
    g.setColorAt(1, palette::darkGold);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 30, 10, 160), 9));
    p.drawEllipse(QPointF(134, 134), 127, 127);
    p.setPen(QPen(QBrush(g), 6));
    p.drawEllipse(QPointF(134, 134), 127, 127);
    p.setPen(QPen(QColor(255, 240, 190, 170), 1.2));
    p.drawEllipse(QPointF(134, 134), 125.5, 125.5);
}

void fillWithOutline(QPainter &p, const QPainterPath &path, const QBrush &fill, QColor line, double width)
{
    // Pen and brush stay set after this call, so code that draws something else next has to choose
    // its own.
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath fluff(const QVector<QPointF> &outline, double radius)
{
    // A soft, cloud-like outline: the polygon plus a bump at every point.
    QPainterPath path;
    // addPolygon leaves the outline open, hence the explicit close. Uniting each bump with the
    // path, instead of just adding it, removes the edges inside the shape, so a later stroke
    // doesn't draw them.
    path.addPolygon(QPolygonF(outline));
    path.closeSubpath();
    for (const QPointF &pt : outline) {
        QPainterPath bump;
        bump.addEllipse(pt, radius, radius);
        path = path.united(bump);
    }
    return path;
}

QBrush furBrush(QPointF centre, double radius)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.7, QColor(240, 244, 252));
    g.setColorAt(1, QColor(200, 212, 232));
    return QBrush(g);
}

const QColor furLine(150, 160, 185);
const QColor skinLine(176, 110, 90);

// --- sample 1: Santa Claus -------------------------------------------------------

void santaBlank(QPainter &p)
{
    drawPortraitGround(p, QColor(60, 142, 92), QColor(16, 72, 44), 11);

    // Side hair behind the face.
    const QPainterPath hair = fluff({{62, 100}, {54, 130}, {58, 160}, {76, 120}}, 16)
                                  .united(fluff({{206, 100}, {214, 130}, {210, 160}, {192, 120}}, 16));
    fillWithOutline(p, hair, furBrush(QPointF(134, 120), 110), furLine, 1.2);

    // Face.
    QRadialGradient skin(QPointF(128, 112), 72);
    skin.setColorAt(0, QColor(255, 226, 204));
    skin.setColorAt(0.75, QColor(250, 204, 176));
    skin.setColorAt(1, QColor(226, 168, 140));
    QPainterPath face;
    face.addEllipse(QPointF(134, 128), 61, 54);
    fillWithOutline(p, face, skin, skinLine, 1.4);
    // Ears.
    for (double side : {-1.0, 1.0}) {
        QPainterPath ear;
        ear.addEllipse(QPointF(134 + side * 62, 124), 9, 13);
        fillWithOutline(p, ear, QColor(246, 196, 168), skinLine, 1.2);
    }
    // Rosy cheeks.
    p.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0}) {
        QRadialGradient blush(QPointF(134 + side * 38, 138), 16);
        blush.setColorAt(0, QColor(240, 110, 110, 150));
        blush.setColorAt(1, QColor(240, 110, 110, 0));
        p.setBrush(blush);
        p.drawEllipse(QPointF(134 + side * 38, 138), 16, 12);
    }

    // Beard.
    const QVector<QPointF> beardOutline = {
        {72, 128}, {68, 156}, {76, 186}, {92, 212}, {112, 232}, {134, 240}, {156, 232}, {176, 212},
        {192, 186}, {200, 156}, {196, 128}, {182, 150}, {160, 156}, {134, 154}, {108, 156}, {86, 150}};
    QPainterPath beard = fluff(beardOutline, 15);
    fillWithOutline(p, beard, furBrush(QPointF(134, 170), 100), furLine, 1.3);
    // Curls in the beard.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 202, 224), 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF curls[] = {{90, 190}, {112, 212}, {156, 212}, {178, 190}, {134, 226}, {98, 168}, {170, 168}};
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: start 200,
    // span 140 ends at 340, which gives the lower curve of the ellipse. The laugh lines under the
    // eyes use the same angles.
    for (const QPointF &c : curls)
        p.drawArc(QRectF(c.x() - 8, c.y() - 6, 16, 12), 200 * 16, 140 * 16);

    // Moustache: two curled lobes meeting under the nose.
    for (double side : {-1.0, 1.0}) {
        QPainterPath lobe;
        lobe.moveTo(134, 140);
        lobe.cubicTo(134 + side * 14, 134, 134 + side * 30, 138, 134 + side * 40, 146);
        lobe.cubicTo(134 + side * 46, 151, 134 + side * 44, 158, 134 + side * 36, 156);
        lobe.cubicTo(134 + side * 28, 152, 134 + side * 18, 156, 134 + side * 6, 155);
        lobe.cubicTo(134 + side * 1, 154, 133, 150, 134, 140);
        fillWithOutline(p, lobe, furBrush(QPointF(134 + side * 20, 142), 40), furLine, 1.3);
    }

    // Eyebrows: bushy and white, staying on the blank face.
    for (double x : {111.0, 157.0}) {
        QPainterPath brow;
        brow.moveTo(x - 11, 101);
        brow.cubicTo(x - 6, 93, x + 6, 93, x + 11, 101);
        // The brow is an open curve with no area of its own to fill. The stroker turns its 6.5
        // wide stroke into a closed shape, which can then take the fur gradient and an outline.
        const QPainterPath browShape = QPainterPathStroker(QPen(Qt::black, 6.5, Qt::SolidLine, Qt::RoundCap)).createStroke(brow);
        fillWithOutline(p, browShape, furBrush(QPointF(x, 96), 14), furLine, 1.1);
    }

    // Hat: the red cap drooping to the right, its fur band and pompom.
    QPainterPath hat;
    hat.moveTo(68, 84);
    hat.cubicTo(66, 44, 104, 14, 150, 16);
    hat.cubicTo(188, 18, 214, 38, 224, 70);
    hat.cubicTo(214, 66, 204, 58, 194, 54);
    hat.cubicTo(198, 64, 202, 74, 202, 84);
    hat.closeSubpath();
    QLinearGradient red(70, 20, 200, 90);
    red.setColorAt(0, QColor(236, 60, 62));
    red.setColorAt(0.6, palette::red);
    red.setColorAt(1, QColor(150, 18, 30));
    fillWithOutline(p, hat, red, palette::darkRed, 1.6);
    // A soft fold on the cap.
    p.setPen(QPen(QColor(140, 16, 28, 160), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath fold;
    fold.moveTo(160, 30);
    fold.cubicTo(180, 36, 196, 48, 204, 62);
    p.drawPath(fold);
    p.setPen(QPen(QColor(255, 140, 140, 120), 2.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath shine;
    shine.moveTo(86, 66);
    shine.cubicTo(90, 46, 108, 32, 130, 26);
    p.drawPath(shine);

    QVector<QPointF> bandPoints;
    // Nine points from x 62 to 206 zigzag between y 80 and 84, a polygon with hardly any height.
    // The bumps make the band: at radius 13 and about 18 apart they overlap into one strip.
    for (int i = 0; i <= 8; ++i)
        bandPoints.append(QPointF(62 + i * 18, 82 + (i % 2 ? 2 : -2)));
    QPainterPath band = fluff(bandPoints, 13);
    fillWithOutline(p, band, furBrush(QPointF(134, 76), 90), furLine, 1.3);
    QPainterPath pompom = fluff({{224, 70}, {230, 76}, {220, 80}}, 11);
    fillWithOutline(p, pompom, furBrush(QPointF(222, 72), 18), furLine, 1.3);

    // The ring goes on after beard and hat, so it covers whatever touches the frame; the holly
    // follows because it has to lie on the ring.
    drawPortraitRing(p);
    // Holly pinned on the frame at the lower left.
    drawHolly(p, QPointF(44, 224), 1.4, -40);
}

// Runs on top of santaBlank in the same render. What it paints, outlines included, has to stay
// within the four rectangles listed in writeFaces: the nose with its outline spans x 122.85 to
// 145.15, and its part covers columns 122 to 146, so there is little room to grow.
void santaFeatures(QPainter &p)
{
    // Eyes: dark, friendly, with a sparkle; both centred on y 118.
    for (double x : {111.0, 157.0}) {
        p.setPen(Qt::NoPen);
        QRadialGradient iris(QPointF(x - 1, 115), 9);
        iris.setColorAt(0, QColor(80, 56, 52));
        iris.setColorAt(1, palette::ink);
        p.setBrush(iris);
        p.drawEllipse(QPointF(x, 118), 5.6, 7.6);
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawEllipse(QPointF(x - 1.8, 114.6), 2.2, 2.4);
        p.drawEllipse(QPointF(x + 2.0, 121.0), 1.0, 1.0);
        // Laugh line under the eye.
        p.setPen(QPen(QColor(196, 120, 100), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(x - 7, 119, 14, 8), 200 * 16, 140 * 16);
    }
    // Nose: a round, glowing red nose.
    QRadialGradient nose(QPointF(130, 123), 14);
    nose.setColorAt(0, QColor(250, 120, 110));
    nose.setColorAt(0.55, QColor(222, 58, 58));
    nose.setColorAt(1, QColor(160, 30, 40));
    p.setPen(QPen(QColor(130, 30, 36), 1.3));
    p.setBrush(nose);
    p.drawEllipse(QPointF(134, 128), 10.5, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(130, 123.5), 3.2, 2.4);

    // Mouth: a wide open laugh inside the beard.
    QPainterPath mouth;
    mouth.moveTo(120, 160);
    mouth.cubicTo(126, 162, 142, 162, 148, 160);
    mouth.cubicTo(148, 168, 142, 174, 134, 174);
    mouth.cubicTo(126, 174, 120, 168, 120, 160);
    mouth.closeSubpath();
    p.setPen(QPen(QColor(96, 20, 28), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(130, 26, 36));
    p.drawPath(mouth);
    p.save();
    // The tongue is an ellipse reaching down to y 182.5, while the mouth ends at 174 and its part
    // at row 176. Clipping to the mouth keeps the tongue from spilling outside the part.
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 108, 112));
    p.drawEllipse(QPointF(134, 176), 9, 6.5);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(123, 158, 22, 3.4));
    p.restore();
}

// --- sample 2: a snowman with a tilted top hat -------------------------------------

void snowmanBlank(QPainter &p)
{
    drawPortraitGround(p, QColor(92, 138, 200), QColor(26, 50, 104), 23);
    // Falling snow inside the portrait.
    Rng rng(41);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        // The square root spreads the flakes evenly over the area rather than crowding them at the
        // centre: a uniform value of 0.25 gives distance 60, so about a quarter of them fall
        // within half the radius, which is a quarter of the area.
        const double a = rng.range(0, 6.2832), d = std::sqrt(rng.uniform()) * 120;
        const QPointF c(134 + d * std::cos(a), 134 + d * std::sin(a));
        const double r = rng.range(1.0, 2.6);
        p.setBrush(QColor(255, 255, 255, int(rng.range(120, 230))));
        p.drawEllipse(c, r, r);
    }
    // Snowy ground.
    QPainterPath ground;
    ground.moveTo(0, 238);
    ground.cubicTo(60, 226, 200, 222, 268, 236);
    ground.lineTo(268, 268);
    ground.lineTo(0, 268);
    ground.closeSubpath();
    QPainterPath disc;
    disc.addEllipse(QPointF(134, 134), 126, 126);
    QLinearGradient groundFill(0, 224, 0, 268);
    groundFill.setColorAt(0, QColor(236, 244, 255));
    groundFill.setColorAt(1, QColor(176, 198, 232));
    p.setBrush(groundFill);
    p.drawPath(ground.intersected(disc));

    // Body.
    QRadialGradient snowBody(QPointF(100, 220), 120);
    snowBody.setColorAt(0, QColor(255, 255, 255));
    snowBody.setColorAt(0.7, QColor(234, 242, 252));
    snowBody.setColorAt(1, QColor(184, 204, 234));
    QPainterPath body;
    // Centred at y 296, below the picture, so only the top of the ellipse shows, from y 206 down
    // to the edge of the disc.
    body.addEllipse(QPointF(124, 296), 98, 90);
    fillWithOutline(p, body.intersected(disc), snowBody, QColor(130, 150, 190), 1.4);
    // Coal buttons.
    p.setPen(Qt::NoPen);
    for (const QPointF &c : {QPointF(130, 232), QPointF(131, 254)}) {
        p.setBrush(QColor(40, 40, 50));
        p.drawEllipse(c, 5, 5);
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawEllipse(c + QPointF(-1.5, -1.5), 1.5, 1.5);
    }

    // Head.
    QRadialGradient snowHead(QPointF(96, 86), 120);
    snowHead.setColorAt(0, QColor(255, 255, 255));
    snowHead.setColorAt(0.6, QColor(240, 246, 253));
    snowHead.setColorAt(1, QColor(178, 198, 230));
    QPainterPath head;
    head.addEllipse(QPointF(116, 120), 80, 78);
    fillWithOutline(p, head, snowHead, QColor(130, 150, 190), 1.5);
    // Rosy cheeks.
    p.setPen(Qt::NoPen);
    for (const QPointF &c : {QPointF(76, 134), QPointF(158, 128)}) {
        QRadialGradient blush(c, 14);
        blush.setColorAt(0, QColor(250, 130, 150, 150));
        blush.setColorAt(1, QColor(250, 130, 150, 0));
        p.setBrush(blush);
        p.drawEllipse(c, 14, 10);
    }

    // Scarf: a red band with green stripes and a hanging end.
    QPainterPath scarf;
    scarf.moveTo(52, 186);
    scarf.cubicTo(90, 206, 150, 206, 190, 180);
    scarf.lineTo(196, 198);
    scarf.cubicTo(150, 226, 88, 224, 48, 202);
    scarf.closeSubpath();
    QPainterPath tail;
    tail.moveTo(160, 200);
    tail.cubicTo(170, 220, 176, 240, 172, 262);
    tail.lineTo(194, 258);
    tail.cubicTo(196, 236, 190, 214, 180, 196);
    tail.closeSubpath();
    QLinearGradient wool(0, 180, 0, 262);
    wool.setColorAt(0, QColor(226, 48, 52));
    wool.setColorAt(1, QColor(160, 20, 32));
    fillWithOutline(p, tail.intersected(disc), wool, palette::darkRed, 1.3);
    fillWithOutline(p, scarf, wool, palette::darkRed, 1.3);
    p.save();
    p.setClipPath(scarf.united(tail).intersected(disc));
    p.setPen(QPen(QColor(40, 140, 74), 4));
    for (int i = 0; i < 9; ++i)
        p.drawLine(QPointF(54 + i * 18, 180), QPointF(62 + i * 18, 230));
    p.drawLine(QPointF(160, 236), QPointF(200, 230));
    p.drawLine(QPointF(160, 248), QPointF(200, 242));
    p.restore();
    // Fringe.
    p.setPen(QPen(QColor(200, 36, 44), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(175 + i * 4.2, 259 - i * 0.8), QPointF(175.5 + i * 4.2, 265 - i * 0.8));

    // Has to come before the hat, or the gold would run across the crown.
    drawPortraitRing(p);

    // Top hat, tipped to the right and popping over the frame.
    p.save();
    p.translate(128, 44);
    p.rotate(8);
    QLinearGradient felt(-40, 0, 40, 0);
    felt.setColorAt(0, QColor(70, 70, 88));
    felt.setColorAt(0.35, QColor(40, 40, 54));
    felt.setColorAt(1, QColor(18, 18, 26));
    QPainterPath crown;
    crown.addRoundedRect(QRectF(-34, -42, 68, 46), 5, 5);
    fillWithOutline(p, crown, felt, QColor(10, 10, 16), 1.4);
    QPainterPath hatBand;
    hatBand.addRect(QRectF(-34, -10, 68, 11));
    fillWithOutline(p, hatBand, QColor(200, 30, 42), palette::darkRed, 1.0);
    // The brim comes after crown and band and hides their lower ends: it reaches up to y -5 in the
    // middle, while the band runs from -10 to 1.
    QPainterPath brim;
    brim.addEllipse(QPointF(0, 4), 58, 9);
    fillWithOutline(p, brim, felt, QColor(10, 10, 16), 1.4);
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    p.drawLine(QPointF(-26, -36), QPointF(-26, -14));
    // The holly inherits the hat's transform, so it moves and tilts with it; its own -10 degrees
    // plus the hat's 8 leave it turned by -2 in the picture.
    drawHolly(p, QPointF(20, -5), 0.9, -10);
    p.restore();
}

// Drawn over snowmanBlank under the same rule as the first sample: paint outside the part
// rectangles is lost from the complete face. The tightest fit is the smile, whose leftmost pebble
// starts at about x 107.35 in a part that begins at column 107.
void snowmanFeatures(QPainter &p)
{
    // Coal eyes; the head is tipped, so the left eye sits a little higher.
    for (const QPointF &c : {QPointF(86, 102), QPointF(146, 97)}) {
        QRadialGradient coal(c + QPointF(-2, -2), 9);
        coal.setColorAt(0, QColor(90, 90, 104));
        coal.setColorAt(1, QColor(22, 22, 30));
        p.setPen(QPen(QColor(10, 10, 16), 1.0));
        p.setBrush(coal);
        p.drawEllipse(c, 6.8, 7.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(c + QPointF(-2.2, -2.6), 2.2, 2.2);
    }
    // Carrot nose pointing to the right.
    QPainterPath carrot;
    carrot.moveTo(114, 108.5);
    carrot.cubicTo(130, 112, 148, 122, 164, 134);
    carrot.cubicTo(146, 132, 128, 130, 112, 128);
    carrot.cubicTo(105, 124, 105, 112, 114, 108.5);
    carrot.closeSubpath();
    QLinearGradient orange(0, 108, 0, 130);
    orange.setColorAt(0, QColor(255, 170, 70));
    orange.setColorAt(0.5, QColor(246, 124, 30));
    orange.setColorAt(1, QColor(196, 80, 16));
    fillWithOutline(p, carrot, orange, QColor(150, 64, 12), 1.3);
    p.setPen(QPen(QColor(170, 76, 14), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(124, 113), QPointF(122, 119));
    p.drawLine(QPointF(136, 118), QPointF(134, 124));
    p.drawLine(QPointF(147, 123), QPointF(145.5, 128));
    p.setPen(QPen(QColor(255, 220, 160, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(114, 112), QPointF(132, 116));

    // A smile of coal pebbles.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const double a = (40 + i * 20) * M_PI / 180.0;
        const double x = 127.5 + 22 * std::cos(a);
        // The last term tips the smile with the head: the first pebble, 16.9 right of the middle,
        // goes up by about 1.5, and the last one goes down by as much. The eyes have nearly the
        // same slope, 5 up over 60 across.
        const double y = 140 + 22 * std::sin(a) - (x - 127.5) * 0.087;
        QRadialGradient coal(QPointF(x - 1, y - 1), 4.5);
        coal.setColorAt(0, QColor(96, 96, 110));
        coal.setColorAt(1, QColor(24, 24, 32));
        p.setBrush(coal);
        p.drawEllipse(QPointF(x, y), 3.3, 3.1);
    }
}

QImage render(const DrawFn &draw)
{
    // Both renders go through the same fill and format, so equal drawing gives equal pixel values
    // and writeFace can compare them directly.
    return supersample(FaceSize, FaceSize, draw, Qt::white).convertToFormat(QImage::Format_RGB32);
}

// Reduces the feature pixels of a GIF part to 255 colours in the complete
// face itself, so the written part and the complete face stay identical.
void fitGifPalette(QImage &complete, const QImage &blank, const QRect &rect)
{
    // Only pixels that differ from the blank face are collected, since the others become clear in
    // the GIF and need no palette entry. The limit of 255 leaves one of the 256 GIF entries for
    // transparency.
    QVector<QRgb> featured;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (complete.pixel(x, y) != blank.pixel(x, y))
                featured.append(complete.pixel(x, y));
    const QVector<QRgb> colours = medianCut(featured, 255);
    // Writes the reduced colours back into the complete face. If one happens to equal the blank
    // pixel at that place, writeFace makes it clear in the part, and pasting it over the blank
    // face still gives the same colour.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (complete.pixel(x, y) != blank.pixel(x, y))
                complete.setPixel(x, y, nearestColour(complete.pixel(x, y), colours));
}

bool writeFace(const Face &face, const QString &dir)
{
    const QImage blank = render(face.drawBlank);
    const QImage featured = render([&face](QPainter &p) {
        // The blank drawing is repeated here rather than copied, so that the features are painted
        // at the supersampled size and their soft edges mix with the skin. Any pixel that differs
        // from blank then comes from a feature.
        face.drawBlank(p);
        face.drawFeatures(p);
    });
    QImage complete = blank;
    int spilled = 0;
    for (int y = 0; y < FaceSize; ++y) {
        for (int x = 0; x < FaceSize; ++x) {
            bool inside = false;
            for (const PartFile &part : face.parts)
                inside = inside || part.rect.contains(x, y);
            if (inside)
                complete.setPixel(x, y, featured.pixel(x, y));
            else if (featured.pixel(x, y) != blank.pixel(x, y)) {
                // A feature pixel outside the parts stays out of the complete face and is
                // reported: the first seven with their position, all of them in the total. The
                // return value doesn't depend on it, so watch stderr after moving a feature or a
                // rectangle.
                if (++spilled < 8)
                    std::fprintf(stderr, "  spill at %d,%d\n", x, y);
            }
        }
    }
    if (spilled)
        std::fprintf(stderr, "assetgen: %s: %d feature pixels fall outside the parts\n", qPrintable(face.complete), spilled);
    // Has to finish before the first file is written, because the complete face and the part crops
    // must both show the reduced colours.
    for (const PartFile &part : face.parts)
        if (part.gif)
            fitGifPalette(complete, blank, part.rect);

    bool ok = writeBmp24(complete, dir + QLatin1Char('/') + face.complete);
    ok = writeBmp24(blank, dir + QLatin1Char('/') + face.blank) && ok;
    for (const PartFile &part : face.parts) {
        // The face is RGB32, which carries no alpha; the crop needs ARGB32 so that pixels can be
        // set clear below.
        QImage crop = complete.copy(part.rect).convertToFormat(QImage::Format_ARGB32);
        const QString path = dir + QLatin1Char('/') + part.name;
        if (part.gif) {
            // Where the part shows only the blank face it may as well be clear.
            for (int y = 0; y < crop.height(); ++y)
                for (int x = 0; x < crop.width(); ++x)
                    if (complete.pixel(part.rect.x() + x, part.rect.y() + y) == blank.pixel(part.rect.x() + x, part.rect.y() + y))
                        crop.setPixel(x, y, 0);
            // By now the crop holds at most 255 opaque colours, and the cleared pixels have alpha
            // 0, which writeGif maps to the transparent index.
            ok = writeGif(crop, path) && ok;
        } else {
            ok = writeBmp24(crop, path) && ok;
        }
    }
    return ok;
}

} // namespace

bool writeFaces(const QString &dataDir)
{
    // QRect takes x, y, width and height, so the right eye covers columns 101 to 121 and the nose
    // begins at 122. The rectangles within a face may touch but don't overlap, which keeps each
    // feature in one part.
    const Face santa{QStringLiteral("sample1-kao.BMP"),
                     QStringLiteral("sample1-kao2.BMP"),
                     {{QStringLiteral("sample1-rme.bmp"), QRect(101, 104, 21, 26), false},
                      {QStringLiteral("sample1-lme.bmp"), QRect(147, 108, 21, 26), false},
                      {QStringLiteral("sample1-hana.gif"), QRect(122, 106, 25, 40), true},
                      {QStringLiteral("sample1-kuti.bmp"), QRect(115, 155, 38, 22), false}},
                     santaBlank,
                     santaFeatures};
    const Face snowman{QStringLiteral("sample2-kao.bmp"),
                       QStringLiteral("sample2-kao2.bmp"),
                       {{QStringLiteral("sample2-rme.bmp"), QRect(68, 92, 35, 20), false},
                        {QStringLiteral("sample2-lme.bmp"), QRect(128, 87, 35, 20), false},
                        {QStringLiteral("sample2-hana.GIF"), QRect(103, 107, 65, 38), true},
                        {QStringLiteral("sample2-kuti.GIF"), QRect(107, 149, 42, 22), true}},
                       snowmanBlank,
                       snowmanFeatures};
    bool ok = writeFace(santa, dataDir);
    ok = writeFace(snowman, dataDir) && ok;
    return ok;
}

} // namespace pictures
