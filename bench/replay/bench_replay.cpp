// The replay at full screen and its animated keepsake, on a made-up round
// shaped like a real one (each part dragged from the tray with the pointer
// moving every 16 ms, a 250 × 250 face with a photo's grain):
// - frames/s: the replay window's own drawing of a frame (the face, the
//   parts, the trail) at 1920 × 1080, frames taken across the whole replay;
//   the target is the display's rate, 60 frames/s;
// - export: the GIF of a 20-second replay made from start to finish (its
//   palette, every frame drawn, compared and packed); target under 2 s.
// Each figure is the median of several runs.
#include "party/replayview.h"
#include "replay/keepsake.h"
#include "support/replayround.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr int FramesPerRun = 240;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    PlayModel model;
    const PlayModel::Face face = ReplayRound::face();
    ReplayRound::play(model, face, 20);
    const RoundRecording &recording = model.recording();

    // The window's view at full-HD size, drawn as its paint event draws it.
    ReplayView view(recording, face, std::nullopt);
    view.resize(1920, 1080);
    QImage screen(1920, 1080, QImage::Format_RGB32);
    const int duration = view.durationMs();
    std::vector<double> rates;
    std::vector<double> worst;
    std::vector<double> each;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer all;
        all.start();
        double slowest = 0;
        for (int f = 0; f < FramesPerRun; ++f) {
            QElapsedTimer one;
            one.start();
            view.setPosition(int(qint64(duration) * f / FramesPerRun));
            QPainter p(&screen);
            view.render(&p);
            p.end();
            slowest = std::max(slowest, one.nsecsElapsed() / 1e6);
            each.push_back(one.nsecsElapsed() / 1e6);
        }
        rates.push_back(FramesPerRun / (all.nsecsElapsed() / 1e9));
        worst.push_back(slowest);
    }
    const QSize game = ReplayRenderer(recording, face).frameSize();
    std::printf("replay at 1920 x 1080 (%d x %d game pixels, %.2f x): %.0f frames/s median of %d runs, "
                "a frame %.2f ms median, the slowest of a run %.1f ms (median); target 60 frames/s: %s\n",
                game.width(), game.height(), std::min(1920.0 / game.width(), 1080.0 / game.height()), median(rates),
                Runs, median(each), median(worst), median(rates) >= 60 ? "ok" : "MISS");
    std::fflush(stdout);

    ReplayRenderer::Reveal reveal;
    reveal.targets = model.result()->targets;
    reveal.matched = model.result()->matched;
    reveal.colours = ReplayRound::PartColours;
    reveal.score = QStringLiteral("%1 点").arg(model.result()->score);
    reveal.caption = QStringLiteral("たろうさん");
    std::vector<double> exports;
    qsizetype bytes = 0;
    int frames = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        Keepsake keepsake(recording, face, reveal);
        const std::optional<QByteArray> gif = keepsake.encode();
        exports.push_back(t.nsecsElapsed() / 1e6);
        bytes = gif ? gif->size() : 0;
        frames = int(keepsake.frameTimes().size());
    }
    std::printf("export of a %.1f s replay as GIF (%d frames drawn, %lld bytes): %.0f ms median of %d runs; "
                "target under 2000 ms and 3 MB: %s\n",
                Keepsake(recording, face, reveal).renderer().durationMs() / 1000.0, frames, qlonglong(bytes),
                median(exports), Runs, median(exports) < 2000 && bytes < 3 * 1024 * 1024 ? "ok" : "MISS");
    return 0;
}
