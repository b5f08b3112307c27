#pragma once

// A face and a blind attempt on it, made up but shaped like a real round:
// each part taken from the tray, wandering over the face with the pointer
// moving every 16 ms (a 60 Hz mouse), dropped, and a pause before the next.
// For the replay's tests and benchmarks.

#include "rules/playmodel.h"
#include "state/datafiles.h"

#include <QColor>
#include <QPainter>
#include <cmath>
#include <cstdint>

namespace ReplayRound {

// The part colours: four that no blank face uses.
inline const std::array<QColor, 4> PartColours { QColor(200, 30, 40), QColor(30, 90, 200), QColor(240, 200, 20),
                                                 QColor(20, 160, 60) };

// A 250 × 250 face shaded like a photo (a gradient with fine grain, which
// packs no better than a real one) at (16, 8), and parts of solid colours
// with a dark rim.
inline PlayModel::Face face()
{
    PlayModel::Face f;
    f.kind = Targets::Kind::Sample;
    f.rect = QRectF(16, 8, 250, 250);
    f.blank = QImage(250, 250, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 250; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 29) - 4;
            const double d = std::hypot(x - 125.0, y - 125.0) / 125.0;
            f.blank.setPixel(x, y, qRgb(std::clamp(int(235 - 40 * d) + grain, 0, 255),
                                        std::clamp(int(200 - 50 * d) + grain, 0, 255),
                                        std::clamp(int(170 - 60 * d) + grain, 0, 255)));
        }
    }
    f.partSizes = { QSizeF(41, 21), QSizeF(41, 21), QSizeF(25, 39), QSizeF(61, 25) };
    for (size_t i = 0; i < 4; ++i) {
        QImage part(f.partSizes[i].toSize(), QImage::Format_RGB32);
        part.fill(QColor(40, 20, 20));
        QPainter p(&part);
        p.fillRect(part.rect().adjusted(2, 2, -2, -2), PartColours[i]);
        f.parts[i] = part;
    }
    f.targets = { QPointF(70, 90), QPointF(140, 90), QPointF(112, 120), QPointF(95, 180) };
    return f;
}

// A blind round of about `seconds` on the model, its clock turned by hand;
// the model is left unveiled.
inline void play(PlayModel &model, const PlayModel::Face &face, int seconds = 20)
{
    int64_t now = 0;
    model.setRecordingClock([&now] { return now; });
    model.start(face, SampleFaces::HomePositions);
    model.switchMode();
    const int dragMs = std::max(500, seconds * 1000 / 4 - 900);
    for (int i = 0; i < 4; ++i) {
        now += 900; // finding the next part
        model.pickUp(i);
        const QPointF from = model.rectOf(i).center();
        const QPointF to = face.rect.topLeft() + face.targets[size_t(i)]
            + QPointF(face.partSizes[size_t(i)].width(), face.partSizes[size_t(i)].height()) / 2 + QPointF(9 * i - 12, 7 - 5 * i);
        for (int t = 16; t < dragMs; t += 16) {
            now += 16;
            const double f = double(t) / dragMs;
            // A hesitant path: towards the target, wobbling round it.
            const QPointF wobble(30 * std::sin(f * 17 + i), 24 * std::cos(f * 11 + 2 * i));
            model.moveTo(i, from + (to - from) * f + wobble * (1 - f),
                         face.rect.contains(from + (to - from) * f) ? PlayModel::Over::Face : PlayModel::Over::Background);
        }
        now += 16;
        model.drop(i, to, PlayModel::Over::Face);
    }
    now += 600;
    model.unveil();
    model.setRecordingClock({});
}

}
