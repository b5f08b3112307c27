#include "forms/picturebox.h"

#include "forms/picture.h"

#include <QPainter>

PictureBox::PictureBox(const QString &name, QWidget *parent, int borderWidth, bool autoSize)
    : FormControl(name, parent)
    , m_border(borderWidth)
    , m_autoSize(autoSize)
{
    setAccessibleText(name);
    rebuild();
}

void PictureBox::setBackColor(const QColor &c)
{
    m_backColor = c;
    rebuild();
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    if (m_autoSize && !m_picture.isNull())
        resizeTo(m_picture.width() + 2 * m_border, m_picture.height() + 2 * m_border);
    rebuild();
}

bool PictureBox::loadPicture(const QString &path)
{
    const std::optional<QImage> image = Picture::load(path);
    if (!image)
        return false;
    setPicture(*image);
    return true;
}

void PictureBox::rebuild()
{
    const QSize size(qMax(1, innerWidth()), qMax(1, innerHeight()));
    if (m_picture.size() == size) {
        // An opaque picture that covers the whole drawing is the drawing:
        // shared, not copied, until something is drawn on it. (The
        // panorama is 1.5 MB, made while the first frame waits.)
        m_drawing = m_picture;
    } else {
        m_drawing = QImage(size, QImage::Format_RGB32);
        m_drawing.fill(m_backColor);
        if (!m_picture.isNull()) {
            QPainter p(&m_drawing);
            p.drawImage(0, 0, m_picture);
        }
    }
    update();
}

void PictureBox::clearDrawing()
{
    rebuild();
}

void PictureBox::PSet(int x, int y, QRgb colour)
{
    if (x < 0 || y < 0 || x >= m_drawing.width() || y >= m_drawing.height())
        return;
    m_drawing.setPixel(x, y, colour | 0xff000000u);
    updateGame(QRect(x + m_border, y + m_border, 1, 1));
}

QRgb PictureBox::Point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_drawing.width() || y >= m_drawing.height())
        return qRgb(0, 0, 0);
    return m_drawing.pixel(x, y) & 0xffffffu;
}

void PictureBox::dottedRect(int x1, int y1, int x2, int y2)
{
    QPainter p(&m_drawing);
    QPen pen(m_foreColor, 1, Qt::DotLine);
    p.setPen(pen);
    p.drawRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))));
    update();
}

void PictureBox::bitBltFrom(const QImage &source, const QRect &sourceRect, const QPoint &to)
{
    QPainter p(&m_drawing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(to, source, sourceRect);
    update();
}

QImage PictureBox::image() const
{
    // A picture that fills its box is the drawing itself, shared rather than
    // copied: the panorama is a megabyte and a half, read on every step of
    // the flight.
    if (!m_picture.isNull() && m_picture.size() != m_drawing.size())
        return m_drawing.copy(0, 0, m_picture.width(), m_picture.height());
    return m_drawing;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    scalePainter(p);
    // Filtered when a scaled screen draws it larger (see ImageControl).
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(m_border, m_border, m_drawing);
    if (m_border > 0) {
        // A sunken frame, as picture boxes have always had.
        const int w = gameSize().width();
        const int h = gameSize().height();
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, w - 1, 0);
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(QColor(255, 255, 255));
        p.drawLine(w - 1, 0, w - 1, h - 1);
        p.drawLine(0, h - 1, w - 1, h - 1);
        if (m_border > 1) {
            p.setPen(QColor(64, 64, 64));
            p.drawLine(1, 1, w - 2, 1);
            p.drawLine(1, 1, 1, h - 2);
            p.setPen(QColor(212, 208, 200));
            p.drawLine(w - 2, 1, w - 2, h - 2);
            p.drawLine(1, h - 2, w - 2, h - 2);
        }
    }
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    FormControl::resizeEvent(event);
    const QSize size(qMax(1, innerWidth()), qMax(1, innerHeight()));
    if (m_drawing.size() == size)
        return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(m_backColor);
    QPainter p(&grown);
    p.drawImage(0, 0, m_drawing);
    p.end();
    m_drawing = grown;
}
