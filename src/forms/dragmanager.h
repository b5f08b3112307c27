#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>

class FormControl;
class FormSurface;
class QMouseEvent;
class QWidget;

// Manual drag and drop inside one window. A drag runs from the moment a
// handler begins it (on a mouse-down) until the button is released: every
// pointer event of the window goes to the drag, which reports DragOver
// (enter, over, leave) to the control under the pointer and DragDrop to the
// control under the release. The dragged control stays where it is; the
// pointer shows its drag icon, or, when it has none, a see-through picture
// of the control follows the pointer, at the scene's scale.
class DragManager : public QObject
{
    Q_OBJECT
public:
    explicit DragManager(FormSurface *surface);
    ~DragManager() override;

    // How much of the dragged control's picture shows (the rest is the
    // scene under it).
    static constexpr double PictureOpacity = 0.7;

    // grab: where the pointer holds the control, in its own pixels; the
    // picture is drawn centred on the pointer from there on.
    void beginDrag(FormControl *source, const QPointF &grab);
    bool isDragging() const { return !m_source.isNull(); }
    FormControl *source() const { return m_source; }
    // Ends a drag without a drop (used when the window goes away).
    void cancel();

    // The control that would take a drop at a point of the scene (game
    // pixels): the deepest visible control there, or the surface itself.
    FormControl *targetAt(const QPointF &scenePoint) const;
    // The picture that follows the pointer when the control has no drag icon.
    const QWidget *dragPicture() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pointerMoved(const QPointF &scenePoint, bool inside);
    void released(const QPointF &scenePoint, bool inside);
    void finish();
    QPointF localPoint(FormControl *target, const QPointF &scenePoint) const;
    void takePicture();
    void placePicture(const QPointF &scenePoint);

    FormSurface *m_surface;
    QPointer<FormControl> m_source;
    QPointer<FormControl> m_target;
    QPointF m_grabOffset;
    QPointF m_pointer;
    QWidget *m_picture;
    QObject *m_filtered = nullptr;
    bool m_grabbed = false;
    bool m_overrideCursor = false;
};
