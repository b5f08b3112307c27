#include "platform/writewhole.h"
#include "state/cataloguecodec.h"
#include "state/faceregistration.h"
#include "state/savefailure.h"
#include "support/smallfilesystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using WholeFile::Step;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

QString pictureName(int number, int k)
{
    return QStringLiteral("%1-%2.bmp").arg(number).arg(k);
}

// A catalogue line naming the given pictures.
QByteArray line(const QString &name, const QStringList &pictures)
{
    CatalogueRow row;
    row[1] = name;
    for (int i = 0; i < pictures.size(); ++i)
        row[size_t(2 + i)] = pictures[i];
    return CatalogueCodec(CatalogueEncoding::Cp932).encode(catalogueLineText(row)) + "\r\n";
}

}

class TestFaceRegistration : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { WholeFile::setFaultHookForTesting(nullptr); }
    void registration_data();
    void registration();
    void folderWarningSaysWhy_data();
    void folderWarningSaysWhy();
};

// Each row: the folder before, what the registration is asked, and the
// failure injected; then what must be true after.
void TestFaceRegistration::registration_data()
{
    QTest::addColumn<QStringList>("before");       // names of files already in the folder
    QTest::addColumn<QStringList>("records");      // "name" or "name:picture" lines of kao.text
    QTest::addColumn<bool>("withPictures");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("failWrite");            // which writeWhole fails (0 = none): pictures 1-5, then kao.text
    QTest::addColumn<int>("failStep");
    QTest::addColumn<QString>("addedOnDisk");      // a name another copy registers after the load
    QTest::addColumn<int>("expectKind");
    QTest::addColumn<int>("expectNumber");

    using K = CatalogueResult::Kind;
    const QStringList none;
    const QStringList one { "一" };
    QTest::newRow("six picture files of the dialog") << none << one << false << "二" << 0 << 0 << "" << int(K::Ok) << 0;
    QTest::newRow("five pictures of the editor") << none << one << true << "二" << 0 << 0 << "" << int(K::Ok) << 2;
    QTest::newRow("stale pictures of a deleted record are passed over")
        << QStringList { pictureName(2, 3) } << one << true << "二" << 0 << 0 << "" << int(K::Ok) << 3;
    QTest::newRow("pictures another record names are passed over")
        << none << QStringList { "一:" + pictureName(3, 4), "三:" + pictureName(4, 0) } << true << "二" << 0 << 0
        << "" << int(K::Ok) << 5;
    QTest::newRow("pictures on disk or in a record in other letter case are passed over")
        << QStringList { "2-3.BMP" } << QStringList { "一:3-4.Bmp" } << true << "二" << 0 << 0 << "" << int(K::Ok) << 4;
    QTest::newRow("name registered by another copy meanwhile")
        << none << one << true << "二" << 0 << 0 << "二" << int(K::Failed) << 0;
    QTest::newRow("first picture cannot be created") << none << one << true << "二" << 1 << int(Step::Open) << ""
                                                     << int(K::WriteFailed) << 0;
    QTest::newRow("third picture does not reach the disk") << none << one << true << "二" << 3 << int(Step::Sync)
                                                           << "" << int(K::WriteFailed) << 0;
    QTest::newRow("last picture cannot take its name") << none << one << true << "二" << 5 << int(Step::Rename)
                                                       << "" << int(K::WriteFailed) << 0;
    QTest::newRow("catalogue full disk after every picture") << none << one << true << "二" << 6 << int(Step::Write)
                                                             << "" << int(K::WriteFailed) << 0;
    QTest::newRow("catalogue of the dialog cannot be closed") << none << one << false << "二" << 1 << int(Step::Close)
                                                              << "" << int(K::WriteFailed) << 0;
    QTest::newRow("no lock can be made") << QStringList { "kao.text.lock/" } << one << true << "二" << 0 << 0 << ""
                                         << int(K::Locked) << 0;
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
    QFETCH(int, expectKind);
    QFETCH(int, expectNumber);

    QTemporaryDir dir;
    const QString folder = dir.path();
    for (const QString &file : before) {
        if (file.endsWith(u'/'))
            QVERIFY(QDir(folder).mkdir(file.chopped(1)));
        else
            QVERIFY(writeBytes(dir.filePath(file), "stale " + file.toUtf8()));
    }
    QByteArray catalogue;
    for (const QString &record : records) {
        const QStringList parts = record.split(u':');
        catalogue += line(parts[0], parts.size() > 1 ? QStringList { QString(), dir.filePath(parts[1]) } : QStringList());
    }
    QVERIFY(writeBytes(dir.filePath("kao.text"), catalogue));
    Catalogue cat(folder);
    cat.LoadCatalogue();
    if (!addedOnDisk.isEmpty()) {
        catalogue += line(addedOnDisk, {});
        QVERIFY(writeBytes(dir.filePath("kao.text"), catalogue));
    }
    const QStringList folderBefore = entries(folder);

    int writes = 0;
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
    request.record = [&](int number) {
        CatalogueRow row;
        row[1] = name;
        for (int k = 0; k < 5 && withPictures; ++k)
            row[size_t(3 + k)] = dir.filePath(pictureName(number, k));
        return row;
    };
    int filled = 0;
    int16_t filledRow = 0;
    const FaceRegistration::Outcome outcome = FaceRegistration::registerFace(cat, request, [&](int16_t row) {
        ++filled;
        filledRow = row;
        // Last: everything is on disk by now.
        QCOMPARE(cat.RecordCount, row);
    });

    QCOMPARE(int(outcome.result.kind), expectKind);
    QCOMPARE(outcome.nameInUse, !addedOnDisk.isEmpty());
    for (const QString &file : before)
        if (!file.endsWith(u'/'))
            QCOMPARE(readBytes(dir.filePath(file)), "stale " + file.toUtf8());
    if (expectKind != int(CatalogueResult::Kind::Ok)) {
        QVERIFY(!outcome.result.message.isEmpty() || outcome.nameInUse);
        QCOMPARE(filled, 0);
        QCOMPARE(readBytes(dir.filePath("kao.text")), catalogue);
        QCOMPARE(entries(folder), folderBefore);
        return;
    }
    const int16_t row = int16_t(records.size() + 1);
    QCOMPARE(filled, 1);
    QCOMPARE(filledRow, row);
    QCOMPARE(outcome.row, row);
    QCOMPARE(outcome.number, expectNumber);
    QCOMPARE(cat.CatalogTable[size_t(row)], request.record(expectNumber));
    QVERIFY(readBytes(dir.filePath("kao.text")).startsWith(catalogue));
    for (int k = 0; k < 5 && withPictures; ++k)
        QCOMPARE(readBytes(dir.filePath(pictureName(expectNumber, k))), "picture " + QByteArray::number(k));
    QCOMPARE(entries(folder).size(), folderBefore.size() + (withPictures ? 5 : 0));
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
    QTest::newRow("no per-user folder either") << "read-only" << true << QString(SaveFailure::NoPerUserFolder);
}

void TestFaceRegistration::folderWarningSaysWhy()
{
    QFETCH(QString, folder);
    QFETCH(bool, noPerUserFolder);
    QFETCH(QString, says);

    QTemporaryDir dir;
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
    if (says.isEmpty()) {
        QVERIFY(warning.isEmpty());
        QVERIFY(entries(path).isEmpty());
        return;
    }
    QVERIFY2(warning.startsWith(QStringLiteral("顔データを保存するフォルダーに書き込めない")), qPrintable(warning));
    QVERIFY2(warning.contains(says), qPrintable(warning));
    QVERIFY(detail.contains(path));
}

QTEST_GUILESS_MAIN(TestFaceRegistration)
#include "tst_faceregistration.moc"
