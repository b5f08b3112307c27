#pragma once

#include "forms/formcontrol.h"

#include <QColor>
#include <QImage>

// A picture box: a picture with a persistent drawing on top of it. What is
// drawn stays until the drawing is cleared or a new picture replaces it.
class PictureBox : public FormControl
{
    Q_OBJECT
public:
    PictureBox(const QString &name, QWidget *parent, int borderWidth, bool autoSize);

    int borderWidth() const { return m_border; }
    QPoint clientOrigin() const override { return QPoint(m_border, m_border); }
    // The inner (client) size, in pixels.
    int innerWidth() const { return gameSize().width() - 2 * m_border; }
    int innerHeight() const { return gameSize().height() - 2 * m_border; }
    void setOuterSize(int w, int h) { resizeTo(w, h); }

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &c);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &c) { m_foreColor = c; }

    // Replaces the picture and everything drawn; an empty image empties the
    // box and leaves its size alone.
    void setPicture(const QImage &picture);
    bool loadPicture(const QString &path);
    const QImage &picture() const { return m_picture; }

    void clearDrawing();
    void PSet(int x, int y, QRgb colour);
    QRgb Point(int x, int y) const;
    void dottedRect(int x1, int y1, int x2, int y2);
    // Copies a rectangle of pixels as shown into this box's drawing at (x, y).
    void bitBltFrom(const QImage &source, const QRect &sourceRect, const QPoint &to);

    // The picture together with everything drawn on it, at the picture's own
    // size (or the inner size when there is no picture).
    QImage image() const;
    const QImage &drawing() const { return m_drawing; }
    // For many pixels at once: draw straight into the drawing, then update()
    // once, instead of a repaint per pixel.
    QImage &drawingForPixels() { return m_drawing; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QImage m_picture;
    QImage m_drawing;
    QColor m_backColor = Qt::white;
    QColor m_foreColor = Qt::black;
    int m_border;
    bool m_autoSize;
};
