#include "editor/proposalframes.h"

#include "forms/formsurface.h"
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
    if (auto *surface = qobject_cast<FormSurface *>(canvas->parentWidget()))
        connect(surface, &FormSurface::fitChanged, this, [this]() {
            if (m_showing)
                place();
        });
    hide();
}

void ProposalFrames::place()
{
    // Over the picture only, inside the canvas's border.
    const QPoint origin = m_canvas->clientOrigin();
    const QRectF picture(m_canvas->gameLeft() + origin.x(), m_canvas->gameTop() + origin.y(), m_canvas->innerWidth(),
                         m_canvas->innerHeight());
    const auto *surface = qobject_cast<FormSurface *>(m_canvas->parentWidget());
    if (!surface || surface->fit().isIdentity()) {
        setGeometry(origin.x(), origin.y(), m_canvas->innerWidth(), m_canvas->innerHeight());
        return;
    }
    // Where the scene shows the picture, in the canvas widget's own pixels.
    setGeometry(surface->fit().windowRect(picture).translated(-m_canvas->pos()));
}

void ProposalFrames::showFrames(const std::array<QRect, 4> &parts, const std::vector<QRect> &faces, int chosen)
{
    m_parts = parts;
    m_faces = faces;
    m_chosen = chosen;
    m_showing = true;
    place();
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
    const double scale = m_canvas->sceneScale();
    if (scale != 1.0) {
        // The picture's pixels as the canvas paints them (its own widget
        // scaled from its corner), so that each dash lies on the picture's
        // edge pixels.
        p.translate(-QPointF(pos()));
        p.scale(scale, scale);
        p.translate(QPointF(m_canvas->clientOrigin()));
    }
    const auto frame = [&](const QRect &r) {
        if (r.isEmpty())
            return;
        if (scale == 1.0)
            p.drawRect(r.adjusted(0, 0, -1, -1));
        else
            p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    };
    for (const QRect &r : m_parts)
        frame(r);
    // The faces to choose from: the chosen one solid, the others dotted, so
    // that the player sees there is a choice and which face is cut.
    for (int i = 0; i < int(m_faces.size()); ++i) {
        pen.setStyle(i == m_chosen ? Qt::SolidLine : Qt::DotLine);
        p.setPen(pen);
        frame(m_faces[size_t(i)]);
    }
}
