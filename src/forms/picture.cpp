#include "forms/picture.h"

#include "platform/appfolder.h"

#include <QImageReader>
#include <QPixmap>

namespace Picture {

std::optional<QImage> load(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(AppFolderPaths::resolveIgnoringCase(path));
    // ".dib" would make Qt expect a header-less bitmap; the content decides.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QCursor> loadCursor(const QString &path)
{
    const std::optional<QImage> image = load(path);
    if (!image || image->isNull())
        return std::nullopt;
    const QImage argb = image->convertToFormat(QImage::Format_ARGB32);
    return QCursor(QPixmap::fromImage(argb), 0, 0);
}

bool saveBmp(const QImage &image, const QString &path)
{
    return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

}
