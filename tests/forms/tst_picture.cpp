/*
 * Checks how pictures are read from disk and how a box draws on them. Most tests write bytes into
 * one shared temporary folder, often under a misleading name, and then ask Picture to load,
 * measure, shrink or diagnose the file by path. The bytes mostly come from one small drawing
 * encoded on the fly, sometimes cut short or patched. The plugin test must come before the other
 * readings, because a plugin once opened stays mapped in the process. The last test needs no file:
 * it draws on a PictureBox and checks that the source image is untouched.
 */
#include "forms/picture.h"
#include "forms/picturebox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

// Qt Test runs the private slots in the order they are declared here, so moving one can change
// what an earlier reading has already loaded. A slot ending in _data fills the table of rows for
// the slot of the same name.
class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Before any other reading: it looks at the image plugins loaded so far.
    void aPictureOpensOnlyItsOwnHandler();
    void theContentDecidesNotTheName_data();
    void theContentDecidesNotTheName();
    void whatIsNoPictureFails_data();
    void whatIsNoPictureFails();
    void onlyARegularFileIsRead();
    void aLongStripKeepsAPixelAcross_data();
    void aLongStripKeepsAPixelAcross();
    void whyAPictureDoesNotLoad_data();
    void whyAPictureDoesNotLoad();
    void drawingOnABoxLeavesItsPictureAlone_data();
    void drawingOnABoxLeavesItsPictureAlone();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

namespace {

// Image plugins this process has opened so far, by file name.
QStringList pluginsLoaded()
{
    // Linux lists here each file mapped into the process, shared libraries included, so a plugin
    // shows up once it has been opened.
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The placeholder matches no expected list, so an unreadable map fails the test instead of
    // passing as "no plugins".
    if (!maps.open(QIODevice::ReadOnly))
        return { QStringLiteral("(no /proc/self/maps)") };
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/")) {
            // One library is mapped in several segments, each with its own line, hence the check
            // for a name already found.
            const QString name = QString::fromLatin1(line.mid(line.lastIndexOf('/') + 1));
            if (!found.contains(name))
                found << name;
        }
    return found;
}

// A file that cannot be opened gives no bytes, which the test using them rejects before it reads
// anything.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Declared ahead because encoded() draws on it before its definition.
QImage sample();

// The sample drawing in `format`; empty when it cannot be written.
QByteArray encoded(const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The writer fails when no handler for the format is installed, so a missing plugin shows up
    // as empty bytes.
    QImageWriter writer(&buffer, format);
    return writer.write(sample()) ? buffer.data() : QByteArray();
}

// The checksum a PNG chunk ends with.
quint32 crc32(const QByteArray &bytes)
{
    // The register starts as all ones and is inverted at the end, as the PNG standard asks.
    quint32 c = 0xffffffffu;
    for (const char byte : bytes) {
        // Without the cast a byte from 0x80 up could be sign-extended and disturb the upper 24
        // bits.
        c ^= uchar(byte);
        // Each round shifts out one bit. The subtraction turns that bit into a mask of all ones or
        // all zeros, so the polynomial is applied only when it was 1: 2 becomes 1, while 1 becomes
        // 0xedb88320.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

QImage sample()
{
    // The sides differ, so a reader that swaps width and height is caught.
    QImage image(21, 13, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 90));
    image.setPixelColor(3, 4, Qt::white);
    return image;
}

}

// Gives the full path, or an empty string when the file could not be opened or fully written. An
// existing file of that name is replaced, and empty input still makes an empty file.
QString TestPicture::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestPicture::initTestCase()
{
    // When this fails, Qt Test runs none of the tests, which all but one need the folder.
    QVERIFY(m_dir.isValid());
}

void TestPicture::aPictureOpensOnlyItsOwnHandler()
{
    // The game's own pictures, as the first frame reads them.
    const QString png = QStringLiteral(VODUZ_BUILTIN_DIR "/backdrop.png");
    const QString bmp = QStringLiteral(VODUZ_DATA_DIR "/sample1-rme.bmp");
    const QString gif = QStringLiteral(VODUZ_DATA_DIR "/sample1-hana.gif");
    // Proves the starting point: had a plugin been loaded already, the comparisons below would say
    // nothing about these pictures.
    QCOMPARE(pluginsLoaded(), QStringList());
    QVERIFY(Picture::load(png));
    QVERIFY(Picture::load(bmp));
    // PNG and BMP are read by Qt itself: no plugin at all.
    QCOMPARE(pluginsLoaded(), QStringList());
    // A GIF (the sample faces' noses) opens the GIF plugin and no other.
    QVERIFY(Picture::load(gif));
    QCOMPARE(pluginsLoaded(), QStringList { QStringLiteral("libqgif.so") });
}

void TestPicture::theContentDecidesNotTheName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const QSize drawn(21, 13);
    QTest::newRow("PNG named .bmp") << encoded("png") << "png.bmp" << drawn;
    QTest::newRow("BMP named .dib") << encoded("bmp") << "bmp.dib" << drawn;
    QTest::newRow("BMP named .gif") << encoded("bmp") << "bmp.gif" << drawn;
    QTest::newRow("JPEG named .gif") << encoded("jpeg") << "jpeg.gif" << drawn;
    // Qt can read GIF but not write it, so this row takes a file from the game's data, with that
    // file's own size.
    QTest::newRow("GIF named .png") << fileBytes(QStringLiteral(VODUZ_DATA_DIR "/sample1-hana.gif")) << "gif.png"
                                    << QSize(25, 40);
    QTest::newRow("icon named .bmp") << encoded("ico") << "ico.bmp" << drawn;
    QTest::newRow("WebP named .jpg") << encoded("webp") << "webp.jpg" << drawn;
    // No magic the game knows: the reader looks at the content itself.
    QTest::newRow("TIFF named .png") << encoded("tiff") << "tiff.png" << drawn;
    QTest::newRow("no extension") << encoded("png") << "noextension" << drawn;
}

void TestPicture::theContentDecidesNotTheName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Stops here when the format could not be encoded or the sample file not read, so that this is
    // not mistaken for a reading failure.
    QVERIFY(!bytes.isEmpty());
    const QString path = write(name, bytes);
    QVERIFY(!path.isEmpty());

    const std::optional<QImage> read = Picture::load(path);
    QVERIFY(read);
    QCOMPARE(read->size(), size);
    QCOMPARE(Picture::declaredSize(path), std::optional<QSize>(size));
    const std::optional<QImage> within = Picture::loadWithin(path, 7);
    QVERIFY(within);
    // The longer side becomes 7 and the other is rounded down: 21 x 13 gives 7 x 4, and 25 x 40
    // gives 4 x 7.
    QCOMPARE(within->size(), size.scaled(7, 7, Qt::KeepAspectRatio));
}

void TestPicture::whatIsNoPictureFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("BMP magic, then nothing") << QByteArray("BM");
    QTest::newRow("PNG magic, then garbage") << QByteArray("\x89PNG\r\n\x1a\nnot a png at all");
    // A hex escape runs on for as long as hex digits follow; the "g" ends this one, so the text
    // can stay in the same literal.
    QTest::newRow("JPEG magic, then garbage") << QByteArray("\xff\xd8\xff\xe0garbage");
    QTest::newRow("text") << QByteArray("kao.text is not a picture\n");
}

void TestPicture::whatIsNoPictureFails()
{
    QFETCH(QByteArray, bytes);
    // Every row overwrites the same file, so only the bytes differ between them.
    const QString path = write(QStringLiteral("broken.bmp"), bytes);
    QVERIFY(!path.isEmpty());
    QVERIFY(!Picture::load(path));
    QVERIFY(!Picture::declaredSize(path));
    QVERIFY(!Picture::loadWithin(path, 100));
}

void TestPicture::onlyARegularFileIsRead()
{
    const QString png = write(QStringLiteral("real.png"), encoded("png"));
    QVERIFY(!png.isEmpty());
    // A link to a picture is the picture.
    const QString link = m_dir.filePath(QStringLiteral("link.png"));
    QVERIFY(QFile::link(png, link));
    QVERIFY(Picture::load(link));
    // A pipe would wait for a writer for ever; a folder, a missing file
    // and a dangling link are no pictures.
    const QByteArray fifo = m_dir.filePath(QStringLiteral("pipe.png")).toLocal8Bit();
    // Mode 0600 lets the owner read the pipe, so a refusal is due to its kind and not to its
    // permissions.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    const QString dangling = m_dir.filePath(QStringLiteral("dangling.png"));
    // Making the link succeeds although nothing by the target's name is ever written.
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("gone.png")), dangling));
    for (const QString &path : { QString::fromLocal8Bit(fifo), m_dir.path(), m_dir.filePath(QStringLiteral("none.png")),
                                 dangling }) {
        QVERIFY2(!Picture::load(path), qPrintable(path));
        QVERIFY2(!Picture::declaredSize(path), qPrintable(path));
        QVERIFY2(!Picture::loadWithin(path, 10), qPrintable(path));
    }
}

void TestPicture::aLongStripKeepsAPixelAcross_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("within");
    // Scaling 2 by 2000/5000 gives 0.8, which rounded down would leave an image with no height;
    // one pixel must remain.
    QTest::newRow("a long strip across") << QSize(5000, 2) << QSize(2000, 1);
    QTest::newRow("a tall strip") << QSize(2, 5000) << QSize(1, 2000);
}

void TestPicture::aLongStripKeepsAPixelAcross()
{
    QFETCH(QSize, size);
    QFETCH(QSize, within);
    QImage strip(size, QImage::Format_RGB32);
    strip.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(strip.save(&buffer, "PNG"));
    const QString path = write(QStringLiteral("strip.png"), buffer.data());
    const std::optional<QImage> read = Picture::loadWithin(path, 2000);
    QVERIFY(read);
    QCOMPARE(read->size(), within);
}

void TestPicture::whyAPictureDoesNotLoad_data()
{
    QTest::addColumn<QString>("kind");
    // The reason is carried as an int, which the table and QCOMPARE handle without further
    // declarations.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("says"); // in the player's first line; empty: the window's own words
    using F = Picture::Failure;
    QTest::newRow("a picture") << "picture" << int(F::None) << "";
    QTest::newRow("no such file") << "missing" << int(F::Missing) << "";
    QTest::newRow("a link to nothing") << "dangling" << int(F::Missing) << "";
    // Only a fragment of the message is given, since the test looks for it anywhere in the text.
    QTest::newRow("a folder") << "folder" << int(F::NotAPicture) << "画像ファイルではありません";
    QTest::newRow("a pipe") << "fifo" << int(F::NotAPicture) << "画像ファイルではありません";
    QTest::newRow("a text file") << "text" << int(F::NotAPicture) << "画像ファイルではありません";
    QTest::newRow("a PNG cut short") << "cut" << int(F::Unreadable) << "読み込めません";
    QTest::newRow("a file that may not be read") << "forbidden" << int(F::Unreadable) << "読み込めません";
    QTest::newRow("a picture beyond the memory limit") << "huge" << int(F::TooLarge) << "大きすぎて";
}

void TestPicture::whyAPictureDoesNotLoad()
{
    QFETCH(QString, kind);
    QFETCH(int, failure);
    QFETCH(QString, says);
    // The name ends in .bmp even where the content is a PNG. "missing" has no branch below, so
    // nothing is created for it.
    const QString path = m_dir.filePath(kind + QStringLiteral(".bmp"));
    if (kind == "picture") {
        QVERIFY(!write(kind + ".bmp", encoded("png")).isEmpty());
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("gone.bmp")), path));
    } else if (kind == "folder") {
        QVERIFY(QDir(m_dir.path()).mkdir(kind + ".bmp"));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    } else if (kind == "text") {
        QVERIFY(!write(kind + ".bmp", "kao.text is not a picture\n").isEmpty());
    } else if (kind == "cut") {
        // The signature and the header, then nothing.
        QVERIFY(!write(kind + ".bmp", encoded("png").left(40)).isEmpty());
    } else if (kind == "forbidden") {
        QVERIFY(!write(kind + ".bmp", encoded("png")).isEmpty());
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        // Permissions do not hold back the root user, for whom the case cannot be set up.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("the administrator reads every file");
    } else if (kind == "huge") {
        // A PNG whose header says 20000 x 20000 pixels: 1.6 GB.
        QByteArray png = encoded("png");
        // The width follows 8 signature bytes, a 4-byte length and the 4-byte chunk type, so it
        // sits at 16 and the height at 20, both big-endian.
        qToBigEndian<quint32>(20000, png.data() + 16);
        qToBigEndian<quint32>(20000, png.data() + 20);
        // The checksum covers the chunk type and its 13 data bytes, 17 from offset 12, and is
        // stored right after them at 29. Left stale, it would make this a damaged PNG instead of
        // an oversized one.
        qToBigEndian<quint32>(crc32(png.mid(12, 17)), png.data() + 29);
        QVERIFY(!write(kind + ".bmp", png).isEmpty());
    }
    QCOMPARE(Picture::load(path).has_value(), failure == int(Picture::Failure::None));
    QCOMPARE(int(Picture::diagnose(path)), failure);
    const QString text = Picture::failureText(path, Picture::diagnose(path));
    // An empty expectation means no text at all, which holds for a missing file as well as for a
    // good picture.
    QCOMPARE(text.isEmpty(), says.isEmpty());
    QVERIFY2(text.contains(says) && (says.isEmpty() || text.startsWith(path)), qPrintable(text));
}

void TestPicture::drawingOnABoxLeavesItsPictureAlone_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QSize>("boxSize");
    // The picture filling the drawing exactly (shared with it), and not.
    QTest::newRow("sized to its picture") << 0 << true << QSize();
    // QSize() is invalid, which tells the test to leave the box at the size it takes from its
    // picture.
    QTest::newRow("sized to its picture, with a border") << 2 << true << QSize();
    QTest::newRow("larger than its picture") << 0 << false << QSize(30, 20);
}

void TestPicture::drawingOnABoxLeavesItsPictureAlone()
{
    QFETCH(int, border);
    QFETCH(bool, autoSize);
    QFETCH(QSize, boxSize);
    // Declared before the box, so it is destroyed after it and the pointer the box was given stays
    // good.
    QWidget scene;
    PictureBox box(QStringLiteral("box"), &scene, border, autoSize);
    box.setBackColor(Qt::black);
    if (boxSize.isValid())
        box.resizeTo(boxSize.width(), boxSize.height());
    // QImage copies share their pixels until one of them is written to, so drawing that bypassed
    // this separation would show up in this image too.
    const QImage given = sample();
    box.setPicture(given);
    // Only the picture's own area is compared, as a 30 x 20 drawing reaches beyond the 21 x 13
    // picture.
    QCOMPARE(box.drawing().copy(QRect(QPoint(), given.size())), given);

    const QRgb before = given.pixel(5, 5);
    box.PSet(5, 5, qRgb(1, 2, 3));
    // The copied block covers x 10 to 13 and y 6 to 9, so it leaves the pixel set at (5, 5) alone.
    box.bitBltFrom(given, QRect(0, 0, 4, 4), QPoint(10, 6));
    // qRgb sets the alpha byte to 0xff, but Point answers with the colour alone.
    QCOMPARE(box.Point(5, 5), QRgb(0x010203));
    // What the box drew on is its own: the picture it was given, and the
    // one it keeps for the next clearing, are as they were.
    QCOMPARE(given.pixel(5, 5), before);
    QCOMPARE(box.picture(), given);
    // Clearing brings the kept picture back, which also wipes out the pixel and the block drawn
    // above.
    box.clearDrawing();
    QCOMPARE(box.drawing().copy(QRect(QPoint(), given.size())), given);
}

// Widgets need a full application object, which this macro creates before running the tests.
QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
