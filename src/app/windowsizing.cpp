/*
 * Plain arithmetic on sizes and rectangles that keeps no state. startSize builds on startScale,
 * while restored works alone on a remembered rectangle.
 */
#include "app/windowsizing.h"

#include <algorithm>
#include <cmath>

namespace WindowSizing {

double startScale(const QSize &available, const QSize &scene, const QSize &chrome)
{
    if (scene.isEmpty() || available.isEmpty())
        return 1.0;
    // For 1920×1040 available, a 640×480 scene and 24 of chrome height, the ratios are 2.55 and
    // 1.79; the smaller, rounded down to a half step, gives 1.5.
    const double roomWide = available.width() * Comfortable - chrome.width();
    const double roomHigh = available.height() * Comfortable - chrome.height();
    const double fits = std::min(roomWide / scene.width(), roomHigh / scene.height());
    // Half steps keep the picture's pixels in a steady pattern.
    return std::max(1.0, std::floor(fits * 2.0) / 2.0);
}

QSize startSize(const QSize &available, const QSize &scene, const QSize &chrome)
{
    const double scale = startScale(available, scene, chrome);
    return QSize(int(std::lround(scene.width() * scale)), int(std::lround(scene.height() * scale))) + chrome;
}

QRect restored(const QRect &remembered, const QRect &available, const QSize &minimum)
{
    if (remembered.isEmpty())
        return QRect();
    // With no known area there is nothing to fit to, so the place is kept.
    if (available.isEmpty() || available.contains(remembered))
        return remembered;
    QSize size = remembered.size();
    if (size.width() > available.width() || size.height() > available.height()) {
        // One ratio for both sides keeps the proportions. The minimum is applied last, so it wins
        // even over the area's size.
        const double shrink = std::min(double(available.width()) / size.width(),
                                       double(available.height()) / size.height());
        size = QSize(int(std::lround(size.width() * shrink)), int(std::lround(size.height() * shrink)))
                   .boundedTo(available.size())
                   .expandedTo(minimum);
    }
    // Onto the area: its far edge pulled in first, so that a window wider
    // than the area keeps its near edge on it.
    const int left = std::max(available.left(), std::min(remembered.left(), available.right() + 1 - size.width()));
    const int top = std::max(available.top(), std::min(remembered.top(), available.bottom() + 1 - size.height()));
    return QRect(QPoint(left, top), size);
}

}
