#include "album/facealbummodel.h"

#include "album/albumfaces.h"

#include <QPainter>
#include <QRunnable>
#include <algorithm>

namespace {

// The card a face shows until its thumbnail is made.
QPixmap waitingCard(int side)
{
    QPixmap card(side, side);
    card.fill(Qt::transparent);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 2));
    p.setBrush(QColor(240, 240, 240));
    const double grow = double(side) / FaceAlbumModel::ThumbnailSide;
    p.drawRoundedRect(QRectF(card.rect()).adjusted(4 * grow, 4 * grow, -4 * grow, -4 * grow), 12 * grow, 12 * grow);
    return card;
}

// What a thumbnail costs the cache, in kilobytes of its pixels.
int costOf(const QSize &size)
{
    return std::max(1, int(qint64(size.width()) * size.height() * 4 / 1024));
}

}

FaceAlbumModel::FaceAlbumModel(QObject *parent, int side)
    : QAbstractListModel(parent)
    , m_side(std::max(16, side))
    // A screenful several times over: 300 thumbnails of the game's own size
    // (about 100 KB each). Larger ones on a television are fewer, but never
    // fewer than a few screenfuls, or the faces shown would push each other
    // out of the cache and be made again forever.
    , m_thumbnails(std::max(300 * 100, 40 * costOf(QSize(m_side, m_side))))
    , m_waiting(waitingCard(m_side))
{
    // One core is left for the window, which keeps scrolling meanwhile.
    m_workers.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

FaceAlbumModel::~FaceAlbumModel()
{
    // No worker may outlive the model it reports to.
    m_workers.clear();
    m_workers.waitForDone();
}

void FaceAlbumModel::setFaces(std::vector<AlbumFace> faces)
{
    beginResetModel();
    m_workers.clear();
    ++m_generation;
    m_faces = std::move(faces);
    m_thumbnails.clear();
    m_requested.clear();
    endResetModel();
}

const AlbumFace *FaceAlbumModel::face(int row) const
{
    if (row < 0 || size_t(row) >= m_faces.size())
        return nullptr;
    return &m_faces[size_t(row)];
}

int FaceAlbumModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_faces.size());
}

QVariant FaceAlbumModel::data(const QModelIndex &index, int role) const
{
    const AlbumFace *face = index.isValid() ? this->face(index.row()) : nullptr;
    if (!face)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return face->name;
    case Qt::DecorationRole:
        if (const QPixmap *thumbnail = m_thumbnails.object(index.row()))
            return *thumbnail;
        requestThumbnail(index.row());
        return m_waiting;
    default:
        return QVariant();
    }
}

void FaceAlbumModel::requestThumbnail(int row) const
{
    if (m_requested.contains(row))
        return;
    m_requested.insert(row);
    const AlbumFace face = m_faces[size_t(row)];
    const int generation = m_generation;
    auto *self = const_cast<FaceAlbumModel *>(this);
    const int side = m_side;
    m_workers.start(QRunnable::create([self, face, generation, row, side]() {
                        QImage image = AlbumFaces::finishedFace(face);
                        if (!image.isNull())
                            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                        // The model waits for its workers before it goes, so
                        // it is there to be told.
                        QMetaObject::invokeMethod(
                            self, [self, generation, row, image]() { self->thumbnailMade(generation, row, image); },
                            Qt::QueuedConnection);
                    }),
                    ++m_nextPriority);
}

void FaceAlbumModel::thumbnailMade(int generation, int row, const QImage &image)
{
    if (generation != m_generation || !face(row))
        return;
    // A face whose pictures will not load keeps its blank card; it is not
    // asked for again while the album is open.
    if (image.isNull())
        return;
    auto *thumbnail = new QPixmap(QPixmap::fromImage(image));
    m_thumbnails.insert(row, thumbnail, costOf(thumbnail->size()));
    // Dropped from the cache later, it may be asked for again.
    m_requested.remove(row);
    const QModelIndex at = index(row);
    emit dataChanged(at, at, { Qt::DecorationRole });
}
