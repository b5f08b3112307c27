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

void FormSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Filtered when a scaled screen draws it larger (see ImageControl). The
    // whole drawing is drawn, and the paint event's clip keeps it to what
    // needs painting: a filtered piece drawn alone would blend its edges
    // differently from its neighbours and leave seams.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPoint(0, 0), m_canvas);
}
