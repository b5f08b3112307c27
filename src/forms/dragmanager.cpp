#include "forms/dragmanager.h"

#include "forms/formcontrol.h"
#include "forms/formsurface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// The outline that follows the pointer while a control without a drag icon
// is dragged.
class DragOutline : public QWidget
{
public:
    explicit DragOutline(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.drawRect(r);
        p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
        p.drawRect(r);
        p.setPen(QPen(QColor(40, 40, 40), 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
};

bool platformGrabsPointer()
{
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

}

DragManager::DragManager(FormSurface *surface)
    : QObject(surface)
    , m_surface(surface)
    , m_outline(new DragOutline(surface))
{
}

DragManager::~DragManager()
{
    if (m_overrideCursor)
        QGuiApplication::restoreOverrideCursor();
}

void DragManager::beginDrag(FormControl *source, const QPointF &grab)
{
    if (isDragging() || !source)
        return;
    m_source = source;
    m_target = nullptr;
    // A drop centres the control on the pointer, so the outline is held at
    // its centre too: it shows where the control will land, wherever the
    // pointer took hold of it.
    m_grabOffset = QPoint(source->width() / 2, source->height() / 2);

    QWidget *top = m_surface->window();
    if (QWindow *handle = top->windowHandle()) {
        handle->installEventFilter(this);
        m_filtered = handle;
    }
    // Hiding the pressed control would end the pointer's implicit grab, and
    // with it the drag; the surface holds the pointer instead.
    if (platformGrabsPointer()) {
        m_surface->grabMouse();
        m_grabbed = true;
    }
    if (source->DragIcon()) {
        QGuiApplication::setOverrideCursor(*source->DragIcon());
        m_outline->hide();
    } else {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const QPoint pointer = source->mapTo(m_surface, source->clientOrigin() + grab.toPoint());
        m_outline->setGeometry(QRect(pointer - m_grabOffset, source->size()));
        m_outline->raise();
        m_outline->show();
    }
    m_overrideCursor = true;
}

void DragManager::cancel()
{
    if (isDragging())
        finish();
}

void DragManager::finish()
{
    m_source = nullptr;
    m_target = nullptr;
    if (m_filtered) {
        m_filtered->removeEventFilter(this);
        m_filtered = nullptr;
    }
    if (m_grabbed) {
        m_surface->releaseMouse();
        m_grabbed = false;
    }
    if (m_overrideCursor) {
        QGuiApplication::restoreOverrideCursor();
        m_overrideCursor = false;
    }
    m_outline->hide();
}

FormControl *DragManager::targetAt(const QPoint &surfacePoint) const
{
    QWidget *w = m_surface->childAt(surfacePoint);
    while (w && w != m_surface) {
        if (auto *control = qobject_cast<FormControl *>(w))
            return control;
        w = w->parentWidget();
    }
    return m_surface;
}

QPointF DragManager::localPoint(FormControl *target, const QPoint &surfacePoint) const
{
    if (target == m_surface)
        return surfacePoint;
    // Measured from the control's exact place, so that a drop centres the
    // dragged control under the pointer even when the target stands on a
    // half pixel.
    QPointF origin(target->Left(), target->Top());
    if (target->parentWidget() != m_surface)
        origin = target->mapTo(m_surface, QPoint(0, 0));
    return QPointF(surfacePoint) - origin - QPointF(target->clientOrigin());
}

bool DragManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_filtered || !isDragging())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint inWindow = mouse->position().toPoint();
        const QPoint p = m_surface->mapFrom(m_surface->window(), inWindow);
        const bool inside = m_surface->rect().contains(p);
        if (event->type() == QEvent::MouseMove)
            pointerMoved(p, inside);
        else
            released(p, inside);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::Leave:
        pointerMoved(QPoint(-1, -1), false);
        return false;
    default:
        return false;
    }
}

void DragManager::pointerMoved(const QPoint &surfacePoint, bool inside)
{
    FormControl *source = m_source;
    if (m_outline->isVisible())
        m_outline->move(surfacePoint - m_grabOffset);
    FormControl *target = inside ? targetAt(surfacePoint) : nullptr;
    if (target != m_target) {
        if (FormControl *old = m_target) {
            m_target = nullptr;
            emit old->dragOver(source, localPoint(old, surfacePoint).x(), localPoint(old, surfacePoint).y(),
                               DragState::Leave);
        }
        m_target = target;
        if (target) {
            const QPointF local = localPoint(target, surfacePoint);
            emit target->dragOver(source, local.x(), local.y(), DragState::Enter);
        }
    } else if (target) {
        const QPointF local = localPoint(target, surfacePoint);
        emit target->dragOver(source, local.x(), local.y(), DragState::Over);
    }
}

void DragManager::released(const QPoint &surfacePoint, bool inside)
{
    FormControl *source = m_source;
    finish();
    if (!inside || !source)
        return;
    FormControl *target = targetAt(surfacePoint);
    const QPointF local = localPoint(target, surfacePoint);
    emit target->dragDrop(source, local.x(), local.y());
}
