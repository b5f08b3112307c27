/*
 * Turns a drag's two corners into fractional edges held within the picture; rounding to whole
 * pixels waits until the size or copy rectangle is asked for.
 */
#include "rules/cutregion.h"

#include <algorithm>
#include <cmath>

namespace {

int whole(float v)
{
    return static_cast<int>(std::floor(v + 0.5f));
}

float clamped(double v, int high)
{
    // The clamp below would let NaN through; infinities become 0 too.
    if (!std::isfinite(v))
        return 0.0f;
    return static_cast<float>(std::clamp(v, 0.0, static_cast<double>(std::max(0, high))));
}

}

int CutRegion::width() const
{
    // Rounds the difference, not each edge: 0.4 to 1.6 gives 1, though the edges round to 0 and 2.
    return whole(right - left);
}

int CutRegion::height() const
{
    return whole(bottom - top);
}

QRect CutRegion::copyRect() const
{
    return QRect(whole(left), whole(top), std::max(0, width()), std::max(0, height()));
}

CutRegion CutRegion::fromDrag(const QPointF &start, const QPointF &end, const QSize &picture)
{
    // The records keep single-precision numbers: round through them first,
    // so the edges are the smaller and larger of the numbers as kept.
    const float sx = static_cast<float>(start.x()), sy = static_cast<float>(start.y());
    const float ex = static_cast<float>(end.x()), ey = static_cast<float>(end.y());
    CutRegion r;
    // Either drag direction works: 12 to -3 on a width of 10 gives left 0, right 10.
    r.left = clamped(std::min(sx, ex), picture.width());
    r.right = clamped(std::max(sx, ex), picture.width());
    r.top = clamped(std::min(sy, ey), picture.height());
    r.bottom = clamped(std::max(sy, ey), picture.height());
    return r;
}

QPoint nearestPixel(const QPointF &pointer, const QSize &area)
{
    const auto axis = [](double v, int size) {
        if (!std::isfinite(v))
            return 0;
        // Clamped before the cast, so a far pointer cannot overflow int: with size 10, 50 gives 9.
        return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(std::max(0, size - 1))));
    };
    return QPoint(axis(pointer.x(), area.width()), axis(pointer.y(), area.height()));
}
