/*
 * Samples a round's replay at set moments and feeds the pictures to a GifWriter. The constructor
 * has the pauses shortened and lists the moments in m_times; encode() first takes a few pictures
 * to settle the shared palette, then paints and adds each moment, adds the unveiling if there is
 * one and has the file written.
 */
#include "replay/keepsake.h"

#include "replay/gifwriter.h"

#include <QPainter>

namespace {

int centiseconds(int ms)
{
    return (ms + 5) / 10;
}

}

Keepsake::Keepsake(const RoundRecording &recording, const PlayModel::Face &face,
                   const std::optional<ReplayRenderer::Reveal> &reveal, double scale)
    : m_renderer(recording.compacted(MaxPauseMs), face, scale)
    , m_reveal(reveal)
{
    const int duration = m_renderer.durationMs();
    // A replay of 120 ms gives 0, 50, 100 and 120. The end is listed once, even when it is a
    // multiple of FrameMs.
    for (int t = 0; t < duration; t += FrameMs)
        m_times.push_back(t);
    m_times.push_back(duration);
}

QImage Keepsake::lastFrame() const
{
    return m_reveal ? m_renderer.revealFrame(*m_reveal) : m_renderer.frame(m_renderer.durationMs());
}

std::optional<QByteArray> Keepsake::encode(const Progress &progress)
{
    m_cancelled = false;
    m_error.clear();
    // The last 1 stands for gif.finish(): four moments and an unveiling make 6 steps.
    const int total = int(m_times.size()) + (m_reveal ? 1 : 0) + 1;
    int done = 0;
    auto step = [&]() {
        ++done;
        if (progress && !progress(done, total))
            m_cancelled = true;
        return !m_cancelled;
    };

    // One palette for the whole animation, from the frames that hold every
    // colour it shows: the start, the middle of the drags, the end.
    std::vector<QImage> samples;
    const int duration = m_renderer.durationMs();
    for (int k = 0; k <= 4; ++k)
        samples.push_back(m_renderer.frame(duration * k / 4));
    if (m_reveal)
        samples.push_back(m_renderer.revealFrame(*m_reveal));
    GifWriter gif(size(), Palette(samples, 255));

    QImage frame(size(), QImage::Format_RGB32);
    for (size_t i = 0; i < m_times.size(); ++i) {
        {
            QPainter p(&frame);
            m_renderer.paint(p, m_times[i]);
        }
        const bool last = i + 1 == m_times.size();
        const int shown = last ? (m_reveal ? HoldMs : RevealMs) : m_times[i + 1] - m_times[i];
        gif.addFrame(frame, centiseconds(shown));
        if (!step())
            return std::nullopt;
    }
    if (m_reveal) {
        gif.addFrame(m_renderer.revealFrame(*m_reveal), centiseconds(RevealMs));
        if (!step())
            return std::nullopt;
    }
    std::optional<QByteArray> bytes = gif.finish();
    if (!bytes) {
        m_error = gif.error();
        return std::nullopt;
    }
    // The file is complete by now, but a false from progress still discards it.
    step();
    if (m_cancelled)
        return std::nullopt;
    return bytes;
}
