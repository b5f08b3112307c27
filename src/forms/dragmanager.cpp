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
    // A window resized during a drag (full screen toggled) keeps the outline
    // over the scene.
    connect(surface, &FormSurface::fitChanged, this, [this]() {
        if (m_outline->isVisible())
            placeOutline(m_pointer);
    });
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
    m_grabOffset = QPointF(source->gameSize().width() / 2, source->gameSize().height() / 2);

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
    if (source->dragIcon()) {
        QGuiApplication::setOverrideCursor(*source->dragIcon());
        m_outline->hide();
    } else {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        // Where the pointer holds the control, in the scene's pixels.
        const double scale = source->sceneScale();
        const QPoint held = ((QPointF(source->clientOrigin()) + grab) * scale).toPoint();
        placeOutline(m_surface->fit().toGame(QPointF(source->mapTo(m_surface, held))));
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

void DragManager::placeOutline(const QPointF &scenePoint)
{
    m_pointer = scenePoint;
    // Whole game pixels, as the outline always moved; then to the window.
    const QPoint corner = (scenePoint - m_grabOffset).toPoint();
    const QSize size = m_source ? m_source->gameSize() : QSize();
    m_outline->setGeometry(m_surface->fit().windowRect(QRectF(corner, size)));
}

FormControl *DragManager::targetAt(const QPointF &scenePoint) const
{
    // Which control shows there is a question of the window's pixels.
    QWidget *w = m_surface->childAt(m_surface->fit().toWindow(scenePoint).toPoint());
    while (w && w != m_surface) {
        if (auto *control = qobject_cast<FormControl *>(w))
            return control;
        w = w->parentWidget();
    }
    return m_surface;
}

QPointF DragManager::localPoint(FormControl *target, const QPointF &scenePoint) const
{
    if (target == m_surface)
        return scenePoint;
    // Measured from the control's exact place, so that a drop centres the
    // dragged control under the pointer even when the target stands on a
    // half pixel.
    QPointF origin(target->gameLeft(), target->gameTop());
    if (target->parentWidget() != m_surface)
        origin = target->mapTo(m_surface, QPoint(0, 0));
    return scenePoint - origin - QPointF(target->clientOrigin());
}

bool DragManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_filtered || !isDragging())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Window pixels to the scene's: the same at the game's own size, and
        // the game's pixels whatever the window's size.
        const QPoint inWindow = mouse->position().toPoint();
        const QPoint onSurface = m_surface->mapFrom(m_surface->window(), inWindow);
        const QPointF p = m_surface->fit().isIdentity() ? QPointF(onSurface)
                                                          : m_surface->fit().toGame(QPointF(onSurface));
        const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < m_surface->gameSize().width() && p.y() < m_surface->gameSize().height();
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
        pointerMoved(QPointF(-1, -1), false);
        return false;
    default:
        return false;
    }
}

void DragManager::pointerMoved(const QPointF &surfacePoint, bool inside)
{
    FormControl *source = m_source;
    if (m_outline->isVisible())
        placeOutline(surfacePoint);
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

void DragManager::released(const QPointF &surfacePoint, bool inside)
{
    FormControl *source = m_source;
    finish();
    if (!inside || !source)
        return;
    FormControl *target = targetAt(surfacePoint);
    const QPointF local = localPoint(target, surfacePoint);
    emit target->dragDrop(source, local.x(), local.y());
}
