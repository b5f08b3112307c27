#include "party/facespotlight.h"

#include "forms/fonts.h"
#include "forms/formsurface.h"
#include "party/partytexts.h"
#include "platform/clock.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

using namespace PartyTexts;

namespace {

// Often enough for a count that reads smoothly; the clock, not the timer,
// says how far it has got.
constexpr int FrameMs = 30;

// The spotlight's measures, in game pixels.
constexpr double SideMargin = 20;
constexpr double TopMargin = 14;
constexpr double ScoreHeight = 72;
constexpr double HintHeight = 22;
constexpr double BottomMargin = 8;
// A small face grows no more than this: beyond it, it is only blur.
constexpr double MaxFaceScale = 3.0;

}

FaceSpotlight::FaceSpotlight(FormSurface *surface, TickSource &ticks)
    : FormControl(QStringLiteral("FaceSpotlight"), surface)
    , m_surface(surface)
    , m_ticks(ticks)
{
    // Over the whole scene: nothing under it takes a click meanwhile.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_frames.setInterval(FrameMs);
    connect(&m_frames, &QTimer::timeout, this, &FaceSpotlight::frame);
    hide();
}

void FaceSpotlight::present(const QImage &face, const QSize &faceSize, int score)
{
    m_face = face;
    m_faceSize = faceSize;
    m_score = std::max(0, score);
    m_shown = 0;
    m_elapsed = 0;
    m_phase = Phase::Counting;
    m_lastTick = m_ticks.tickCount();
    setAccessibleName(QString());
    // The scene, not the window: the letterbox beside it stays as it is.
    setGameGeometry(QRect(QPoint(0, 0), m_surface->gameSize()));
    m_focusBefore = QApplication::focusWidget();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    m_frames.start();
}

int FaceSpotlight::countAt(int64_t elapsedMs) const
{
    if (m_timing.countMs <= 0 || elapsedMs >= m_timing.countMs)
        return m_score;
    // Quick at first, slowing towards the end as the roll swells: the last
    // few points are the ones everyone watches.
    const double p = double(elapsedMs) / m_timing.countMs;
    const double eased = 1.0 - std::pow(1.0 - p, 3.0);
    return std::clamp(int(std::floor(m_score * eased)), 0, m_score);
}

void FaceSpotlight::frame()
{
    const uint32_t now = m_ticks.tickCount();
    const int32_t step = static_cast<int32_t>(now - m_lastTick);
    m_lastTick = now;
    // Nobody sees the count behind a dialog: it waits for them.
    if (QApplication::activeModalWidget())
        return;
    m_elapsed += std::max<int32_t>(0, step);
    if (m_phase == Phase::Counting) {
        const int shown = countAt(m_elapsed);
        if (shown != m_shown) {
            m_shown = shown;
            // Only the number changes: a full-screen repaint of the dimmed
            // scene at every step would cost far more than the count.
            updateGame(scoreArea().toAlignedRect());
        }
        if (m_elapsed >= m_timing.countMs)
            endCount();
        return;
    }
    if (m_phase == Phase::Holding && m_elapsed >= m_timing.holdMs)
        finish();
}

void FaceSpotlight::endCount()
{
    m_shown = m_score;
    m_phase = Phase::Holding;
    // The hold is counted from the moment the whole score is on show.
    m_elapsed = 0;
    setAccessibleName(points(m_score));
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    update();
    emit countEnded();
}

void FaceSpotlight::finish()
{
    m_frames.stop();
    m_phase = Phase::Off;
    hide();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    emit finished();
}

void FaceSpotlight::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_phase == Phase::Holding && event->button() == Qt::LeftButton)
        finish();
}

void FaceSpotlight::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void FaceSpotlight::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (m_phase == Phase::Holding && !event->isAutoRepeat())
            finish();
        return;
    default:
        FormControl::keyPressEvent(event);
    }
}

QRectF FaceSpotlight::faceArea() const
{
    const QSizeF scene = gameSize();
    const QRectF box(SideMargin, TopMargin, scene.width() - 2 * SideMargin,
                     scene.height() - TopMargin - ScoreHeight - HintHeight - BottomMargin);
    if (m_faceSize.isEmpty() || box.isEmpty())
        return QRectF(box.center(), QSizeF());
    const double scale = std::min({ box.width() / m_faceSize.width(), box.height() / m_faceSize.height(), MaxFaceScale });
    const QSizeF size = QSizeF(m_faceSize) * scale;
    return QRectF(QPointF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2), size);
}

QRectF FaceSpotlight::scoreArea() const
{
    return QRectF(0, faceArea().bottom() + 8, gameWidth(), ScoreHeight);
}

void FaceSpotlight::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    scalePainter(p);
    const QRectF r = gameRect();
    const QRectF face = faceArea();

    // The room goes dark around the face.
    p.fillRect(r, QColor(6, 8, 24, 205));
    const double reach = std::max(face.width(), face.height()) * 0.85;
    QRadialGradient light(face.center(), reach);
    light.setColorAt(0.0, QColor(255, 246, 210, 150));
    light.setColorAt(0.6, QColor(255, 230, 160, 60));
    light.setColorAt(1.0, QColor(255, 230, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(face.center(), reach, reach);

    // The face in a gold frame; the grab has the window's pixels, so it is
    // sharp wherever the window is large.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 215, 0), 4));
    p.drawRect(face.adjusted(-3, -3, 3, 3));
    p.drawImage(face, m_face);

    // The score, white on a dark red outline, under the face.
    const QRectF scoreBox = scoreArea();
    QFont big = Fonts::gameFont(40, true);
    const QString text = points(m_shown);
    const QFontMetricsF metrics(big);
    QPainterPath path;
    path.addText(scoreBox.center().x() - metrics.horizontalAdvance(text) / 2,
                 scoreBox.center().y() + (metrics.ascent() - metrics.descent()) / 2, big, text);
    p.setPen(QPen(QColor(150, 0, 20), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(m_phase == Phase::Counting ? QColor(Qt::white) : QColor(255, 225, 90));
    p.drawPath(path);

    if (m_phase == Phase::Holding) {
        p.setFont(Fonts::gameFont(11));
        p.setPen(QColor(255, 230, 150));
        p.drawText(QRectF(0, scoreBox.bottom(), r.width(), HintHeight), Qt::AlignCenter, spotlightHint());
    }
}
