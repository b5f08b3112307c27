/*
 * Exercises face registration against real temporary folders: a test lays out files and a
 * kao.text, loads a Catalogue, calls FaceRegistration, then compares the result and the folder's
 * contents with what was there before. Write failures come from a hook in WholeFile that is asked
 * at the steps of a write, so a chosen write can fail at a chosen step. Other tests race two
 * registrations in one folder, clear up after a journal left by a stopped one, and check the
 * warning text for unwritable folders and which file names count as the game's own.
 */
#include "platform/writewhole.h"
#include "state/cataloguecodec.h"
#include "state/faceregistration.h"
#include "state/gamefiles.h"
#include "state/savefailure.h"
#include "support/smallfilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <latch>
#include <thread>

using WholeFile::Step;

namespace {

// A file that cannot be opened gives a marker text instead of empty bytes, so a missing file
// cannot pass for an empty one in a comparison.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Writes through a plain QFile, not through writeWhole, so laying out a folder does not advance
// the write count used to inject failures. An existing file is truncated; buffered bytes go out
// when f is destroyed on return, so the file is complete for whoever reads it next.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Hidden and system entries are included so that a leftover dot file or broken link shows up as
// well. Sorting by name lets two listings be compared directly.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

// pictureName(2, 3) gives "2-3.bmp": the registration's number, then the index of the picture, 0
// to 4.
QString pictureName(int number, int k)
{
    return QStringLiteral("%1-%2.bmp").arg(number).arg(k);
}

// A catalogue line naming the given pictures.
QByteArray line(const QString &name, const QStringList &pictures)
{
    // Field 1 takes the name and the pictures fill the fields from 2 on; field 0 and the rest stay
    // as constructed. There is no bounds check, so the list must fit in the row. The result is
    // CP932 bytes ending in CR LF, ready to be joined to other lines.
    CatalogueRow row;
    row[1] = name;
    for (int i = 0; i < pictures.size(); ++i)
        row[size_t(2 + i)] = pictures[i];
    return CatalogueCodec(CatalogueEncoding::Cp932).encode(catalogueLineText(row)) + "\r\n";
}

}

// Qt Test runs the private slots and pairs a slot with its _data twin by name, calling the slot
// once per row. Renaming one of a pair without the other breaks that link.
class TestFaceRegistration : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each row, also when a check has failed and returned early. The hook set in
    // registration() holds references to that function's locals, so it must not stay installed for
    // the next test.
    void cleanup() { WholeFile::setFaultHookForTesting(nullptr); }
    void registration_data();
    void registration();
    void folderWarningSaysWhy_data();
    void folderWarningSaysWhy();
    void twoCopiesRegisteringOnePhotoKeepItsPicture();
    void picturesOfAStoppedRegistrationAreRemoved_data();
    void picturesOfAStoppedRegistrationAreRemoved();
    void filesTheGameWrites_data();
    void filesTheGameWrites();
};

// Each row: the folder before, what the registration is asked, and the
// failure injected; then what must be true after.
void TestFaceRegistration::registration_data()
{
    QTest::addColumn<QStringList>("before");       // names of files already in the folder
    QTest::addColumn<QStringList>("records");      // "name" or "name:picture" lines of kao.text
    QTest::addColumn<bool>("withPictures");
    QTest::addColumn<QString>("name");
    // Which writeWhole fails (0 = none): the journal, a new fitted photo,
    // the five pictures, then kao.text.
    QTest::addColumn<int>("failWrite");
    // The WholeFile::Step, as an int, at which the write chosen by failWrite fails; without
    // meaning when failWrite is 0.
    QTest::addColumn<int>("failStep");
    QTest::addColumn<QString>("addedOnDisk");      // a name another copy registers after the load
    QTest::addColumn<QString>("source");           // a fitted photo: "" none, "new", or already on disk
    QTest::addColumn<int>("expectKind");
    // The number expected in the picture names. It is 0 for rows that fail and for the dialog row,
    // which passes no pictures.
    QTest::addColumn<int>("expectNumber");

    using K = CatalogueResult::Kind;
    const QStringList none;
    const QStringList one { "一" };
    const QString photo = "写真-00ff.bmp";
    QTest::newRow("six picture files of the dialog") << none << one << false << "二" << 0 << 0 << "" << "" << int(K::Ok) << 0;
    // With one record in the catalogue the new row is 2, and nothing occupies number 2, so the
    // pictures are 2-0.bmp to 2-4.bmp.
    QTest::newRow("five pictures of the editor") << none << one << true << "二" << 0 << 0 << "" << "" << int(K::Ok) << 2;
    // A single leftover, 2-3.bmp, is enough to rule out number 2 as a whole, so the five pictures
    // move to 3 and the leftover keeps its bytes.
    QTest::newRow("stale pictures of a deleted record are passed over")
        << QStringList { pictureName(2, 3) } << one << true << "二" << 0 << 0 << "" << "" << int(K::Ok) << 3;
    // Two records make 3 the first candidate. 3 is taken by the first record and 4 by the second,
    // although neither picture exists on disk, which leaves 5.
    QTest::newRow("pictures another record names are passed over")
        << none << QStringList { "一:" + pictureName(3, 4), "三:" + pictureName(4, 0) } << true << "二" << 0 << 0
        << "" << "" << int(K::Ok) << 5;
    // 2-3.BMP on disk rules out 2 and 3-4.Bmp in a record rules out 3, so 4 is the answer. A
    // case-sensitive comparison would settle on 2.
    QTest::newRow("pictures on disk or in a record in other letter case are passed over")
        << QStringList { "2-3.BMP" } << QStringList { "一:3-4.Bmp" } << true << "二" << 0 << 0 << "" << ""
        << int(K::Ok) << 4;
    QTest::newRow("name registered by another copy meanwhile")
        << none << one << true << "二" << 0 << 0 << "二" << "" << int(K::Failed) << 0;
    QTest::newRow("the journal cannot be written") << none << one << true << "二" << 1 << int(Step::Open) << ""
                                                   << "" << int(K::WriteFailed) << 0;
    QTest::newRow("first picture cannot be created") << none << one << true << "二" << 2 << int(Step::Open) << ""
                                                     << "" << int(K::WriteFailed) << 0;
    QTest::newRow("third picture does not reach the disk") << none << one << true << "二" << 4 << int(Step::Sync)
                                                           << "" << "" << int(K::WriteFailed) << 0;
    // The journal is write 1 and the pictures are writes 2 to 6, so write 6 is the fifth picture.
    // By then four pictures are in place and have to be taken away again.
    QTest::newRow("last picture cannot take its name") << none << one << true << "二" << 6 << int(Step::Rename)
                                                       << "" << "" << int(K::WriteFailed) << 0;
    QTest::newRow("catalogue full disk after every picture") << none << one << true << "二" << 7 << int(Step::Write)
                                                             << "" << "" << int(K::WriteFailed) << 0;
    // Without pictures no journal is written first, so kao.text itself is write 1 here, not 7.
    QTest::newRow("catalogue of the dialog cannot be closed") << none << one << false << "二" << 1 << int(Step::Close)
                                                              << "" << "" << int(K::WriteFailed) << 0;
    // A directory occupying the lock file's name keeps the lock from being created. The trailing
    // slash asks registration() for a directory.
    QTest::newRow("no lock can be made") << QStringList { "kao.text.lock/" } << one << true << "二" << 0 << 0 << ""
                                         << "" << int(K::Locked) << 0;
    QTest::newRow("a fitted photo is saved with the face")
        << none << one << true << "二" << 0 << 0 << "" << photo << int(K::Ok) << 2;
    QTest::newRow("a fitted photo already saved is kept as it is")
        << QStringList { photo } << QStringList { "一:" + photo } << true << "二" << 0 << 0 << "" << photo
        << int(K::Ok) << 2;
    // The photo is already on disk and is not written again, so kao.text is still write 7. The
    // clean-up after the failure must spare the photo, because an existing record names it.
    QTest::newRow("a fitted photo a record names outlives a failed registration")
        << QStringList { photo } << QStringList { "一:" + photo } << true << "二" << 7 << int(Step::Write) << ""
        << photo << int(K::WriteFailed) << 0;
    // A new photo adds one write after the journal: journal 1, photo 2, pictures 3 to 7, kao.text
    // 8. Here the photo belongs to nobody else and must go with the pictures.
    QTest::newRow("a fitted photo saved for a failed registration goes")
        << none << one << true << "二" << 8 << int(Step::Write) << "" << photo << int(K::WriteFailed) << 0;
    QTest::newRow("a fitted photo is not saved for a name in use")
        << none << one << true << "二" << 0 << 0 << "二" << photo << int(K::Failed) << 0;
}

void TestFaceRegistration::registration()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, records);
    QFETCH(bool, withPictures);
    QFETCH(QString, name);
    QFETCH(int, failWrite);
    QFETCH(int, failStep);
    QFETCH(QString, addedOnDisk);
    QFETCH(QString, source);
    QFETCH(int, expectKind);
    QFETCH(int, expectNumber);

    QTemporaryDir dir;
    const QString folder = dir.path();
    // The content of a laid-out file is "stale " plus its own name, so an overwrite can be told
    // from an untouched file later.
    for (const QString &file : before) {
        if (file.endsWith(u'/'))
            QVERIFY(QDir(folder).mkdir(file.chopped(1)));
        else
            QVERIFY(writeBytes(dir.filePath(file), "stale " + file.toUtf8()));
    }
    // Keeps the exact bytes of kao.text, to be compared after the registration. A record
    // "一:3-4.bmp" leaves field 2 empty and puts the full path of 3-4.bmp in field 3, the first of
    // the picture fields; a record without a colon names no picture.
    QByteArray catalogue;
    for (const QString &record : records) {
        const QStringList parts = record.split(u':');
        catalogue += line(parts[0], parts.size() > 1 ? QStringList { QString(), dir.filePath(parts[1]) } : QStringList());
    }
    QVERIFY(writeBytes(dir.filePath("kao.text"), catalogue));
    Catalogue cat(folder);
    cat.LoadCatalogue();
    // Added after LoadCatalogue, so the name is on disk but not in cat's memory. The registration
    // can notice it only by looking at the file again.
    if (!addedOnDisk.isEmpty()) {
        catalogue += line(addedOnDisk, {});
        QVERIFY(writeBytes(dir.filePath("kao.text"), catalogue));
    }
    // Taken after the setup is complete; a failed registration must bring the folder back to
    // exactly this listing, with no journal, lock or partial file left over.
    const QStringList folderBefore = entries(folder);

    int writes = 0;
    // An Open marks the start of a new write, so writes is the number of the write in progress.
    // With failWrite 4 and Step::Sync, the Opens of the journal and of pictures 0 and 1 bring it
    // to 3, picture 2 makes it 4, and its Sync gets ENOSPC. Returning 0 lets a step go ahead.
    WholeFile::setFaultHookForTesting([&](Step step) {
        if (step == Step::Open)
            ++writes;
        return writes == failWrite && step == Step(failStep) ? ENOSPC : 0;
    });

    FaceRegistration::Request request;
    request.name = name;
    if (withPictures) {
        for (int k = 0; k < 5; ++k)
            request.pictures.push_back("picture " + QByteArray::number(k));
        request.picturePath = [&](int number, int k) { return dir.filePath(pictureName(number, k)); };
    }
    // True when the registration itself has to create the photo; a photo from the before list must
    // be neither rewritten nor counted as a new entry.
    const bool newSource = !source.isEmpty() && !before.contains(source);
    if (!source.isEmpty()) {
        request.sourcePath = dir.filePath(source);
        request.sourceBytes = "fitted photo";
    }
    // The number is settled inside registerFace, so the record is built by a callback that
    // receives it. Field 2 holds the photo and fields 3 to 7 the pictures, whose paths must match
    // those of picturePath.
    request.record = [&](int number) {
        CatalogueRow row;
        row[1] = name;
        row[2] = request.sourcePath;
        for (int k = 0; k < 5 && withPictures; ++k)
            row[size_t(3 + k)] = dir.filePath(pictureName(number, k));
        return row;
    };
    int filled = 0;
    int16_t filledRow = 0;
    // The callback must run once on success and not at all on failure, which filled records. A
    // QCOMPARE that fails inside the lambda returns from the lambda alone, but the test is still
    // marked as failed.
    const FaceRegistration::Outcome outcome = FaceRegistration::registerFace(cat, request, [&](int16_t row) {
        ++filled;
        filledRow = row;
        // Last: everything is on disk by now.
        QCOMPARE(cat.RecordCount, row);
    });

    QCOMPARE(int(outcome.result.kind), expectKind);
    QCOMPARE(outcome.nameInUse, !addedOnDisk.isEmpty());
    // This also covers the photo that was there already: it must still read "stale ..." and not
    // "fitted photo".
    for (const QString &file : before)
        if (!file.endsWith(u'/'))
            QCOMPARE(readBytes(dir.filePath(file)), "stale " + file.toUtf8());
    // On any failure kao.text must be byte for byte as before, including a line another copy
    // added. A name in use may come without a message, since nameInUse tells the caller why.
    if (expectKind != int(CatalogueResult::Kind::Ok)) {
        QVERIFY(!outcome.result.message.isEmpty() || outcome.nameInUse);
        QCOMPARE(filled, 0);
        QCOMPARE(readBytes(dir.filePath("kao.text")), catalogue);
        QCOMPARE(entries(folder), folderBefore);
        return;
    }
    // Rows count from 1, so one existing record gives row 2. The row and the picture number can
    // differ: with a stale 2-3.bmp the row is 2 and the number 3.
    const int16_t row = int16_t(records.size() + 1);
    QCOMPARE(filled, 1);
    QCOMPARE(filledRow, row);
    QCOMPARE(outcome.row, row);
    QCOMPARE(outcome.number, expectNumber);
    QCOMPARE(cat.CatalogTable[size_t(row)], request.record(expectNumber));
    // The old lines must stay unchanged at the front, with the new record after them.
    QVERIFY(readBytes(dir.filePath("kao.text")).startsWith(catalogue));
    for (int k = 0; k < 5 && withPictures; ++k)
        QCOMPARE(readBytes(dir.filePath(pictureName(expectNumber, k))), "picture " + QByteArray::number(k));
    if (newSource)
        QCOMPARE(readBytes(request.sourcePath), QByteArray("fitted photo"));
    // Counts the entries so that a forgotten journal or lock shows up: five pictures and a new
    // photo may add 6, a dialog registration 0.
    QCOMPARE(entries(folder).size(), folderBefore.size() + (withPictures ? 5 : 0) + (newSource ? 1 : 0));
}

void TestFaceRegistration::folderWarningSaysWhy_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("noPerUserFolder");
    QTest::addColumn<QString>("says"); // empty: no warning
    QTest::newRow("a folder that can be written") << "writable" << false << "";
    QTest::newRow("a folder that is gone") << "missing" << false << "見つかりません";
    QTest::newRow("a full disk") << "full" << false << "空き容量が足りません";
    QTest::newRow("a read-only mount") << "read-only" << false << "読み取り専用でマウント";
    // Uses the same read-only folder as the row above, so the flag alone must change the reason
    // given.
    QTest::newRow("no per-user folder either") << "read-only" << true << QString(SaveFailure::NoPerUserFolder);
}

void TestFaceRegistration::folderWarningSaysWhy()
{
    QFETCH(QString, folder);
    QFETCH(bool, noPerUserFolder);
    QFETCH(QString, says);

    QTemporaryDir dir;
    // Built for each row, but its availability is asked only where it is needed, so the writable
    // and missing rows still run without administrator rights.
    SmallFileSystem disk(16, folder == "read-only");
    QString path = dir.path();
    if (folder == "missing") {
        path = dir.filePath("gone");
    } else if (folder == "full" || folder == "read-only") {
        if (!disk.available())
            QSKIP("mounting a small file system needs the administrator");
        if (folder == "full")
            QVERIFY(disk.fill());
        path = disk.path();
    }
    QString detail;
    const QString warning = FaceRegistration::folderWarning(path, noPerUserFolder, &detail);
    // Trying out the folder must leave nothing behind in it, hence the check that it is still
    // empty.
    if (says.isEmpty()) {
        QVERIFY(warning.isEmpty());
        QVERIFY(entries(path).isEmpty());
        return;
    }
    QVERIFY2(warning.startsWith(QStringLiteral("顔データを保存するフォルダーに書き込めない")), qPrintable(warning));
    QVERIFY2(warning.contains(says), qPrintable(warning));
    QVERIFY(detail.contains(path));
}

void TestFaceRegistration::twoCopiesRegisteringOnePhotoKeepItsPicture()
{
    // Two copies of the game in one folder register the same photo, fitted,
    // under the same name at the same moment: one wins, and the face it
    // registered keeps every picture its record names.
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("kao.text"), line("一", {})));
        const QString photo = dir.filePath("写真-00ff.bmp");
        // Builds a separate request for each thread. Its callbacks refer to dir and photo, which
        // outlive the threads because both are joined within the round.
        auto request = [&] {
            FaceRegistration::Request r;
            r.name = "同じ顔";
            for (int k = 0; k < 5; ++k)
                r.pictures.push_back("picture " + QByteArray::number(k));
            r.picturePath = [&](int number, int k) { return dir.filePath(pictureName(number, k)); };
            r.sourcePath = photo;
            r.sourceBytes = "fitted photo";
            r.record = [&](int number) {
                CatalogueRow row;
                row[1] = "同じ顔";
                row[2] = photo;
                for (int k = 0; k < 5; ++k)
                    row[size_t(3 + k)] = dir.filePath(pictureName(number, k));
                return row;
            };
            return r;
        };
        FaceRegistration::Outcome outcomes[2];
        std::latch start(2);
        std::thread copies[2];
        for (int i = 0; i < 2; ++i)
            copies[i] = std::thread([&, i] {
                // Each thread has its own Catalogue, as a separate copy of the game would, and
                // loads it before the latch. Both therefore start out knowing one record, and the
                // loser has to find the name on disk.
                Catalogue cat(dir.path());
                cat.LoadCatalogue();
                const FaceRegistration::Request r = request();
                start.arrive_and_wait();
                outcomes[i] = FaceRegistration::registerFace(cat, r, {});
            });
        for (std::thread &copy : copies)
            copy.join();

        // One success, and the other must fail because of the name, not because of the lock or a
        // write.
        QCOMPARE(int(outcomes[0].result.ok()) + int(outcomes[1].result.ok()), 1);
        QVERIFY(outcomes[0].nameInUse != outcomes[1].nameInUse);
        Catalogue after(dir.path());
        after.LoadCatalogue();
        QCOMPARE(after.RecordCount, int16_t(2));
        // Fields 2 to 7 are the photo and the five pictures. This fails if the loser, while
        // clearing up, deletes files the winner's record names.
        for (int field = 2; field <= 7; ++field)
            QVERIFY2(QFileInfo::exists(after.CatalogTable[2][size_t(field)]),
                     qPrintable(after.CatalogTable[2][size_t(field)]));
        QCOMPARE(readBytes(photo), QByteArray("fitted photo"));
        QCOMPARE(entries(dir.path()).size(), 7); // kao.text, the photo, five pictures
    }
}

void TestFaceRegistration::picturesOfAStoppedRegistrationAreRemoved_data()
{
    QTest::addColumn<QString>("by");          // who finds the journal: "start-up" or the next "registration"
    QTest::addColumn<bool>("lockHeld");       // another copy is registering now
    QTest::addColumn<QByteArray>("heading");  // the journal's first line
    QTest::addColumn<bool>("removed");
    // Must match the heading the registration code looks for, or the rows that expect a removal
    // fail.
    const QByteArray ours = "voduz: pictures of a registration in progress";
    QTest::newRow("at start-up") << "start-up" << false << ours << true;
    QTest::newRow("by the next registration") << "registration" << false << ours << true;
    QTest::newRow("not while another copy registers") << "start-up" << true << ours << false;
    QTest::newRow("not on a file of that name that is not the game's") << "start-up" << false
                                                                        << QByteArray("my notes") << false;
}

void TestFaceRegistration::picturesOfAStoppedRegistrationAreRemoved()
{
    QFETCH(QString, by);
    QFETCH(bool, lockHeld);
    QFETCH(QByteArray, heading);
    QFETCH(bool, removed);

    QTemporaryDir dir, elsewhere;
    const QString folder = dir.path();
    // The stopped registration wrote its photo and two of its pictures; a
    // record names 3右目.bmp, and the journal lists a player's own files.
    const QStringList left { "写真-00ff.bmp", "2右目.bmp", "2左目.bmp" };
    const QStringList kept { "3右目.bmp", "diary.txt" };
    for (const QString &name : left + kept)
        QVERIFY(writeBytes(dir.filePath(name), name.toUtf8()));
    QVERIFY(writeBytes(elsewhere.filePath("2鼻.bmp"), "elsewhere"));
    QVERIFY(writeBytes(dir.filePath("kao.text"), line("一", { dir.filePath("3右目.bmp") })));
    // The journal is a heading line followed by one full path per line, in UTF-8. Being listed is
    // not enough for removal: 3右目.bmp is named by a record, diary.txt is not a name the game
    // writes, and the last path lies in another folder. 2鼻.bmp and 2口.bmp do not exist in this
    // folder, so missing files must be tolerated too.
    QByteArray journal = heading + '\n';
    for (const QString &name : left + kept + QStringList { "2鼻.bmp", "2口.bmp" })
        journal += dir.filePath(name).toUtf8() + '\n';
    journal += elsewhere.filePath("2鼻.bmp").toUtf8() + '\n';
    QVERIFY(writeBytes(dir.filePath(GameFiles::Journal), journal));

    Catalogue cat(folder);
    cat.LoadCatalogue();
    // Constructing the lock object takes nothing; tryLock(0) takes it without waiting, in the role
    // of another copy. It stays held through the checks and is released when the function returns.
    QLockFile other(cat.lockFilePath());
    if (lockHeld)
        QVERIFY(other.tryLock(0));
    if (by == "start-up") {
        FaceRegistration::clearInterrupted(folder);
    } else {
        // A registration without pictures of its own, so whatever disappears from the folder was
        // removed on account of the old journal.
        FaceRegistration::Request request;
        request.name = "二";
        request.record = [](int) {
            CatalogueRow row;
            row[1] = "二";
            return row;
        };
        QVERIFY(FaceRegistration::registerFace(cat, request, {}).result.ok());
    }

    for (const QString &name : left)
        QCOMPARE(QFileInfo::exists(dir.filePath(name)), !removed);
    for (const QString &name : kept)
        QCOMPARE(readBytes(dir.filePath(name)), name.toUtf8());
    QCOMPARE(readBytes(elsewhere.filePath("2鼻.bmp")), QByteArray("elsewhere"));
    // The journal goes together with the pictures it lists. If it is kept back, because of the
    // lock or a foreign heading, it stays for a later attempt or for its owner.
    QCOMPARE(QFileInfo::exists(dir.filePath(GameFiles::Journal)), !removed);
}

void TestFaceRegistration::filesTheGameWrites_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ours");
    QTest::newRow("the catalogue") << "kao.text" << true;
    QTest::newRow("the catalogue in other letter case") << "KAO.TEXT" << true;
    QTest::newRow("the results") << "party-results.json" << true;
    QTest::newRow("the journal") << "kao.text.journal" << true;
    // The number in front is what marks the name: 12右目.bmp counts, while 右目.bmp further down does
    // not.
    QTest::newRow("an editor's picture") << "12右目.bmp" << true;
    QTest::newRow("an editor's blank face in capitals") << "7のっぺらぼう.BMP" << true;
    // After the dash come hexadecimal digits. An empty digest or other text, as in 写真-夏休み.bmp,
    // makes it the player's file.
    QTest::newRow("a fitted photo") << "写真-0123456789abcdef.bmp" << true;
    QTest::newRow("a shipped picture copied on first start") << "sample2-hana.gif" << true;
    QTest::newRow("a player's diary") << "diary.txt" << false;
    QTest::newRow("a picture without its number") << "右目.bmp" << false;
    // The whole name has to match; a game name with something added after it is not the game's.
    QTest::newRow("an editor's picture kept aside") << "12右目.bmp.bak" << false;
    QTest::newRow("a photo without a digest") << "写真-.bmp" << false;
    QTest::newRow("a photo of the player's") << "写真-夏休み.bmp" << false;
    QTest::newRow("the lock") << "kao.text.lock" << false;
}

void TestFaceRegistration::filesTheGameWrites()
{
    QFETCH(QString, name);
    QFETCH(bool, ours);
    QCOMPARE(GameFiles::writtenByGame(name), ours);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFaceRegistration)
#include "tst_faceregistration.moc"
