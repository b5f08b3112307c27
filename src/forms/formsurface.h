#pragma once

#include "forms/formcontrol.h"

#include <QImage>

// The client area of a window: its own persistent drawing (backdrop copies,
// snow) lies behind every control and stays until it is cleared.
class FormSurface : public FormControl
{
    Q_OBJECT
public:
    FormSurface(const QString &name, QWidget *parent, const QSize &clientSize, const QColor &back);

    QColor BackColor() const { return m_back; }
    const QImage &drawing() const { return m_canvas; }

    void Cls();
    // A plain copy of a rectangle of source pixels to (to) on the drawing.
    void bitBlt(const QImage &source, const QRect &sourceRect, const QPoint &to);
    // A circle outlined and filled in one colour.
    void filledCircle(int cx, int cy, int radius, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_canvas;
    QColor m_back;
};
