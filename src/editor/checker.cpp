#include "editor/checker.h"

#include <algorithm>
#include <cmath>

namespace {

// The pixel a counter lands on.
int pixelOf(float counter)
{
    return static_cast<int>(std::floor(counter + 0.5f));
}

// Every second counter start, start + 2, … up to end whose pixel lies in
// 0 … limit − 1, in order. Counters far before the canvas are passed over
// without a loop: a drag can end a long way off the picture.
template <typename Visit>
void everySecond(float start, float end, int limit, Visit visit)
{
    int k = 0;
    if (start < -2.0f)
        k = static_cast<int>(std::floor((-2.0f - start) / 2.0f));
    for (;; ++k) {
        const float counter = start + 2.0f * static_cast<float>(k);
        if (counter > end)
            break;
        const int pixel = pixelOf(counter);
        if (pixel >= limit)
            break;
        if (pixel >= 0)
            visit(pixel);
    }
}

}

QRect FillChecker(QImage &canvas, float x1, float y1, float x2, float y2, QRgb colourA, QRgb colourB)
{
    // Pointer positions never come near this; a value beyond it is not a
    // place on any screen, and single-precision steps would stall there.
    constexpr float Far = 1.0e6f;
    for (const float v : { x1, y1, x2, y2 })
        if (!std::isfinite(v) || std::fabs(v) > Far)
            return QRect();
    if (x1 > x2 || y1 > y2 || canvas.isNull())
        return QRect();

    const bool direct = canvas.format() == QImage::Format_RGB32 || canvas.format() == QImage::Format_ARGB32;
    const int width = canvas.width();
    const int height = canvas.height();
    const QRgb a = colourA | 0xff000000u;
    const QRgb b = colourB | 0xff000000u;
    int left = width, top = height, right = -1, bottom = -1;

    auto column = [&](int x, float firstRow, QRgb colour) {
        everySecond(firstRow, y2, height, [&](int y) {
            if (direct)
                reinterpret_cast<QRgb *>(canvas.scanLine(y))[x] = colour;
            else
                canvas.setPixel(x, y, colour);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        });
    };

    // Even columns first, then odd ones; in each, the rows of one colour
    // and then those of the other.
    everySecond(x1, x2, width, [&](int x) {
        column(x, y1, a);
        column(x, y1 + 1.0f, b);
    });
    everySecond(x1 + 1.0f, x2, width, [&](int x) {
        column(x, y1, b);
        column(x, y1 + 1.0f, a);
    });
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
