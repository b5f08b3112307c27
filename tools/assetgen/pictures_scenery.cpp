/*
 * Paints four pictures from QPainter shapes, gradients and text outlines and writes each as a PNG
 * into the given directory. The picture functions use fixed coordinates on their own canvas, and
 * writeSceneryPictures passes each one to supersample with the matching width and height. Scenes
 * are built from back to front, so the order of calls decides what hides what. Pen and brush stay
 * set on the shared painter between steps, and several steps count on the pen already being off.
 * Scattered details come from generators with fixed seeds, so an added or removed draw shifts
 * whatever the same generator places afterwards.
 */
#include "assetgen/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// The wide night panorama, the logo, the vertical title and the add-face
// dialog's paper.
namespace pictures {

namespace {

// These constants steer the sky, the sea, the shore and the scatter loops, while the moon,
// mountains and buildings stand at literal coordinates chosen for a 1000 by 370 canvas with water
// at 300. Changing a constant alone pulls the two groups apart.
constexpr int BackdropW = 1000;
constexpr int BackdropH = 370;
constexpr double WaterY = 300;

const QColor windowLight(255, 214, 120);

// Stacks three overlapping tiers above a short trunk, with x as the middle of the tree and baseY
// as the ground. It returns with the pen off and the brush in the trunk colour; drawBackdrop
// relies on that pen state when it fills the hills straight after a row of pines.
void drawPine(QPainter &p, double x, double baseY, double height, QColor colour, double snowAlpha)
{
    const double w = height * 0.42;
    const int tiers = 3;
    for (int t = 0; t < tiers; ++t) {
        // Each tier starts above the hem of the one before it, so no gap shows. For height 40 the
        // tops lie 40, 31.2 and 22.4 above the ground and the hems 17.6, 11.2 and 4.8, while the
        // half width grows from 5.88 through 7.14 to 8.4.
        const double top = baseY - height + t * height * 0.22;
        const double bottom = baseY - height * 0.12 - (tiers - 1 - t) * height * 0.16;
        const double half = w * (0.55 + 0.45 * (t + 1) / tiers) / 2;
        QPainterPath tier;
        tier.moveTo(x, top);
        tier.quadTo(x + half * 0.4, (top + bottom) / 2, x + half, bottom);
        tier.quadTo(x, bottom - height * 0.05, x - half, bottom);
        tier.quadTo(x - half * 0.4, (top + bottom) / 2, x, top);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(tier);
        // A zero alpha leaves the tree bare. Otherwise the cap runs down to 55 percent of the
        // tier, and its lower edge bows upwards in the middle, so green shows beneath the snow. An
        // alpha of 0.45 becomes 114 of 255.
        if (snowAlpha > 0) {
            QPainterPath cap;
            cap.moveTo(x, top);
            cap.quadTo(x + half * 0.25, top + (bottom - top) * 0.35, x + half * 0.55, top + (bottom - top) * 0.55);
            cap.quadTo(x, top + (bottom - top) * 0.42, x - half * 0.55, top + (bottom - top) * 0.55);
            cap.quadTo(x - half * 0.25, top + (bottom - top) * 0.35, x, top);
            p.setBrush(QColor(236, 244, 255, int(snowAlpha * 255)));
            p.drawPath(cap);
        }
    }
    // The trunk is 0.13 of the height tall while the lowest hem ends at 0.12, so the two overlap
    // slightly and stay joined at any size.
    p.setBrush(colour.darker(140));
    p.drawRect(QRectF(x - height * 0.03, baseY - height * 0.13, height * 0.06, height * 0.13));
}

// x is the left edge of the wall and h is the wall height alone; the roof adds another 55 percent,
// so a wall of 38 carries a roof of 20.9. Roof and snow also reach past the walls by up to 12
// percent of w on each side, which matters when placing neighbours.
void drawHouse(QPainter &p, double x, double baseY, double w, double h, QColor wall, QColor roof, bool chimney, uint32_t seed)
{
    const double roofH = h * 0.55;
    p.setPen(QPen(wall.darker(160), 0.8));
    p.setBrush(wall);
    p.drawRect(QRectF(x, baseY - h, w, h));
    if (chimney) {
        p.setBrush(QColor(120, 60, 50));
        // The chimney goes in before the roof because its foot reaches down to 0.2 of the roof
        // height, well inside the gable. The roof painted next hides that part and leaves the
        // stack growing out of the slope.
        p.drawRect(QRectF(x + w * 0.68, baseY - h - roofH * 0.9, w * 0.13, roofH * 0.7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 246, 255));
        p.drawRoundedRect(QRectF(x + w * 0.66, baseY - h - roofH * 0.95, w * 0.17, 3), 1.5, 1.5);
        // Smoke curling up.
        for (int i = 0; i < 4; ++i) {
            // Each puff is larger, higher, further right and fainter than the last, with alpha
            // falling through 70, 56, 42 and 28. More than six puffs would make the alpha
            // negative.
            p.setBrush(QColor(200, 210, 230, 70 - i * 14));
            p.drawEllipse(QPointF(x + w * 0.75 + i * 3.5, baseY - h - roofH - 4 - i * 7), 3 + i * 1.3, 2.5 + i);
        }
    }
    QPainterPath r;
    r.moveTo(x - w * 0.1, baseY - h);
    r.lineTo(x + w / 2, baseY - h - roofH);
    r.lineTo(x + w * 1.1, baseY - h);
    r.closeSubpath();
    p.setPen(QPen(roof.darker(150), 0.8));
    p.setBrush(roof);
    p.drawPath(r);
    // Snow lying on the roof, with a soft droop at the eaves.
    QPainterPath snow;
    snow.moveTo(x - w * 0.12, baseY - h + 1);
    snow.lineTo(x + w / 2, baseY - h - roofH - 2);
    snow.lineTo(x + w * 1.12, baseY - h + 1);
    snow.quadTo(x + w * 0.95, baseY - h - 3, x + w * 0.8, baseY - h + 2);
    snow.quadTo(x + w * 0.6, baseY - h - 5, x + w * 0.45, baseY - h + 1);
    snow.quadTo(x + w * 0.25, baseY - h - 4, x + w * 0.1, baseY - h + 2);
    snow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 246, 255));
    p.drawPath(snow);
    // The snow above was filled as a whole gable. This smaller patch in the roof colour covers its
    // middle, leaving white only along the ridge, the slopes and the eaves.
    p.setBrush(roof);
    QPainterPath inner;
    inner.moveTo(x + w * 0.08, baseY - h - 3);
    inner.lineTo(x + w / 2, baseY - h - roofH + 5);
    inner.lineTo(x + w * 0.92, baseY - h - 3);
    inner.quadTo(x + w / 2, baseY - h - roofH * 0.45, x + w * 0.08, baseY - h - 3);
    p.drawPath(inner);
    // Warm windows with a glow; the pattern comes from the seed.
    Rng rng(seed);
    // About one window fits per 11 units of width and 13 of height, with at least one each way so
    // that a tiny house still has a light. A wall of 70 by 38 gets 6 columns and 2 rows.
    const int cols = std::max(1, int(w / 11));
    const int rows = std::max(1, int(h / 13));
    for (int c = 0; c < cols; ++c) {
        for (int rr = 0; rr < rows; ++rr) {
            // Subtracting 2.6, half the window width, centres each window in its column. The
            // outlines stay off here because the snow step switched the pen off.
            const double wx = x + (c + 0.5) * w / cols - 2.6;
            const double wy = baseY - h + (rr + 0.35) * h / rows;
            // One number is drawn per window, lit or dark, so the pattern depends on the seed and
            // on the grid size. Resizing a house can therefore change which windows are lit, but
            // other houses keep theirs because each call has its own generator.
            const bool lit = rng.uniform() < 0.8;
            if (lit) {
                QRadialGradient glow(QPointF(wx + 2.6, wy + 3), 9);
                glow.setColorAt(0, QColor(255, 200, 90, 90));
                glow.setColorAt(1, QColor(255, 200, 90, 0));
                p.setBrush(glow);
                p.drawEllipse(QPointF(wx + 2.6, wy + 3), 9, 9);
            }
            p.setBrush(lit ? windowLight : QColor(50, 50, 70));
            p.drawRect(QRectF(wx, wy, 5.2, 6));
            p.setBrush(QColor(60, 40, 40, 160));
            p.drawRect(QRectF(wx + 2.3, wy, 0.6, 6));
        }
    }
}

void drawChurch(QPainter &p, double x, double baseY)
{
    // The nave is an ordinary house without a chimney, starting at x. The tower spans x - 14 to x
    // + 4, so it overlaps the nave by 4 units and has to be painted after it. The cross tops out
    // 120 units above baseY.
    drawHouse(p, x, baseY, 40, 34, QColor(214, 196, 176), QColor(90, 60, 80), false, 7);
    // Tower and steeple with a golden cross and a lit round window.
    p.setPen(QPen(QColor(120, 100, 90), 0.8));
    p.setBrush(QColor(226, 210, 190));
    p.drawRect(QRectF(x - 14, baseY - 70, 18, 70));
    QPainterPath spire;
    spire.moveTo(x - 17, baseY - 70);
    spire.lineTo(x - 5, baseY - 110);
    spire.lineTo(x + 7, baseY - 70);
    spire.closeSubpath();
    p.setBrush(QColor(90, 60, 80));
    p.drawPath(spire);
    p.setPen(QPen(palette::gold, 1.6));
    p.drawLine(QPointF(x - 5, baseY - 110), QPointF(x - 5, baseY - 120));
    p.drawLine(QPointF(x - 8.5, baseY - 116), QPointF(x - 1.5, baseY - 116));
    p.setPen(Qt::NoPen);
    p.setBrush(windowLight);
    p.drawEllipse(QPointF(x - 5, baseY - 58), 4, 4);
    p.drawRoundedRect(QRectF(x - 8, baseY - 40, 6, 12), 3, 3);
    p.setBrush(QColor(110, 70, 50));
    p.drawRoundedRect(QRectF(x - 9, baseY - 16, 8, 16), 4, 4);
}

void drawTownTree(QPainter &p, double x, double baseY, double height)
{
    drawPine(p, x, baseY, height, QColor(24, 92, 56), 0.9);
    Rng rng(99);
    for (int i = 0; i < 26; ++i) {
        // t is the position down the tree, and the sideways spread grows with it, so the lights
        // follow the cone. At height 62 and t = 0.9 a light lies at most 11.2 from the middle,
        // inside the 13 of the lowest tier.
        const double t = rng.range(0.15, 0.9);
        const double y = baseY - height + t * height * 0.9;
        const double half = height * 0.2 * t;
        const QPointF c(x + rng.range(-half, half), y);
        static const QColor lights[] = {QColor(255, 90, 90), QColor(255, 220, 110), QColor(120, 200, 255), QColor(255, 255, 255)};
        QRadialGradient glow(c, 3.5);
        const QColor col = lights[i % 4];
        glow.setColorAt(0, col);
        glow.setColorAt(1, QColor(col.red(), col.green(), col.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, 3.5, 3.5);
    }
    p.setBrush(palette::gold);
    drawStarShape(p, QPointF(x, baseY - height - 2), 6, 2.6);
}

void drawBackdrop(QPainter &p)
{
    // Sky.
    QLinearGradient sky(0, 0, 0, WaterY);
    sky.setColorAt(0, QColor(6, 12, 38));
    sky.setColorAt(0.55, QColor(20, 40, 88));
    sky.setColorAt(1, QColor(58, 84, 136));
    // The sky goes 2 units past the water line, exactly to where the sea fill starts, so no strip
    // of background is left between them.
    p.fillRect(QRectF(0, 0, BackdropW, WaterY + 2), sky);

    // Aurora over the far north (the right end, where the journey begins).
    p.setPen(Qt::NoPen);
    // Columns one device pixel wide (the painter draws at three times the
    // size), so neighbouring curtains never overlap into stripes.
    for (int band = 0; band < 3; ++band) {
        const QColor c = band == 1 ? QColor(120, 220, 200) : QColor(90, 230, 150);
        // 440 units at three columns each give 1320 strips per band, from x = 560 to the right
        // edge. The 3 here and the 1.0 / 3.0 width below have to match the scale factor that
        // writeSceneryPictures passes for this picture.
        for (int i = 0; i < 440 * 3; ++i) {
            const double x = 560 + i / 3.0;
            const double wave = std::sin(x / 47.0 + band * 1.7) * 14 + std::sin(x / 19.0 + band) * 5;
            const double top = 40 + band * 22 + wave;
            // The first sine brings the curtain up from nothing at x = 560 and back to nothing at
            // x = 1000; the second factor ripples between 0.5 and 1. The product is never negative
            // in this range, so the alpha stays between 0 and 34.
            const double fade = std::sin(M_PI * (x - 560) / 440.0) * (0.75 + 0.25 * std::sin(x / 11.0 + band * 2.0));
            QLinearGradient curtain(0, top, 0, top + 70);
            curtain.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 0));
            curtain.setColorAt(0.25, QColor(c.red(), c.green(), c.blue(), int(34 * fade)));
            curtain.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
            p.setBrush(curtain);
            p.drawRect(QRectF(x, top, 1.0 / 3.0, 70));
        }
    }

    // Stars.
    Rng rng(2024);
    for (int i = 0; i < 300; ++i) {
        // The exponent crowds the stars towards the top of the sky: a draw of 0.5 gives 0.379 and
        // so a height of about 95 rather than 125. Low stars may fall behind the mountains, which
        // are painted later.
        const QPointF c(rng.range(0, BackdropW), std::pow(rng.uniform(), 1.4) * 250);
        const double r = rng.range(0.35, 1.15);
        p.setBrush(QColor(255, 255, 240, int(rng.range(110, 255))));
        p.drawEllipse(c, r, r);
    }
    for (int i = 0; i < 16; ++i) {
        const QPointF c(rng.range(10, BackdropW - 10), rng.range(10, 180));
        const double r = rng.range(3, 6);
        p.setPen(QPen(QColor(255, 250, 220, 150), 0.7));
        p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
        p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
        // The cross strokes needed a pen; it is switched off again so that the core of the star,
        // and the moon after the loop, get no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 235));
        p.drawEllipse(c, 1.2, 1.2);
    }

    // Crescent moon high in the north-east corner.
    const QPointF moon(978, 30);
    QRadialGradient halo(moon, 60);
    halo.setColorAt(0, QColor(255, 250, 210, 70));
    halo.setColorAt(1, QColor(255, 250, 210, 0));
    p.setBrush(halo);
    p.drawEllipse(moon, 60, 60);
    QPainterPath disc;
    disc.addEllipse(moon, 16, 16);
    QPainterPath bite;
    // The circle cut out is shifted up and to the left by about 8.9 units, so the crescent opens
    // that way and is thickest, about 10.4 units, at the lower right. The moon's x of 978 is
    // repeated in its reflection on the water.
    bite.addEllipse(moon + QPointF(-8, -4), 14.5, 14.5);
    p.setBrush(QColor(255, 244, 196));
    p.drawPath(disc.subtracted(bite));

    // Distant mountains.
    QPainterPath range;
    range.moveTo(0, 290);
    // The ridge as x and y pairs from the left edge to the right. The snow loop reads the same
    // table and uses the neighbours of each point as the directions of its slopes.
    double peaks[][2] = {{0, 236}, {60, 200}, {130, 228}, {210, 186}, {290, 222}, {360, 176}, {450, 214},
                         {520, 190}, {600, 226}, {680, 184}, {760, 220}, {840, 196}, {920, 230}, {1000, 206}};
    for (auto &pk : peaks)
        range.lineTo(pk[0], pk[1]);
    range.lineTo(1000, 290);
    range.closeSubpath();
    QLinearGradient rock(0, 170, 0, 290);
    rock.setColorAt(0, QColor(70, 96, 148));
    rock.setColorAt(1, QColor(38, 58, 104));
    p.setBrush(rock);
    p.drawPath(range);
    // Snow caps on the peaks.
    p.setBrush(QColor(214, 226, 246, 220));
    // The first and last points are left out because a cap needs a neighbour on both sides. Points
    // below the snow line, with y greater than 215, stay bare.
    for (int i = 1; i + 1 < int(sizeof peaks / sizeof peaks[0]); ++i) {
        const double x = peaks[i][0], y = peaks[i][1];
        if (y > 215)
            continue;
        const double lx = peaks[i - 1][0], ly = peaks[i - 1][1], rx = peaks[i + 1][0], ry = peaks[i + 1][1];
        const double t = 0.28;
        QPainterPath cap;
        // The cap follows both slopes for 28 percent of their length and returns along a ragged
        // lower edge. For the peak at 360, 176 the right tip is 385.2, 186.6, the notch is about
        // 375.1, 184.5 and the middle hangs at 188.
        cap.moveTo(x, y);
        cap.lineTo(x + (rx - x) * t, y + (ry - y) * t);
        cap.lineTo(x + (rx - x) * t * 0.6, y + (ry - y) * t * 0.8);
        cap.lineTo(x, y + 12);
        cap.lineTo(x + (lx - x) * t * 0.6, y + (ly - y) * t * 0.8);
        cap.lineTo(x + (lx - x) * t, y + (ly - y) * t);
        cap.closeSubpath();
        p.drawPath(cap);
    }

    // Far pine forest.
    Rng pines(7);
    // The step between trees is random too, so the number of trees follows from the seed. The
    // hills come afterwards and bury the feet wherever their line runs above the tree base.
    for (double x = 0; x < BackdropW; x += pines.range(7, 13)) {
        const double base = 276 + std::sin(x / 70.0) * 5;
        drawPine(p, x, base, pines.range(18, 30), QColor(26, 52, 70), 0.45);
    }

    // Rolling snowy hills along the shore.
    QPainterPath hills;
    hills.moveTo(0, WaterY + 2);
    for (int x = 0; x <= BackdropW; x += 10) {
        // Two sines of different length keep the skyline from looking regular, and the extra 8
        // lowers the ground between x = 300 and 560. The step of 10 divides the width evenly, so
        // the last point lands on the right edge.
        const double y = 280 - 10 * std::sin(x / 83.0) - 6 * std::sin(x / 31.0 + 1.3) + (x > 300 && x < 560 ? 8 : 0);
        hills.lineTo(x, y);
    }
    hills.lineTo(BackdropW, WaterY + 2);
    hills.closeSubpath();
    QLinearGradient snowGround(0, 262, 0, WaterY);
    snowGround.setColorAt(0, QColor(214, 228, 250));
    snowGround.setColorAt(1, QColor(150, 174, 216));
    p.setBrush(snowGround);
    p.drawPath(hills);

    // Near pines on the hills between the town and the north.
    Rng near(19);
    for (double x = 280; x < 800; x += near.range(16, 34)) {
        // Leaves a gap for the log cabin, which stands at x = 430 and is 30 wide. A skipped
        // position still advances by a random step but draws no height.
        if (x > 420 && x < 470)
            continue;
        // Uses the same sine as the main wave of the hills, so the trees rise and sink with the
        // ground they stand on.
        const double base = 292 - 8 * std::sin(x / 83.0);
        drawPine(p, x, base, near.range(26, 44), QColor(18, 70, 50), 0.85);
    }
    // A log cabin by the frozen bay.
    drawHouse(p, 430, 290, 30, 18, QColor(130, 80, 50), QColor(100, 40, 40), true, 3);

    // The north: Santa's workshop with the striped pole.
    drawHouse(p, 850, 292, 70, 38, QColor(196, 52, 48), QColor(70, 40, 50), true, 11);
    drawHouse(p, 928, 292, 34, 24, QColor(226, 180, 100), QColor(60, 90, 60), false, 12);
    drawPine(p, 830, 294, 40, QColor(18, 80, 50), 0.9);
    drawPine(p, 975, 294, 36, QColor(18, 80, 50), 0.9);
    // The clip trims the slanted stripes to the narrow pole. It has to be undone by the restore
    // below, or everything painted later would show only inside the pole.
    p.save();
    QPainterPath pole;
    pole.addRoundedRect(QRectF(815, 238, 6, 56), 2, 2);
    p.setClipPath(pole);
    p.fillRect(QRectF(810, 230, 20, 70), QColor(250, 250, 250));
    p.setPen(QPen(QColor(210, 30, 40), 2.6));
    for (int i = 0; i < 12; ++i)
        p.drawLine(QPointF(810, 240 + i * 6), QPointF(826, 232 + i * 6));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(palette::gold);
    p.drawEllipse(QPointF(818, 236), 4.5, 4.5);

    // The town at the far end of the journey.
    drawHouse(p, 8, 294, 34, 30, QColor(90, 120, 170), QColor(140, 40, 50), true, 21);
    drawHouse(p, 50, 292, 28, 40, QColor(220, 190, 140), QColor(60, 70, 100), false, 22);
    drawChurch(p, 104, 294);
    drawTownTree(p, 178, 294, 62);
    drawHouse(p, 202, 294, 36, 26, QColor(170, 80, 70), QColor(50, 60, 80), true, 23);
    drawHouse(p, 246, 296, 26, 20, QColor(110, 150, 120), QColor(140, 40, 50), false, 24);

    // Shore line of snow meeting the water.
    QPainterPath shore;
    shore.moveTo(0, WaterY - 4);
    for (int x = 0; x <= BackdropW; x += 20)
        shore.lineTo(x, WaterY - 2 + 2 * std::sin(x / 37.0));
    shore.lineTo(BackdropW, WaterY + 4);
    shore.lineTo(0, WaterY + 4);
    shore.closeSubpath();
    // No pen is set here: the outline is off because the houses above leave it off. The lower part
    // of this white band is then covered by the sea, which starts at WaterY + 2.
    p.setBrush(QColor(226, 238, 255));
    p.drawPath(shore);

    // Water: dark and calm, with ripples, reflections and drifting ice.
    QLinearGradient sea(0, WaterY, 0, BackdropH);
    sea.setColorAt(0, QColor(30, 58, 108));
    sea.setColorAt(1, QColor(10, 22, 50));
    p.fillRect(QRectF(0, WaterY + 2, BackdropW, BackdropH - WaterY - 2), sea);
    Rng water(5);
    for (int i = 0; i < 150; ++i) {
        // The exponent gathers the ripples near the shore, and the length factor below grows from
        // 1.1 at the far edge to 2.1 at the near one. Together they make the flat strip look like
        // receding water.
        const double y = WaterY + 6 + std::pow(water.uniform(), 1.3) * 60;
        const double x = water.range(0, BackdropW);
        const double len = water.range(8, 30) * (1 + (y - WaterY) / 60);
        p.setBrush(QColor(150, 190, 240, int(water.range(25, 70))));
        p.drawRoundedRect(QRectF(x, y, len, 1.1), 0.5, 0.5);
    }
    // Moon and window reflections.
    for (int i = 0; i < 14; ++i) {
        const double y = WaterY + 6 + i * 4.5;
        // Odd strips are 4 units wider and the strips also shift sideways in steps of three, which
        // breaks the moonlight up. The alpha falls from 110 to 32 over the 14 strips.
        const double w = 14 - i * 0.5 + (i % 2) * 4;
        p.setBrush(QColor(255, 240, 190, 110 - i * 6));
        p.drawRoundedRect(QRectF(978 - w / 2 + (i % 3 - 1) * 2, y, w, 1.6), 0.8, 0.8);
    }
    // These positions are written by hand to lie below lit buildings and the town tree at 178.
    // Moving one of those means moving its entry here as well.
    for (double x : {20.0, 60.0, 100.0, 178.0, 216.0, 860.0, 885.0, 905.0, 940.0}) {
        for (int i = 0; i < 4; ++i) {
            p.setBrush(QColor(255, 210, 120, 90 - i * 20));
            p.drawRoundedRect(QRectF(x - 3 + (i % 2) * 2, WaterY + 6 + i * 5, 7 - i, 1.5), 0.7, 0.7);
        }
    }
    for (int i = 0; i < 18; ++i) {
        // The ice draws on the generator that the ripples used, so changing the number of ripples
        // also rearranges the floes.
        const double x = water.range(0, BackdropW);
        const double y = water.range(WaterY + 14, BackdropH - 10);
        const double w = water.range(10, 26);
        QPainterPath floe;
        floe.moveTo(x, y);
        floe.lineTo(x + w * 0.3, y - 2.5);
        floe.lineTo(x + w, y - 1.5);
        floe.lineTo(x + w * 0.85, y + 2);
        floe.lineTo(x + w * 0.1, y + 2.2);
        floe.closeSubpath();
        p.setBrush(QColor(150, 180, 220, 80));
        // The fainter copy 2 units lower goes first and shows beneath the floe, giving it some
        // thickness.
        p.drawPath(floe.translated(0, 2));
        p.setBrush(QColor(226, 238, 255, 230));
        p.drawPath(floe);
    }
    // A soft dark lip at the lower edge so the panorama meets the grey floor.
    QLinearGradient lip(0, BackdropH - 8, 0, BackdropH);
    lip.setColorAt(0, QColor(8, 16, 36, 0));
    lip.setColorAt(1, QColor(8, 16, 36, 200));
    p.fillRect(QRectF(0, BackdropH - 8, BackdropW, 8), lip);
}

// The text starts at the origin on its baseline, so most of the outline has negative y. The result
// is meant for fitInto, which moves it into place.
QPainterPath glyphPath(const QString &text, const QFont &font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// Fits a text path into a box (stretching it), keeping it centred.
QPainterPath fitInto(const QPainterPath &path, const QRectF &box)
{
    // The calls act on a point in reverse: move the path's corner to the origin, scale, then move
    // to the box. Bounds of 60 by 30 at 2, -30 fitted into 126 by 28 at 38, 6 scale by 2.1 and
    // 0.93, and the corner 62, 0 lands on 164, 34. Width and height are scaled separately, so the
    // proportions change, and both must be non-zero because they are divisors.
    const QRectF b = path.boundingRect();
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width() / b.width(), box.height() / b.height());
    t.translate(-b.x(), -b.y());
    return t.map(path);
}

void drawLogo(QPainter &p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(40);
    // The box fixes the size of the word, so the pixel size above hardly matters, and another font
    // substituted by Qt would still fill the same space.
    const QPainterPath word = fitInto(glyphPath(QStringLiteral("voduz"), font), QRectF(38, 6, 126, 28));
    // Outer glow, then the white candy edge, then the letters.
    p.setPen(QPen(QColor(20, 20, 50, 150), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With no brush the next two passes only stroke the outline. A pen lies half outside the path,
    // so the dark one reaches 3.5 units out and the white one 2.25, leaving a dark rim around the
    // white edge.
    p.setBrush(Qt::NoBrush);
    p.drawPath(word.translated(0, 1));
    p.setPen(QPen(QColor(255, 255, 255), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(word);
    QLinearGradient fill(0, 8, 0, 34);
    fill.setColorAt(0, QColor(255, 96, 90));
    fill.setColorAt(0.5, palette::red);
    fill.setColorAt(1, QColor(140, 12, 26));
    p.setPen(QPen(palette::darkRed, 1.0));
    p.setBrush(fill);
    p.drawPath(word);
    // Snow settled on the letter tops.
    QPainterPath snowLine;
    snowLine.moveTo(30, 0);
    for (int x = 30; x <= 170; x += 4)
        snowLine.lineTo(x, 16.5 + 1.6 * std::sin(x * 0.9));
    snowLine.lineTo(170, 0);
    snowLine.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 252, 255));
    // Intersecting the letters with the area above a wavy line near y = 16.5 whitens only the
    // parts of the glyphs that rise above it, so no snow appears between the letters.
    p.drawPath(word.intersected(snowLine));
    // Holly on the left, a gold star on the right.
    drawHolly(p, QPointF(20, 20), 0.85, -20);
    p.setPen(QPen(palette::darkGold, 0.8));
    p.setBrush(palette::gold);
    drawStarShape(p, QPointF(182, 17), 10, 4.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(180, 15), 2, 2);
    p.setBrush(QColor(255, 255, 220));
    p.drawEllipse(QPointF(192, 31), 1.2, 1.2);
    p.drawEllipse(QPointF(170, 6), 1, 1);
}

void drawTitle(QPainter &p)
{
    // Drawn half as wide as it is meant to look: the window stretches it
    // to twice the width, which turns these narrow glyphs into square ones.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(80);
    font.setBold(true);
    const QString upper = QStringLiteral("クリスマス");
    const QString lower = QStringLiteral("福笑い");
    // Paints one glyph in three passes: a shifted dark shadow, a thick edge, then the fill with a
    // thin line. The fill comes last because the thick strokes also run inwards over the letter.
    // The inset of 2 leaves room for the strokes, which reach up to 2.1 units beyond the path.
    auto drawGlyph = [&](const QString &ch, const QRectF &cell, const QBrush &fill, QColor edge, QColor line) {
        const QRectF box = cell.adjusted(2, 2, -2, -2);
        QPainterPath glyph = fitInto(glyphPath(ch, font), box);
        p.setPen(QPen(QColor(10, 14, 40, 170), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(glyph.translated(0.6, 1.2));
        p.setPen(QPen(edge, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(glyph);
        p.setPen(QPen(line, 0.7));
        p.setBrush(fill);
        p.drawPath(glyph);
    };
    // The gradient is laid over the whole picture and not over one glyph, so each character takes
    // the shade of its own height and the column darkens downwards.
    QLinearGradient red(0, 0, 0, 278);
    red.setColorAt(0, QColor(255, 90, 80));
    red.setColorAt(1, QColor(190, 20, 34));
    const double upperH = 46;
    for (int i = 0; i < upper.size(); ++i) {
        // Small kana (none here) would sit smaller; every glyph gets one cell.
        const QRectF cell(29, 6 + i * upperH, 26, upperH - 4);
        QRectF fit = cell;
        const QString ch = upper.mid(i, 1);
        // Since fitInto stretches every glyph to its full box, these two would come out as wide as
        // the rest. Taking 1.5 off each side leaves them 19 units wide after the inset instead of
        // 22.
        if (ch == QStringLiteral("リ") || ch == QStringLiteral("ク"))
            fit = cell.adjusted(1.5, 0, -1.5, 0);
        drawGlyph(ch, fit, red, QColor(255, 255, 255), palette::darkRed);
    }
    QLinearGradient gold(0, 100, 0, 278);
    gold.setColorAt(0, QColor(255, 232, 140));
    gold.setColorAt(1, palette::darkGold);
    for (int i = 0; i < lower.size(); ++i) {
        // The second column stands to the left of the first and starts lower. Its three cells run
        // from y = 104 to 271, which leaves the space above for the sparkles.
        const QRectF cell(1, 104 + i * 57, 27, 53);
        drawGlyph(lower.mid(i, 1), cell, gold, QColor(120, 14, 24), QColor(90, 50, 0));
    }
    // Sparkles in the free corner above 福笑い.
    p.setPen(Qt::NoPen);
    p.setBrush(palette::gold);
    drawStarShape(p, QPointF(13, 24), 9, 3.8);
    p.setBrush(QColor(255, 255, 255));
    drawStarShape(p, QPointF(8, 62), 5, 2.1);
    drawStarShape(p, QPointF(20, 84), 3.5, 1.5);
    drawSnowflake(p, QPointF(18, 46), 5, QColor(255, 255, 255, 220), 1.0);
}

void drawDialogPaper(QPainter &p)
{
    // The size and colour repeat those passed to supersample for this picture, and they have to
    // change together.
    p.fillRect(QRectF(0, 0, 505, 378), QColor(255, 255, 192));
    // A thin red and gold frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 40, 50, 170), 2));
    p.drawRoundedRect(QRectF(4, 4, 497, 370), 8, 8);
    p.setPen(QPen(QColor(214, 170, 60, 170), 1));
    p.drawRoundedRect(QRectF(8, 8, 489, 362), 6, 6);
    // Pale snowflakes on a loose grid down the free left margin and in the
    // upper right corner, away from the controls.
    Rng rng(77);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Keeps every other cell, like a chessboard, so 9 of the 18 get a flake. Skipped cells
            // draw no random numbers.
            if ((row + col) % 2)
                continue;
            const QPointF c(26 + col * 40 + rng.range(-6, 6), 128 + row * 30 + rng.range(-5, 5));
            drawSnowflake(p, c, row % 3 == 0 ? 8 : 5.5, QColor(110, 150, 215, 100), 1.2);
        }
    }
    drawSnowflake(p, QPointF(470, 56), 9, QColor(110, 150, 215, 90), 1.2);
    drawSnowflake(p, QPointF(490, 74), 5, QColor(110, 150, 215, 90), 1.1);
    drawSnowflake(p, QPointF(20, 60), 6, QColor(110, 150, 215, 90), 1.1);
    // Holly in the corners.
    drawHolly(p, QPointF(22, 22), 0.8, -40);
    drawHolly(p, QPointF(484, 22), 0.8, 40);
    drawHolly(p, QPointF(22, 356), 0.8, 40);
    drawHolly(p, QPointF(486, 320), 0.7, -60);
    // Presents in the lower left corner, below the name box.
    struct Gift
    {
        QRectF box;
        QColor paper, ribbon;
    };
    // The tops differ, but y plus height is 326 for all three boxes, so the presents stand on one
    // line. The bows reach about 5 units above each box.
    const Gift gifts[] = {{QRectF(30, 300, 30, 26), QColor(220, 60, 60), palette::gold},
                          {QRectF(62, 308, 24, 18), QColor(60, 140, 90), QColor(250, 250, 250)},
                          {QRectF(88, 296, 26, 30), QColor(80, 120, 200), QColor(240, 80, 80)}};
    for (const Gift &g : gifts) {
        p.setPen(QPen(g.paper.darker(160), 1));
        p.setBrush(g.paper);
        p.drawRect(g.box);
        p.setPen(Qt::NoPen);
        p.setBrush(g.ribbon);
        p.drawRect(QRectF(g.box.center().x() - 2, g.box.y(), 4, g.box.height()));
        p.drawRect(QRectF(g.box.x(), g.box.center().y() - 2, g.box.width(), 4));
        p.setPen(QPen(g.ribbon.darker(130), 1));
        p.setBrush(g.ribbon);
        p.drawEllipse(QPointF(g.box.center().x() - 4, g.box.y() - 2.5), 4, 2.6);
        p.drawEllipse(QPointF(g.box.center().x() + 4, g.box.y() - 2.5), 4, 2.6);
    }
}

} // namespace

// Returns true only if all four files were written. The builtinDir argument is expected without a
// trailing slash, since each file name brings its own.
bool writeSceneryPictures(const QString &builtinDir)
{
    // The factor 3 is the one the aurora columns are cut for. Backdrop and dialog paper cover
    // their whole canvas, so they are stored as RGB32, which carries no alpha.
    bool ok = writePng(supersample(BackdropW, BackdropH, drawBackdrop, Qt::black, 3).convertToFormat(QImage::Format_RGB32),
                       builtinDir + QStringLiteral("/backdrop.png"));
    // The write stands before && so that it is carried out even after an earlier failure; with ok
    // first, one failed file would skip all the later ones.
    ok = writePng(supersample(200, 39, drawLogo), builtinDir + QStringLiteral("/logo.png")) && ok;
    ok = writePng(supersample(56, 278, drawTitle), builtinDir + QStringLiteral("/title.png")) && ok;
    ok = writePng(supersample(505, 378, drawDialogPaper, QColor(255, 255, 192)).convertToFormat(QImage::Format_RGB32),
                  builtinDir + QStringLiteral("/addface-bg.png")) && ok;
    return ok;
}

} // namespace pictures
