#include "rules/checker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The pixel a counter lands on.
int pixelOf(float counter)
{
    return static_cast<int>(std::floor(counter + 0.5f));
}

struct Step
{
    int pixel;
    bool odd; // an odd number of steps from the first counter
};

// The counters start, start + 1, … up to end that land on the canvas
// (0 … limit − 1), with the parity of their step. Counters far before the
// canvas are passed over without a loop: a drag can end a long way off the
// picture.
std::vector<Step> steps(float start, float end, int limit)
{
    std::vector<Step> out;
    int k = 0;
    if (start < -2.0f)
        k = static_cast<int>(std::floor(-2.0f - start));
    for (;; ++k) {
        const float counter = start + static_cast<float>(k);
        if (counter > end)
            break;
        const int pixel = pixelOf(counter);
        if (pixel >= limit)
            break;
        if (pixel >= 0)
            out.push_back({ pixel, (k & 1) != 0 });
    }
    return out;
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

    // Each pixel is set once, so the order of the writes cannot change the
    // result: the colour is fixed by the steps from (x1, y1) alone. Rows are
    // written whole, the order the image lies in memory.
    const std::vector<Step> columns = steps(x1, x2, canvas.width());
    const std::vector<Step> rows = steps(y1, y2, canvas.height());
    if (columns.empty() || rows.empty())
        return QRect();

    const QRgb colour[2] = { colourA | 0xff000000u, colourB | 0xff000000u };
    const bool direct = canvas.format() == QImage::Format_RGB32 || canvas.format() == QImage::Format_ARGB32;
    for (const Step &row : rows) {
        if (direct) {
            auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(row.pixel));
            for (const Step &column : columns)
                line[column.pixel] = colour[row.odd != column.odd];
        } else {
            for (const Step &column : columns)
                canvas.setPixel(column.pixel, row.pixel, colour[row.odd != column.odd]);
        }
    }
    return QRect(QPoint(columns.front().pixel, rows.front().pixel), QPoint(columns.back().pixel, rows.back().pixel));
}
