#pragma once

#include "forms/formcontrol.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <cstdint>

class FormSurface;
class TickSource;

// The moment a party waits for: after お披露目 the finished face stands large
// in a pool of light over the dimmed scene while its score counts up to the
// drum roll. Once the count has ended it stays for the hold, or until a
// click or Space/Enter; a click during the count is not taken, so nobody
// skips the moment for everyone else.
//
// A control of the scene, drawn in the game's pixels, so that the face is
// big at any window size. Paced by a timer reading the game's clock, never
// by a loop of its own; while a modal dialog is open the count and the hold
// stand still, as the sleigh's flight does.
class FaceSpotlight : public FormControl
{
    Q_OBJECT
public:
    struct Timing
    {
        // As long as the drum roll up to its final hit.
        int countMs = 1500;
        int holdMs = 3000;
    };
    enum class Phase { Off, Counting, Holding };

    FaceSpotlight(FormSurface *surface, TickSource &ticks);

    void setTiming(const Timing &timing) { m_timing = timing; }

    // face: the finished face as the scene shows it (a grab, at the window's
    // scale); faceSize: its size in game pixels.
    void present(const QImage &face, const QSize &faceSize, int score);

    Phase phase() const { return m_phase; }
    int score() const { return m_score; }
    // The number on show, counting up to score().
    int shownScore() const { return m_shown; }
    const QImage &face() const { return m_face; }
    // Where the face is drawn, in game pixels.
    QRectF faceArea() const;
    // Where the score is drawn, under the face.
    QRectF scoreArea() const;

signals:
    void countEnded();
    // The spotlight has gone: the game goes on.
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void frame();
    void endCount();
    void finish();
    int countAt(int64_t elapsedMs) const;

    FormSurface *m_surface;
    TickSource &m_ticks;
    QTimer m_frames;
    Timing m_timing;
    Phase m_phase = Phase::Off;
    QImage m_face;
    QSize m_faceSize;
    int m_score = 0;
    int m_shown = 0;
    uint32_t m_lastTick = 0;
    // Time seen of the count, then of the hold; a dialog's time not counted.
    int64_t m_elapsed = 0;
    QPointer<QWidget> m_focusBefore;
};
