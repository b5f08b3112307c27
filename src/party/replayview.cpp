/*
 * Plays a recording by adding measured time, multiplied by the speed, to m_position at each timer
 * tick and repainting from that position. restart(), setPosition() and tick() move the position,
 * while draw() turns it into a picture for both the screen and grabFrame(). Two renderers share
 * one timeline: m_renderer at scale one gives sizes and duration, and m_scaled does the painting
 * at the widget's size.
 */
#include "party/replayview.h"

#include "replay/keepsake.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

ReplayView::ReplayView(const RoundRecording &recording, const PlayModel::Face &face,
                       const std::optional<ReplayRenderer::Reveal> &reveal, QWidget *parent)
    : QWidget(parent)
    , m_renderer(recording.compacted(Keepsake::MaxPauseMs), face)
    , m_face(face)
    , m_reveal(reveal)
{
    setObjectName(QStringLiteral("replay"));
    // Qt no longer clears the widget before painting, so draw() has to cover the whole area, bars
    // included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(m_renderer.frameSize() / 2);
    // As often as a screen shows a new picture.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, &ReplayView::tick);
    restart();
}

QSize ReplayView::sizeHint() const
{
    return m_renderer.frameSize() * 3 / 2;
}

void ReplayView::restart()
{
    m_position = 0;
    // The signal is sent on a real change alone, so the call from the constructor emits nothing.
    if (m_speed != 1) {
        m_speed = 1;
        emit speedChanged(m_speed);
    }
    m_clock.start();
    m_timer.start();
    update();
}

void ReplayView::setPosition(int ms)
{
    // The upper end is exactly where revealing() turns true, so seeking there shows the unveiling.
    // A stopped timer is not started again.
    m_position = std::clamp(double(ms), 0.0, double(durationMs() + Keepsake::HoldMs));
    m_clock.start();
    update();
}

bool ReplayView::revealing() const
{
    return m_position >= durationMs() + Keepsake::HoldMs;
}

void ReplayView::tick()
{
    const qint64 elapsed = m_clock.restart();
    // Measured time makes late ticks harmless: 16 ms at ×4 advances 64 ms, and a 40 ms gap
    // advances 160 ms.
    m_position += double(elapsed) * m_speed;
    // The final placement is held a moment, then the unveiling stays.
    if (revealing() || (!m_reveal && m_position >= durationMs())) {
        // A fast step can overshoot, so the position is set back to the exact end. The timer stops
        // before ended() is emitted, so playing() is already false for its receivers.
        m_position = durationMs() + (m_reveal ? Keepsake::HoldMs : 0);
        m_timer.stop();
        emit ended();
    }
    update();
}

void ReplayView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!playing()) {
        restart();
        return;
    }
    // Clicks go 1, 2, 4, 8 and then back to 1.
    m_speed = m_speed >= MaxSpeed ? 1 : m_speed * 2;
    emit speedChanged(m_speed);
}

void ReplayView::resizeEvent(QResizeEvent *)
{
    m_scaled.reset();
}

const ReplayRenderer &ReplayView::scaledRenderer() const
{
    if (!m_scaled) {
        const QSize area = m_renderer.area().size();
        // The smaller ratio lets the whole area fit: 400×300 in a 1200×600 widget gives 3 and 2,
        // so 2. The floor of 0.1 keeps the scale above zero for a tiny or empty widget.
        const double scale = std::max(0.1, std::min(double(width()) / area.width(), double(height()) / area.height()));
        // Built from the recording already compacted in m_renderer; with the uncut one, m_position
        // would point at a different moment.
        m_scaled = std::make_unique<ReplayRenderer>(m_renderer.recording(), m_face, scale);
    }
    return *m_scaled;
}

void ReplayView::draw(QPainter &p) const
{
    const ReplayRenderer &renderer = scaledRenderer();
    p.fillRect(rect(), ReplayRenderer::Background);
    const QSize frame = renderer.frameSize();
    p.translate((width() - frame.width()) / 2, (height() - frame.height()) / 2);
    // Keeps the renderer's strokes out of the bars around the centred frame.
    p.setClipRect(QRect(QPoint(0, 0), frame));
    if (m_reveal && revealing())
        renderer.paintReveal(p, *m_reveal);
    else
        renderer.paint(p, int(m_position));
}

void ReplayView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    draw(p);
}

QImage ReplayView::grabFrame() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    draw(p);
    return image;
}
