/*
 * Compares picture files with tables of their expected name, kind, colour depth and size, both in
 * the data directory and among the resources built into the program. The first bytes are read
 * directly, because a loaded QImage does not tell how the file was stored; after that QImage has
 * to decode the same file. The slots share only the directory's path and can run in any order.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtTest>

// Checks the committed pictures: exact file names and formats, and that the
// sample faces really recombine — the blank face with its four parts put at
// the scoring targets must be the complete face, pixel for pixel.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void dataFile_data();
    void dataFile();
    void builtinPicture_data();
    void builtinPicture();
    void invisibleIconHasNoVisiblePixel();
    void sampleFace_data();
    void sampleFace();
};

namespace {

const QString dataDir = QStringLiteral(VODUZ_DATA_DIR);

// A file that cannot be read gives an empty array, which formatProblem() reports for each of its
// four kinds, so no separate check is needed.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a little-endian number of up to four bytes, beginning with the highest: the bytes 18 00
// (hex) give 24. The caller must make sure that the bytes lie inside the array.
quint32 le(const QByteArray &b, int at, int bytes)
{
    quint32 v = 0;
    // The cast to quint8 matters where char is signed: a byte of 0x80 or more would otherwise fill
    // the higher bits with ones.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// Returns an empty text when the bytes are a file of the given kind with the
// given bits per pixel (0: any), else what is wrong with them.
QString formatProblem(const QByteArray &b, const QString &kind, int bpp)
{
    if (kind == QLatin1String("bmp")) {
        // 54 bytes are the file header of 14 and the information header of 40, so the depth at
        // offset 28 can be read.
        if (b.size() < 54 || !b.startsWith("BM"))
            return QStringLiteral("no BM header");
        if (int(le(b, 28, 2)) != bpp)
            return QStringLiteral("%1 bits per pixel").arg(le(b, 28, 2));
    } else if (kind == QLatin1String("gif")) {
        // The older GIF87a has no transparent colour.
        if (!b.startsWith("GIF89a"))
            return QStringLiteral("not GIF89a");
    } else if (kind == QLatin1String("png")) {
        if (!b.startsWith("\x89PNG\r\n\x1a\n"))
            return QStringLiteral("no PNG signature");
    } else if (kind == QLatin1String("ico")) {
        // 22 bytes are the directory's header of 6 and its first entry of 16. Type 1 is an icon,
        // while a cursor file would have 2.
        if (b.size() < 22 || le(b, 0, 2) != 0 || le(b, 2, 2) != 1 || le(b, 4, 2) < 1)
            return QStringLiteral("no icon directory");
        // Where the first image starts, taken from the last four bytes of the first entry. Further
        // images are not looked at.
        const quint32 dib = le(b, 18, 4);
        // The depth is two bytes at offset 14 of the image, so 16 bytes must be there before it is
        // read.
        if (int(dib) + 16 > b.size())
            return QStringLiteral("icon image outside the file");
        if (bpp && int(le(b, int(dib) + 14, 2)) != bpp)
            return QStringLiteral("%1 bits per pixel").arg(le(b, int(dib) + 14, 2));
    }
    return QString();
}

} // namespace

// A depth of 0 and an invalid size leave that property open. The names keep the mixed case of the
// files, as dataFile() compares it.
void TestPictures::dataFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("bpp");
    QTest::addColumn<QSize>("size");
    const QSize face(268, 268);
    QTest::newRow("sample1 complete") << "sample1-kao.BMP" << "bmp" << 24 << face;
    QTest::newRow("sample1 blank") << "sample1-kao2.BMP" << "bmp" << 24 << face;
    // The sizes of the parts are left open here; sampleFace() checks them against the face.
    QTest::newRow("sample1 right eye") << "sample1-rme.bmp" << "bmp" << 24 << QSize();
    QTest::newRow("sample1 left eye") << "sample1-lme.bmp" << "bmp" << 24 << QSize();
    QTest::newRow("sample1 nose") << "sample1-hana.gif" << "gif" << 0 << QSize();
    QTest::newRow("sample1 mouth") << "sample1-kuti.bmp" << "bmp" << 24 << QSize();
    QTest::newRow("sample2 complete") << "sample2-kao.bmp" << "bmp" << 24 << face;
    QTest::newRow("sample2 blank") << "sample2-kao2.bmp" << "bmp" << 24 << face;
    QTest::newRow("sample2 right eye") << "sample2-rme.bmp" << "bmp" << 24 << QSize();
    QTest::newRow("sample2 left eye") << "sample2-lme.bmp" << "bmp" << 24 << QSize();
    QTest::newRow("sample2 nose") << "sample2-hana.GIF" << "gif" << 0 << QSize();
    QTest::newRow("sample2 mouth") << "sample2-kuti.GIF" << "gif" << 0 << QSize();
    QTest::newRow("invisible icon") << "tomei.ico" << "ico" << 0 << QSize(32, 32);
    QTest::newRow("splash result") << "no.gif" << "gif" << 0 << QSize(170, 90);
    QTest::newRow("success result") << "xmas3.gif" << "gif" << 0 << QSize(170, 90);
}

// The name is looked up in the directory's listing before the file is opened, because a file
// system that ignores case would open a wrong spelling as well.
void TestPictures::dataFile()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, bpp);
    QFETCH(QSize, size);
    // The exact spelling matters on case-sensitive file systems.
    QVERIFY2(QDir(dataDir).entryList(QDir::Files).contains(name), qPrintable(name));
    const QString path = dataDir + QLatin1Char('/') + name;
    const QString problem = formatProblem(readAll(path), kind, bpp);
    QVERIFY2(problem.isEmpty(), qPrintable(name + QLatin1String(": ") + problem));
    // A correct header does not prove that the rest is intact, so the picture is decoded too.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(name));
    if (size.isValid())
        QCOMPARE(image.size(), size);
}

void TestPictures::builtinPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("bpp");
    QTest::addColumn<QSize>("size");
    // Sprites need their transparency; the scenery behind everything is
    // stored opaque, so that it reads straight into the format it is drawn in.
    QTest::addColumn<bool>("alpha");
    QTest::newRow("backdrop") << "backdrop.png" << "png" << 0 << QSize(1000, 370) << false;
    QTest::newRow("logo") << "logo.png" << "png" << 0 << QSize(200, 39) << true;
    QTest::newRow("title") << "title.png" << "png" << 0 << QSize(56, 278) << true;
    QTest::newRow("sleigh") << "sleigh.png" << "png" << 0 << QSize(100, 71) << true;
    QTest::newRow("splash") << "splash.png" << "png" << 0 << QSize(100, 78) << true;
    QTest::newRow("tree") << "tree.png" << "png" << 0 << QSize(200, 320) << true;
    QTest::newRow("star") << "star.png" << "png" << 0 << QSize(30, 28) << true;
    QTest::newRow("dialog background") << "addface-bg.png" << "png" << 0 << QSize(505, 378) << false;
    // The depth follows from the number of colours: 8 bits for 256 and 4 bits for 16.
    QTest::newRow("window icon, 256 colours") << "icon.ico" << "ico" << 8 << QSize(16, 16) << true;
    QTest::newRow("face cursor, 16 colours") << "kao-cursor.ico" << "ico" << 4 << QSize(16, 16) << true;
}

void TestPictures::builtinPicture()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, bpp);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    // The prefix :/ leads into Qt's resources, so these pictures are found without the data
    // directory.
    const QString path = QStringLiteral(":/builtin/") + name;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QString problem = formatProblem(readAll(path), kind, bpp);
    QVERIFY2(problem.isEmpty(), qPrintable(name + QLatin1String(": ") + problem));
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    // Only the PNG rows are checked for transparency; for the icons the column is not read.
    if (kind == QLatin1String("png"))
        QCOMPARE(image.hasAlphaChannel(), alpha);
}

void TestPictures::invisibleIconHasNoVisiblePixel()
{
    // In this format each pixel carries its alpha, however the icon stores its mask. A picture
    // that failed to load stays null through the conversion, so the check below still works.
    const QImage icon = QImage(dataDir + QStringLiteral("/tomei.ico")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!icon.isNull());
    // Only the alpha counts; a fully transparent pixel may have any colour.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            QVERIFY2(qAlpha(icon.pixel(x, y)) == 0, qPrintable(QStringLiteral("visible pixel at %1,%2").arg(x).arg(y)));
}

using Targets = QList<QPoint>;

// The parts and the targets belong together by their index, so both lists must keep the same
// order.
void TestPictures::sampleFace_data()
{
    QTest::addColumn<QString>("complete");
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QStringList>("parts"); // right eye, left eye, nose, mouth
    QTest::addColumn<Targets>("targets"); // top-left relative to the bordered face control
    QTest::newRow("sample 1") << "sample1-kao.BMP" << "sample1-kao2.BMP"
                              << QStringList{"sample1-rme.bmp", "sample1-lme.bmp", "sample1-hana.gif", "sample1-kuti.bmp"}
                              << Targets{{102, 105}, {148, 109}, {123, 107}, {116, 156}};
    QTest::newRow("sample 2") << "sample2-kao.bmp" << "sample2-kao2.bmp"
                              << QStringList{"sample2-rme.bmp", "sample2-lme.bmp", "sample2-hana.GIF", "sample2-kuti.GIF"}
                              << Targets{{69, 93}, {129, 88}, {104, 108}, {108, 150}};
}

// Draws the four parts onto the blank face and compares the result with the complete one. Along
// the way it checks that the parts fit on the face and stay clear of each other.
void TestPictures::sampleFace()
{
    QFETCH(QString, complete);
    QFETCH(QString, blank);
    QFETCH(QStringList, parts);
    QFETCH(Targets, targets);
    // Both faces are brought into one format, so that equal colours give equal pixel values.
    const QImage whole = QImage(dataDir + QLatin1Char('/') + complete).convertToFormat(QImage::Format_ARGB32);
    QImage rebuilt = QImage(dataDir + QLatin1Char('/') + blank).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!whole.isNull());
    // Needed by the loops below, which run over the size of the complete face and read the rebuilt
    // one at the same places.
    QCOMPARE(rebuilt.size(), whole.size());
    const QRect faceRect(QPoint(0, 0), whole.size());

    // The face control has a 1 px border and shows its picture at (1, 1).
    QList<QRect> rects;
    for (int i = 0; i < 4; ++i) {
        const QImage part(dataDir + QLatin1Char('/') + parts.at(i));
        QVERIFY2(!part.isNull(), qPrintable(parts.at(i)));
        QVERIFY2(part.width() >= 16 && part.height() >= 16, qPrintable(parts.at(i) + QLatin1String(" is too small to drag")));
        // Takes the border off the target: the right eye of sample 1 at (102, 105) is drawn at
        // (101, 104) of the picture.
        const QRect rect(targets.at(i) - QPoint(1, 1), part.size());
        QVERIFY2(faceRect.contains(rect), qPrintable(parts.at(i)));
        // The list holds only the parts placed before this one, so each pair is compared once.
        // Parts that overlapped would make the result depend on the order of drawing.
        for (const QRect &other : rects)
            QVERIFY2(!other.intersects(rect), qPrintable(parts.at(i) + QLatin1String(" overlaps another part")));
        rects.append(rect);
        // The painter ends with each turn of the loop, so none is active on the image when its
        // pixels are read. Transparent pixels of a part leave the face below as it is.
        QPainter p(&rebuilt);
        p.drawImage(rect.topLeft(), part);
    }
    // Loaded again, because the parts have been painted over the first copy.
    const QImage bare = QImage(dataDir + QLatin1Char('/') + blank).convertToFormat(QImage::Format_ARGB32);
    bool differs = false;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            QVERIFY2(rebuilt.pixel(x, y) == whole.pixel(x, y),
                     qPrintable(QStringLiteral("rebuilt face differs at %1,%2").arg(x).arg(y)));
            // Where the blank face already equals the complete one, no part is needed.
            if (bare.pixel(x, y) == whole.pixel(x, y))
                continue;
            differs = true;
            bool covered = false;
            for (const QRect &r : rects)
                covered = covered || r.contains(x, y);
            QVERIFY2(covered, qPrintable(QStringLiteral("feature outside every part at %1,%2").arg(x).arg(y)));
        }
    }
    // If the blank face were a copy of the complete one, the parts would change nothing and the
    // comparison above would still pass.
    QVERIFY2(differs, "the blank face shows the features too");
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
