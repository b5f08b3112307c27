#include "support/holefill.h"
#include "vision/facefinder.h"
#include "vision/modulefile.h"
#include "vision/photofit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

class TestVision : public QObject
{
    Q_OBJECT
private slots:
    // First: it looks at what the process has loaded before any finder.
    void detectorLibrariesLoadWithTheFirstFinder();
    void theModuleIsLookedForWhereItIsPut_data();
    void theModuleIsLookedForWhereItIsPut();
    void aBrokenModuleIsNotOpened_data();
    void aBrokenModuleIsNotOpened();
    void proposalsHoldTheirOwnLandmarkOnly_data();
    void proposalsHoldTheirOwnLandmarkOnly();
    void noFaceInADrawing_data();
    void noFaceInADrawing();
    void withoutCascadesNothingIsFound();
    void aStoppedSearchFindsNothing();
    void stripsHaveNoFace_data();
    void stripsHaveNoFace();
    void photosDecodeWithinTheSide_data();
    void photosDecodeWithinTheSide();
    void fitKeepsTheFaceWithinTheCanvas_data();
    void fitKeepsTheFaceWithinTheCanvas();
    void theSamePhotoGivesTheSameName();
    void everyFaceIsFoundTheLargestFirst();
    void holesAreFilledFromTheSkinAroundThem();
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

namespace {

// A module's ELF header and one table entry, of either word size and byte
// order, with one loaded segment of `length` bytes at `offset`.
QByteArray elfModule(bool wide, bool bigEndian, quint64 offset, quint64 length, int fileSize)
{
    QByteArray b(fileSize, '\0');
    auto put = [&](int at, quint64 v, int size) {
        for (int i = 0; i < size; ++i)
            b[at + (bigEndian ? size - 1 - i : i)] = char((v >> (8 * i)) & 0xff);
    };
    b.replace(0, 4, "\x7f" "ELF");
    b[4] = wide ? 2 : 1;
    b[5] = bigEndian ? 2 : 1;
    b[6] = 1;
    put(16, 3, 2); // a shared object
    const int table = wide ? 64 : 52;
    put(wide ? 32 : 28, quint64(table), wide ? 8 : 4);
    put(wide ? 54 : 42, wide ? 56 : 32, 2);
    put(wide ? 56 : 44, 1, 2);
    put(table, 1, 4); // loaded
    put(table + (wide ? 8 : 4), offset, wide ? 8 : 4);
    put(table + (wide ? 32 : 16), length, wide ? 8 : 4);
    return b;
}

}

void TestVision::aBrokenModuleIsNotOpened_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whole");

    QFile built(QStringLiteral(VODUZ_GAME_DIR "/" VODUZ_FACESEARCH_MODULE_NAME));
    QVERIFY(built.open(QIODevice::ReadOnly));
    const QByteArray module = built.readAll();
    QVERIFY(module.size() > 8192);
    QTest::newRow("the built module") << module << true;
    QTest::newRow("its first 4 KB") << module.left(4096) << false;
    QTest::newRow("its ELF header alone") << module.left(64) << false;
    QTest::newRow("garbage") << QByteArray(20000, '\x5a') << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Built by hand: a segment that ends exactly at the end of the file,
    // one that runs a byte past it, and one whose offset wraps around.
    for (const bool wide : { true, false })
        for (const bool big : { false, true }) {
            const QByteArray kind = QByteArray(wide ? "64-bit" : "32-bit") + (big ? " big-endian" : " little-endian");
            QTest::newRow(kind + ", segment to the end") << elfModule(wide, big, 4096, 4096, 8192) << true;
            QTest::newRow(kind + ", segment a byte past the end") << elfModule(wide, big, 4096, 4097, 8192) << false;
            QTest::newRow(kind + ", segment far past the end")
                << elfModule(wide, big, wide ? ~quint64(0) : 0xffffffffu, 2, 8192) << false;
        }
    QByteArray noSegment = elfModule(true, false, 0, 64, 4096);
    noSegment[64] = 6; // a table entry of another kind
    QTest::newRow("nothing to load") << noSegment << false;
    QByteArray program = elfModule(true, false, 0, 64, 4096);
    program[16] = 2;
    QTest::newRow("a program, not a module") << program << false;
}

void TestVision::aBrokenModuleIsNotOpened()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, whole);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral(VODUZ_FACESEARCH_MODULE_NAME));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    QString why;
    QCOMPARE(ModuleFile::isWhole(path, &why), whole);
    QCOMPARE(why.isEmpty(), whole);
    if (whole)
        return;
    QVERIFY2(why.startsWith(path + u' '), qPrintable(why));
    // Opening it would end the game with a bus error: the finder says why
    // on standard error and goes on without it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^voduz: the face finder is unavailable: ")
                                                          + QRegularExpression::escape(path)));
    const FaceFinder finder(FaceFinder::systemCascadeFolder(), path);
    QVERIFY(!finder.available());
    QVERIFY(!finder.findFace(QImage(64, 64, QImage::Format_RGB32)));
    QVERIFY(finder.fillHoles(QImage(64, 64, QImage::Format_RGB32), { QRect(10, 10, 8, 8) }).isNull());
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
    // Why is said on standard error.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^voduz: the face finder is unavailable: .*")
                                                          + QStringLiteral("haarcascade_frontalface_default.xml is missing$")));
    const FaceFinder finder(empty.path());
    QVERIFY(!finder.available());
    QVERIFY(!FaceFinder::cascadesPresent(empty.path()));
    if (QFileInfo::exists(QStringLiteral(VODUZ_PORTRAIT))) {
        QVERIFY(!finder.findFace(portrait()));
        QVERIFY(!finder.findParts(portrait()).found());
    }
}

void TestVision::aStoppedSearchFindsNothing()
{
    if (!QFileInfo::exists(QStringLiteral(VODUZ_PORTRAIT)))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    const FaceFinder finder;
    QVERIFY2(finder.available(), "no Haar cascades (opencv-data)");
    std::atomic_bool stop = false;
    QVERIFY(finder.findFace(portrait(), &stop));
    QVERIFY(finder.findParts(portrait(), std::nullopt, &stop).found());
    // Told to stop, it gives up before its first stage is done.
    stop = true;
    QVERIFY(!finder.findFace(portrait(), &stop));
    QVERIFY(!finder.findParts(portrait(), std::nullopt, &stop).found());
    QVERIFY(!finder.findParts(portrait(), QRect(180, 60, 100, 120), &stop).found());
}

void TestVision::stripsHaveNoFace_data()
{
    QTest::addColumn<QSize>("size");
    // Around the sizes where the search's scaling steps change.
    QTest::newRow("1 x 1279") << QSize(1, 1279);
    QTest::newRow("1 x 1280") << QSize(1, 1280);
    QTest::newRow("1 x 1281") << QSize(1, 1281);
    QTest::newRow("1 x 1500") << QSize(1, 1500);
    QTest::newRow("1 x 5000") << QSize(1, 5000);
    QTest::newRow("2000 x 1") << QSize(2000, 1);
    QTest::newRow("4000 x 3") << QSize(4000, 3);
    QTest::newRow("1 x 1") << QSize(1, 1);
    QTest::newRow("639 x 1") << QSize(639, 1);
}

void TestVision::stripsHaveNoFace()
{
    QFETCH(QSize, size);
    const FaceFinder finder;
    QVERIFY2(finder.available(), "no Haar cascades (opencv-data)");
    // Searched, not given up on with an error.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("failed")));
    QImage strip(size, QImage::Format_RGB32);
    strip.fill(QColor(180, 140, 120));
    QVERIFY(!finder.findFace(strip));
    QVERIFY(!finder.findParts(strip).found());
    // Fitted as the editor fits it, and searched again.
    const QImage fitted = PhotoFit::fit(strip, std::nullopt);
    QVERIFY(!fitted.isNull());
    QVERIFY(!finder.findParts(fitted).found());
}

void TestVision::photosDecodeWithinTheSide_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("decoded"); // 0 x 0: no picture

    QTest::newRow("4000 x 3000 JPEG") << QByteArray("JPEG") << QSize(4000, 3000) << QSize(2000, 1500);
    QTest::newRow("300 x 200 PNG, whole") << QByteArray("PNG") << QSize(300, 200) << QSize(300, 200);
    // A strip keeps a pixel of its shorter side.
    QTest::newRow("1 x 3000 PNG") << QByteArray("PNG") << QSize(1, 3000) << QSize(1, 2000);
    QTest::newRow("4000 x 3 JPEG") << QByteArray("JPEG") << QSize(4000, 3) << QSize(2000, 1);
    QTest::newRow("not a picture") << QByteArray() << QSize(300, 200) << QSize(0, 0);
}

void TestVision::photosDecodeWithinTheSide()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, stored);
    QFETCH(QSize, decoded);
    QByteArray bytes;
    if (format.isEmpty()) {
        bytes = QByteArray(5000, '\x33');
    } else {
        QImage image(stored, QImage::Format_RGB32);
        image.fill(QColor(30, 160, 90));
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(image.save(&buffer, format.constData()));
    }
    const QImage out = PhotoFit::decode(bytes, PhotoFit::DecodeSide);
    QCOMPARE(out.size(), decoded);
    if (!out.isNull())
        QVERIFY(qAbs(qGreen(out.pixel(out.width() / 2, out.height() / 2)) - 160) < 12);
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
    // A strip keeps a pixel of its shorter side.
    QTest::newRow("1 x 1500, no face") << QSize(1, 1500) << QRect() << QSize(1, 250);
    QTest::newRow("4000 x 3, no face") << QSize(4000, 3) << QRect() << QSize(250, 1);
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
    const QPoint moved = middle - crop.topLeft();
    const QPoint mark(moved.x() * out.width() / crop.width(), moved.y() * out.height() / crop.height());
    QCOMPARE(QColor(out.pixel(mark)), QColor(Qt::red));

    // On the canvas it lies in the middle, the rest in the colour asked for.
    const QImage canvas = PhotoFit::centred(out, Qt::green);
    QCOMPARE(canvas.size(), QSize(PhotoFit::MaxSide, PhotoFit::MaxSide));
    const QRect area = PhotoFit::centredArea(out.size());
    QVERIFY(qAbs(area.left() - (PhotoFit::MaxSide - 1 - area.right())) <= 1);
    QVERIFY(qAbs(area.top() - (PhotoFit::MaxSide - 1 - area.bottom())) <= 1);
    QCOMPARE(canvas.copy(area), out.convertToFormat(QImage::Format_RGB32));
    if (area.left() > 0)
        QCOMPARE(QColor(canvas.pixel(area.left() - 1, area.center().y())), QColor(Qt::green));
    if (area.top() > 0)
        QCOMPARE(QColor(canvas.pixel(area.center().x(), area.top() - 1)), QColor(Qt::green));
}

void TestVision::theSamePhotoGivesTheSameName()
{
    const QByteArray photo("a photo's bytes");
    const QString key = PhotoFit::contentKey(photo);
    // The digest of the file's bytes, as faces registered earlier were
    // named.
    QCOMPARE(key, QStringLiteral("f40a41a7f04bca41"));
    QCOMPARE(PhotoFit::contentKey(QByteArray(photo)), key);
    QVERIFY(PhotoFit::contentKey(photo + '.') != key);
    QCOMPARE(PhotoFit::fittedPath(QStringLiteral("/game"), key), QStringLiteral("/game/写真-") + key + ".bmp");
}

void TestVision::everyFaceIsFoundTheLargestFirst()
{
    if (!QFileInfo::exists(QStringLiteral(VODUZ_PORTRAIT)))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    const FaceFinder finder;
    QVERIFY2(finder.available(), "no Haar cascades (opencv-data)");
    // Two portraits side by side, the one on the right the larger: the
    // order is by size, not by place.
    QImage photo(1200, 600, QImage::Format_RGB32);
    photo.fill(QColor(200, 196, 190));
    const QImage small = portrait().scaled(460, 460);
    const QImage large = portrait().scaled(600, 600);
    QPainter painter(&photo);
    painter.drawImage(QPoint(40, 70), small);
    painter.drawImage(QPoint(600, 0), large);
    painter.end();
    const QPointF noseOnSmall = Landmarks[2] * (460.0 / 512) + QPointF(40, 70);
    const QPointF noseOnLarge = Landmarks[2] * (600.0 / 512) + QPointF(600, 0);

    const std::vector<QRect> faces = finder.findFaces(photo);
    QCOMPARE(faces.size(), size_t(2));
    QVERIFY(contains(faces[0], noseOnLarge));
    QVERIFY(contains(faces[1], noseOnSmall));
    QVERIFY(faces[0].width() > faces[1].width());
    // The best face is the one a single search gives.
    QCOMPARE(finder.findFace(photo), std::optional<QRect>(faces[0]));

    // Fitted together, each with its hair and chin.
    const QRect crop = PhotoFit::cropFor(photo.size(), faces);
    for (const QRect &face : faces)
        QVERIFY(crop.contains(PhotoFit::cropFor(photo.size(), face)));
    const QImage fitted = PhotoFit::fit(photo, faces);
    QVERIFY(fitted.width() <= 250 && fitted.height() <= 250);
    QCOMPARE(fitted.width(), 250);
}

void TestVision::holesAreFilledFromTheSkinAroundThem()
{
    if (!QFileInfo::exists(QStringLiteral(VODUZ_PORTRAIT)))
        QSKIP("the sample portrait is not installed (python3-skimage)");
    const FaceFinder finder;
    QVERIFY2(finder.available(), "no Haar cascades (opencv-data)");
    // The portrait as the editor fits a photo of it: the face and its parts
    // on the 250-pixel canvas, cut out where they were proposed.
    const QImage photo = portrait().scaled(1000, 1000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const std::vector<QRect> faces = finder.findFaces(photo);
    QVERIFY(!faces.empty());
    const QImage fitted = PhotoFit::fit(photo, faces);
    const QRect area = PhotoFit::centredArea(fitted.size());
    const QImage canvas = PhotoFit::centred(fitted, QColor(255, 255, 192));
    const PartProposals found = finder.findParts(
        canvas, PhotoFit::inFitted(faces[0], PhotoFit::cropFor(photo.size(), faces), fitted.size()).translated(area.topLeft()));
    QVERIFY(found.found());
    const std::vector<QRect> holes(found.parts.begin(), found.parts.end());

    const QImage filled = finder.fillHoles(canvas, holes);
    QCOMPARE(filled.size(), canvas.size());
    for (const QRect &hole : holes) {
        const FilledHole fill = judgeHole(canvas, filled, hole, holes);
        const QString where = QStringLiteral("hole %1,%2 %3x%4").arg(hole.x()).arg(hole.y()).arg(hole.width()).arg(hole.height());
        const QPoint odd = fill.outsideSkin.value_or(QPoint());
        QVERIFY2(!fill.outsideSkin, qPrintable(where + QStringLiteral(": pixel %1,%2 is %3")
                                                          .arg(odd.x())
                                                          .arg(odd.y())
                                                          .arg(QColor(filled.pixel(odd)).name())));
        QVERIFY2(fill.roughness < 3, qPrintable(where + QStringLiteral(": roughness %1").arg(fill.roughness)));
        QVERIFY2(fill.colours > 8, qPrintable(where + QStringLiteral(": %1 colours").arg(fill.colours)));
    }
    const auto inAHole = [&](int x, int y) {
        return std::any_of(holes.begin(), holes.end(), [&](const QRect &r) { return r.contains(x, y); });
    };
    // The rest of the picture is as it was.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!inAHole(x, y) && filled.pixel(x, y) != canvas.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
}

QTEST_GUILESS_MAIN(TestVision)
#include "tst_vision.moc"
