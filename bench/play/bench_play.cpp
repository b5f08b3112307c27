// A whole round played on the model of play alone, as a phone or a gamepad
// would play it: practice, 次へ, blind, お披露目 and the flight's steps. Each
// drag is a pick-up, a few pointer moves and a drop; the figure is the time
// of one such drag step (a pick-up, a move or a drop), the median of
// several runs, beside the whole round's.
#include "rules/playmodel.h"
#include "state/datafiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 9;
constexpr int Rounds = 2000;
constexpr int MovesPerDrag = 12;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

PlayModel::Face sampleFace()
{
    PlayModel::Face face;
    face.kind = Targets::Kind::Sample;
    face.rect = QRectF(16, 8, 270, 270);
    face.partSizes = { QSizeF(31, 15), QSizeF(31, 15), QSizeF(21, 33), QSizeF(41, 19) };
    face.targets = SampleFaces::All[0].targets;
    face.blank = QImage(270, 270, QImage::Format_RGB32);
    for (size_t i = 0; i < 4; ++i)
        face.parts[i] = QImage(face.partSizes[i].toSize(), QImage::Format_RGB32);
    return face;
}

// One drag of a part from its place to `to`, the pointer passing over the
// background and the face; returns the calls it made.
int drag(PlayModel &play, int part, const QPointF &to)
{
    play.pickUp(part);
    const QPointF from = play.rectOf(part).center();
    for (int k = 1; k <= MovesPerDrag; ++k)
        play.moveTo(part, from + (to - from) * (double(k) / MovesPerDrag));
    play.drop(part, to);
    return MovesPerDrag + 2;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PlayModel play;
    // A view that follows every change, as the window's does.
    qint64 seen = 0;
    QObject::connect(&play, &PlayModel::partChanged, [&seen](int part) { seen += part + 1; });
    const PlayModel::Face face = sampleFace();

    std::vector<double> perStep, perRound;
    int16_t score = 0;
    for (int run = 0; run < Runs; ++run) {
        qint64 steps = 0;
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < Rounds; ++r) {
            play.reset();
            play.start(face, SampleFaces::HomePositions);
            for (int i = 0; i < 4; ++i)
                steps += drag(play, i, QPointF(60 + 60 * i, 200));
            play.switchMode();
            for (int i = 0; i < 4; ++i)
                steps += drag(play, i, QPointF(16, 8) + face.targets[size_t(i)] + QPointF(20.5, 10.25));
            const std::optional<UnveilResult> result = play.unveil();
            score = result ? result->score : int16_t(-1);
            uint32_t tick = 0;
            play.startFlight(tick);
            while (!play.flightOver()) {
                tick += Rules::StepMs + 1;
                if (play.stepDue(tick))
                    play.stepSleigh(tick);
            }
            play.endFlight();
            play.unveilEnded();
            play.again();
        }
        const double ns = double(t.nsecsElapsed());
        perStep.push_back(ns / double(steps) / 1000.0);
        perRound.push_back(ns / Rounds / 1000.0);
    }
    std::printf("round on the model alone, score %d (%lld changes seen)\n", int(score), static_cast<long long>(seen));
    std::printf("  per drag step (pick-up, move or drop): %.3f us median of %d runs\n", median(perStep), Runs);
    std::printf("  per whole round (16 drags + flight):   %.1f us\n", median(perRound));
    std::printf("  target: well under 1 ms a drag step: %s\n", median(perStep) < 1000.0 ? "ok" : "OVER");
    return 0;
}
