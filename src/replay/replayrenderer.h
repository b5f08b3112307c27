#pragma once

#include "rules/playmodel.h"
#include "rules/roundrecording.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

class QPainter;

// Draws a recorded blind attempt on its face at any moment: the blank face,
// all four parts in sight where they were at that moment, and the pointer's
// path of the drag under way drawn faintly behind the part. Time is the
// recording's own (milliseconds from the blind start); from its end on the
// parts lie exactly where the round left them.
//
// The frame shows the face and every place the parts went, in the play
// area, at `scale` frame pixels to the game pixel; the pictures are scaled
// once, here, so that drawing a frame only places them.
class ReplayRenderer
{
public:
    // What the unveiling adds over the final placement: where each part
    // belonged, and the score.
    struct Reveal
    {
        std::array<QPointF, 4> targets {};
        std::array<int, 4> matched { 0, 1, 2, 3 };
        std::array<QColor, 4> colours {};
        QString score;   // "85 点"
        QString caption; // who played, or the face
        QFont font;
    };
    // Where things stand at one moment.
    struct Moment
    {
        std::array<QPointF, 4> places {};
        int dragged = -1;
        std::vector<QPointF> trail; // the dragged part's pointer so far
    };

    static const QColor Background;
    static const QColor Trail;

    ReplayRenderer(const RoundRecording &recording, const PlayModel::Face &face, double scale = 1.0);

    // The part of the play area shown, in game pixels.
    QRect area() const { return m_area; }
    QSize frameSize() const { return m_frameSize; }
    double scale() const { return m_scale; }
    int durationMs() const { return m_recording.durationMs(); }
    const RoundRecording &recording() const { return m_recording; }

    Moment momentAt(int ms) const;
    // The frame at `ms`, onto a painter whose device is frameSize() large.
    void paint(QPainter &painter, int ms) const;
    QImage frame(int ms) const;
    // The final placement with the true places and the score over it.
    void paintReveal(QPainter &painter, const Reveal &reveal) const;
    QImage revealFrame(const Reveal &reveal) const;

private:
    QPoint toFrame(const QPointF &game) const;
    void paintMoment(QPainter &painter, const Moment &moment) const;

    RoundRecording m_recording;
    PlayModel::Face m_face;
    double m_scale = 1.0;
    QRect m_area;
    QSize m_frameSize;
    QImage m_blank;
    std::array<QImage, 4> m_parts {};
    // Where each picture sits inside its control (in the middle), in frame
    // pixels.
    QPoint m_blankOffset;
    std::array<QPoint, 4> m_partOffsets {};
};

// The replay's frame at `ms`, in game pixels: what the replay window and
// the animated keepsake show.
QImage frameAt(const RoundRecording &recording, const PlayModel::Face &face, int ms);
