#pragma once

#include "replay/palette.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// An animated GIF that loops for ever, written into memory. Every frame is
// the whole picture; what goes into the file is only the rectangle that
// changed since the frame before, its unchanged pixels transparent, and a
// frame that changes nothing only lengthens the one before it. A replay
// where one small part moves at a time is thus a small file.
class GifWriter
{
public:
    // One palette for every frame (at most 255 colours: one more index is
    // the transparent one).
    GifWriter(QSize size, Palette palette);

    // A frame shown for delayCs hundredths of a second.
    void addFrame(const QImage &frame, int delayCs);
    // The file, or nothing when giflib failed (error() says why).
    std::optional<QByteArray> finish();
    QString error() const { return m_error; }

    // The shortest delay that every browser honours.
    static constexpr int MinDelayCs = 2;

private:
    struct Pending
    {
        QRect rect;
        std::vector<uint8_t> pixels;
        int delayCs = 0;
        bool first = false;
    };
    void indexFrame(const QImage &frame, std::vector<uint8_t> &out);
    bool write(const Pending &frame);

    QSize m_size;
    Palette m_palette;
    int m_transparent = 0;
    std::vector<uint8_t> m_shown;
    std::vector<uint8_t> m_next;
    std::vector<Pending> m_frames;
    QString m_error;
};
