#pragma once

#include "replay/replayrenderer.h"

#include <QByteArray>
#include <QImage>
#include <functional>
#include <optional>

// The animated keepsake of a round: its replay at real speed (long pauses
// cut short), a moment on the final placement, then the unveiling with the
// true places and the score, looping. Window-free, so that it can be made
// on a worker while the game goes on.
class Keepsake
{
public:
    // One frame every FrameMs of the replay.
    static constexpr int FrameMs = 50;
    // Pauses of the player longer than this are cut down to it.
    static constexpr int MaxPauseMs = 1500;
    // The final placement before the unveiling, and the unveiling itself.
    static constexpr int HoldMs = 1000;
    static constexpr int RevealMs = 3000;

    Keepsake(const RoundRecording &recording, const PlayModel::Face &face,
             const std::optional<ReplayRenderer::Reveal> &reveal, double scale = 1.0);

    QSize size() const { return m_renderer.frameSize(); }
    const ReplayRenderer &renderer() const { return m_renderer; }
    // The moments of the replay that become frames, in the compacted
    // recording's time; the last one is its end.
    const std::vector<int> &frameTimes() const { return m_times; }
    // The picture the animation comes to rest on: the unveiling, or the
    // final placement of a round without a score.
    QImage lastFrame() const;

    // Called after every frame with how many are done of how many; return
    // false to stop.
    using Progress = std::function<bool(int done, int total)>;
    // The GIF file, or nothing when stopped (cancelled()) or failed (error()).
    std::optional<QByteArray> encode(const Progress &progress = {});
    bool cancelled() const { return m_cancelled; }
    QString error() const { return m_error; }

private:
    ReplayRenderer m_renderer;
    std::optional<ReplayRenderer::Reveal> m_reveal;
    std::vector<int> m_times;
    bool m_cancelled = false;
    QString m_error;
};
