#include "replay/replayrenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

// The night behind the face, darker than the backdrop so that the face and
// the parts stand out in a small animation.
const QColor ReplayRenderer::Background(22, 32, 58);
const QColor ReplayRenderer::Trail(255, 255, 255, 110);

namespace {

// Room around the face and the parts' paths, in game pixels.
constexpr double Margin = 6.0;

QImage scaled(const QImage &image, double scale)
{
    if (image.isNull() || scale == 1.0)
        return image;
    const QSize size(std::max(1, int(std::lround(image.width() * scale))), std::max(1, int(std::lround(image.height() * scale))));
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPointF lerp(const QPointF &a, const QPointF &b, double f)
{
    return a + (b - a) * f;
}

}

ReplayRenderer::ReplayRenderer(const RoundRecording &recording, const PlayModel::Face &face, double scale)
    : m_recording(recording)
    , m_face(face)
    , m_scale(scale > 0 ? scale : 1.0)
{
    QRectF area = face.rect;
    auto take = [&](const QPointF &place, int part) { area |= QRectF(place, face.partSizes[size_t(part)]); };
    for (int i = 0; i < 4; ++i) {
        take(recording.startPlaces()[size_t(i)], i);
        take(recording.finalPlaces()[size_t(i)], i);
    }
    for (const RoundRecording::Event &e : recording.events())
        take(e.place, e.part);
    area.adjust(-Margin, -Margin, Margin, Margin);
    if (!recording.bounds().isEmpty())
        area &= QRectF(QPointF(0, 0), recording.bounds());
    if (area.isEmpty())
        area = face.rect.isEmpty() ? QRectF(0, 0, 1, 1) : face.rect;
    m_area = area.toAlignedRect();
    m_frameSize = QSize(std::max(1, int(std::ceil(m_area.width() * m_scale))),
                        std::max(1, int(std::ceil(m_area.height() * m_scale))));

    m_blank = scaled(face.blank, m_scale);
    // The face's picture in the middle of its outer rectangle: a picture
    // taken of the whole control (its frame too) fills it exactly.
    m_blankOffset = QPoint(int(std::lround(std::max(0.0, std::floor((face.rect.width() - face.blank.width()) / 2.0)) * m_scale)),
                           int(std::lround(std::max(0.0, std::floor((face.rect.height() - face.blank.height()) / 2.0)) * m_scale)));
    for (size_t i = 0; i < 4; ++i) {
        m_parts[i] = scaled(face.parts[i], m_scale);
        // A part's picture sits in the middle of its control (a cut part's
        // box has a border round it).
        const QSizeF room = face.partSizes[i];
        const QPointF inside(std::floor((room.width() - face.parts[i].width()) / 2.0),
                             std::floor((room.height() - face.parts[i].height()) / 2.0));
        m_partOffsets[i] = QPoint(int(std::lround(std::max(0.0, inside.x()) * m_scale)),
                                  int(std::lround(std::max(0.0, inside.y()) * m_scale)));
    }
}

QPoint ReplayRenderer::toFrame(const QPointF &game) const
{
    // Rounded as the window rounds a control's place, so that at scale one
    // every picture lands on the pixel the game showed it on.
    return QPoint(int(std::lround(game.x() * m_scale)) - int(std::lround(m_area.left() * m_scale)),
                  int(std::lround(game.y() * m_scale)) - int(std::lround(m_area.top() * m_scale)));
}

ReplayRenderer::Moment ReplayRenderer::momentAt(int ms) const
{
    Moment m;
    m.places = m_recording.startPlaces();
    if (m_recording.finished() && ms >= m_recording.durationMs()) {
        m.places = m_recording.finalPlaces();
        return m;
    }
    const std::vector<RoundRecording::Event> &events = m_recording.events();
    for (size_t i = 0; i < events.size(); ++i) {
        const RoundRecording::Event &e = events[i];
        if (e.ms > ms) {
            // Between two points of the drag under way: the part glides.
            if (i > 0 && m.dragged == e.part && e.kind != RoundRecording::Kind::PickUp) {
                const RoundRecording::Event &before = events[i - 1];
                const double f = e.ms > before.ms ? double(ms - before.ms) / double(e.ms - before.ms) : 1.0;
                const QPointF pointer = lerp(before.pointer, e.pointer, f);
                // A drop that put the part back somewhere else (the tray)
                // is a jump at its moment, not a glide towards it.
                m.places[size_t(e.part)] = e.kind == RoundRecording::Kind::Move
                    ? lerp(before.place, e.place, f)
                    : before.place + (pointer - before.pointer);
                m.trail.push_back(pointer);
            }
            return m;
        }
        const size_t part = size_t(e.part);
        switch (e.kind) {
        case RoundRecording::Kind::PickUp:
            m.dragged = e.part;
            m.trail.assign(1, e.pointer);
            break;
        case RoundRecording::Kind::Move:
            m.trail.push_back(e.pointer);
            break;
        case RoundRecording::Kind::Drop:
            m.dragged = -1;
            m.trail.clear();
            break;
        }
        m.places[part] = e.place;
    }
    return m;
}

void ReplayRenderer::paintMoment(QPainter &p, const Moment &moment) const
{
    p.fillRect(QRect(QPoint(0, 0), m_frameSize), Background);
    if (!m_blank.isNull())
        p.drawImage(toFrame(m_face.rect.topLeft()) + m_blankOffset, m_blank);

    if (moment.trail.size() > 1) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Trail, std::max(1.5, 2.0 * m_scale), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF origin(m_area.left() * m_scale, m_area.top() * m_scale);
        QPainterPath path(moment.trail.front() * m_scale - origin);
        for (size_t i = 1; i < moment.trail.size(); ++i)
            path.lineTo(moment.trail[i] * m_scale - origin);
        p.drawPath(path);
        p.restore();
    }

    // The parts in the window's own order, the one being dragged on top.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < 4; ++i) {
            if ((int(i) == moment.dragged) != (pass == 1) || m_parts[i].isNull())
                continue;
            p.drawImage(toFrame(moment.places[i]) + m_partOffsets[i], m_parts[i]);
        }
    }
}

void ReplayRenderer::paint(QPainter &painter, int ms) const
{
    paintMoment(painter, momentAt(ms));
}

QImage ReplayRenderer::frame(int ms) const
{
    QImage image(m_frameSize, QImage::Format_RGB32);
    QPainter p(&image);
    paint(p, ms);
    return image;
}

void ReplayRenderer::paintReveal(QPainter &p, const Reveal &reveal) const
{
    Moment last;
    last.places = m_recording.finalPlaces();
    paintMoment(p, last);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = m_scale;
    for (size_t i = 0; i < 4; ++i) {
        const size_t target = size_t(std::clamp(reveal.matched[i], 0, 3));
        const QSizeF size = m_face.partSizes[i] * s;
        const QRectF belongs(toFrame(reveal.targets[target]), size);
        const QRectF landed(toFrame(last.places[i]), size);
        QPen dashed(reveal.colours[i], std::max(1.5, 2.0 * s), Qt::DashLine);
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawRect(belongs);
        p.setPen(QPen(reveal.colours[i], std::max(1.5, 2.0 * s), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(belongs.center(), landed.center());
    }

    // The score on a band along the bottom, readable over any face.
    const int height = m_frameSize.height();
    const int band = std::max(24, height / 7);
    const QRect bandRect(0, height - band, m_frameSize.width(), band);
    p.fillRect(bandRect, QColor(0, 0, 0, 170));
    QFont font = reveal.font;
    font.setPixelSize(std::max(12, band * 11 / 20));
    font.setBold(true);
    p.setFont(font);
    const QRect text = bandRect.adjusted(band / 3, 0, -band / 3, 0);
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, reveal.caption);
    p.setPen(QColor(255, 214, 80));
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, reveal.score);
    p.restore();
}

QImage ReplayRenderer::revealFrame(const Reveal &reveal) const
{
    QImage image(m_frameSize, QImage::Format_RGB32);
    QPainter p(&image);
    paintReveal(p, reveal);
    return image;
}

QImage frameAt(const RoundRecording &recording, const PlayModel::Face &face, int ms)
{
    return ReplayRenderer(recording, face).frame(ms);
}
