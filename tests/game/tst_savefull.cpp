/*
 * Checks that a save which cannot succeed leaves the old file exactly as it was, for the
 * catalogue, the results and the card picture. saveOld writes a first file, then the disk is
 * filled or a fault is injected, and saveNew tries to replace it; both return an Attempt whose
 * paths, failure and message are compared. The first file has to be written before saving is made
 * to fail. A second test holds the results file to the size that can be read back.
 */
#include "party/cardfiles.h"
#include "platform/writewhole.h"
#include "state/catalogue.h"
#include "state/cataloguecodec.h"
#include "state/resultsfile.h"
#include "state/savefailure.h"
#include "support/smallfilesystem.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// A file that cannot be opened yields a marker instead of an empty array, so a vanished file does
// not pass for an empty one. At 12 bytes the marker also fails the test's check for more than 100
// bytes.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Hidden and system entries are included so that a temporary file left by a failed save shows up.
// Sorting by name makes two listings comparable.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

CatalogueRow record(const QString &name)
{
    CatalogueRow row;
    row[1] = name;
    for (int field = 2; field <= 7; ++field)
        row[size_t(field)] = QStringLiteral("C:\\pics\\%1-%2.bmp").arg(name).arg(field);
    return row;
}

// Builds a full table: Keep entries for each face, with falling scores from 90 and dates one
// second apart. Face 7 gets the key face-000007, so all keys have the same length up to a million
// faces.
ResultsFile::Table results(int faces)
{
    ResultsFile::Table table;
    const QDateTime date(QDate(2026, 12, 24), QTime(20, 15));
    for (int i = 0; i < faces; ++i)
        for (int p = 0; p < ResultsFile::Keep; ++p)
            table[QStringLiteral("face-%1").arg(i, 6, 10, QLatin1Char('0'))].push_back(
                { QStringLiteral("player %1").arg(p), int16_t(90 - p), date.addSecs(p) });
    return table;
}

QImage card(int side, QRgb colour)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    // Noise, so that the PNG does not shrink to nothing.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((x * 7919 + y * 104729) % 13 < 6)
                image.setPixel(x, y, qRgb((x * 31) & 255, (y * 17) & 255, (x ^ y) & 255));
    return image;
}

// Saves the old file, then (after the disk filled up or with a failure
// injected) the new one. Returns the path, the failure and the player's message.
struct Attempt
{
    QString path;
    bool saved = true;
    WholeFile::Failure failure = WholeFile::Failure::None;
    QString message;
};

// Fills in just the path. The catalogue is written by hand as 20 encoded lines with CR LF, while
// the other two go through their own save code.
Attempt saveOld(const QString &kind, const QString &folder)
{
    Attempt a;
    if (kind == "catalogue") {
        a.path = folder + "/kao.text";
        QFile f(a.path);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < 20; ++i)
            f.write(CatalogueCodec(CatalogueEncoding::Cp932).encode(catalogueLineText(record(QString::number(i))))
                    + "\r\n");
    } else if (kind == "results") {
        a.path = folder + "/" + ResultsFile::FileName;
        ResultsFile(folder).save(results(3));
    } else {
        CardFiles::savePng(card(40, qRgb(200, 0, 0)), folder + "/card.png", &a.path, nullptr);
    }
    return a;
}

Attempt saveNew(const QString &kind, const QString &folder)
{
    Attempt a;
    if (kind == "catalogue") {
        Catalogue cat(folder);
        cat.LoadCatalogue();
        a.path = cat.filePath();
        // The new record goes right behind the last one loaded, so the rewritten catalogue would
        // differ from the old file if it got through.
        cat.CatalogTable[size_t(cat.RecordCount) + 1] = record(QStringLiteral("新しい顔"));
        const CatalogueResult result = cat.RewriteCatalogue();
        a.saved = result.ok();
        a.failure = result.saveFailure;
        a.message = result.message;
    } else if (kind == "results") {
        const ResultsFile file(folder);
        a.path = file.path();
        QString detail;
        a.saved = file.save(results(40), &detail, &a.failure);
        // What the party tells the player.
        a.message = SaveFailure::reason(a.failure);
    } else {
        // savePng reports its failure as a message and not as a code, so failure keeps its default
        // of None for a card.
        a.saved = CardFiles::savePng(card(200, qRgb(0, 0, 200)), folder + "/card.png", &a.path, &a.message);
    }
    return a;
}

}

class TestSaveFull : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every data row, also after one that failed early, so that an injected fault
    // cannot reach the next save.
    void cleanup() { WholeFile::setFaultHookForTesting(nullptr); }
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void resultsNeverOutgrowWhatIsReadBack();
};

void TestSaveFull::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("realDisk");
    for (const char *kind : { "catalogue", "results", "card" }) {
        QTest::addRow("%s, sync fails", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, small disk full", kind) << QString::fromLatin1(kind) << true;
    }
}

void TestSaveFull::fullDiskKeepsTheOldFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, realDisk);

    QTemporaryDir temporary;
    SmallFileSystem disk(64);
    QString folder = temporary.path();
    if (realDisk) {
        if (!disk.available())
            QSKIP("mounting a small file system needs the administrator");
        folder = disk.path();
    }
    const Attempt old = saveOld(kind, folder);
    const QByteArray oldBytes = readBytes(old.path);
    QVERIFY(oldBytes.size() > 100);
    // The hook lets the save write its data and then reports a full disk at the sync step, whereas
    // the filled disk can fail at any step that needs room.
    if (realDisk)
        QVERIFY(disk.fill());
    else
        WholeFile::setFaultHookForTesting([](WholeFile::Step step) { return step == WholeFile::Step::Sync ? ENOSPC : 0; });
    // Listed after fill(), so that whatever fill() puts on the disk is in both lists. Any further
    // entry is then something the failed save left behind.
    const QStringList before = entries(folder);

    const Attempt attempt = saveNew(kind, folder);
    QVERIFY(!attempt.saved);
    // Without this check a save aimed at another file would leave the old one untouched and pass
    // for the wrong reason.
    QCOMPARE(attempt.path, old.path);
    if (kind != "card") // the card says it in its message alone
        QCOMPARE(int(attempt.failure), int(WholeFile::Failure::NoSpace));
    QVERIFY2(attempt.message.contains(QStringLiteral("空き容量")), qPrintable(attempt.message));
    QCOMPARE(readBytes(old.path), oldBytes);
    QCOMPARE(entries(folder), before);
}

void TestSaveFull::resultsNeverOutgrowWhatIsReadBack()
{
    QTemporaryDir dir;
    const ResultsFile file(dir.path());
    // Enough faces that the file laid out for reading would pass the limit.
    ResultsFile::Table table = results(12000);
    const QByteArray bytes = ResultsFile::encode(table);
    QVERIFY(bytes.size() <= ResultsFile::MaxFileBytes);
    // Shows that 12000 faces lie where it matters: compact they fit the limit, indented they would
    // not. A save that wrote the indented form could not be read back.
    QVERIFY(QJsonDocument::fromJson(bytes).toJson(QJsonDocument::Indented).size() > ResultsFile::MaxFileBytes);
    QVERIFY(file.save(table));
    const ResultsFile::Loaded loaded = file.load();
    QCOMPARE(int(loaded.status), int(ResultsFile::Loaded::Status::Read));
    QCOMPARE(loaded.table.size(), table.size());

    // Past the limit even compact: refused, the file kept.
    const QByteArray kept = readBytes(file.path());
    // The file from the first save is still there, so the refusal is tested against a real file
    // that must keep its bytes.
    table = results(20000);
    QString error;
    WholeFile::Failure failure = WholeFile::Failure::None;
    QVERIFY(!file.save(table, &error, &failure));
    QCOMPARE(int(failure), int(WholeFile::Failure::TooLarge));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(file.path()), kept);
}

QTEST_MAIN(TestSaveFull)
#include "tst_savefull.moc"
