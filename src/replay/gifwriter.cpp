/*
 * Turns a run of pictures into one GIF held in memory. addFrame() maps a picture to palette
 * indices, compares them with those on show in m_shown and queues the changed rectangle in
 * m_frames; finish() then writes the queue out through giflib. Since a queued rectangle is only a
 * difference from the picture before it, the order of the queue matters and the earlier picture
 * must stay on screen beneath it.
 */
#include "replay/gifwriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

// The output callback for giflib. UserData is the byte array handed to EGifOpen(), and a return
// value other than length would count as a failed write.
int toMemory(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

QString giflibError(int code)
{
    const char *text = GifErrorString(code);
    return QStringLiteral("giflib: %1").arg(text ? QString::fromLatin1(text) : QString::number(code));
}

}

// The transparent index is the one right after the last colour: 200 colours use 0 to 199, and 200
// is transparent. With 256 colours no index is free, and addFrame() and finish() then do without
// transparency.
GifWriter::GifWriter(QSize size, Palette palette)
    : m_size(size.expandedTo(QSize(1, 1)))
    , m_palette(std::move(palette))
    , m_transparent(std::min(m_palette.size(), 255))
{
}

void GifWriter::indexFrame(const QImage &frame, std::vector<uint8_t> &out)
{
    const QImage image = frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32
        ? frame
        : frame.convertToFormat(QImage::Format_RGB32);
    const int w = m_size.width(), h = m_size.height();
    // A picture smaller than m_size leaves index 0 in the rest, and a larger one is cut off at the
    // right and the bottom.
    out.assign(size_t(w) * size_t(h), 0);
    const int rows = std::min(h, image.height());
    const int columns = std::min(w, image.width());
    for (int y = 0; y < rows; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uint8_t *to = out.data() + size_t(y) * size_t(w);
        for (int x = 0; x < columns; ++x)
            to[x] = m_palette.indexOf(line[x]);
    }
}

void GifWriter::addFrame(const QImage &frame, int delayCs)
{
    delayCs = std::max(delayCs, MinDelayCs);
    indexFrame(frame, m_next);
    const int w = m_size.width(), h = m_size.height();
    if (m_frames.empty()) {
        m_frames.push_back({ QRect(QPoint(0, 0), m_size), m_next, delayCs, true });
        m_shown.swap(m_next);
        return;
    }
    // The rectangle that changed.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t *a = m_shown.data() + size_t(y) * size_t(w);
        const uint8_t *b = m_next.data() + size_t(y) * size_t(w);
        if (std::memcmp(a, b, size_t(w)) == 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        // Neither this search nor the one from the right needs a bound, because memcmp() has shown
        // that the rows differ somewhere.
        int x0 = 0;
        while (a[x0] == b[x0])
            ++x0;
        int x1 = w - 1;
        while (a[x1] == b[x1])
            --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    if (bottom < 0) {
        m_frames.back().delayCs += delayCs;
        return;
    }
    Pending changed { QRect(left, top, right - left + 1, bottom - top + 1), {}, delayCs, false };
    changed.pixels.reserve(size_t(changed.rect.width()) * size_t(changed.rect.height()));
    // With a row of 4 4 4 4 on show and 4 9 4 9 coming, the rectangle covers x from 1 to 3 and its
    // pixels are 9, transparent, 9.
    const bool canSeeThrough = m_transparent < 256 && m_palette.size() < 256;
    for (int y = top; y <= bottom; ++y) {
        const size_t row = size_t(y) * size_t(w);
        for (int x = left; x <= right; ++x) {
            const uint8_t now = m_next[row + size_t(x)];
            // What is already on show need not be said again: long runs of
            // one index pack small.
            changed.pixels.push_back(canSeeThrough && now == m_shown[row + size_t(x)] ? uint8_t(m_transparent) : now);
        }
    }
    m_frames.push_back(std::move(changed));
    m_shown.swap(m_next);
}

std::optional<QByteArray> GifWriter::finish()
{
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, toMemory, &error);
    if (!gif) {
        m_error = giflibError(error);
        return std::nullopt;
    }
    ColorMapObject *map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < m_palette.size() ? m_palette.colours()[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType { GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c)) };
    }
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, m_size.width(), m_size.height(), 8, 0, map) == GIF_OK;
    // Loops for ever: the application block every browser reads.
    static const GifByteType Netscape[] = { 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0' };
    static const GifByteType Forever[] = { 1, 0, 0 };
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK;
    ok = ok && EGifPutExtensionBlock(gif, sizeof Netscape, Netscape) == GIF_OK;
    ok = ok && EGifPutExtensionBlock(gif, sizeof Forever, Forever) == GIF_OK;
    ok = ok && EGifPutExtensionTrailer(gif) == GIF_OK;
    for (const Pending &frame : m_frames) {
        if (!ok)
            break;
        GraphicsControlBlock control {};
        // The earlier picture has to remain, because it shows around the next rectangle and
        // through its transparent pixels.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        // The file has 16 bits for a delay, so a longer one is cut to about 655 seconds.
        control.DelayTime = std::min(frame.delayCs, 65535);
        control.TransparentColor = frame.first || m_palette.size() >= 256 ? NO_TRANSPARENT_COLOR : m_transparent;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
        const QRect &r = frame.rect;
        ok = ok && EGifPutImageDesc(gif, r.left(), r.top(), r.width(), r.height(), false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < r.height(); ++y) {
            auto *line = const_cast<GifPixelType *>(frame.pixels.data() + size_t(y) * size_t(r.width()));
            ok = EGifPutLine(gif, line, r.width()) == GIF_OK;
        }
    }
    // Read before the file is closed, which frees gif. An error found here is kept even if closing
    // fails as well.
    if (!ok)
        m_error = giflibError(gif->Error);
    if (EGifCloseFile(gif, &error) != GIF_OK && ok) {
        ok = false;
        m_error = giflibError(error);
    }
    // The screen descriptor took its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    if (!ok)
        return std::nullopt;
    return bytes;
}
