#include "forms/formsurface.h"

#include <QPaintEvent>
#include <QPainter>

FormSurface::FormSurface(const QString &name, QWidget *parent, const QSize &clientSize, const QColor &back)
    : FormControl(name, parent)
    , m_canvas(clientSize, QImage::Format_RGB32)
    , m_back(back)
{
    setFixedSize(clientSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Cls();
}

void FormSurface::Cls()
{
    m_canvas.fill(m_back);
    update();
}

void FormSurface::bitBlt(const QImage &source, const QRect &sourceRect, const QPoint &to)
{
    QPainter p(&m_canvas);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Pixels outside the source stay as they were on the drawing.
    const QRect valid = sourceRect.intersected(source.rect());
    p.drawImage(to + (valid.topLeft() - sourceRect.topLeft()), source, valid);
    update();
}

void FormSurface::filledCircle(int cx, int cy, int radius, const QColor &colour)
{
    QPainter p(&m_canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1));
    p.setBrush(colour);
    p.drawEllipse(QPoint(cx, cy), radius, radius);
    update();
}

void FormSurface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect(), m_canvas, event->rect());
}
