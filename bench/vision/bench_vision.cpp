// A 12-megapixel photo made ready for the face editor, as the editor's
// worker thread does it after the player answers はい: the faces found in the
// full photo, the crop scaled down to fit the canvas and centred on it, and
// the four parts found in each face's place in the fitted picture. Then the
// holes of the four parts cut from that 250 × 250 face filled from the skin
// around them, as each cut on the interface thread does. The photo is the public-domain
// portrait that Debian's scientific image library ships, enlarged into a
// 4000 × 3000 frame (a plain grey one when that package is absent).
// Prints the median and the slowest of several runs; the cascades are read
// once beforehand and timed on their own. The photo is a JPEG file, read
// the way the editor reads it: its header alone on the interface thread
// (the size that decides the question), then on the worker the picture
// decoded no larger than fitting needs, the face, the fit and the parts.
#include "forms/picture.h"
#include "vision/facefinder.h"
#include "vision/photofit.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *Portrait = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
constexpr int Runs = 9;

void report(const char *what, std::vector<double> ms, double target = 0)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-52s median %7.1f ms  slowest %7.1f ms", what, ms[ms.size() / 2], ms.back());
    if (target > 0)
        std::printf("  target < %.0f ms  %s", target, ms[ms.size() / 2] < target ? "PASS" : "FAIL");
    std::printf("\n");
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(200, 196, 190));
    const bool portrait = QFileInfo::exists(QString::fromLatin1(Portrait));
    if (portrait)
        QPainter(&photo).drawImage(QPoint(464, -36), QImage(QString::fromLatin1(Portrait))
                                                         .scaled(3072, 3072, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QTemporaryDir folder;
    const QString jpeg = folder.filePath(QStringLiteral("photo.jpg"));
    if (!folder.isValid() || !photo.save(jpeg, "JPEG", 90)) {
        std::printf("cannot write the test photo\n");
        return 1;
    }

    QElapsedTimer t;
    t.start();
    const FaceFinder finder;
    const double loadMs = t.nsecsElapsed() / 1e6;
    if (!finder.available()) {
        std::printf("no Haar cascades in %s (opencv-data)\n", qPrintable(FaceFinder::systemCascadeFolder()));
        return 1;
    }

    std::vector<double> header, ready;
    bool found = false;
    QImage canvas;
    PartProposals parts;
    for (int i = 0; i < Runs; ++i) {
        t.restart();
        const std::optional<QSize> size = Picture::declaredSize(jpeg);
        header.push_back(t.nsecsElapsed() / 1e6);
        if (!size || size->width() <= PhotoFit::MaxSide) {
            std::printf("the photo's header gave no size\n");
            return 1;
        }

        t.restart();
        const QImage decoded = Picture::loadWithin(jpeg, PhotoFit::DecodeSide).value_or(QImage());
        const std::vector<QRect> faces = finder.findFaces(decoded);
        const QImage fitted = PhotoFit::fit(decoded, faces);
        const QRect area = PhotoFit::centredArea(fitted.size());
        canvas = PhotoFit::centred(fitted, QColor(255, 255, 192));
        const QRect crop = PhotoFit::cropFor(decoded.size(), faces);
        parts = PartProposals();
        for (const QRect &face : faces) {
            const PartProposals found
                = finder.findParts(canvas, PhotoFit::inFitted(face, crop, fitted.size()).translated(area.topLeft()));
            if (!parts.found())
                parts = found;
        }
        ready.push_back(t.nsecsElapsed() / 1e6);
        found = parts.found();
    }

    // Four holes where the parts were found (or, with no face, where a
    // face's parts would be), as large as the player cuts them.
    const std::vector<QRect> holes = found ? std::vector<QRect>(parts.parts.begin(), parts.parts.end())
                                           : std::vector<QRect> { QRect(70, 80, 44, 26), QRect(136, 80, 44, 26),
                                                                  QRect(104, 112, 42, 40), QRect(88, 160, 74, 30) };
    std::vector<double> filling;
    bool filled = true;
    for (int i = 0; i < 3 * Runs; ++i) {
        t.restart();
        filled = filled && !finder.fillHoles(canvas, holes).isNull();
        filling.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("12-megapixel photo (4000 x 3000%s); face and parts %s\n", portrait ? ", portrait" : ", no portrait",
                found ? "found" : "NOT found");
    std::printf("%-52s %7.1f ms (once, on the worker)\n", "reading the cascades", loadMs);
    report("the photo's size from its header (before the question)", header);
    report("decoded, face, fit to 250 x 250, parts (worker)", ready, 300);
    QString sizes;
    for (const QRect &r : holes)
        sizes += QStringLiteral(" %1x%2").arg(r.width()).arg(r.height());
    std::printf("holes filled on the 250 x 250 face:%s%s\n", qPrintable(sizes), filled ? "" : " (NOT filled)");
    report("four holes filled from the skin (interface thread)", filling, 100);
    return 0;
}
