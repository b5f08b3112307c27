/*
 * Checks how the application folder is picked, using throwaway folder trees built under a
 * QTemporaryDir. The shipped data files are copied into a made-up layout, AppFolderPaths is asked
 * about it, and both its answer and the files left on disk are compared with what is expected. The
 * tests cover the steps separately (finding the data, probing for write access, naming the
 * per-user folder) and then the choice that rests on them. Each test builds its own tree, so none
 * depends on what another left behind.
 */
#include "platform/appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where the game reads and writes: in place, or in the player's own folder.
class TestAppFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shippedDataFound_data();
    void shippedDataFound();
    void writableFolderProbed();
    void perUserFolderFollowsXdgDataHome();
    void folderChosen_data();
    void folderChosen();
    void unusablePerUserFolderFallsBackToShipped();
};

namespace {

// True only when every byte was accepted. The result of mkpath is not looked at, because a folder
// that could not be made shows up as open() failing.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that is missing or cannot be opened reads as empty, so comparing it with non-empty bytes
// fails as it should.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data folder is listed afresh on each call, so the tests follow whatever files it holds
// instead of a fixed list.
QStringList shippedNames()
{
    return QDir(QStringLiteral(VODUZ_DATA_DIR)).entryList(QDir::Files, QDir::Name);
}

// QFile::copy never overwrites, so the target must not yet hold a file of a shipped name; the
// first copy that fails ends the work with false.
[[nodiscard]] bool copyShippedTo(const QString &folder)
{
    QDir().mkpath(folder);
    for (const QString &name : shippedNames())
        if (!QFile::copy(QDir(QStringLiteral(VODUZ_DATA_DIR)).filePath(name), QDir(folder).filePath(name)))
            return false;
    return true;
}

}

void TestAppFolder::initTestCase()
{
    // perUserFolderFollowsXdgDataHome expects a folder of this name. Left unset, Qt would report
    // the test program's own name.
    QCoreApplication::setApplicationName(QStringLiteral("voduz"));
    // With no shipped files the loops over their names would pass without checking anything.
    QVERIFY(!shippedNames().isEmpty());
}

void TestAppFolder::shippedDataFound_data()
{
    // Layout under a temporary root: where the data files are ("" for
    // nowhere), where the program is, and what is found.
    QTest::addColumn<QString>("dataAt");
    QTest::addColumn<QString>("programAt");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("installed");
    QTest::newRow("build folder") << "build/game" << "build/game" << "build/game" << false;
    // The program is in usr/bin and its data in usr/share/voduz, so the search has to leave the
    // program's folder; only this row expects installed to be true.
    QTest::newRow("installed under a prefix") << "usr/share/voduz" << "usr/bin" << "usr/share/voduz" << true;
    QTest::newRow("data beside wins over an installed copy")
        << "usr/bin" << "usr/bin" << "usr/bin" << false;
    // When nothing is found the answer is the program's own folder, not counted as installed.
    QTest::newRow("no data anywhere") << "" << "opt/game" << "opt/game" << false;
}

void TestAppFolder::shippedDataFound()
{
    QFETCH(QString, dataAt);
    QFETCH(QString, programAt);
    QFETCH(QString, expected);
    QFETCH(bool, installed);
    QTemporaryDir root;
    const QDir r(root.path());
    // The program's folder must exist even when it holds no data: canonicalPath() is empty for a
    // missing folder, and two empty paths would compare equal.
    QDir().mkpath(r.filePath(programAt));
    if (!dataAt.isEmpty())
        QVERIFY(copyShippedTo(r.filePath(dataAt)));
    // An installed copy elsewhere must not matter when the data is beside the program.
    if (dataAt == programAt)
        QVERIFY(copyShippedTo(r.filePath(QStringLiteral("usr/share/voduz"))));
    const AppFolderPaths::ShippedData found = AppFolderPaths::findShippedData(r.filePath(programAt));
    // Canonical paths make two spellings of one folder equal, such as usr/bin/../share/voduz and
    // usr/share/voduz, and see through a temporary folder reached by a symbolic link.
    QCOMPARE(QDir(found.folder).canonicalPath(), QDir(r.filePath(expected)).canonicalPath());
    QCOMPARE(found.installed, installed);
}

// The check for leftovers has to come before "plain" is written, as it expects the folder to be
// completely empty, hidden files included.
void TestAppFolder::writableFolderProbed()
{
    QTemporaryDir dir;
    QVERIFY(AppFolderPaths::isWritable(dir.path()));
    // The probe leaves nothing behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
    QVERIFY(!AppFolderPaths::isWritable(dir.filePath(QStringLiteral("missing"))));
    // Not even the administrator can make a file inside a file.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "x"));
    QVERIFY(!AppFolderPaths::isWritable(dir.filePath(QStringLiteral("plain"))));
    QVERIFY(!AppFolderPaths::isWritable(dir.filePath(QStringLiteral("plain/inner"))));
}

void TestAppFolder::perUserFolderFollowsXdgDataHome()
{
#ifdef Q_OS_UNIX
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    const QString folder = AppFolderPaths::perUserFolder();
    // Written back before the comparison, because a failing QCOMPARE returns at once and later
    // tests would inherit a path to a deleted folder.
    qputenv("XDG_DATA_HOME", saved);
    QCOMPARE(folder, home.filePath(QStringLiteral("voduz")));
#else
    QSKIP("XDG_DATA_HOME names the per-user folder on Unix desktops only");
#endif
}

void TestAppFolder::folderChosen_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("writable");
    // Files the player already has in the per-user folder, name and bytes.
    QTest::addColumn<QStringList>("playerFiles");
    QTest::addColumn<bool>("perUser");
    QTest::newRow("portable, writable: in place") << false << true << QStringList() << false;
    QTest::newRow("portable, read-only: per-user, filled") << false << false << QStringList() << true;
    // Being installed outweighs being writable: the shared folder is left alone even when this
    // user could write to it.
    QTest::newRow("installed: per-user, even for the administrator") << true << true << QStringList() << true;
    QTest::newRow("installed, second start: the player's files untouched")
        << true << false
        << QStringList { "kao.text=\"mine\",\"x\"", "3-kao.bmp=my picture", "sample1-rme.bmp=edited by me",
                         "SAMPLE2-KAO.BMP=other case" }
        << true;
}

void TestAppFolder::folderChosen()
{
    QFETCH(bool, installed);
    QFETCH(bool, writable);
    QFETCH(QStringList, playerFiles);
    QFETCH(bool, perUser);
    QTemporaryDir root;
    const QString shipped = root.filePath(QStringLiteral("usr/share/voduz"));
    QVERIFY(copyShippedTo(shipped));
    // A portable folder holds the program beside its data: never copied.
    for (const QString &program : { QStringLiteral("voduz"), QStringLiteral("voduz.exe"), QStringLiteral("libvoduz.so.1") })
        QVERIFY(writeFile(QDir(shipped).filePath(program), "\x7f" "ELF program"));
    const QString userFolder = root.filePath(QStringLiteral("home/.local/share/voduz"));
    QHash<QString, QByteArray> kept;
    for (const QString &entry : playerFiles) {
        // Entries split at the first equals sign only: "3-kao.bmp=my picture" gives the name
        // 3-kao.bmp and the bytes "my picture", and a later equals sign would stay in the bytes.
        const QString name = entry.section(u'=', 0, 0);
        kept.insert(name, entry.section(u'=', 1).toUtf8());
        QVERIFY(writeFile(QDir(userFolder).filePath(name), kept.value(name)));
    }

    // Write access is passed in, not probed here, so the read-only rows work although the
    // temporary folder is in fact writable.
    const AppFolderPaths::ChosenFolder chosen
        = AppFolderPaths::chooseApplicationFolder({ shipped, installed }, writable, userFolder);
    QVERIFY2(chosen.problems.isEmpty(), qPrintable(chosen.problems.join(u'\n')));
    QCOMPARE(chosen.perUser, perUser);
    // Playing in place must not even create the per-user folder.
    if (!perUser) {
        QCOMPARE(chosen.folder, shipped);
        QVERIFY(!QFileInfo::exists(userFolder));
        return;
    }
    QCOMPARE(chosen.folder, QDir::toNativeSeparators(userFolder));
    const QDir user(userFolder);
    // Looked up without regard to case, so a player's file whose name differs from a shipped one
    // only in case counts as that file.
    for (const QString &name : shippedNames())
        QVERIFY2(QFileInfo::exists(AppFolderPaths::resolveIgnoringCase(user.filePath(name))), qPrintable(name));
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QCOMPARE(readFile(user.filePath(it.key())), it.value());
    // One file per shipped name (whatever its case), plus the player's own.
    QStringList own;
    for (const QString &name : kept.keys())
        if (!shippedNames().contains(name, Qt::CaseInsensitive))
            own << name;
    // A shipped file copied in beside the player's differently cased one would make this count one
    // too high.
    QCOMPARE(user.entryList(QDir::Files).size(), shippedNames().size() + own.size());
    // A copy can be replaced by the player later (an edited face, say).
    QVERIFY(QFileInfo(user.filePath(QStringLiteral("sample1-hana.gif"))).isWritable());
    // The other two program names, voduz.exe and libvoduz.so.1, would show up in the count above.
    QVERIFY(!QFileInfo::exists(user.filePath(QStringLiteral("voduz"))));

    // The next start finds everything there and copies nothing over it.
    QVERIFY(writeFile(user.filePath(QStringLiteral("no.gif")), "changed since"));
    // Same arguments as the first call, but the folder is now filled and one of its files has been
    // changed.
    const AppFolderPaths::ChosenFolder again
        = AppFolderPaths::chooseApplicationFolder({ shipped, installed }, writable, userFolder);
    QCOMPARE(again.folder, chosen.folder);
    QCOMPARE(readFile(user.filePath(QStringLiteral("no.gif"))), QByteArray("changed since"));
}

void TestAppFolder::unusablePerUserFolderFallsBackToShipped()
{
    QTemporaryDir root;
    const QString shipped = root.filePath(QStringLiteral("share/voduz"));
    QVERIFY(copyShippedTo(shipped));
    // With a plain file named "home" in the way, no folder can be created below it, whatever
    // rights the user has.
    QVERIFY(writeFile(root.filePath(QStringLiteral("home")), "a file where the home folder should be"));
    const AppFolderPaths::ChosenFolder chosen = AppFolderPaths::chooseApplicationFolder(
        { shipped, true }, false, root.filePath(QStringLiteral("home/.local/share/voduz")));
    QCOMPARE(chosen.folder, shipped);
    QVERIFY(!chosen.perUser);
    // Falling back is not silent: the flag is set and exactly one problem is reported, saying that
    // things cannot be saved.
    QVERIFY(chosen.noWritableFolder);
    QCOMPARE(chosen.problems.size(), 1);
    QVERIFY(chosen.problems.first().contains(QStringLiteral("cannot be saved")));
}

QTEST_GUILESS_MAIN(TestAppFolder)
#include "tst_appfolder.moc"
