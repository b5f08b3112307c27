#include "album/facealbum.h"

#include "album/albumtexts.h"
#include "album/facealbummodel.h"
#include "platform/readingscale.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScroller>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Room for a thumbnail and two lines of its name under it.
constexpr int CellPadding = 16;
constexpr int NameLines = 2;

}

FaceAlbum::FaceAlbum(Platform &platform, Session &session, AlbumFaces::Which which, QWidget *parent)
    : QDialog(parent)
    , m_platform(platform)
    , m_session(session)
    // Drawn as large as the game behind it, read from the sofa on a
    // television: thumbnails, names and buttons alike.
    , m_scale(ReadingScale::of(parent))
    , m_model(new FaceAlbumModel(this, int(std::lround(FaceAlbumModel::ThumbnailSide * m_scale))))
    , m_list(new QListView(this))
    , m_choose(nullptr)
{
    setObjectName(QStringLiteral("FaceAlbum"));
    setWindowTitle(AlbumTexts::Caption);
    setWindowIcon(QIcon(QStringLiteral(":/builtin/icon.ico")));
    setModal(true);

    auto *hint = new QLabel(which == AlbumFaces::Which::Scorable ? AlbumTexts::PartyHint : AlbumTexts::Hint, this);
    hint->setWordWrap(true);

    m_model->setFaces(AlbumFaces::collect(session, which));

    m_list->setObjectName(QStringLiteral("faces"));
    m_list->setAccessibleName(AlbumTexts::Caption);
    m_list->setModel(m_model);
    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWrapping(true);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setUniformItemSizes(true);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont names = m_list->font();
    names.setPointSizeF(names.pointSizeF() * 1.25);
    m_list->setFont(names);
    // A finger drags the list; the wheel and the arrows scroll it as any list.
    QScroller::grabGesture(m_list->viewport(), QScroller::TouchGesture);
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this, &FaceAlbum::chooseIndex);

    auto *buttons = new QDialogButtonBox(this);
    m_choose = buttons->addButton(AlbumTexts::Choose, QDialogButtonBox::AcceptRole);
    m_choose->setObjectName(QStringLiteral("choose"));
    m_choose->setAutoDefault(false);
    QPushButton *close = buttons->addButton(AlbumTexts::Close, QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);
    connect(m_choose, &QPushButton::clicked, this, &FaceAlbum::chooseCurrent);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);

    // Every text and gap grows with the scene; then the cells are laid out
    // for the names' grown font and the thumbnails' grown side.
    ReadingScale::apply(this, m_scale);
    const int side = m_model->thumbnailSide();
    const auto grown = [this](int pixels) { return int(std::lround(pixels * m_scale)); };
    m_list->setIconSize(QSize(side, side));
    m_list->setGridSize(QSize(side + grown(CellPadding) * 2,
                              side + grown(CellPadding) + QFontMetrics(m_list->font()).lineSpacing() * NameLines + grown(8)));
    m_list->setSpacing(grown(4));

    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0));
    m_choose->setEnabled(m_model->rowCount() > 0);
    m_list->setFocus();

    // Four faces across and a little over two rows down, within the screen.
    const QSize cell = m_list->gridSize();
    QSize wanted(cell.width() * 4 + int(std::lround(48 * m_scale)), cell.height() * 5 / 2 + int(std::lround(140 * m_scale)));
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

FaceAlbum::~FaceAlbum() = default;

int FaceAlbum::choose(Platform &platform, Session &session, AlbumFaces::Which which, QWidget *parent)
{
    FaceAlbum album(platform, session, which, parent);
    if (album.exec() != QDialog::Accepted)
        return -1;
    return album.chosenSlot();
}

void FaceAlbum::chooseCurrent()
{
    chooseIndex(m_list->currentIndex());
}

void FaceAlbum::chooseIndex(const QModelIndex &index)
{
    const AlbumFace *face = index.isValid() ? m_model->face(index.row()) : nullptr;
    if (!face)
        return;
    // Refused (the run is full), the album stays open: a face the run holds
    // already can still be chosen.
    const int slot = AlbumFaces::takeSlot(m_platform, m_session, *face, this);
    if (slot < 0)
        return;
    m_chosenSlot = slot;
    accept();
}

bool FaceAlbum::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the list chooses the face under its cursor, once: the key
    // goes no further, to a default button that would choose it again.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    // A tap chooses, as a double click does: a finger has no second click
    // to give. A mouse's single click only selects, and a finger that
    // pushed the list along chose nothing.
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == m_list->viewport() && (press || event->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool finger = mouse->pointingDevice()
            && mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
        if (finger && mouse->button() == Qt::LeftButton) {
            const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
            if (press) {
                m_tapped = index;
            } else {
                const QScroller::State scrolling = QScroller::scroller(m_list->viewport())->state();
                const bool tap = index.isValid() && index == m_tapped && scrolling != QScroller::Dragging
                    && scrolling != QScroller::Scrolling;
                m_tapped = QPersistentModelIndex();
                if (tap) {
                    m_list->setCurrentIndex(index);
                    chooseIndex(index);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
