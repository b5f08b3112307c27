#include "forms/formsurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

FormSurface::FormSurface(const QString &name, QWidget *parent, const QSize &clientSize, const QColor &back)
    : FormControl(name, parent)
    , m_canvas(clientSize, QImage::Format_RGB32)
    , m_back(back)
{
    resizeTo(clientSize);
    setMinimumSize(clientSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    clearDrawing();
}

void FormSurface::clearDrawing()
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

void FormSurface::resizeEvent(QResizeEvent *event)
{
    FormControl::resizeEvent(event);
    const SceneFit fit = SceneFit::fit(size(), gameSize());
    if (fit.scale == m_fit.scale && fit.offset == m_fit.offset)
        return;
    m_fit = fit;
    for (QObject *child : children())
        if (auto *control = qobject_cast<FormControl *>(child))
            control->place();
    update();
    emit fitChanged();
}

void FormSurface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if (m_fit.isIdentity() && size() == gameSize()) {
        // Filtered when a scaled screen draws it larger (see ImageControl). The
        // whole drawing is drawn, and the paint event's clip keeps it to what
        // needs painting: a filtered piece drawn alone would blend its edges
        // differently from its neighbours and leave seams.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QPoint(0, 0), m_canvas);
        return;
    }
    // The letterbox, then the scene's drawing scaled into its place.
    const QRectF scene = m_fit.sceneRect(gameSize());
    // Only the pixels the scene covers wholly are left out; the drawing
    // covers the part-covered ones at its edge.
    const QRect inner(QPoint(int(std::ceil(scene.left())), int(std::ceil(scene.top()))),
                      QPoint(int(std::floor(scene.right())) - 1, int(std::floor(scene.bottom())) - 1));
    const QRegion letterbox = event->region() - QRegion(inner);
    for (const QRect &r : letterbox)
        p.fillRect(r, Qt::black);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(scene, m_canvas);
}
