/*
 * Keeps a control's place and size in game pixels and derives the widget's real geometry from
 * them. The setters store the new values and then call place(), which maps them through the parent
 * surface's fit. Painting, repaint requests and pointer positions go through the same scale, so
 * they agree with that geometry. Mouse events leave as signals measured from the client origin.
 */
#include "forms/formcontrol.h"

#include "forms/formsurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

FormControl::FormControl(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_width(width())
    , m_height(height())
{
    setObjectName(name);
    setMouseTracking(true);
    applyCursor();
}

// Only the direct parent is asked: a control inside a plain control finds no surface and works at
// scale 1.
FormSurface *FormControl::scene() const
{
    return qobject_cast<FormSurface *>(parentWidget());
}

double FormControl::sceneScale() const
{
    const FormSurface *s = scene();
    return s ? s->fit().scale : 1.0;
}

void FormControl::moveTo(double left, double top)
{
    m_left = left;
    m_top = top;
    place();
}

void FormControl::resizeTo(int w, int h)
{
    m_width = w;
    m_height = h;
    place();
}

void FormControl::setGameGeometry(int x, int y, int w, int h)
{
    m_left = x;
    m_top = y;
    m_width = w;
    m_height = h;
    place();
}

void FormControl::place()
{
    const FormSurface *s = scene();
    if (!s || s->fit().isIdentity()) {
        // Only the widget is rounded: at 10.5 it sits on pixel 11, while gameLeft() still returns
        // 10.5.
        move(static_cast<int>(std::lround(m_left)), static_cast<int>(std::lround(m_top)));
        resize(m_width, m_height);
    } else {
        setGeometry(s->fit().windowRect(QRectF(m_left, m_top, m_width, m_height)));
    }
    const double scale = sceneScale();
    // The geometry is already set when sceneScaleChanged() runs; a first placement at scale 1 does
    // not call it.
    if (scale != m_placedScale) {
        m_placedScale = scale;
        sceneScaleChanged();
        update();
    }
}

void FormControl::scalePainter(QPainter &p) const
{
    const double scale = sceneScale();
    if (scale != 1.0)
        p.scale(scale, scale);
}

// Rounds outward and adds a pixel on each side, so partly covered pixels are repainted too: at
// scale 1.5, a 3 by 3 area at (1, 1) becomes 7 by 7 at (0, 0).
void FormControl::updateGame(const QRect &game)
{
    const double scale = sceneScale();
    if (scale == 1.0)
        update(game);
    else
        update(QRectF(QPointF(game.topLeft()) * scale, QSizeF(game.size()) * scale).toAlignedRect().adjusted(-1, -1, 1, 1));
}

QPointF FormControl::gamePoint(const QPointF &widgetPoint) const
{
    return widgetPoint / sceneScale();
}

void FormControl::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyCursor();
}

void FormControl::setMouseIcon(const std::optional<QCursor> &icon)
{
    m_mouseIcon = icon;
    applyCursor();
}

void FormControl::applyCursor()
{
    // The standard pointer is the window's own, inherited: no cursor of its
    // own is made for a control until it needs one.
    if (m_mousePointer == 99 && m_mouseIcon)
        setCursor(*m_mouseIcon);
    else
        unsetCursor();
}

void FormControl::setAccessibleText(const QString &text)
{
    QString spoken = text;
    spoken.replace(QChar(13), QChar(u' '));
    setAccessibleName(spoken.isEmpty() ? objectName() : spoken);
}

void FormControl::mousePressEvent(QMouseEvent *event)
{
    m_pressedInside = true;
    const QPointF p = gamePoint(event->position()) - QPointF(clientOrigin());
    emit mouseDown(event->button(), p.x(), p.y());
}

void FormControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = gamePoint(event->position()) - QPointF(clientOrigin());
    emit mouseMove(event->buttons(), p.x(), p.y());
}

void FormControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = gamePoint(event->position()) - QPointF(clientOrigin());
    // Tested before mouseUp is emitted, as a handler may move or resize the control; rect() is in
    // widget pixels, so the unscaled position is used.
    const bool inside = rect().contains(event->position().toPoint());
    emit mouseUp(event->button(), p.x(), p.y());
    if (m_pressedInside && inside && event->button() == Qt::LeftButton && isEnabled())
        emit clicked();
    m_pressedInside = false;
}

void FormControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
