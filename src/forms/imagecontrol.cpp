/*
 * Shows one image, either read at once or remembered as a path until the control is shown or its
 * picture is asked for. Both routes end in setPicture, which stores the image, gives it a fresh id
 * and, unless stretching, resizes the control around it.
 */
#include "forms/imagecontrol.h"

#include "forms/picture.h"

#include <QPainter>
#include <atomic>

namespace {
std::atomic<quint64> nextPictureId { 1 };
}

ImageControl::ImageControl(const QString &name, QWidget *parent, bool border, bool stretch)
    : FormControl(name, parent)
    , m_border(border)
    , m_stretch(stretch)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleText(name);
}

bool ImageControl::loadPicture(const QString &path)
{
    // An explicit load replaces a waiting path even if it then fails.
    m_pendingFile.clear();
    const std::optional<QImage> image = Picture::load(path);
    if (!image)
        return false;
    setPicture(*image);
    return true;
}

void ImageControl::setPictureFile(const QString &path)
{
    m_pendingFile = path;
    if (isVisible())
        loadPending();
}

void ImageControl::loadPending() const
{
    if (m_pendingFile.isEmpty())
        return;
    // A copy, because loadPicture clears m_pendingFile and would empty a reference to it. A failed
    // path is not retried.
    const QString path = m_pendingFile;
    m_pendingFile.clear();
    const_cast<ImageControl *>(this)->loadPicture(path);
}

const QImage &ImageControl::picture() const
{
    loadPending();
    return m_picture;
}

void ImageControl::showEvent(QShowEvent *event)
{
    loadPending();
    FormControl::showEvent(event);
}

void ImageControl::setPicture(const QImage &picture)
{
    m_pendingFile.clear();
    m_picture = picture;
    // Zero means no picture; the counter starts at 1.
    m_pictureId = picture.isNull() ? 0 : nextPictureId++;
    if (!m_stretch && !picture.isNull()) {
        // The border takes both sides: a bordered 100x50 picture makes the control 102x52.
        const int b = m_border ? 2 * BorderWidth : 0;
        resizeTo(picture.width() + b, picture.height() + b);
    }
    update();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    scalePainter(p);
    // On a scaled screen (two device pixels to the game's one, say) or in an
    // enlarged window the picture is drawn larger: filtered, it keeps its
    // soft edges instead of turning into blocks. At scale one nothing is
    // scaled, nothing changes.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int b = m_border ? BorderWidth : 0;
    const QRect inner = gameRect().adjusted(b, b, -b, -b);
    if (!m_picture.isNull()) {
        if (m_stretch) {
            p.drawImage(inner, m_picture);
        } else {
            p.drawImage(inner.topLeft(), m_picture);
        }
    }
    if (m_border) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel past the rectangle's width and height, hence the -1.
        p.drawRect(gameRect().adjusted(0, 0, -1, -1));
    }
}
