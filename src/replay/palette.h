#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QRgb>
#include <cstdint>
#include <vector>

// At most 256 colours for a whole animation, cut from the colours its
// frames actually use (median cut: the box of colours with the largest
// spread is halved at its median until there are enough boxes; each box
// gives the mean of its pixels), and the nearest of them for any colour.
class Palette
{
public:
    // From every pixel of `samples` (any format); a picture with few
    // colours keeps each of them exactly.
    Palette(const std::vector<QImage> &samples, int colours);

    const QList<QRgb> &colours() const { return m_colours; }
    int size() const { return int(m_colours.size()); }
    // The index of the entry nearest to rgb (alpha ignored). Looked up in a
    // table filled as colours are first met, 64 levels a channel.
    uint8_t indexOf(QRgb rgb);

private:
    uint8_t nearest(int r, int g, int b) const;

    QList<QRgb> m_colours;
    // Set when every colour met has an entry of its own.
    QHash<QRgb, uint8_t> m_exact;
    std::vector<int16_t> m_lookup;
};
