#include "vision/facefinder.h"
#include "vision/photofit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QBuffer>
#include <QTest>

#include <array>

class TestVision : public QObject
{
    Q_OBJECT
private slots:
    // First: it looks at what the process has loaded before any finder.
    void detectorLibrariesLoadWithTheFirstFinder();
    void theModuleIsLookedForWhereItIsPut_data();
    void theModuleIsLookedForWhereItIsPut();
    void proposalsHoldTheirOwnLandmarkOnly_data();
    void proposalsHoldTheirOwnLandmarkOnly();
    void noFaceInADrawing_data();
    void noFaceInADrawing();
    void withoutCascadesNothingIsFound();
    void fitKeepsTheFaceWithinTheCanvas_data();
    void fitKeepsTheFaceWithinTheCanvas();
    void theSamePhotoGivesTheSameName();
};

namespace {

// The portrait's landmarks, marked by hand on the 512 × 512 picture: the
// pupils (the player's right eye is the one on the picture's left), the tip
// of the nose and the middle of the mouth.
const std::array<QPointF, 4> Landmarks = { QPointF(203, 101), QPointF(246, 104), QPointF(225, 126),
                                           QPointF(224, 146) };

QImage portrait()
{
    return QImage(QStringLiteral(VODUZ_PORTRAIT)).convertToFormat(QImage::Format_RGB32);
}

bool contains(const QRect &r, const QPointF &p)
{
    return p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() && p.y() < r.top() + r.height();
}

}

namespace {

bool opencvLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libopencv_");
}

}

void TestVision::detectorLibrariesLoadWithTheFirstFinder()
{
    QVERIFY(FaceFinder::installed());
    QVERIFY(FaceFinder::cascadesPresent(FaceFinder::systemCascadeFolder()));
    QVERIFY2(!opencvLoaded(), "OpenCV is loaded before any face is looked for");
    const FaceFinder finder;
    QVERIFY(finder.available());
    QVERIFY(opencvLoaded());
}

void TestVision::theModuleIsLookedForWhereItIsPut_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("module");
    const QString name = QStringLiteral(VODUZ_FACESEARCH_MODULE_NAME);
    const QString built = QStringLiteral(VODUZ_GAME_DIR "/") + name;
    QTest::newRow("the game in the build tree") << QStringLiteral(VODUZ_GAME_DIR) << built;
    QTest::newRow("a test in the build tree") << QCoreApplication::applicationDirPath() << built;
    QTest::newRow("installed under /usr") << QStringLiteral("/usr/bin") << QStringLiteral("/usr/lib/voduz/") + name;
    QTest::newRow("installed under /opt") << QStringLiteral("/opt/party/bin/") << QStringLiteral("/opt/party/lib/voduz/") + name;
    // A build tree's name at the start of another folder's is not the tree.
    QTest::newRow("beside the build tree")
        << QStringLiteral(VODUZ_BUILD_TREE "-other/bin")
        << QStringLiteral(VODUZ_BUILD_TREE "-other/lib/voduz/") + name;
}

void TestVision::theModuleIsLookedForWhereItIsPut()
{
    QFETCH(QString, program);
    QFETCH(QString, module);
    QCOMPARE(FaceFinder::modulePathFor(program), module);
}

void TestVision::proposalsHoldTheirOwnLandmarkOnly_data()
{
    QTest::addColumn<QString>("as");
    // As shipped, and within a camera-sized photo fitted to the canvas as
    // the editor fits it.
    QTest::newRow("as shipped") << "shipped";
    QTest::newRow("fitted from a 4000 x 3000 photo") << "fitted";
}

void TestVision::proposalsHoldTheirOwnLandmarkOnly()
{
    QFETCH(QString, as);
    if (!QFileInfo::exists(QStringLiteral(VODUZ_PORTRAIT)))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    const FaceFinder finder;
    QVERIFY2(finder.available(), "no Haar cascades (opencv-data)");

    QImage picture = portrait();
    std::array<QPointF, 4> landmarks = Landmarks;
    if (as == u"fitted") {
        // The portrait, six times larger, in the middle of a 12-megapixel
        // photo of a plain wall.
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor(200, 196, 190));
        const QImage big = picture.scaled(3072, 3072, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPoint at(464, -36);
        QPainter(&photo).drawImage(at, big);
        const std::optional<QRect> face = finder.findFace(photo);
        QVERIFY(face);
        const QRect crop = PhotoFit::cropFor(photo.size(), face);
        picture = PhotoFit::fit(photo, face);
        QVERIFY(picture.width() <= 250 && picture.height() <= 250);
        const double f = double(picture.width()) / crop.width();
        for (QPointF &p : landmarks)
            p = (p * 6.0 + QPointF(at) - QPointF(crop.topLeft())) * f;
    }

    const PartProposals found = finder.findParts(picture);
    QVERIFY(found.found());
    for (int i = 0; i < 4; ++i) {
        const QRect r = found.parts[size_t(i)];
        QVERIFY2(!r.isEmpty() && picture.rect().contains(r), qPrintable(QStringLiteral("part %1").arg(i)));
        // Even sides: a part dropped centred on the pointer can land exactly
        // where it was cut.
        QVERIFY(r.width() % 2 == 0 && r.height() % 2 == 0);
        for (int j = 0; j < 4; ++j)
            QVERIFY2(contains(r, landmarks[size_t(j)]) == (i == j),
                     qPrintable(QStringLiteral("part %1, landmark %2, proposal %3,%4 %5x%6")
                                    .arg(i)
                                    .arg(j)
                                    .arg(r.x())
                                    .arg(r.y())
                                    .arg(r.width())
                                    .arg(r.height())));
    }
}

void TestVision::noFaceInADrawing_data()
{
    QTest::addColumn<QString>("file");
    // The game's own sample faces are drawings; the plain one has no eyes.
    QTest::newRow("sample face 1") << QStringLiteral(VODUZ_DATA_DIR "/sample1-kao.BMP");
    QTest::newRow("sample face 2, blank") << QStringLiteral(VODUZ_DATA_DIR "/sample2-kao2.bmp");
}

void TestVision::noFaceInADrawing()
{
    QFETCH(QString, file);
    const FaceFinder finder;
    QVERIFY2(finder.available(), "no Haar cascades (opencv-data)");
    const QImage drawing(file);
    QVERIFY(!drawing.isNull());
    const PartProposals found = finder.findParts(drawing);
    QVERIFY(!found.found());
    for (const QRect &r : found.parts)
        QVERIFY(r.isEmpty());
}

void TestVision::withoutCascadesNothingIsFound()
{
    const QTemporaryDir empty;
    const FaceFinder finder(empty.path());
    QVERIFY(!finder.available());
    QVERIFY(!FaceFinder::cascadesPresent(empty.path()));
    if (QFileInfo::exists(QStringLiteral(VODUZ_PORTRAIT))) {
        QVERIFY(!finder.findFace(portrait()));
        QVERIFY(!finder.findParts(portrait()).found());
    }
}

void TestVision::fitKeepsTheFaceWithinTheCanvas_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRect>("face");
    QTest::addColumn<QSize>("fitted");

    // No face: the whole photo, scaled down with its proportions.
    QTest::newRow("4000 x 3000, no face") << QSize(4000, 3000) << QRect() << QSize(250, 187);
    QTest::newRow("3000 x 4000, no face") << QSize(3000, 4000) << QRect() << QSize(187, 250);
    QTest::newRow("251 x 10, no face") << QSize(251, 10) << QRect() << QSize(250, 9);
    // A face: grown by 35 % beside, 50 % above and 40 % below (680 × 760),
    // then scaled by 250 / 760.
    QTest::newRow("face in the middle") << QSize(4000, 3000) << QRect(1800, 1200, 400, 400) << QSize(223, 250);
    // Grown past the photo's edge: cut at the edge.
    QTest::newRow("face at the corner") << QSize(4000, 3000) << QRect(0, 0, 400, 400) << QSize(241, 250);
    // A small crop is kept as it is, never enlarged.
    QTest::newRow("small face") << QSize(1000, 1000) << QRect(500, 500, 100, 100) << QSize(170, 190);
}

void TestVision::fitKeepsTheFaceWithinTheCanvas()
{
    QFETCH(QSize, photo);
    QFETCH(QRect, face);
    QFETCH(QSize, fitted);

    QImage image(photo, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A mark at the face's middle shows that the face is what is kept.
    const std::optional<QRect> found = face.isNull() ? std::nullopt : std::optional<QRect>(face);
    const QPoint middle = face.isNull() ? QPoint(photo.width() / 2, photo.height() / 2) : face.center();
    const int half = qMax(20, photo.width() / 20);
    QPainter(&image).fillRect(QRect(middle - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1)), Qt::red);

    const QRect crop = PhotoFit::cropFor(photo, found);
    QVERIFY(QRect(QPoint(0, 0), photo).contains(crop));
    const QImage out = PhotoFit::fit(image, found);
    QCOMPARE(out.size(), fitted);
    const QPoint mark((middle - crop.topLeft()) * (double(out.width()) / crop.width()));
    QCOMPARE(QColor(out.pixel(mark)), QColor(Qt::red));
}

void TestVision::theSamePhotoGivesTheSameName()
{
    const auto contentKey = [](QByteArray bytes) {
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        return PhotoFit::contentKey(file).value_or(QString());
    };
    const QByteArray photo("a photo's bytes");
    const QString key = contentKey(photo);
    QVERIFY(!key.isEmpty());
    QCOMPARE(contentKey(QByteArray(photo)), key);
    QVERIFY(contentKey(photo + '.') != key);
    QCOMPARE(PhotoFit::fittedPath(QStringLiteral("/game"), key), QStringLiteral("/game/写真-") + key + ".bmp");
}

QTEST_GUILESS_MAIN(TestVision)
#include "tst_vision.moc"
