#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// Fitting a large photo into the face canvas: the face with room for hair
// and chin, or the whole picture when there is no face, scaled down to fit
// the canvas with its proportions kept.
namespace PhotoFit {

constexpr int MaxSide = 250;

// The longest side a photo is decoded at before it is fitted. A face that
// fills a tenth of a 4000-pixel photo's width is still larger than the
// canvas at this size, and a 12-megapixel JPEG decodes at half its size in
// a fraction of the whole decode.
constexpr int DecodeSide = 2000;

// The largest photo file that is fitted. It is read whole into memory, to
// be named and decoded from the same bytes; a camera's largest JPEG is a
// tenth of this.
constexpr qint64 MaxFileBytes = qint64(256) << 20;

// The photo in `bytes`, turned upright as its orientation tag says, scaled
// down on decoding to at most `longestSide` pixels on its longer side
// (never below a pixel on the shorter); null when it is no picture.
QImage decode(const QByteArray &bytes, int longestSide);

// The part of a `picture`-sized photo that is kept: the face grown by a
// margin on every side (more above, for the hair), inside the photo. With
// several faces, the smallest rectangle that keeps each of them so.
QRect cropFor(QSize picture, const std::optional<QRect> &face);
QRect cropFor(QSize picture, const std::vector<QRect> &faces);

// The kept part scaled down with an area filter to fit MaxSide × MaxSide,
// each side a pixel at least; a crop that already fits is kept at its own
// size.
QImage fit(const QImage &photo, const std::optional<QRect> &face);
QImage fit(const QImage &photo, const std::vector<QRect> &faces);

// Where `face` of the photo lies in its fitted picture.
QRect faceInFitted(QSize photo, const QRect &face, QSize fitted);
// Where `r` of the photo lies in the picture fitted from its `crop`.
QRect inFitted(const QRect &r, const QRect &crop, QSize fitted);

// Where a fitted picture lies in the middle of the MaxSide × MaxSide
// canvas (a pixel more to the right and below when the free space is odd).
QRect centredArea(QSize fitted);
// The canvas picture of a fitted photo: MaxSide × MaxSide in `surround`,
// the fitted picture in its middle. What is cut, saved and played is this
// picture, so every place on it is a place on the canvas.
QImage centred(const QImage &fitted, const QColor &surround);

// What names the fitted picture of a photo: a digest of the photo's file
// bytes, so the same photo gives the same name wherever it lies and under
// whatever name.
QString contentKey(QByteArrayView bytes);

// Where the fitted picture of the photo with that key is kept.
QString fittedPath(const QString &appFolder, const QString &key);

}
