/*
 * Turns drawn pictures into PNG, BMP, GIF and ICO files, and holds the scaling and colour
 * reduction that get them there. Drawing callbacks are rendered on an enlarged canvas and averaged
 * down to the final size. The GIF and ICO writers then collect the pixels with alpha of at least
 * 128, reduce them to a palette by median cut, and map pixels back to that palette by nearest
 * colour. BMP and ICO are assembled byte by byte in memory and written in one go, while GIF goes
 * through giflib's ordered calls. The writers report success as a bool, and no state is kept
 * between calls.
 */
#include "assetgen/pictures.h"

#include <QFile>
#include <QHash>
#include <QMap>

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>

namespace pictures {

// Averages each factor by factor block into one pixel. Width and height divide as integers, so
// leftover columns or rows at the right and bottom are dropped: 35 wide with factor 4 gives 8
// pixels and ignores the last 3 columns. The factor must be at least 1.
QImage boxDownscale(const QImage &hiIn, int factor)
{
    // Averaging is done on premultiplied values, so transparent pixels add no colour of their own.
    // With factor 2, one opaque white pixel and three clear ones sum to 255 in every channel and
    // give (255 + 2) / 4 = 64 for colour and alpha alike, which is still pure white at quarter
    // opacity. Plain ARGB would darken such edges.
    const QImage hi = hiIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = hi.width() / factor;
    const int h = hi.height() / factor;
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const int n = factor * factor;
    for (int y = 0; y < h; ++y) {
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const QRgb *src = reinterpret_cast<const QRgb *>(hi.constScanLine(y * factor + dy)) + x * factor;
                for (int dx = 0; dx < factor; ++dx) {
                    a += qAlpha(src[dx]);
                    r += qRed(src[dx]);
                    g += qGreen(src[dx]);
                    b += qBlue(src[dx]);
                }
            }
            // Adding n / 2 rounds to nearest. The same bias goes to alpha and colour, so no
            // channel can exceed alpha and the premultiplied value stays valid.
            dst[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32);
}

// The callback draws in final-size coordinates, because the painter is scaled by the factor before
// it runs. Line widths and positions in drawing code therefore do not depend on the factor.
// Whatever the callback leaves unpainted keeps the fill colour.
QImage supersample(int width, int height, const DrawFn &draw, QColor fill, int factor)
{
    QImage hi(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    hi.fill(fill);
    {
        // The inner scope ends the painter before the canvas is read for downscaling.
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.scale(factor, factor);
        draw(p);
    }
    return boxDownscale(hi, factor);
}

namespace {

// A group of distinct colours with their pixel counts, which median cut splits until there are
// enough groups.
struct Box
{
    QVector<QPair<QRgb, int>> colours;
    // Spread of one channel over the box, with 0 for red, 1 for green and anything else for blue.
    // An empty box would give -255, so callers pass over boxes too small to split.
    int range(int channel) const
    {
        int lo = 255, hi = 0;
        for (const auto &c : colours) {
            const int v = channel == 0 ? qRed(c.first) : channel == 1 ? qGreen(c.first) : qBlue(c.first);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    }
};

int channelOf(QRgb c, int channel)
{
    return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
}

} // namespace

// Returns at most maxColours opaque colours, for a maxColours of 1 or more. Pixels with few enough
// distinct colours come back exactly, sorted by value, and an empty input gives an empty palette.
// Otherwise the box with the widest channel is split again and again, and each final box
// contributes its average.
QVector<QRgb> medianCut(const QVector<QRgb> &pixels, int maxColours)
{
    // An ordered map keeps the result independent of hash seeds.
    QMap<QRgb, int> histogram;
    // Alpha is forced to full so that pixels differing only in alpha count as one colour. Callers
    // can rely on palette entries being opaque when they compare whole values.
    for (QRgb c : pixels)
        histogram[c | 0xff000000u] += 1;
    if (histogram.size() <= maxColours) {
        QVector<QRgb> all;
        for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
            all.append(it.key());
        return all;
    }
    QVector<Box> boxes(1);
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        boxes[0].colours.append({it.key(), it.value()});
    while (boxes.size() < maxColours) {
        int best = -1, bestScore = 0, bestChannel = 0;
        for (int i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2)
                continue;
            for (int ch = 0; ch < 3; ++ch) {
                const int score = boxes[i].range(ch);
                // The strict comparison lets the first box and the lowest channel win a tie, so
                // the same picture gives the same palette each time. Score 0 is never chosen.
                if (score > bestScore) {
                    bestScore = score;
                    best = i;
                    bestChannel = ch;
                }
            }
        }
        if (best < 0)
            break;
        Box &box = boxes[best];
        // A stable sort keeps colours that are equal in this channel in their earlier order, which
        // again makes the cut repeatable.
        std::stable_sort(box.colours.begin(), box.colours.end(), [bestChannel](const auto &a, const auto &b) {
            return channelOf(a.first, bestChannel) < channelOf(b.first, bestChannel);
        });
        long total = 0;
        for (const auto &c : box.colours)
            total += c.second;
        long acc = 0;
        int cut = 1;
        // The cut falls where half the pixels, not half the colours, have been passed. Counts 5,
        // 1, 1 total 7, and 5 * 2 >= 7 cuts after the first colour. Counts 1, 1, 5 never reach
        // half before the loop ends, so the cut is 2. Stopping one short of the end leaves both
        // parts non-empty, and the averages below never divide by zero.
        for (int i = 0; i < box.colours.size() - 1; ++i) {
            acc += box.colours[i].second;
            cut = i + 1;
            if (acc * 2 >= total)
                break;
        }
        Box upper;
        upper.colours = box.colours.mid(cut);
        box.colours.resize(cut);
        // Appending may move the vector's storage and leave the box reference dangling, so it has
        // to come after the last use of that reference.
        boxes.append(upper);
    }
    QVector<QRgb> result;
    for (const Box &box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (const auto &c : box.colours) {
            // Each colour weighs as much as its pixel count: red 10 on three pixels and red 20 on
            // one average 12.5, stored as 13. Two boxes can round to the same colour, so the
            // palette may hold duplicates.
            r += qRed(c.first) * double(c.second);
            g += qGreen(c.first) * double(c.second);
            b += qBlue(c.first) * double(c.second);
            n += c.second;
        }
        result.append(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
    }
    return result;
}

// Compares squared channel differences weighted 3, 4 and 2, so a green error costs most and a blue
// one least. The earliest entry wins a tie. The palette must not be empty, since an entry is
// always read at the end.
QRgb nearestColour(QRgb c, const QVector<QRgb> &palette)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < palette.size(); ++i) {
        const long dr = qRed(c) - qRed(palette[i]);
        const long dg = qGreen(c) - qGreen(palette[i]);
        const long db = qBlue(c) - qBlue(palette[i]);
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return palette[best] | 0xff000000u;
}

namespace {

bool writeBytes(const QByteArray &bytes, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Appends the low byte first, the order BMP and ICO headers use whatever the host's byte order: 54
// becomes 36 00 in hex.
void put16(QByteArray &b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, int(v & 0xffff));
    put16(b, int(v >> 16));
}

} // namespace

bool writePng(const QImage &image, const QString &path)
{
    // No gamma or time chunks: the bytes depend on the pixels only. An
    // opaque picture is written without alpha, so that the game reads it
    // straight into the format it draws with instead of converting it while
    // the first frame waits.
    QImage copy = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    copy.setDotsPerMeterX(2835);
    copy.setDotsPerMeterY(2835);
    // For PNG, quality 0 asks Qt for the strongest compression; the pixels are stored without loss
    // either way.
    if (!copy.save(path, "PNG", 0)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeBmp24(const QImage &imageIn, const QString &path)
{
    const QImage image = imageIn.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16. The header sizes below use this stride, so the padding loop must fill exactly that
    // much.
    const int stride = (w * 3 + 3) & ~3;
    QByteArray b;
    b.append("BM");
    put32(b, quint32(14 + 40 + stride * h));
    put32(b, 0);
    put32(b, 14 + 40);
    put32(b, 40);
    put32(b, quint32(w));
    put32(b, quint32(h));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, quint32(stride * h));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    // A positive height in the header means the bottom row is stored first.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            b.append(char(qBlue(row[x])));
            b.append(char(qGreen(row[x])));
            b.append(char(qRed(row[x])));
        }
        for (int pad = w * 3; pad < stride; ++pad)
            b.append('\0');
    }
    return writeBytes(b, path);
}

bool writeGif(const QImage &imageIn, const QString &path)
{
    const QImage image = imageIn.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    bool anyTransparent = false;
    QVector<QRgb> opaque;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) < 128)
                anyTransparent = true;
            else
                opaque.append(row[x] | 0xff000000u);
        }
    }
    // A picture with transparent pixels gives up one palette slot, so that the transparent index,
    // placed just after the last colour, is at most 255 and fits a byte.
    const int maxColours = anyTransparent ? 255 : 256;
    const QVector<QRgb> palette = medianCut(opaque, maxColours);
    QHash<QRgb, int> index;
    for (int i = 0; i < palette.size(); ++i)
        index.insert(palette[i] | 0xff000000u, i);
    const int transparentIndex = anyTransparent ? int(palette.size()) : -1;

    ColorMapObject *map = GifMakeMapObject(256, nullptr);
    if (!map)
        return false;
    // Slots past the palette are padded with black. The transparent index points at one of these,
    // so no visible pixel uses it.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        map->Colors[i].Red = GifByteType(qRed(c));
        map->Colors[i].Green = GifByteType(qGreen(c));
        map->Colors[i].Blue = GifByteType(qBlue(c));
    }
    int error = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        std::fprintf(stderr, "assetgen: cannot open %s (giflib %d)\n", qPrintable(path), error);
        return false;
    }
    // The graphics control extension that carries transparency belongs to GIF89a, so the version
    // is chosen before the screen descriptor goes out. The screen descriptor, extension, image
    // descriptor and rows must then follow in this order.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = transparentIndex >= 0 ? transparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    QVector<GifPixelType> line(w);
    for (int y = 0; ok && y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) < 128) {
                line[x] = GifPixelType(transparentIndex);
                continue;
            }
            const QRgb c = row[x] | 0xff000000u;
            auto it = index.constFind(c);
            if (it == index.constEnd())
                it = index.insert(c, index.value(nearestColour(c, palette)));
            line[x] = GifPixelType(it.value());
        }
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    // The handle is closed even after a failed step, and a failed close also counts as failure.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    if (!ok)
        std::fprintf(stderr, "assetgen: giflib failed on %s\n", qPrintable(path));
    // giflib creates its files readable by the owner only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return ok;
}

// Writes a single-image icon with a palette, for 4 or 8 bits per pixel. Partial alpha is reduced
// to a mask bit at the 128 threshold.
bool writeIco(const QImage &imageIn, const QString &path, int bpp)
{
    const QImage image = imageIn.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int colours = 1 << bpp;
    QVector<QRgb> opaque;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                opaque.append(image.pixel(x, y));
    QVector<QRgb> palette = medianCut(opaque, colours);
    if (palette.isEmpty())
        palette.append(qRgb(0, 0, 0));
    const int xorStride = ((w * bpp + 31) / 32) * 4;
    const int andStride = ((w + 31) / 32) * 4;
    // Both pixel planes have rows padded to 32 bits. A 16 x 16 icon at 8 bits has strides 16 and
    // 4, so 40 + 1024 + 20 * 16 = 1384 bytes, and this size has to match what is appended below.
    const int imageBytes = 40 + colours * 4 + (xorStride + andStride) * h;

    QByteArray b;
    put16(b, 0);
    put16(b, 1); // icon
    put16(b, 1); // one image
    // Size bytes hold 0 for 256, which the mask produces by itself.
    b.append(char(w & 0xff));
    b.append(char(h & 0xff));
    b.append(char(colours >= 256 ? 0 : colours));
    b.append('\0');
    put16(b, 1);
    put16(b, bpp);
    put32(b, quint32(imageBytes));
    put32(b, 6 + 16);
    put32(b, 40);
    put32(b, quint32(w));
    // The height covers the colour plane and the mask stacked on it, hence twice the picture's.
    put32(b, quint32(h * 2));
    put16(b, 1);
    put16(b, bpp);
    put32(b, 0);
    put32(b, quint32((xorStride + andStride) * h));
    put32(b, 0);
    put32(b, 0);
    put32(b, quint32(colours));
    put32(b, 0);
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(xorStride, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            const int idx = qAlpha(c) >= 128 ? int(palette.indexOf(nearestColour(c, palette) & 0xffffffu | 0xff000000u)) : 0;
            const int i = std::max(0, idx);
            if (bpp == 8)
                row[x] = char(i);
            else
                row[x / 2] = char(row[x / 2] | (x % 2 ? i : i << 4));
        }
        b.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(andStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        b.append(row);
    }
    return writeBytes(b, path);
}

} // namespace pictures
