#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

// How a hole cut in a photo face was filled, judged against the photo's
// pixels just around it (outside every hole): the skin it is filled from.
struct FilledHole
{
    // A filled pixel with a colour (in any channel) beyond the skin's.
    std::optional<QPoint> outsideSkin;
    // How much a pixel stands out from its two neighbours along a row (the
    // mean of |2p − left − right| over the three channels): next to nothing
    // in skin, even across a shadow, and twice the distance between its two
    // colours in a checker.
    double roughness = 0;
    // A checker has two colours; skin has many.
    int colours = 0;
};

inline FilledHole judgeHole(const QImage &before, const QImage &after, const QRect &hole,
                          const std::vector<QRect> &holes, int ring = 4)
{
    const auto inAHole = [&](int x, int y) {
        return std::any_of(holes.begin(), holes.end(), [&](const QRect &r) { return r.contains(x, y); });
    };
    int low[3] = { 255, 255, 255 };
    int high[3] = { 0, 0, 0 };
    const QRect around = hole.adjusted(-ring, -ring, ring, ring) & before.rect();
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            if (inAHole(x, y))
                continue;
            const QRgb c = before.pixel(x, y);
            const int v[3] = { qRed(c), qGreen(c), qBlue(c) };
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], v[i]);
                high[i] = std::max(high[i], v[i]);
            }
        }
    FilledHole out;
    long long steps = 0;
    int pairs = 0;
    std::set<QRgb> seen;
    for (int y = hole.top(); y <= hole.bottom(); ++y)
        for (int x = hole.left(); x <= hole.right(); ++x) {
            const QRgb c = after.pixel(x, y);
            seen.insert(c);
            const int v[3] = { qRed(c), qGreen(c), qBlue(c) };
            for (int i = 0; i < 3; ++i)
                if (!out.outsideSkin && (v[i] < low[i] || v[i] > high[i]))
                    out.outsideSkin = QPoint(x, y);
            if (x > hole.left() && x < hole.right()) {
                const QRgb l = after.pixel(x - 1, y);
                const QRgb r = after.pixel(x + 1, y);
                steps += std::abs(2 * qRed(c) - qRed(l) - qRed(r)) + std::abs(2 * qGreen(c) - qGreen(l) - qGreen(r))
                    + std::abs(2 * qBlue(c) - qBlue(l) - qBlue(r));
                ++pairs;
            }
        }
    out.roughness = pairs ? double(steps) / pairs : 0;
    out.colours = int(seen.size());
    return out;
}
