// A 12-megapixel photo made ready for the face editor, as the editor's
// worker thread does it after the player answers はい: the face found in the
// full photo, the crop scaled down to fit the canvas, and the four parts
// found in the face's place in the fitted picture. The photo is the public-domain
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
        const std::optional<QRect> face = finder.findFace(decoded);
        const QImage fitted = PhotoFit::fit(decoded, face);
        const PartProposals parts
            = face ? finder.findParts(fitted, PhotoFit::faceInFitted(decoded.size(), *face, fitted.size())) : PartProposals();
        ready.push_back(t.nsecsElapsed() / 1e6);
        found = parts.found();
    }
    std::printf("12-megapixel photo (4000 x 3000%s); face and parts %s\n", portrait ? ", portrait" : ", no portrait",
                found ? "found" : "NOT found");
    std::printf("%-52s %7.1f ms (once, on the worker)\n", "reading the cascades", loadMs);
    report("the photo's size from its header (before the question)", header);
    report("decoded, face, fit to 250 x 250, parts (worker)", ready, 300);
    return 0;
}
