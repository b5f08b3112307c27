#pragma once

#include "album/albumface.h"

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>
#include <QSet>
#include <QThreadPool>
#include <vector>

// The album's faces for a list view: the name, and a thumbnail of the
// finished face. Thumbnails are made on worker threads when the view first
// asks for them, so an album of hundreds of faces opens at once and keeps
// only the thumbnails it has shown lately; a face waits behind a blank
// card until its thumbnail comes.
class FaceAlbumModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The longer side of a thumbnail at the game's own size, in pixels.
    static constexpr int ThumbnailSide = 160;

    // Thumbnails of `side` pixels: larger when the album is drawn at the
    // scene's scale on a television.
    explicit FaceAlbumModel(QObject *parent = nullptr, int side = ThumbnailSide);
    ~FaceAlbumModel() override;

    void setFaces(std::vector<AlbumFace> faces);
    const std::vector<AlbumFace> &faces() const { return m_faces; }
    const AlbumFace *face(int row) const;
    int thumbnailSide() const { return m_side; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Whether the thumbnail of a row has come, for what waits on it.
    bool hasThumbnail(int row) const { return m_thumbnails.contains(row); }

private:
    void requestThumbnail(int row) const;
    void thumbnailMade(int generation, int row, const QImage &image);

    int m_side;
    std::vector<AlbumFace> m_faces;
    mutable QCache<int, QPixmap> m_thumbnails;
    mutable QSet<int> m_requested;
    mutable QThreadPool m_workers;
    // Later requests first: they are the faces on screen now.
    mutable int m_nextPriority = 0;
    // Which filling of the album a thumbnail was made for.
    int m_generation = 0;
    QPixmap m_waiting;
};
