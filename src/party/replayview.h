#pragma once

#include "replay/replayrenderer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

// A recorded blind attempt played back in a widget at its real speed (long
// pauses cut short, as in the keepsake), each click on it faster (×2, ×4,
// ×8, then back to real speed). It comes to rest on the final placement
// and then shows the unveiling. Drawn at the widget's size from the
// recording itself, never from a scaled-up small picture.
class ReplayView : public QWidget
{
    Q_OBJECT
public:
    // The fastest a click makes it.
    static constexpr int MaxSpeed = 8;

    ReplayView(const RoundRecording &recording, const PlayModel::Face &face,
               const std::optional<ReplayRenderer::Reveal> &reveal, QWidget *parent = nullptr);

    // From the start, at real speed.
    void restart();
    // The replay's clock, in the recording's milliseconds (its pauses cut).
    int position() const { return int(m_position); }
    void setPosition(int ms);
    int durationMs() const { return m_renderer.durationMs(); }
    int speed() const { return m_speed; }
    bool playing() const { return m_timer.isActive(); }
    // The unveiling is showing: the replay is over.
    bool revealing() const;
    // What the view shows now, at its own size.
    QImage grabFrame() const;

    QSize sizeHint() const override;

signals:
    void speedChanged(int speed);
    void ended();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void tick();
    void draw(QPainter &painter) const;
    // The renderer for the widget's size, made again when it changes.
    const ReplayRenderer &scaledRenderer() const;

    // At scale one, for the sizes and the timeline.
    ReplayRenderer m_renderer;
    PlayModel::Face m_face;
    std::optional<ReplayRenderer::Reveal> m_reveal;
    mutable std::unique_ptr<ReplayRenderer> m_scaled;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_position = 0;
    int m_speed = 1;
};
