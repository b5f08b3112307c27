// The face album with 500 catalogue faces (each naming pictures that
// exist), opened over the real main window offscreen:
// - open: from the album's construction to its list's first paint, and on
//   to the moment every face in view has its thumbnail (made on workers);
// - scrolling: one frame of a steady scroll (the scroll bar moved by a
//   sixtieth of a screen, events, repaint), to the album's end and back,
//   with the thumbnails of the faces scrolled into view still being made
//   (once; the opening seven times).
// Each at the game's own size and at the scale of a 1920 × 1080 screen.
// Prints the median and the slowest of each.
#include "support/gameharness.h"

#include "album/facealbum.h"
#include "album/facealbummodel.h"
#include "platform/readingscale.h"
#include "rules/addfacerules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    std::printf("%-50s median %7.2f ms   95th %7.2f ms   slowest %7.2f ms   (%zu)\n", what, median, p95, ms.back(),
                ms.size());
}

// Marks the list's first paint.
class FirstPaint : public QObject
{
public:
    qint64 at = -1;
    const QElapsedTimer *clock = nullptr;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at < 0)
            at = clock->nsecsElapsed();
        return false;
    }
};

void fillCatalogue(GameHarness &h, int faces)
{
    const FaceFiles files = h.session.sampleFaceFiles(1);
    const QStringList from { files.preview, files.blank, files.parts[0], files.parts[1], files.parts[2], files.parts[3] };
    AddFaceRules::SixPaths paths;
    for (int i = 0; i < 6; ++i) {
        paths[size_t(i)] = h.folder.file(QStringLiteral("face%1.%2").arg(i).arg(QFileInfo(from[i]).suffix()));
        QFile::copy(from[i], paths[size_t(i)]);
    }
    Catalogue &catalogue = h.session.catalogue;
    catalogue.CatalogTable.assign(size_t(faces) + 2, CatalogueRow {});
    catalogue.RecordCount = int16_t(faces);
    for (int r = 1; r <= faces; ++r)
        catalogue.CatalogTable[size_t(r)] = AddFaceRules::newRecord(QStringLiteral("クリスマスの顔%1").arg(r), paths);
}

bool allInViewHaveThumbnails(FaceAlbum &album)
{
    QListView *list = album.list();
    const QRect view = list->viewport()->rect();
    for (int row = 0; row < album.model()->rowCount(); ++row) {
        if (list->visualRect(album.model()->index(row)).intersects(view) && !album.model()->hasThumbnail(row))
            return false;
    }
    return true;
}

void measure(GameHarness &h, double scale, const char *label)
{
    QWidget over;
    ReadingScale::set(&over, scale);
    std::vector<double> firstPaint, allThumbnails, frames;
    int rows = 0;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        FirstPaint paint;
        paint.clock = &clock;
        clock.start();
        FaceAlbum album(h.fake.platform, h.session, AlbumFaces::Which::All, &over);
        album.list()->viewport()->installEventFilter(&paint);
        album.show();
        if (!QTest::qWaitFor([&]() { return paint.at >= 0; }, 5000)) {
            std::printf("the album never painted\n");
            return;
        }
        firstPaint.push_back(double(paint.at) / 1e6);
        if (!QTest::qWaitFor([&]() { return allInViewHaveThumbnails(album); }, 10000))
            std::printf("thumbnails in view never all came\n");
        allThumbnails.push_back(double(clock.nsecsElapsed()) / 1e6);
        rows = album.model()->rowCount();
        if (run > 0)
            continue;
        // A steady scroll down and back, a sixtieth of the view a frame.
        QScrollBar *bar = album.list()->verticalScrollBar();
        const int step = std::max(1, album.list()->viewport()->height() / 60);
        for (int direction : { 1, -1 }) {
            const int end = direction > 0 ? bar->maximum() : bar->minimum();
            while (bar->value() != end) {
                QElapsedTimer t;
                t.start();
                bar->setValue(bar->value() + direction * step);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                album.list()->viewport()->repaint();
                frames.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
    }
    std::printf("%s (scale %.2f, %d faces, thumbnails %d px)\n", label, scale, rows, int(std::lround(FaceAlbumModel::ThumbnailSide * scale)));
    report("  open -> first paint of the list", firstPaint);
    report("  open -> every face in view has its thumbnail", allThumbnails);
    report("  one frame of a scroll (a sixtieth of a view)", frames);
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GameHarness h;
    if (!h.toSelection()) {
        std::printf("the window was never shown\n");
        return 1;
    }
    QCoreApplication::processEvents();
    fillCatalogue(h, 500);
    measure(h, 1.0, "the game's own size");
    measure(h, 1058.0 / 468, "1920 x 1080 full screen");
    std::printf("target: open -> first paint under 300 ms; a scroll frame within 16.7 ms (60 frames/s)\n");
    return 0;
}
