#include "vision/photofit.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace PhotoFit {

namespace {

// A detected face box runs from the brows to the lips: the hair above it,
// the chin below and the ears beside it are added back. Empty when the face
// is, or lies off the photo.
QRect grownFace(QSize picture, const QRect &face)
{
    if (face.isEmpty())
        return QRect();
    const double w = face.width();
    const double h = face.height();
    const QRect grown(qRound(face.x() - 0.35 * w), qRound(face.y() - 0.5 * h), qRound(1.7 * w), qRound(1.9 * h));
    return grown & QRect(QPoint(0, 0), picture);
}

}

QImage decode(const QByteArray &bytes, int longestSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    // From memory there is no file name to mislead the reader: the content
    // says what the picture is.
    QImageReader reader(&buffer);
    // A phone photo taken sideways says so in its orientation tag.
    reader.setAutoTransform(true);
    // JPEG decodes at a half, a quarter or an eighth of its size for little
    // more than the cost of the smaller picture.
    const QSize stored = reader.size();
    if (stored.isValid() && std::max(stored.width(), stored.height()) > longestSide)
        reader.setScaledSize(stored.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

QRect cropFor(QSize picture, const std::optional<QRect> &face)
{
    return cropFor(picture, face ? std::vector<QRect> { *face } : std::vector<QRect>());
}

QRect cropFor(QSize picture, const std::vector<QRect> &faces)
{
    QRect kept;
    for (const QRect &face : faces)
        kept |= grownFace(picture, face);
    return kept.isEmpty() ? QRect(QPoint(0, 0), picture) : kept;
}

QImage fit(const QImage &photo, const std::optional<QRect> &face)
{
    return fit(photo, face ? std::vector<QRect> { *face } : std::vector<QRect>());
}

QImage fit(const QImage &photo, const std::vector<QRect> &faces)
{
    if (photo.isNull())
        return QImage();
    const QImage kept = photo.copy(cropFor(photo.size(), faces));
    if (kept.width() <= MaxSide && kept.height() <= MaxSide)
        return kept;
    // Qt's smooth scaling averages every source pixel when shrinking: no
    // aliasing from a 4000-pixel photo.
    // A strip a few pixels across keeps a pixel of its shorter side.
    return kept.scaled(kept.size().scaled(MaxSide, MaxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)),
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QRect faceInFitted(QSize photo, const QRect &face, QSize fitted)
{
    return inFitted(face, cropFor(photo, face), fitted);
}

QRect inFitted(const QRect &r, const QRect &crop, QSize fitted)
{
    const double fx = double(fitted.width()) / crop.width();
    const double fy = double(fitted.height()) / crop.height();
    const QRect moved = r.translated(-crop.topLeft());
    return QRect(qRound(moved.x() * fx), qRound(moved.y() * fy), qRound(moved.width() * fx),
                 qRound(moved.height() * fy))
        & QRect(QPoint(0, 0), fitted);
}

QRect centredArea(QSize fitted)
{
    return QRect(QPoint((MaxSide - fitted.width() + 1) / 2, (MaxSide - fitted.height() + 1) / 2), fitted);
}

QImage centred(const QImage &fitted, const QColor &surround)
{
    if (fitted.isNull())
        return QImage();
    QImage canvas(MaxSide, MaxSide, QImage::Format_RGB32);
    canvas.fill(surround);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(centredArea(fitted.size()).topLeft(), fitted);
    return canvas;
}

QString contentKey(QByteArrayView bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

QString fittedPath(const QString &appFolder, const QString &key)
{
    return appFolder + QStringLiteral("/写真-") + key + QStringLiteral(".bmp");
}

}
