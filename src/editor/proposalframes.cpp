#include "editor/proposalframes.h"

#include "forms/picturebox.h"

#include <QPainter>
#include <QPen>

ProposalFrames::ProposalFrames(PictureBox *canvas)
    : QWidget(canvas)
    , m_canvas(canvas)
{
    setObjectName(QStringLiteral("ProposalFrames"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ProposalFrames::showFrames(const std::array<QRect, 4> &parts)
{
    m_parts = parts;
    m_showing = true;
    // Over the picture only, inside the canvas's border.
    const QPoint origin = m_canvas->clientOrigin();
    setGeometry(origin.x(), origin.y(), m_canvas->innerWidth(), m_canvas->innerHeight());
    raise();
    show();
    update();
}

void ProposalFrames::clear()
{
    m_showing = false;
    hide();
}

void ProposalFrames::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Orange dashes: apart from the canvas's own dotted drag frame and from
    // the colours of most faces.
    QPen pen(QColor(255, 128, 0), 1, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const QRect &r : m_parts)
        if (!r.isEmpty())
            p.drawRect(r.adjusted(0, 0, -1, -1));
}
