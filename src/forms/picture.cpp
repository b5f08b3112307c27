#include "forms/picture.h"

#include "platform/appfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Picture {

namespace {

// The format a picture's first bytes announce, for the formats the game's
// own pictures and players' photos come in; empty for any other. Naming it
// lets the reader take that one handler: left to look at the content, it
// opens every image plugin installed (and libtiff, libwebp, libmng… with
// them), which on a small machine costs the first picture tens of
// milliseconds.
QByteArray announcedFormat(QIODevice &device)
{
    const QByteArray head = device.peek(12);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (head.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith(QByteArrayView("\0\0\1\0", 4)))
        return QByteArrayLiteral("ico");
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return QByteArray();
}

// Opens the picture file at `path` (its name's case as the file system has
// it) for `reader`, which takes the format the content announces: never the
// name's extension (".dib" would make Qt expect a header-less bitmap).
// Only a regular file is opened: opening a pipe waits for a writer that
// never comes, and a device or a folder is no picture either.
bool openPicture(const QString &path, QFile &device, QImageReader &reader)
{
    device.setFileName(AppFolderPaths::resolveIgnoringCase(path));
    if (!QFileInfo(device.fileName()).isFile() || !device.open(QIODevice::ReadOnly))
        return false;
    reader.setDevice(&device);
    const QByteArray format = announcedFormat(device);
    if (format.isEmpty()) {
        reader.setDecideFormatFromContent(true);
    } else {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
    return true;
}

// A longest side of zero reads the picture whole.
std::optional<QImage> read(const QString &path, int longestSide = 0)
{
    QFile device;
    QImageReader reader;
    if (!openPicture(path, device, reader))
        return std::nullopt;
    // A phone photo taken sideways says so in its orientation tag.
    reader.setAutoTransform(true);
    if (longestSide > 0) {
        // JPEG decodes at a half, a quarter or an eighth of its size for
        // little more than the cost of the smaller picture.
        // A strip far longer than it is wide keeps a pixel across: a
        // scaled size of nought would read as no picture at all.
        const QSize stored = reader.size();
        if (stored.isValid() && std::max(stored.width(), stored.height()) > longestSide)
            reader.setScaledSize(stored.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::mutex prefetchMutex;
std::map<QString, std::shared_future<std::optional<QImage>>> prefetched;
std::future<void> prefetchWorker;

}

void prefetch(const QStringList &paths)
{
    // One worker, in order: the first frame's main thread keeps a core.
    auto promises = std::make_shared<std::vector<std::pair<QString, std::promise<std::optional<QImage>>>>>();
    {
        std::lock_guard lock(prefetchMutex);
        for (const QString &path : paths) {
            promises->emplace_back(path, std::promise<std::optional<QImage>>());
            prefetched.emplace(path, promises->back().second.get_future().share());
        }
    }
    std::future<void> previous = std::move(prefetchWorker);
    prefetchWorker = std::async(std::launch::async, [promises, previous = std::move(previous)]() mutable {
        if (previous.valid())
            previous.wait();
        for (auto &[path, promise] : *promises)
            promise.set_value(read(path));
    });
}

std::optional<QImage> load(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    {
        std::unique_lock lock(prefetchMutex);
        const auto it = prefetched.find(path);
        if (it != prefetched.end()) {
            std::shared_future<std::optional<QImage>> pending = it->second;
            prefetched.erase(it);
            lock.unlock();
            return pending.get();
        }
    }
    return read(path);
}

std::optional<QSize> declaredSize(const QString &path)
{
    QFile device;
    QImageReader reader;
    if (!openPicture(path, device, reader))
        return std::nullopt;
    const QSize stored = reader.size();
    if (!stored.isValid())
        return std::nullopt;
    // Turned a quarter, the picture loads with its sides swapped.
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

std::optional<QImage> loadWithin(const QString &path, int longestSide)
{
    return read(path, longestSide);
}

Failure diagnose(const QString &path)
{
    if (path.isEmpty())
        return Failure::None;
    const QFileInfo info(AppFolderPaths::resolveIgnoringCase(path));
    if (!info.exists())
        return Failure::Missing;
    if (!info.isFile())
        return Failure::NotAPicture;
    QFile device(info.filePath());
    if (!device.open(QIODevice::ReadOnly))
        return Failure::Unreadable;
    device.close();
    QImageReader reader;
    if (!openPicture(path, device, reader))
        return Failure::Unreadable;
    if (!reader.canRead())
        return Failure::NotAPicture;
    const QSize size = reader.size();
    reader.setAutoTransform(true);
    if (!reader.read().isNull())
        return Failure::None;
    // The reader refuses a picture beyond its memory limit before decoding
    // a pixel; four bytes a pixel is the most it would need.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
        return Failure::TooLarge;
    return reader.error() == QImageReader::UnsupportedFormatError ? Failure::NotAPicture : Failure::Unreadable;
}

QString failureText(const QString &path, Failure failure)
{
    switch (failure) {
    case Failure::None:
    case Failure::Missing:
        break;
    case Failure::NotAPicture:
        return QCoreApplication::translate("Picture", "%1　は画像ファイルではありません。").arg(path);
    case Failure::Unreadable:
        return QCoreApplication::translate("Picture", "%1　のピクチャは読み込めません（壊れているか、読む権限がありません）。").arg(path);
    case Failure::TooLarge:
        return QCoreApplication::translate("Picture", "%1　のピクチャは大きすぎて読み込めません。").arg(path);
    }
    return QString();
}

std::optional<QCursor> loadCursor(const QString &path)
{
    const std::optional<QImage> image = load(path);
    if (!image || image->isNull())
        return std::nullopt;
    QImage argb = image->convertToFormat(QImage::Format_ARGB32);
    // On a scaled screen a cursor keeps its size in the game's pixels: drawn
    // at the screen's scale, and marked as such for the systems that scale
    // cursors themselves (X11 takes its pixels as they are). The hot spot is
    // the corner, which scaling leaves in place.
    const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (scale > 1.0) {
        const bool whole = qFuzzyCompare(scale, std::round(scale));
        argb = argb.scaled(argb.size() * scale, Qt::IgnoreAspectRatio,
                           whole ? Qt::FastTransformation : Qt::SmoothTransformation);
        argb.setDevicePixelRatio(scale);
    }
    return QCursor(QPixmap::fromImage(argb), 0, 0);
}

}
