#pragma once

#include <QImage>

// Every pixel its own colour, so a copied pixel tells where it came from.
inline QRgb at(int x, int y)
{
    return qRgb(x, y, 77) & 0xffffff;
}

inline QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, at(x % 256, y % 256) | 0xff000000u);
    return image;
}

inline QRgb pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}
