#include "forms/formcontrol.h"

#include <QMouseEvent>
#include <cmath>

FormControl::FormControl(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setMouseTracking(true);
    applyCursor();
}

void FormControl::Move(double left, double top)
{
    m_left = left;
    m_top = top;
    move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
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
    const QPointF p = event->position() - QPointF(clientOrigin());
    emit mouseDown(event->button(), p.x(), p.y());
}

void FormControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position() - QPointF(clientOrigin());
    emit mouseMove(event->buttons(), p.x(), p.y());
}

void FormControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position() - QPointF(clientOrigin());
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
