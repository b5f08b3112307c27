#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

// What the face editor shows on a real screen, read from a screenshot.
namespace EditorScreen {

// The editor's buttons are pink; an enabled one has a black caption.
inline bool buttonEnabled(const QImage &img, const QPoint &centre)
{
    if (QColor(img.pixel(centre + QPoint(-30, -13))) != QColor(255, 128, 128))
        return false;
    for (int y = -12; y <= 12; ++y)
        for (int x = -30; x <= 30; ++x)
            if (QColor(img.pixel(centre + QPoint(x, y))) == QColor(0, 0, 0))
                return true;
    return false;
}

// Whether the screen shows `picture`, pixel for pixel, at `at`.
inline bool shows(const QImage &screen, const QImage &picture, const QPoint &at)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((screen.pixel(at.x() + x, at.y() + y) & 0xffffff) != (picture.pixel(x, y) & 0xffffff))
                return false;
    return true;
}

inline QImage readBmp(const QString &path)
{
    return QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
}

}
