/*
 * Checks that writing a file as a whole either replaces it completely or leaves the old content in
 * place with no temporary beside it. Failures come from two sources: a hook that makes a chosen
 * step report a chosen errno, and a small mounted file system that is really full, where mounting
 * is permitted. Tests then read the file back and list its folder, because a leftover shows only
 * in the listing. The removal of old temporaries and the probing of a folder are tested in the
 * same way.
 */
#include "platform/writewhole.h"
#include "support/smallfilesystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using WholeFile::Failure;
using WholeFile::Step;

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Comparing the count catches a short write, and flushing brings out an error that would
    // otherwise pass unnoticed when the file object closes.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so callers compare against content that is not
    // empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    // Hidden is needed because the temporaries start with a dot, and System because Qt lists pipes
    // and dangling links only with it. Sorting by name gives a fixed order to compare.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

}

class TestWriteWhole : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each data row, even a failed one. The hook set below captures locals of its test
    // by reference, so it must not survive them.
    void cleanup() { WholeFile::setFaultHookForTesting(nullptr); }
    void replacesTheFileAndKeepsItsPermissions();
    void failedStepLeavesOldFile_data();
    void failedStepLeavesOldFile();
    void fullDiskLeavesOldFile();
    void linksAndOddTargets_data();
    void linksAndOddTargets();
    void leftoversOfAStoppedGameAreRemoved();
    void probeTellsAFullDiskFromAWritableFolder();
};

void TestWriteWhole::replacesTheFileAndKeepsItsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kao.text");
    const WholeFile::WriteResult created = WholeFile::writeWhole(path, "first");
    QVERIFY2(created.ok(), qPrintable(created.detail));
    QCOMPARE(readBytes(path), QByteArray("first"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    QVERIFY(WholeFile::writeWhole(path, "second, longer").ok());
    QCOMPARE(readBytes(path), QByteArray("second, longer"));
    // The mask keeps the owner, group and other bits and drops the user bits (0x0700), which
    // depend on who runs the test. Read and write for the owner is 0x6000, so any group or other
    // access would show.
    QCOMPARE(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(entries(dir.path()), QStringList { "kao.text" });
}

void TestWriteWhole::failedStepLeavesOldFile_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("failure");
    QTest::newRow("open: read-only mount") << int(Step::Open) << EROFS << int(Failure::ReadOnly);
    QTest::newRow("open: no permission") << int(Step::Open) << EACCES << int(Failure::NoPermission);
    QTest::newRow("write: disk full") << int(Step::Write) << ENOSPC << int(Failure::NoSpace);
    QTest::newRow("sync: disk full") << int(Step::Sync) << ENOSPC << int(Failure::NoSpace);
    QTest::newRow("sync: input/output error") << int(Step::Sync) << EIO << int(Failure::Other);
    // A used-up quota is reported as a lack of space, the same as a full disk.
    QTest::newRow("close: quota") << int(Step::Close) << EDQUOT << int(Failure::NoSpace);
    QTest::newRow("rename: folder gone") << int(Step::Rename) << ENOENT << int(Failure::NotFound);
}

void TestWriteWhole::failedStepLeavesOldFile()
{
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(int, failure);

    QTemporaryDir dir;
    const QString path = dir.filePath("party-results.json");
    const QByteArray old = "{\"old\":true}";
    QVERIFY(writeBytes(path, old));
    QList<Step> seen;
    // The hook is asked at each step; 0 lets the step go ahead and an errno makes it fail. In the
    // sync rows the last step seen must be Sync, so no further step may be announced after the
    // failure.
    WholeFile::setFaultHookForTesting([&](Step s) {
        seen << s;
        return s == Step(step) ? error : 0;
    });
    const WholeFile::WriteResult result = WholeFile::writeWhole(path, QByteArray(5000, 'n'));
    QCOMPARE(int(result.failure), failure);
    QCOMPARE(result.path, path);
    QVERIFY(!result.detail.isEmpty());
    // "Unknown error" is what the system library says for a number it does not know, so the detail
    // has to come from the real errno.
    QVERIFY(!result.detail.contains("Unknown error"));
    QCOMPARE(seen.last(), Step(step));
    QCOMPARE(readBytes(path), old);
    QCOMPARE(entries(dir.path()), QStringList { "party-results.json" });
}

void TestWriteWhole::fullDiskLeavesOldFile()
{
    SmallFileSystem disk(64);
    if (!disk.available())
        QSKIP("mounting a small file system needs the administrator");
    const QString path = disk.filePath("kao.text");
    const QByteArray old(3000, 'o');
    QVERIFY(writeBytes(path, old));
    // The old file is stored first and the rest filled afterwards, so the 20000 new bytes find no
    // room while the 3000 old ones must survive.
    QVERIFY(disk.fill());

    const WholeFile::WriteResult result = WholeFile::writeWhole(path, QByteArray(20000, 'n'));
    QCOMPARE(int(result.failure), int(Failure::NoSpace));
    QVERIFY2(result.detail.contains("No space left"), qPrintable(result.detail));
    QCOMPARE(readBytes(path), old);
    QCOMPARE(entries(disk.path()), (QStringList { "filler", "kao.text" }));
}

void TestWriteWhole::linksAndOddTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::newRow("link to a file in its folder is written through") << "link-inside" << true;
    QTest::newRow("link out of its folder") << "link-outside" << false;
    QTest::newRow("link to nothing") << "dangling" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a pipe") << "fifo" << false;
}

void TestWriteWhole::linksAndOddTargets()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);

    QTemporaryDir outside;
    QTemporaryDir dir;
    const QString path = dir.filePath("kao.text");
    const QString inside = dir.filePath("real.text");
    const QString elsewhere = outside.filePath("passwd");
    QVERIFY(writeBytes(inside, "inside\n"));
    QVERIFY(writeBytes(elsewhere, "root:x:0:0\n"));
    if (kind == "link-inside") {
        // The relative target is resolved from the link's own folder, so it means real.text beside
        // it.
        QVERIFY(QFile::link("real.text", path));
    } else if (kind == "link-outside") {
        QVERIFY(QFile::link(elsewhere, path));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(outside.filePath("nothing"), path));
    } else if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("kao.text"));
    } else {
        // Qt has no call that creates a named pipe, so the command does it. If it cannot be
        // started, waitForFinished returns false and the row is skipped.
        QProcess mkfifo;
        mkfifo.start("mkfifo", { path });
        if (!mkfifo.waitForFinished() || mkfifo.exitCode() != 0)
            QSKIP("mkfifo is not available");
    }

    const WholeFile::WriteResult result = WholeFile::writeWhole(path, "new\n");
    QCOMPARE(result.ok(), written);
    if (written) {
        // Renaming a temporary over the link would turn it into a plain file; the new content must
        // land in real.text and the link must remain.
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(readBytes(inside), QByteArray("new\n"));
    } else {
        QCOMPARE(int(result.failure), int(Failure::NotAFile));
        QCOMPARE(readBytes(inside), QByteArray("inside\n"));
    }
    QCOMPARE(readBytes(elsewhere), QByteArray("root:x:0:0\n"));
    // Also covers the dangling link: its target "nothing" must not have been created through it.
    QCOMPARE(entries(outside.path()), QStringList { "passwd" });
    QCOMPARE(entries(dir.path()), (QStringList { "kao.text", "real.text" }));
}

void TestWriteWhole::leftoversOfAStoppedGameAreRemoved()
{
    QTemporaryDir dir;
    // A temporary is named with a dot, the target, the marker and six ASCII digits. The names in
    // the second list each break one condition: a letter among the digits, no leading dot, a
    // recent date, a target the game does not write, digits of another script, or seven digits.
    const QStringList ours { ".kao.text.voduz-part-123456", ".1右目.bmp.voduz-part-000042" };
    // Only temporaries of the files the game writes go; a player's file that
    // looks like one (its own name, or a marker in another place) stays.
    const QStringList others { "kao.text", ".kao.text.voduz-part-12345x", "notes.voduz-part-123456",
                               ".fresh.voduz-part-654321", ".diary.txt.voduz-part-654321",
                               ".kao.text.voduz-part-١٢٣٤٥٦", ".kao.text.voduz-part-1234567" };
    for (const QString &name : ours + others) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A game stopped a while ago; the fresh one may be another game's, at work now.
        if (name != ".fresh.voduz-part-654321")
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    QStringList asked;
    // "fresh" is accepted here, so its age alone must save it. Targets are recorded to show that
    // diary.txt, with dot and marker removed, was put to this function and refused, not passed
    // over earlier.
    const auto writtenByGame = [&](const QString &target) {
        asked << target;
        return target == "kao.text" || target == "1右目.bmp" || target == "fresh";
    };
    QCOMPARE(WholeFile::removeLeftovers(dir.path(), writtenByGame), 2);
    QStringList left = others;
    left.sort();
    QCOMPARE(entries(dir.path()), left);
    QVERIFY2(asked.contains("diary.txt"), qPrintable(asked.join(", ")));
}

void TestWriteWhole::probeTellsAFullDiskFromAWritableFolder()
{
    QTemporaryDir dir;
    QVERIFY(WholeFile::probeFolder(dir.path()).ok());
    // The probe may create something to test with, but has to remove it again, on a full disk too.
    QVERIFY(entries(dir.path()).isEmpty());
    QCOMPARE(int(WholeFile::probeFolder(dir.filePath("missing")).failure), int(Failure::NotFound));

    SmallFileSystem disk(16);
    if (!disk.available())
        QSKIP("mounting a small file system needs the administrator");
    QVERIFY(disk.fill());
    // The folder's permissions still allow writing, so a check of those alone would wrongly
    // succeed here.
    QCOMPARE(int(WholeFile::probeFolder(disk.path()).failure), int(Failure::NoSpace));
    QCOMPARE(entries(disk.path()), QStringList { "filler" });
}

QTEST_GUILESS_MAIN(TestWriteWhole)
#include "tst_writewhole.moc"
