#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// The rectangle that a drag on the canvas cuts out of the picture, in
// canvas pixels: edges as the part records keep them, the part box's size
// and the pixels copied into it.
struct CutRegion
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    // The part box's size, W × H.
    int width() const;
    int height() const;
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    // Where the part's pixels come from on the canvas.
    QRect copyRect() const;

    // From the drag's two corners, kept inside the picture: a part never
    // holds anything but the picture's own pixels, and its top-left corner
    // is where the part really begins (the scoring target). With no
    // picture there is nothing to cut.
    static CutRegion fromDrag(const QPointF &start, const QPointF &end, const QSize &picture);
};

// The pixel of an area nearest to a pointer position: where a colour is
// read when the pointer lies off the picture. area must not be empty.
QPoint nearestPixel(const QPointF &pointer, const QSize &area);
