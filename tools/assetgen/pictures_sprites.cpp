/*
 * Paints four small pictures, each on a canvas whose size is given in writeSpritePictures, and
 * saves them as PNG files. Every shape has literal coordinates on that canvas, so a size and its
 * drawing function belong together. Parts are layered from back to front: thick dark strokes lie
 * under thin bright ones, and bodies hide the ends of limbs and sacks. The painter keeps its pen
 * and brush from step to step, so a step that sets only one of them continues with the other as it
 * was left.
 */
#include "assetgen/pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// The sleigh, the splash, the decorated tree and its twinkling star.
namespace pictures {

namespace {

// Fills and strokes a path in one go. The stroke is centred on the path, so half of the width lies
// outside it. Pen and brush remain set afterwards, which is why callers switch the pen off before
// painting plain spots.
void outlined(QPainter &p, const QPainterPath &path, const QBrush &fill, QColor line, double width = 1.0)
{
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// Uses the coordinates of the sleigh picture directly, so the animal can't be moved without a
// translation on the painter. drawSleigh calls it after the reins and harness, so that body and
// neck cover the ends of those lines.
void drawReindeer(QPainter &p)
{
    const QColor fur(150, 92, 52), furDark(96, 56, 30), line(60, 34, 18);
    // One vertical gradient serves body, neck and head. Because it is fixed to the picture, the
    // head at the top gets the light end and the belly the dark one, without a break between the
    // parts.
    QLinearGradient coat(0, 20, 0, 44);
    coat.setColorAt(0, QColor(176, 112, 64));
    coat.setColorAt(1, furDark);
    // Legs stretched out in a flying gallop.
    p.setPen(QPen(line, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 40), QPointF(8, 47));
    p.drawLine(QPointF(22, 41), QPointF(13, 50));
    p.drawLine(QPointF(35, 39), QPointF(46, 45));
    p.drawLine(QPointF(32, 40), QPointF(41, 49));
    // The same four legs again, thinner and in fur colour, which leaves half a unit of dark
    // outline on each side. Both sets of end points have to stay equal. The body comes later and
    // hides the tops of the legs.
    p.setPen(QPen(fur, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 40), QPointF(8, 47));
    p.drawLine(QPointF(22, 41), QPointF(13, 50));
    p.drawLine(QPointF(35, 39), QPointF(46, 45));
    p.drawLine(QPointF(32, 40), QPointF(41, 49));
    // Body.
    QPainterPath body;
    body.addEllipse(QPointF(27, 36), 13, 7);
    outlined(p, body, coat, line);
    QPainterPath belly;
    belly.addEllipse(QPointF(26, 39.5), 8, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 214, 180));
    p.drawPath(belly);
    // Tail.
    p.setBrush(QColor(250, 246, 236));
    p.drawEllipse(QPointF(40.5, 33), 2.6, 2);
    // Neck and head, looking ahead (to the left).
    QPainterPath neck;
    neck.moveTo(16, 34);
    neck.cubicTo(12, 28, 11, 24, 11, 20);
    neck.lineTo(17, 20);
    neck.cubicTo(18, 25, 21, 29, 23, 31);
    neck.closeSubpath();
    outlined(p, neck, coat, line);
    QPainterPath head;
    head.addEllipse(QPointF(12, 18), 5.5, 4.5);
    head.addEllipse(QPointF(6.5, 20), 4, 3);
    outlined(p, head.simplified(), coat, line);
    // Antlers.
    p.setPen(QPen(QColor(214, 178, 120), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 14), QPointF(15, 6));
    p.drawLine(QPointF(14.4, 8.5), QPointF(19, 5));
    p.drawLine(QPointF(15, 6), QPointF(13, 2.5));
    p.drawLine(QPointF(16, 14.5), QPointF(21, 9));
    p.drawLine(QPointF(19.5, 10.5), QPointF(23, 10));
    // Ear, eye, collar with a bell.
    p.setPen(Qt::NoPen);
    p.setBrush(furDark);
    p.drawEllipse(QPointF(17, 16), 2.6, 1.5);
    p.setBrush(QColor(20, 12, 8));
    p.drawEllipse(QPointF(10, 16.8), 1.1, 1.2);
    p.setPen(QPen(palette::red, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 23), QPointF(17.5, 23.5));
    p.setPen(Qt::NoPen);
    p.setBrush(palette::gold);
    p.drawEllipse(QPointF(14, 25.5), 1.7, 1.7);
    // The glowing red nose.
    QRadialGradient glow(QPointF(3, 20), 6);
    glow.setColorAt(0, QColor(255, 80, 70, 160));
    glow.setColorAt(1, QColor(255, 80, 70, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(3, 20), 6, 6);
    p.setBrush(QColor(236, 30, 40));
    p.drawEllipse(QPointF(3, 20), 2.3, 2.2);
    p.setBrush(QColor(255, 200, 200));
    p.drawEllipse(QPointF(2.3, 19.3), 0.7, 0.7);
}

// The order of the layers does the joining: reins, reindeer, sack, Santa, then the sleigh body in
// front of them, and the runners last. Moving the body earlier would expose the bottom of the coat
// and the sack.
void drawSleigh(QPainter &p)
{
    // Reins from the reindeer's collar to Santa's hands.
    p.setPen(QPen(QColor(120, 60, 20), 1.0));
    // An open path is still filled as if it were closed, so the brush has to be off for reins and
    // harness to stay thin lines.
    p.setBrush(Qt::NoBrush);
    QPainterPath reins;
    reins.moveTo(17, 24);
    // The reins end at 64, 33, where Santa's arm also ends and his glove is centred. These points
    // have to move together.
    reins.cubicTo(35, 34, 50, 30, 64, 33);
    p.drawPath(reins);
    QPainterPath harness;
    harness.moveTo(37, 37);
    harness.cubicTo(44, 40, 48, 44, 52, 46);
    p.setPen(QPen(QColor(90, 50, 20), 1.2));
    p.drawPath(harness);

    drawReindeer(p);

    // Sack of presents behind Santa.
    QPainterPath sack;
    sack.moveTo(80, 40);
    // The sack stands on y = 40, which is below the upper edge of the sleigh at this place, so its
    // flat bottom is hidden once the body is painted.
    sack.cubicTo(78, 26, 82, 16, 88, 14);
    sack.cubicTo(94, 12, 98, 20, 97, 40);
    sack.closeSubpath();
    QLinearGradient burlap(78, 0, 98, 0);
    burlap.setColorAt(0, QColor(190, 140, 80));
    burlap.setColorAt(1, QColor(130, 88, 44));
    outlined(p, sack, burlap, QColor(80, 50, 20));
    p.setPen(QPen(QColor(60, 120, 200), 0.8));
    p.setBrush(QColor(90, 160, 230));
    p.drawRect(QRectF(82, 9, 7, 6));
    p.setBrush(QColor(60, 170, 90));
    p.setPen(QPen(QColor(30, 100, 50), 0.8));
    p.drawRect(QRectF(89, 11, 6, 5));
    p.setPen(QPen(palette::gold, 1.2));
    p.drawLine(QPointF(85.5, 9), QPointF(85.5, 15));
    p.drawLine(QPointF(92, 11), QPointF(92, 16));

    // Santa on the seat, facing left.
    QPainterPath coat;
    // The coat reaches down to y = 44, but the sleigh's upper edge crosses it between about 37 and
    // 40. The belt at y = 36 sits just above that edge and stays visible.
    coat.addRoundedRect(QRectF(62, 24, 18, 20), 7, 7);
    QLinearGradient red(0, 24, 0, 44);
    red.setColorAt(0, QColor(236, 56, 60));
    red.setColorAt(1, QColor(160, 20, 30));
    outlined(p, coat, red, palette::darkRed);
    p.setPen(QPen(QColor(50, 30, 20), 1.6));
    p.drawLine(QPointF(63, 36), QPointF(79, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(palette::gold);
    p.drawRect(QRectF(69, 35, 3, 2));
    // Arm holding the reins.
    p.setPen(QPen(QColor(200, 36, 44), 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(70, 30), QPointF(64, 33));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(63.5, 33), 1.8, 1.8);
    // Head: face, beard, hat streaming back.
    p.setBrush(QColor(252, 212, 184));
    p.drawEllipse(QPointF(69, 18), 5, 5);
    QPainterPath beard;
    beard.moveTo(64, 18);
    beard.cubicTo(62, 26, 66, 30, 70, 30);
    beard.cubicTo(74, 28, 75, 24, 73, 20);
    beard.closeSubpath();
    // The beard covers the lower face and the upper coat. Nose and eye follow it, since the nose
    // at 64.3, 18.6 lies on the beard's edge and would otherwise be partly covered.
    outlined(p, beard, QColor(250, 250, 255), QColor(170, 180, 200), 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 40, 40));
    p.drawEllipse(QPointF(64.3, 18.6), 1.4, 1.3);
    p.setBrush(QColor(30, 20, 20));
    p.drawEllipse(QPointF(66.2, 16.4), 0.8, 0.9);
    QPainterPath hat;
    hat.moveTo(64, 14);
    hat.cubicTo(68, 8, 76, 8, 84, 12);
    hat.lineTo(80, 15);
    hat.lineTo(74, 15);
    hat.closeSubpath();
    // The coat's gradient is reused, but it only begins at y = 24 and the hat lies above that. Qt
    // continues the first colour outside the range, so the hat comes out in the plain light red.
    outlined(p, hat, red, palette::darkRed, 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 255));
    p.drawRoundedRect(QRectF(63, 13, 13, 3.4), 1.7, 1.7);
    p.drawEllipse(QPointF(85, 12.5), 2.5, 2.5);

    // Sleigh body with its curled front on the left.
    QPainterPath body;
    // The path begins at the tip of the front curl, goes down and along the floor to the back,
    // then returns along a slanting upper edge from 96, 34 to 60, 40. That edge decides how much
    // of Santa and the sack can be seen.
    body.moveTo(54, 34);
    body.cubicTo(46, 32, 44, 40, 50, 42);
    body.lineTo(56, 42);
    body.lineTo(58, 54);
    body.lineTo(96, 54);
    body.cubicTo(99, 48, 99, 40, 96, 34);
    body.lineTo(60, 40);
    body.cubicTo(58, 38, 57, 35, 54, 34);
    body.closeSubpath();
    QLinearGradient paint(0, 34, 0, 54);
    paint.setColorAt(0, QColor(230, 50, 56));
    paint.setColorAt(1, QColor(140, 14, 26));
    outlined(p, body, paint, QColor(90, 8, 18), 1.1);
    p.setPen(QPen(palette::gold, 1.4, Qt::SolidLine, Qt::RoundCap));
    // The brush stays off from here to the end, because trim, swirl and runner are open curves
    // that would otherwise be filled.
    p.setBrush(Qt::NoBrush);
    QPainterPath trim;
    trim.moveTo(60, 50);
    trim.lineTo(94, 50);
    trim.cubicTo(96, 46, 96, 40, 94, 37);
    p.drawPath(trim);
    p.drawEllipse(QPointF(50.5, 38), 2.2, 2.2);
    // Gold swirl on the side.
    QPainterPath swirl;
    swirl.moveTo(68, 46);
    swirl.cubicTo(70, 42, 76, 42, 77, 45);
    swirl.cubicTo(78, 48, 74, 48, 74, 46);
    p.setPen(QPen(QColor(250, 210, 110), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(swirl);
    // Runners curling up at the front.
    p.setPen(QPen(QColor(120, 80, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath runner;
    runner.moveTo(97, 60);
    runner.lineTo(52, 60);
    runner.cubicTo(44, 60, 42, 54, 46, 52);
    runner.cubicTo(49, 51, 50, 54, 48, 55);
    p.drawPath(runner);
    p.setPen(QPen(palette::gold, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(runner);
    p.setPen(QPen(palette::darkGold, 1.4));
    // The two struts bridge the 6 units between the sleigh floor at y = 54 and the runner at y =
    // 60. They need changing if either height does.
    p.drawLine(QPointF(64, 54), QPointF(64, 60));
    p.drawLine(QPointF(88, 54), QPointF(88, 60));
}

void drawSplash(QPainter &p)
{
    const QColor foam(240, 248, 255, 235), water(150, 200, 245, 210), line(70, 120, 190, 200);
    // Rings on the water.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 230, 255, 170), 1.4));
    p.drawEllipse(QPointF(50, 70), 46, 6.5);
    p.setPen(QPen(QColor(200, 230, 255, 110), 1.1));
    p.drawEllipse(QPointF(50, 71), 36, 4.5);
    // The crown of the splash: a cup of water with a bead on every spike.
    QPainterPath crown;
    crown.moveTo(16, 70);
    // The outline of the crown from left to right, as x and y pairs. Small y values are the tall
    // spikes, and the last pair is not a spike but the right foot of the crown.
    const double tips[][2] = {{20, 36}, {29, 16}, {37, 42}, {44, 9}, {50, 38}, {57, 11}, {64, 42}, {72, 18}, {81, 38}, {84, 70}};
    double px = 16;
    for (auto &t : tips) {
        const double midX = (px + t[0]) / 2;
        // Every curve is pulled towards y = 58 halfway between two points, so the sheet sags there
        // and the points stay sharp. Between the spikes at 20, 36 and 29, 16 the middle of the
        // curve lies at y = 42.
        crown.quadTo(midX, 58, t[0], t[1]);
        px = t[0];
    }
    // Closes the foot with a shallow curve that bulges downwards, so the crown seems to stand in
    // the rings of water.
    crown.cubicTo(70, 77, 30, 77, 16, 70);
    crown.closeSubpath();
    QLinearGradient g(0, 8, 0, 72);
    g.setColorAt(0, foam);
    g.setColorAt(0.55, water);
    g.setColorAt(1, QColor(80, 140, 215, 210));
    p.setPen(QPen(line, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(crown);
    for (int i = 0; i + 1 < int(sizeof tips / sizeof tips[0]); ++i) {
        // Only points at y = 30 or higher up get a bead, which leaves the four at x = 29, 44, 57
        // and 72.
        if (tips[i][1] > 30)
            continue;
        // With a radius of 2.6 and its centre 3.2 above the tip, the bead floats 0.6 clear of the
        // spike, as if just breaking off.
        const QPointF bead(tips[i][0], tips[i][1] - 3.2);
        p.setPen(QPen(line, 0.8));
        p.setBrush(QColor(235, 246, 255, 240));
        p.drawEllipse(bead, 2.6, 2.6);
    }
    // Foam at the foot and glints down the sheet of water.
    QRadialGradient froth(QPointF(50, 68), 36);
    froth.setColorAt(0, QColor(255, 255, 255, 230));
    froth.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(froth);
    p.drawEllipse(QPointF(50, 68), 36, 8);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 60), QPointF(28, 32));
    p.drawLine(QPointF(50, 58), QPointF(50, 44));
    p.drawLine(QPointF(66, 60), QPointF(70, 30));
    // Flying drops.
    const double drops[][3] = {{12, 26, 3}, {24, 6, 2.4}, {38, 2.5, 2}, {62, 3, 2.2}, {78, 8, 2.6}, {90, 28, 3},
                               {8, 46, 2}, {94, 48, 2.2}, {50, 22, 1.6}, {34, 30, 1.4}};
    // Each entry holds the x, the y and the size of a drop. Two mirrored curves run from a point
    // 1.8 sizes above the centre to a round bottom one size below it; an entry of 12, 26, 3 spans
    // y = 20.6 to 29 and is about 4.5 wide.
    for (auto &d : drops) {
        QPainterPath drop;
        drop.moveTo(d[0], d[1] - d[2] * 1.8);
        drop.cubicTo(d[0] + d[2], d[1] - d[2] * 0.4, d[0] + d[2], d[1] + d[2], d[0], d[1] + d[2]);
        drop.cubicTo(d[0] - d[2], d[1] + d[2], d[0] - d[2], d[1] - d[2] * 0.4, d[0], d[1] - d[2] * 1.8);
        p.setPen(QPen(line, 0.8));
        p.setBrush(water);
        p.drawPath(drop);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QPointF(d[0] - d[2] * 0.3, d[1]), d[2] * 0.3, d[2] * 0.35);
    }
}

// Trunk, tiers, fairy lights and topper follow this value. Garlands, baubles and presents have
// their own x coordinates and would stay behind if it changed.
constexpr double TreeX = 97; // the topper lines up with the twinkling star above it

void drawTree(QPainter &p)
{
    // Soft glow behind the tree.
    p.save();
    p.translate(TreeX, 170);
    // Scaling the painter stretches the gradient along with the ellipse, so the glow fades evenly
    // all round an oval of 98 by 147. The restore below is needed, or the tree itself would be
    // stretched and shifted.
    p.scale(1.0, 1.5);
    QRadialGradient aura(QPointF(0, 0), 98);
    aura.setColorAt(0, QColor(255, 220, 140, 70));
    aura.setColorAt(1, QColor(255, 220, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(aura);
    p.drawEllipse(QPointF(0, 0), 98, 98);
    p.restore();
    // Trunk.
    QLinearGradient bark(TreeX - 10, 0, TreeX + 10, 0);
    bark.setColorAt(0, QColor(120, 70, 36));
    bark.setColorAt(1, QColor(70, 38, 18));
    p.setPen(QPen(QColor(50, 26, 10), 1));
    p.setBrush(bark);
    p.drawRect(QRectF(TreeX - 10, 262, 20, 30));

    // Four tiers of branches, each with a snowy, scalloped hem.
    struct Tier
    {
        double top, bottom, half;
    };
    // Listed from the lowest tier to the highest, because each one has to overlap the top of the
    // tier below it. With a half width of 96 the lowest spans x = 1 to 193 of the 200 available.
    const Tier tiers[] = {{172, 272, 96}, {120, 218, 78}, {70, 160, 58}, {36, 104, 36}};
    QPainterPath silhouette;
    for (const Tier &t : tiers) {
        QPainterPath tier;
        tier.moveTo(TreeX, t.top);
        tier.cubicTo(TreeX + t.half * 0.35, t.top + (t.bottom - t.top) * 0.45, TreeX + t.half * 0.8, t.bottom - 12, TreeX + t.half, t.bottom - 4);
        // One scallop takes about 11 units, so half widths of 96, 78, 58 and 36 give 8, 7, 5 and 3
        // of them on each side of the trunk.
        const int scallops = int(t.half / 11);
        // Runs from right to left, because the outline has come down the right side and has to
        // reach the left corner before it climbs back. The lowest tier gets 16 arcs of 12 units,
        // each sagging to 1 unit below its bottom value.
        for (int i = scallops; i > -scallops; --i) {
            const double x0 = TreeX + t.half * i / scallops;
            const double x1 = TreeX + t.half * (i - 1) / scallops;
            tier.quadTo((x0 + x1) / 2, t.bottom + 6, x1, t.bottom - 4 + (i - 1 == -scallops ? 0 : 0));
        }
        tier.cubicTo(TreeX - t.half * 0.8, t.bottom - 12, TreeX - t.half * 0.35, t.top + (t.bottom - t.top) * 0.45, TreeX, t.top);
        tier.closeSubpath();
        QLinearGradient leaves(TreeX - t.half, 0, TreeX + t.half, 0);
        leaves.setColorAt(0, QColor(40, 140, 72));
        leaves.setColorAt(0.5, QColor(28, 112, 58));
        leaves.setColorAt(1, QColor(14, 66, 36));
        p.setPen(QPen(QColor(8, 44, 24), 1.2));
        p.setBrush(leaves);
        p.drawPath(tier);
        // Collects the outline of all the tiers, which later serves as the clip for the garlands.
        silhouette = silhouette.united(tier);
        // Needles, then snow lying in soft lumps along the hem.
        p.save();
        // The needle strokes are placed by rough fractions of the tier, and the clip cuts off
        // whatever would stick out. It is lifted again before the snow, which has to hang over the
        // hem.
        p.setClipPath(tier);
        p.setPen(QPen(QColor(10, 60, 30, 120), 1.2));
        for (int i = 1; i < 5; ++i) {
            const double y = t.top + (t.bottom - t.top) * i / 5.0;
            const double w = t.half * i / 5.0;
            p.drawLine(QPointF(TreeX - w * 0.3, y + 6), QPointF(TreeX - w * 0.5, y + 12));
            p.drawLine(QPointF(TreeX + w * 0.3, y + 5), QPointF(TreeX + w * 0.55, y + 11));
        }
        p.restore();
        for (int i = -scallops; i < scallops; ++i) {
            const double x0 = TreeX + t.half * i / scallops;
            const double x1 = TreeX + t.half * (i + 1) / scallops;
            // The distance from the trunk as a fraction of the half width. It raises the outer
            // lumps by up to 1.5 units, which bends the line of snow slightly upwards at both
            // ends.
            const double edge = std::abs((x0 + x1) / 2 - TreeX) / t.half;
            QRadialGradient lump(QPointF((x0 + x1) / 2 - 1, t.bottom - 1), (x1 - x0) / 2 + 1);
            lump.setColorAt(0, QColor(255, 255, 255));
            lump.setColorAt(1, QColor(204, 220, 242));
            p.setPen(Qt::NoPen);
            p.setBrush(lump);
            // The extra 0.8 makes neighbouring lumps overlap. At a spacing of 12 each is 13.6
            // wide, so the snow reads as one bumpy strip.
            p.drawEllipse(QPointF((x0 + x1) / 2, t.bottom - 0.5 - edge * 1.5), (x1 - x0) / 2 + 0.8, 3.6);
        }
    }

    // Gold garlands sweeping across the tree.
    p.save();
    p.setClipPath(silhouette);
    p.setBrush(Qt::NoBrush);
    // Each row holds the start x, the start y, the end x and a depth, not an end y. The curve ends
    // 6 below its start and sags close to the depth: the first row runs from y = 92 to 98 and
    // passes about 117 in the middle.
    const double garlands[][4] = {{60, 92, 82, 118}, {42, 150, 140, 188}, {30, 206, 158, 240}, {20, 254, 178, 270}};
    for (auto &gl : garlands) {
        QPainterPath garland;
        garland.moveTo(gl[0] + (gl[2] - gl[0]) * 0 , gl[1]);
        garland.cubicTo(gl[0] + (gl[2] - gl[0]) * 0.3, gl[3] + 8, gl[0] + (gl[2] - gl[0]) * 0.7, gl[3] + 4, gl[2], gl[1] + 6);
        p.setPen(QPen(QColor(150, 100, 10), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(garland);
        // The dotted gold line on top of the wider solid brown one looks like beads on a string.
        p.setPen(QPen(palette::gold, 2.0, Qt::DotLine, Qt::RoundCap));
        p.drawPath(garland);
    }
    p.restore();

    // Baubles.
    struct Bauble
    {
        double x, y, r;
        QColor c;
    };
    const Bauble baubles[] = {{84, 80, 5, QColor(220, 40, 50)}, {112, 92, 4.5, QColor(60, 120, 230)},
                              {70, 134, 6, QColor(240, 180, 40)}, {128, 140, 6, QColor(220, 40, 50)},
                              {100, 160, 5, QColor(170, 60, 200)}, {52, 192, 6.5, QColor(60, 120, 230)},
                              {150, 200, 6.5, QColor(240, 180, 40)}, {116, 214, 5.5, QColor(220, 40, 50)},
                              {36, 250, 7, QColor(220, 40, 50)}, {78, 244, 6, QColor(60, 170, 220)},
                              {138, 258, 7, QColor(170, 60, 200)}, {170, 246, 6, QColor(220, 40, 50)}};
    for (const Bauble &b : baubles) {
        // The bright centre is moved up and to the left, and the radius of 1.4 times the ball lets
        // the colour reach its darkest just at the lower right rim. This matches the white glint
        // painted below.
        QRadialGradient shine(QPointF(b.x - b.r * 0.35, b.y - b.r * 0.35), b.r * 1.4);
        shine.setColorAt(0, b.c.lighter(170));
        shine.setColorAt(0.5, b.c);
        shine.setColorAt(1, b.c.darker(170));
        p.setPen(QPen(b.c.darker(220), 0.8));
        p.setBrush(shine);
        p.drawEllipse(QPointF(b.x, b.y), b.r, b.r);
        // Besides the cap and glint, the fairy lights after the loop depend on the pen being off,
        // as they set only a brush.
        p.setPen(Qt::NoPen);
        p.setBrush(palette::gold);
        p.drawRect(QRectF(b.x - 1.6, b.y - b.r - 2, 3.2, 2.4));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(b.x - b.r * 0.4, b.y - b.r * 0.4), b.r * 0.28, b.r * 0.22);
    }
    // Fairy lights.
    Rng rng(31);
    static const QColor lights[] = {QColor(255, 240, 150), QColor(255, 120, 120), QColor(150, 220, 255)};
    for (int i = 0; i < 36; ++i) {
        const double t = rng.range(0.08, 0.95);
        // Treats the tree as one plain cone: t = 0.08 gives y = 58 and a half width of 14.7, t =
        // 0.95 gives y = 257 and 87.8. Only 85 percent of that width is used, which keeps the
        // lights away from the outline.
        const double y = 40 + t * 228;
        const double half = 8 + t * 84;
        const QPointF c(TreeX + rng.range(-half * 0.85, half * 0.85), y);
        const QColor col = lights[i % 3];
        QRadialGradient glow(c, 4);
        glow.setColorAt(0, QColor(255, 255, 255, 240));
        glow.setColorAt(0.35, col);
        glow.setColorAt(1, QColor(col.red(), col.green(), col.blue(), 0));
        p.setBrush(glow);
        p.drawEllipse(c, 4, 4);
    }

    // Topper.
    QRadialGradient starFill(QPointF(TreeX - 2, 26), 14);
    starFill.setColorAt(0, QColor(255, 250, 210));
    starFill.setColorAt(0.5, palette::gold);
    starFill.setColorAt(1, palette::darkGold);
    p.setPen(QPen(QColor(140, 90, 10), 1));
    p.setBrush(starFill);
    // The star is painted after the lights and hides the tip of the top tier at y = 36.
    drawStarShape(p, QPointF(TreeX, 30), 13, 5.6);

    // Presents under the tree.
    struct Gift
    {
        QRectF box;
        QColor paper, ribbon;
    };
    // The order matters where the boxes overlap. The third is painted over the inner edges of the
    // first two and over the foot of the trunk, and the fourth over the right edge of the second.
    const Gift gifts[] = {{QRectF(40, 280, 38, 32), QColor(214, 44, 52), palette::gold},
                          {QRectF(118, 276, 42, 36), QColor(52, 120, 210), QColor(250, 250, 250)},
                          {QRectF(76, 292, 44, 26), QColor(40, 150, 84), QColor(220, 40, 50)},
                          {QRectF(156, 296, 26, 20), QColor(240, 190, 60), QColor(200, 40, 60)}};
    for (const Gift &g : gifts) {
        QLinearGradient paper(g.box.topLeft(), g.box.bottomRight());
        paper.setColorAt(0, g.paper.lighter(120));
        paper.setColorAt(1, g.paper.darker(130));
        p.setPen(QPen(g.paper.darker(200), 1));
        p.setBrush(paper);
        p.drawRect(g.box);
        p.setPen(Qt::NoPen);
        p.setBrush(g.ribbon);
        p.drawRect(QRectF(g.box.center().x() - 3, g.box.y(), 6, g.box.height()));
        p.drawRect(QRectF(g.box.x(), g.box.center().y() - 2.5, g.box.width(), 5));
        p.setPen(QPen(g.ribbon.darker(140), 1));
        // The loops of the bow only change the pen and are filled with the ribbon colour set for
        // the bands. They reach 7 units above the box.
        p.drawEllipse(QPointF(g.box.center().x() - 5, g.box.y() - 3.5), 5.5, 3.5);
        p.drawEllipse(QPointF(g.box.center().x() + 5, g.box.y() - 3.5), 5.5, 3.5);
    }
}

void drawTwinkleStar(QPainter &p)
{
    const QPointF c(15, 14.5);
    QRadialGradient halo(c, 15);
    halo.setColorAt(0, QColor(255, 250, 200, 170));
    halo.setColorAt(0.45, QColor(255, 220, 120, 70));
    halo.setColorAt(1, QColor(255, 220, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 15, 14);
    // Long thin rays.
    p.setPen(QPen(QColor(255, 255, 235, 200), 0.8, Qt::SolidLine, Qt::RoundCap));
    // The rays use nearly the whole 30 by 28 canvas. The lower one is half a unit shorter because
    // the centre lies at y = 14.5 and the picture ends at 28. The star painted afterwards hides
    // where they cross.
    p.drawLine(c + QPointF(-14.5, 0), c + QPointF(14.5, 0));
    p.drawLine(c + QPointF(0, -14), c + QPointF(0, 13.5));
    QRadialGradient body(c + QPointF(-1, -1.5), 11);
    body.setColorAt(0, QColor(255, 255, 240));
    body.setColorAt(0.45, QColor(255, 224, 90));
    body.setColorAt(1, QColor(230, 150, 20));
    p.setPen(QPen(QColor(170, 100, 10), 0.8));
    p.setBrush(body);
    drawStarShape(p, c + QPointF(0, 0.8), 10.5, 4.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c + QPointF(-1, -0.5), 2, 2);
}

} // namespace

// Every size here is the canvas its drawing function was laid out for. The result is false if at
// least one file could not be written, and the directory is given without a trailing slash.
bool writeSpritePictures(const QString &builtinDir)
{
    bool ok = writePng(supersample(100, 71, drawSleigh), builtinDir + QStringLiteral("/sleigh.png"));
    // Calling writePng before testing ok makes sure the remaining pictures are still attempted
    // after a failure.
    ok = writePng(supersample(100, 78, drawSplash), builtinDir + QStringLiteral("/splash.png")) && ok;
    ok = writePng(supersample(200, 320, drawTree), builtinDir + QStringLiteral("/tree.png")) && ok;
    ok = writePng(supersample(30, 28, drawTwinkleStar), builtinDir + QStringLiteral("/star.png")) && ok;
    return ok;
}

} // namespace pictures
