#include "vision/photofit.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>

namespace PhotoFit {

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
    return kept.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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

std::optional<QString> contentKey(QIODevice &file)
{
    // Read in pieces: a photo of any size is named without holding it whole.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString fittedPath(const QString &appFolder, const QString &key)
{
    return appFolder + QStringLiteral("/写真-") + key + QStringLiteral(".bmp");
}

}
