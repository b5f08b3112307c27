#pragma once

#include <QCursor>
#include <QWidget>
#include <optional>

enum class ScaleMode { Pixels, Twips };

// State of a DragOver report: entering, leaving, or moving over a target.
enum class DragState { Enter = 0, Leave = 1, Over = 2 };

// The base of every control of the game's windows. A control keeps its
// position as exact doubles (a drop can land on a half pixel and scoring
// reads the exact value); the widget itself sits at the rounded pixel.
class FormControl : public QWidget
{
    Q_OBJECT
public:
    explicit FormControl(const QString &name, QWidget *parent = nullptr);

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return width(); }
    double Height() const { return height(); }
    void Move(double left, double top);

    bool Visible() const { return !isHidden(); }

    // 0: the standard pointer; 99: the control's own mouse icon (when it has one).
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    const std::optional<QCursor> &MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const std::optional<QCursor> &icon);
    const std::optional<QCursor> &DragIcon() const { return m_dragIcon; }
    void setDragIcon(const std::optional<QCursor> &icon) { m_dragIcon = icon; }

    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }

    // Where the client area starts inside the control (inside its border);
    // pointer positions of events are measured from there.
    virtual QPoint clientOrigin() const { return QPoint(0, 0); }

    // A pixel measure in this control's current unit.
    double toUnit(double pixels) const { return m_scaleMode == ScaleMode::Twips ? pixels * 15.0 : pixels; }

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button, double x, double y);
    void mouseMove(Qt::MouseButtons buttons, double x, double y);
    void mouseUp(Qt::MouseButton button, double x, double y);
    // x, y: the pointer in this control's own pixels.
    void dragOver(FormControl *source, double x, double y, DragState state);
    void dragDrop(FormControl *source, double x, double y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void setAccessibleText(const QString &text);

private:
    void applyCursor();

    double m_left = 0;
    double m_top = 0;
    int m_mousePointer = 0;
    std::optional<QCursor> m_mouseIcon;
    std::optional<QCursor> m_dragIcon;
    ScaleMode m_scaleMode = ScaleMode::Pixels;
    bool m_pressedInside = false;
};
