/*
 * Chooses one set of colours for several pictures and maps a colour to an index in that set. If
 * the samples hold few enough colours, these are kept unchanged; otherwise the constructor gathers
 * the pixels into coarse bins, cuts the bins into boxes and averages each box to one colour.
 * indexOf() tries the unchanged colours first and then a table that fills as colours are asked
 * for, with nearest() supplying the entries.
 */
#include "replay/palette.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A histogram cell: the pixels whose colours fall in one 32-level box.
struct Bin
{
    double count = 0;
    std::array<double, 3> sum {};
    double mean(int channel) const { return sum[size_t(channel)] / count; }
};

struct Box
{
    size_t begin = 0;
    size_t end = 0;
    double error = 0; // the pixels' summed squared distance from the mean
    int axis = 0;     // the channel it spreads most along
};

// The spread is the sum of the squares less the squared sum divided by n: for one pixel at 10 and
// one at 20 that is 500 - 900 / 2 = 50, the same as 25 + 25. The range must hold at least one bin,
// or n is zero.
Box measure(const std::vector<Bin> &bins, size_t begin, size_t end)
{
    Box box { begin, end, 0, 0 };
    double n = 0;
    std::array<double, 3> s {}, s2 {};
    for (size_t i = begin; i < end; ++i) {
        n += bins[i].count;
        for (int c = 0; c < 3; ++c) {
            const double m = bins[i].mean(c);
            s[size_t(c)] += bins[i].count * m;
            s2[size_t(c)] += bins[i].count * m * m;
        }
    }
    double widest = -1;
    for (int c = 0; c < 3; ++c) {
        const double spread = s2[size_t(c)] - s[size_t(c)] * s[size_t(c)] / n;
        box.error += spread;
        if (spread > widest) {
            widest = spread;
            box.axis = c;
        }
    }
    return box;
}

QRgb meanOf(const std::vector<Bin> &bins, const Box &box)
{
    double n = 0;
    std::array<double, 3> s {};
    for (size_t i = box.begin; i < box.end; ++i) {
        n += bins[i].count;
        for (size_t c = 0; c < 3; ++c)
            s[c] += bins[i].sum[c];
    }
    auto channel = [&](size_t c) { return std::clamp(int(std::lround(s[c] / n)), 0, 255); };
    return qRgb(channel(0), channel(1), channel(2));
}

}

Palette::Palette(const std::vector<QImage> &samples, int colours)
    : m_lookup(size_t(1) << 18, int16_t(-1))
{
    colours = std::clamp(colours, 1, 256);
    // Few colours: each is kept as it is.
    QHash<QRgb, bool> exact;
    std::vector<Bin> cells(size_t(1) << 15);
    for (const QImage &sample : samples) {
        const QImage image = sample.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = line[x] | 0xff000000u;
                // The set stops growing at one more than colours, which is enough to show that
                // there are too many.
                if (exact.size() <= colours)
                    exact.insert(c, true);
                // Five bits a channel: red 255, green 128 and blue 8 go to cell 31 * 1024 + 16 *
                // 32 + 1 = 32257.
                Bin &bin = cells[size_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3))];
                bin.count += 1;
                bin.sum[0] += qRed(c);
                bin.sum[1] += qGreen(c);
                bin.sum[2] += qBlue(c);
            }
        }
    }
    if (exact.size() <= colours) {
        m_colours = exact.keys();
        // Sorted because a hash gives its keys in no fixed order, and the position becomes the
        // index.
        std::sort(m_colours.begin(), m_colours.end());
        if (m_colours.isEmpty())
            m_colours.push_back(qRgb(0, 0, 0));
        for (int i = 0; i < m_colours.size(); ++i)
            m_exact.insert(m_colours[i], uint8_t(i));
        return;
    }

    std::vector<Bin> bins;
    for (const Bin &bin : cells) {
        if (bin.count > 0)
            bins.push_back(bin);
    }
    std::vector<Box> boxes { measure(bins, 0, bins.size()) };
    while (int(boxes.size()) < colours) {
        // The box that is worst served by a single colour is cut in two.
        auto worst = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->end - it->begin > 1 && (worst == boxes.end() || it->error > worst->error))
                worst = it;
        }
        if (worst == boxes.end())
            break;
        // A copy, since *worst is overwritten before the second half is measured. The sort stays
        // within this box's range, so the other boxes keep their bins.
        const Box box = *worst;
        const int axis = box.axis;
        std::sort(bins.begin() + long(box.begin), bins.begin() + long(box.end),
                  [axis](const Bin &a, const Bin &b) { return a.mean(axis) < b.mean(axis); });
        double total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += bins[i].count;
        double below = 0;
        size_t cut = box.begin + 1;
        // Ends one bin early so that both halves get at least one: bins with counts 1, 1 and 6 are
        // cut into the first two and the last.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            below += bins[i].count;
            cut = i + 1;
            if (below >= total / 2)
                break;
        }
        *worst = measure(bins, box.begin, cut);
        boxes.push_back(measure(bins, cut, box.end));
    }
    for (const Box &box : boxes)
        m_colours.push_back(meanOf(bins, box));
}

// Among equally near colours the lowest index wins.
uint8_t Palette::nearest(int r, int g, int b) const
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < m_colours.size(); ++i) {
        const QRgb c = m_colours[i];
        const int dr = qRed(c) - r, dg = qGreen(c) - g, db = qBlue(c) - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return uint8_t(best);
}

// Fills m_lookup as it goes, so threads may not call it on the same Palette without a lock.
uint8_t Palette::indexOf(QRgb rgb)
{
    if (!m_exact.isEmpty()) {
        const auto found = m_exact.constFind(rgb | 0xff000000u);
        if (found != m_exact.constEnd())
            return found.value();
    }
    // Six bits a channel, so the values 200 to 203 share a cell and are all matched as 202.
    const int r = qRed(rgb) >> 2, g = qGreen(rgb) >> 2, b = qBlue(rgb) >> 2;
    int16_t &cell = m_lookup[size_t((r << 12) | (g << 6) | b)];
    if (cell < 0) {
        // The middle of the cell stands for all of it.
        cell = nearest((r << 2) + 2, (g << 2) + 2, (b << 2) + 2);
    }
    return uint8_t(cell);
}
