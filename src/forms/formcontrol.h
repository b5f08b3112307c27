#pragma once

#include <QCursor>
#include <QWidget>
#include <optional>

// State of a DragOver report: entering, leaving, or moving over a target.
enum class DragState { Enter = 0, Leave = 1, Over = 2 };

class FormSurface;

// The base of every control of the game's windows. A control keeps its
// position as exact doubles (a drop can land on a half pixel and scoring
// reads the exact value); the widget itself sits at the rounded pixel.
//
// A control speaks the game's pixels: its place, its size and the pointer
// positions it reports are the same at every window size. On a surface that
// scales the scene to its window, the widget's real geometry is the game's
// mapped through the surface's fit, and painting is scaled to match (text is
// drawn at the size it is shown, not stretched). The game's code and every
// paint event measure with the game* accessors below; QWidget's own
// (width(), rect(), grab() …) mean window pixels, as Qt says.
class FormControl : public QWidget
{
    Q_OBJECT
public:
    explicit FormControl(const QString &name, QWidget *parent = nullptr);

    // The control's place and size in game pixels.
    double gameLeft() const { return m_left; }
    double gameTop() const { return m_top; }
    double gameWidth() const { return m_width; }
    double gameHeight() const { return m_height; }
    QSize gameSize() const { return QSize(m_width, m_height); }
    // The control's own area, from its top-left corner, in game pixels.
    QRect gameRect() const { return QRect(0, 0, m_width, m_height); }
    void moveTo(double left, double top);
    void resizeTo(int w, int h);
    void resizeTo(const QSize &s) { resizeTo(s.width(), s.height()); }
    void setGameGeometry(int x, int y, int w, int h);
    void setGameGeometry(const QRect &r) { setGameGeometry(r.x(), r.y(), r.width(), r.height()); }

    // Window pixels per game pixel for this control (1 unless its surface
    // scales the scene).
    double sceneScale() const;
    // Puts the widget where the game's place and size say, through the
    // surface's fit; called again by the surface when the window's size changes.
    void place();

    bool isShown() const { return !isHidden(); }

    // 0: the standard pointer; 99: the control's own mouse icon (when it has one).
    int mousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    const std::optional<QCursor> &mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const std::optional<QCursor> &icon);
    const std::optional<QCursor> &dragIcon() const { return m_dragIcon; }
    void setDragIcon(const std::optional<QCursor> &icon) { m_dragIcon = icon; }

    // Where the client area starts inside the control (inside its border);
    // pointer positions of events are measured from there.
    virtual QPoint clientOrigin() const { return QPoint(0, 0); }

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button, double x, double y);
    void mouseMove(Qt::MouseButtons buttons, double x, double y);
    void mouseUp(Qt::MouseButton button, double x, double y);
    // x, y: the pointer in this control's own pixels.
    void dragOver(FormControl *source, double x, double y, DragState state);
    void dragDrop(FormControl *source, double x, double y);

protected:
    // Paint in game pixels: the painter is scaled to the window's.
    void scalePainter(class QPainter &p) const;
    // Repaints the window pixels that show a rectangle of game pixels.
    void updateGame(const QRect &game);
    // The pointer of an event in game pixels of this control.
    virtual QPointF gamePoint(const QPointF &widgetPoint) const;
    // The scale changed: a control holding a real widget (an edit field)
    // resizes its font to match.
    virtual void sceneScaleChanged() {}

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void setAccessibleText(const QString &text);

private:
    void applyCursor();

    FormSurface *scene() const;

    double m_left = 0;
    double m_top = 0;
    int m_width = 0;
    int m_height = 0;
    double m_placedScale = 1.0;
    int m_mousePointer = 0;
    std::optional<QCursor> m_mouseIcon;
    std::optional<QCursor> m_dragIcon;
    bool m_pressedInside = false;
};
