#pragma once

#include "forms/formcontrol.h"
#include "forms/scenefit.h"

#include <QImage>
#include <QPixmap>

// The client area of a window: its own persistent drawing (backdrop copies,
// snow) lies behind every control and stays until it is cleared.
//
// The surface fills its window whatever the window's size, and shows the
// scene (the drawing and every control on it) scaled to fit, with a
// letterbox around it; the game itself only ever sees its own pixels.
class FormSurface : public FormControl
{
    Q_OBJECT
public:
    FormSurface(const QString &name, QWidget *parent, const QSize &clientSize, const QColor &back);

    QColor backColor() const { return m_back; }
    const QImage &drawing() const { return m_canvas; }

    void clearDrawing();
    // A plain copy of a rectangle of source pixels to (to) on the drawing.
    void bitBlt(const QImage &source, const QRect &sourceRect, const QPoint &to);
    // A circle outlined and filled in one colour.
    void filledCircle(int cx, int cy, int radius, const QColor &colour);

    // Where the scene lies in the surface's window pixels.
    const SceneFit &fit() const { return m_fit; }
    // What the window shows of a rectangle of the scene, at the window's
    // scale (the whole widget, letterbox and all, is grab()).
    QPixmap grabScene(const QRect &gameRect) { return grab(m_fit.windowRect(gameRect)); }

    QSize sizeHint() const override { return gameSize(); }
    QSize minimumSizeHint() const override { return gameSize(); }

signals:
    // The scene moved or changed scale in the window: widgets that place
    // themselves over it follow.
    void fitChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QPointF gamePoint(const QPointF &widgetPoint) const override { return m_fit.toGame(widgetPoint); }

private:
    QImage m_canvas;
    QColor m_back;
    SceneFit m_fit;
};
