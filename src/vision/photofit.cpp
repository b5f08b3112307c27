#include "vision/photofit.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace PhotoFit {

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
    const QRect whole(QPoint(0, 0), picture);
    if (!face || face->isEmpty())
        return whole;
    // A detected face box runs from the brows to the lips: the hair above
    // it, the chin below and the ears beside it are added back.
    const double w = face->width();
    const double h = face->height();
    const QRect grown(qRound(face->x() - 0.35 * w), qRound(face->y() - 0.5 * h), qRound(1.7 * w), qRound(1.9 * h));
    const QRect kept = grown & whole;
    return kept.isEmpty() ? whole : kept;
}

QImage fit(const QImage &photo, const std::optional<QRect> &face)
{
    if (photo.isNull())
        return QImage();
    const QImage kept = photo.copy(cropFor(photo.size(), face));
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
    const QRect crop = cropFor(photo, face);
    const double fx = double(fitted.width()) / crop.width();
    const double fy = double(fitted.height()) / crop.height();
    const QRect moved = face.translated(-crop.topLeft());
    return QRect(qRound(moved.x() * fx), qRound(moved.y() * fy), qRound(moved.width() * fx),
                 qRound(moved.height() * fy))
        & QRect(QPoint(0, 0), fitted);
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
