#pragma once

#include "album/albumfaces.h"

#include <QDialog>
#include <QPersistentModelIndex>

struct Platform;
class FaceAlbumModel;
class QLabel;
class QListView;
class QPushButton;
class Session;

// 顔アルバム: every face the game knows, as large thumbnails of the finished
// face with their names, the newest first. Choosing one (a double click,
// Enter, a tap, or この顔で遊ぶ) gives it a slot of the run, as 顔の追加
// would, and closes the album with that slot. It is modal and made anew
// for every opening.
class FaceAlbum : public QDialog
{
    Q_OBJECT
public:
    FaceAlbum(Platform &platform, Session &session, AlbumFaces::Which which, QWidget *parent = nullptr);
    ~FaceAlbum() override;

    // Opens the album over parent and returns the slot of the face chosen,
    // or -1 when it was closed without one.
    static int choose(Platform &platform, Session &session, AlbumFaces::Which which, QWidget *parent);

    QListView *list() const { return m_list; }
    FaceAlbumModel *model() const { return m_model; }
    QPushButton *chooseButton() const { return m_choose; }
    // The slot of the face chosen, once the album has closed with one.
    int chosenSlot() const { return m_chosenSlot; }

    // The face under the list's cursor is chosen: the album closes with its
    // slot, or stays open when the run has no room for it.
    void chooseCurrent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseIndex(const QModelIndex &index);

    Platform &m_platform;
    Session &m_session;
    // The scene's scale of the window it opens over: 1 at the game's size.
    double m_scale;
    FaceAlbumModel *m_model;
    QListView *m_list;
    QPushButton *m_choose;
    int m_chosenSlot = -1;
    // Where a finger came down, for telling a tap from a push.
    QPersistentModelIndex m_tapped;
};
