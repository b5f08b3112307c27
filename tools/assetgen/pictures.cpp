/*
 * Draws the star, snowflake and holly shapes shared by the picture writers, and runs those writers
 * in turn. The shapes paint straight onto the caller's painter; the snowflake and holly save and
 * restore its state, while the star uses whatever pen and brush are already set. writePictures
 * makes the two main folders first, then joins the results of the picture sets into one exit code.
 */
#include "assetgen/assetgen.h"
#include "assetgen/pictures.h"

#include <QDir>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace pictures {

// Alternates outer and inner radius over ten corners 36 degrees apart, beginning with an outer
// one. With a rotation of -90 the first tip points straight up, because y grows downwards, and the
// next corner is an inner one at -54.
void drawStarShape(QPainter &p, QPointF centre, double outer, double inner, double rotationDeg)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = (rotationDeg + i * 36.0) * M_PI / 180.0;
        star << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(star);
}

void drawSnowflake(QPainter &p, QPointF centre, double radius, QColor colour, double width)
{
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.translate(centre);
    for (int i = 0; i < 6; ++i) {
        p.drawLine(QPointF(0, 0), QPointF(0, -radius));
        p.drawLine(QPointF(0, -radius * 0.55), QPointF(radius * 0.25, -radius * 0.78));
        p.drawLine(QPointF(0, -radius * 0.55), QPointF(-radius * 0.25, -radius * 0.78));
        p.rotate(60);
    }
    p.restore();
}

// The sprig is laid out around its own origin, between the berries, and each leaf reaches 22 units
// sideways; at scale 1.4 that is about 31 pixels. The side factor mirrors one leaf outline to make
// both.
void drawHolly(QPainter &p, QPointF at, double scale, double angleDeg)
{
    p.save();
    p.translate(at);
    p.rotate(angleDeg);
    p.scale(scale, scale);
    for (double side : {-1.0, 1.0}) {
        // A holly leaf: pointed ends and three spiky bites on each edge.
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.cubicTo(side * 4, -5, side * 6, -3, side * 8, -6);
        leaf.cubicTo(side * 9, -3, side * 12, -4, side * 15, -6);
        leaf.cubicTo(side * 15, -3, side * 18, -2, side * 22, -2);
        leaf.cubicTo(side * 18, 1, side * 16, 4, side * 15, 6);
        leaf.cubicTo(side * 12, 4, side * 10, 5, side * 8, 6);
        leaf.cubicTo(side * 6, 3, side * 3, 4, 0, 0);
        leaf.closeSubpath();
        QLinearGradient g(0, -6, 0, 6);
        g.setColorAt(0, QColor(56, 150, 80));
        g.setColorAt(1, palette::darkGreen);
        p.setPen(QPen(QColor(12, 50, 28), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(leaf);
        p.setPen(QPen(QColor(150, 210, 150, 150), 0.7));
        p.drawLine(QPointF(side * 2, 0), QPointF(side * 18, -1.5));
    }
    for (const QPointF &b : {QPointF(-2.6, 1.5), QPointF(2.6, 1.5), QPointF(0, -2.2)}) {
        QRadialGradient berry(b + QPointF(-0.8, -0.8), 3.6);
        berry.setColorAt(0, QColor(255, 110, 100));
        berry.setColorAt(1, QColor(170, 10, 20));
        p.setPen(QPen(QColor(100, 8, 16), 0.7));
        p.setBrush(berry);
        p.drawEllipse(b, 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(b + QPointF(-1, -1), 0.8, 0.8);
    }
    p.restore();
}

} // namespace pictures

int writePictures(const QString &assetsDir)
{
    const QString builtin = assetsDir + QStringLiteral("/builtin");
    const QString data = assetsDir + QStringLiteral("/data");
    if (!QDir().mkpath(builtin) || !QDir().mkpath(data)) {
        std::fprintf(stderr, "assetgen: cannot create %s or %s\n", qPrintable(builtin), qPrintable(data));
        return 1;
    }
    // Each writer is called on the left of && so that it runs even after an earlier one has
    // failed; with ok first, the rest would be skipped.
    bool ok = pictures::writeFaces(data);
    ok = pictures::writeSceneryPictures(builtin) && ok;
    ok = pictures::writeSpritePictures(builtin) && ok;
    ok = pictures::writeResultPictures(data) && ok;
    ok = pictures::writeIcons(builtin, data) && ok;
    ok = pictures::writeDesktopIcons(assetsDir + QStringLiteral("/icons")) && ok;
    return ok ? 0 : 1;
}
