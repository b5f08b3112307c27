#include "forms/dragmanager.h"

#include "forms/formcontrol.h"
#include "forms/formsurface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// What follows the pointer while a control without a drag icon is dragged:
// the control itself as the window shows it, a little see-through so that
// the face stays visible under it. A dotted outline one pixel wide could not
// be seen from across a room.
class DragPicture : public QWidget
{
public:
    explicit DragPicture(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        hide();
    }

    void setPicture(const QPixmap &picture)
    {
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(DragManager::PictureOpacity);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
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
    , m_picture(new DragPicture(surface))
{
    // A window resized during a drag (full screen toggled) keeps the picture
    // over the scene, at the scene's new scale.
    connect(surface, &FormSurface::fitChanged, this, [this]() {
        if (m_picture->isVisible()) {
            takePicture();
            placePicture(m_pointer);
        }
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
    // A drop centres the control on the pointer, so the picture is held at
    // its centre too: it shows where the control will land, wherever the
    // pointer took hold of it.
    m_grabOffset = QPointF(source->gameWidth() / 2.0, source->gameHeight() / 2.0);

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
        m_picture->hide();
    } else {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        // Where the pointer holds the control, in the scene's pixels.
        const double scale = source->sceneScale();
        const QPoint held = ((QPointF(source->clientOrigin()) + grab) * scale).toPoint();
        takePicture();
        placePicture(m_surface->fit().toGame(QPointF(source->mapTo(m_surface, held))));
        m_picture->raise();
        m_picture->show();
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
    m_picture->hide();
    static_cast<DragPicture *>(m_picture)->setPicture(QPixmap());
}

const QWidget *DragManager::dragPicture() const
{
    return m_picture;
}

void DragManager::takePicture()
{
    // The control as it is drawn now, at the window's scale: a picture box
    // brings its border and drawing along, a part its transparency.
    if (m_source)
        static_cast<DragPicture *>(m_picture)->setPicture(m_source->grab());
}

void DragManager::placePicture(const QPointF &scenePoint)
{
    m_pointer = scenePoint;
    // Exactly where the drop would put the control, half pixels and all:
    // in an enlarged window half a game pixel is a window pixel or more.
    const QSize size = m_source ? m_source->gameSize() : QSize();
    m_picture->setGeometry(m_surface->fit().windowRect(QRectF(scenePoint - m_grabOffset, size)));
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
    if (m_picture->isVisible())
        placePicture(surfacePoint);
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
