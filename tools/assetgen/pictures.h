#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

// Shared helpers of the picture writers. Everything here is deterministic:
// the same build draws the same bytes, so regenerating never churns the
// committed assets.
namespace pictures {

// Small linear congruential generator: a fixed seed gives a fixed scene.
class Rng
{
public:
    explicit Rng(uint32_t seed) : m_state(seed) {}
    uint32_t next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state;
    }
    double uniform() { return double(next() >> 8) / 16777216.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t m_state;
};

using DrawFn = std::function<void(QPainter &)>;

// Draws at factor times the size (in the picture's own coordinates, the
// painter is pre-scaled) and averages every factor x factor block: smooth
// edges without depending on the rasteriser's own anti-aliasing.
QImage supersample(int width, int height, const DrawFn &draw, QColor fill = Qt::transparent, int factor = 4);
QImage boxDownscale(const QImage &hi, int factor);

// Palette reduction (median cut over a colour histogram, weighted by count).
QVector<QRgb> medianCut(const QVector<QRgb> &pixels, int maxColours);
QRgb nearestColour(QRgb c, const QVector<QRgb> &palette);

// File writers. Each returns false and prints why when it fails.
bool writePng(const QImage &image, const QString &path);
bool writeBmp24(const QImage &image, const QString &path);
// Pixels with alpha below 128 become the transparent index (if any); the
// others are reduced to at most 255 colours first when they need it.
bool writeGif(const QImage &image, const QString &path);
// Classic palettised icon (bpp 4 or 8) with an AND mask from the alpha.
bool writeIco(const QImage &image, const QString &path, int bpp);

// Picture sets, each writing its files into the given folder.
bool writeFaces(const QString &dataDir);
bool writeSceneryPictures(const QString &builtinDir);
bool writeSpritePictures(const QString &builtinDir);
bool writeResultPictures(const QString &dataDir);
bool writeIcons(const QString &builtinDir, const QString &dataDir);
// The desktop's icon (hicolor theme sizes) under iconsDir/hicolor/.
bool writeDesktopIcons(const QString &iconsDir);

// Common drawing pieces of the house style.
namespace palette {
const QColor nightTop(8, 16, 44);
const QColor nightLow(30, 56, 104);
const QColor red(200, 30, 42);
const QColor darkRed(120, 14, 24);
const QColor snow(246, 249, 255);
const QColor snowShade(196, 212, 236);
const QColor gold(244, 194, 70);
const QColor darkGold(176, 118, 22);
const QColor green(34, 118, 62);
const QColor darkGreen(16, 70, 40);
const QColor ink(34, 22, 30);
}

void drawStarShape(QPainter &p, QPointF centre, double outer, double inner, double rotationDeg = -90);
void drawSnowflake(QPainter &p, QPointF centre, double radius, QColor colour, double width);
void drawHolly(QPainter &p, QPointF at, double scale, double angleDeg);

} // namespace pictures
