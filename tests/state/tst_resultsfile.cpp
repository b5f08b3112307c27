// The party results file: its format, the merge of a night's results into
// the best ones, and what it does with a file it cannot read.

#include "state/resultsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <latch>
#include <thread>

// Runs ResultsFile from pure functions up to two threads contending for one file. Qt Test calls
// each private slot in turn, and a slot with a partner ending in _data runs once for every row
// that partner adds, fetching the columns by name. The helpers below build dates, results and file
// bytes, so a row states only what matters to it. Tests that touch the disk each work in their own
// temporary folder, so no state passes from one to the next and their order is free.
class TestResultsFile : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void encodeDecodeRoundTrip();
    void merge_data();
    void merge();
    void fileRoundTripsOnDisk();
    void damagedFileIsSetAsideAndKept_data();
    void damagedFileIsSetAsideAndKept();
    void unreadableFileIsNeverWrittenOver();
    void twoPartiesEndingAtOnceKeepBothResults();
    void resultsAreShownButNotWrittenWhileTheFileIsLocked();
};

namespace {

// Days fall in December 2024, so a larger day is a later party; the hour only matters where two
// results share a day.
QDateTime at(int day, int hour = 20)
{
    return QDateTime(QDate(2024, 12, day), QTime(hour, 0, 0));
}

PartyResult result(const QString &name, int score, const QDateTime &date)
{
    // The cast is needed because braces refuse to narrow an int to int16_t silently.
    return PartyResult { name, int16_t(score), date };
}

QByteArray fileWith(const QByteArray &results)
{
    // The argument is the inside of the array: zero or more result objects separated by commas,
    // without the brackets. The tail closes the array, the faces object and the root, so a broken
    // argument still leaves a file with a proper start and end.
    return QByteArray(R"({"format":"voduz-party-results","version":1,"faces":{"sample1":[)") + results + "]}}";
}

}

void TestResultsFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    // Counts results over all faces together. Rows that must be refused carry 0 here, but decode()
    // never compares it for them.
    QTest::addColumn<int>("results");
    const QByteArray good = R"({"name":"あかり","score":85,"date":"2024-12-24T20:15:00"})";
    QTest::newRow("one result") << fileWith(good) << true << 1;
    QTest::newRow("no faces yet") << QByteArray(R"({"format":"voduz-party-results","version":1,"faces":{}})") << true
                                  << 0;
    // Both ends of the permitted range; 101 further down is the first value beyond it.
    QTest::newRow("score 0 and 100") << fileWith(R"({"name":"a","score":0,"date":"2024-12-24T20:15:00"},)"
                                                 R"({"name":"b","score":100,"date":"2024-12-24T20:15:00"})")
                                     << true << 2;
    QTest::newRow("empty file") << QByteArray() << false << 0;
    // The opening made by fileWith is 64 bytes long, so 70 bytes end just after {"name, inside the
    // first result. The format and version are intact, and only the broken JSON can cause the
    // refusal.
    QTest::newRow("cut short") << fileWith(good).left(70) << false << 0;
    QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n\x1a\n") << false << 0;
    // Well-formed JSON with a usable faces object is still refused when it does not name the
    // format.
    QTest::newRow("another program's JSON") << QByteArray(R"({"faces":{}})") << false << 0;
    QTest::newRow("a later version") << QByteArray(R"({"format":"voduz-party-results","version":2,"faces":{}})")
                                     << false << 0;
    QTest::newRow("faces not an object") << QByteArray(R"({"format":"voduz-party-results","version":1,"faces":[]})")
                                         << false << 0;
    QTest::newRow("score above 100") << fileWith(R"({"name":"a","score":101,"date":"2024-12-24T20:15:00"})") << false
                                     << 0;
    // Fractions are refused, not rounded: 50.5 must not turn up as 50 or 51.
    QTest::newRow("score with a fraction") << fileWith(R"({"name":"a","score":50.5,"date":"2024-12-24T20:15:00"})")
                                           << false << 0;
    QTest::newRow("score as text") << fileWith(R"({"name":"a","score":"50","date":"2024-12-24T20:15:00"})") << false
                                   << 0;
    // The name is two spaces, not an empty string, so a check for emptiness alone would let it
    // through.
    QTest::newRow("blank name") << fileWith(R"({"name":"  ","score":50,"date":"2024-12-24T20:15:00"})") << false << 0;
    QTest::newRow("no date") << fileWith(R"({"name":"a","score":50})") << false << 0;
    QTest::newRow("a date that is not one") << fileWith(R"({"name":"a","score":50,"date":"Christmas"})") << false
                                            << 0;
}

void TestResultsFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(int, results);
    QString why;
    const auto table = ResultsFile::decode(bytes, &why);
    QCOMPARE(table.has_value(), valid);
    // The reason is tied to the outcome both ways: a refusal must give one, and a success must
    // leave the string empty.
    QCOMPARE(why.isEmpty(), valid);
    if (table) {
        int count = 0;
        for (const auto &face : *table)
            count += int(face.second.size());
        QCOMPARE(count, results);
    }
}

void TestResultsFile::encodeDecodeRoundTrip()
{
    ResultsFile::Table table;
    // Quotes and braces in a name would break the JSON if written unescaped, and the scores sit at
    // both limits, 100 and 0.
    table[QStringLiteral("sample1")] = { result("あかり", 100, at(24)), result("Yuto \"Y\" {}", 0, at(25, 9)) };
    table[QStringLiteral("face:ゆきだるま,\"雪\"")] = { result("ゆうと", 42, at(1)) };
    // A face without results must come back as a key with an empty list, not disappear; the size
    // comparison below would notice 2 faces instead of 3.
    table[QStringLiteral("sample2")] = {};
    const QByteArray bytes = ResultsFile::encode(table);
    QVERIFY(QJsonDocument::fromJson(bytes).isObject());
    const auto back = ResultsFile::decode(bytes);
    QVERIFY(back);
    QCOMPARE(back->size(), table.size());
    for (const auto &[key, results] : table)
        QVERIFY2(back->at(key) == results, qPrintable(key));
    // Encoding what was decoded must give identical bytes, so the output depends on the table
    // alone and loading then saving changes nothing.
    QCOMPARE(ResultsFile::encode(*back), bytes);
}

void TestResultsFile::merge_data()
{
    QTest::addColumn<QList<int>>("bestScores");
    QTest::addColumn<QList<int>>("tonightScores");
    QTest::addColumn<QStringList>("expected");
    // Earlier results are named b0, b1 …, tonight's t0, t1 …
    QTest::newRow("first party on the face") << QList<int> {} << QList<int> { 60, 90 } << QStringList { "t1", "t0" };
    // Sorted by score this is 95, 80, 50, 10: tonight's results are slotted in among the old ones,
    // not put before or after them as a block.
    QTest::newRow("tonight beats the record") << QList<int> { 80, 50 } << QList<int> { 95, 10 }
                                              << QStringList { "t0", "b0", "b1", "t1" };
    // All three scores are 80. The old result stays first, and tonight's two keep the order in
    // which they were passed.
    QTest::newRow("equal score: the earlier keeps the place") << QList<int> { 80 } << QList<int> { 80, 80 }
                                                             << QStringList { "b0", "t0", "t1" };
    // Seven scores compete for five places: 90, 80, 75, 70, 60 stay, so b4 with 50 and t1 with 40
    // drop out.
    QTest::newRow("only five stay") << QList<int> { 90, 80, 70, 60, 50 } << QList<int> { 75, 40 }
                                    << QStringList { "b0", "b1", "t0", "b2", "b3" };
    // t0 equals b4 at 50, but the tie goes to the earlier result, which leaves t0 sixth and out.
    QTest::newRow("a night below the five") << QList<int> { 90, 80, 70, 60, 50 } << QList<int> { 50, 0 }
                                            << QStringList { "b0", "b1", "b2", "b3", "b4" };
}

void TestResultsFile::merge()
{
    QFETCH(QList<int>, bestScores);
    QFETCH(QList<int>, tonightScores);
    QFETCH(QStringList, expected);
    std::vector<PartyResult> best;
    // Earlier results are dated from day 1 on, one day apart, and all of tonight's are on day 24,
    // so the dates agree with which list is the older.
    for (int i = 0; i < bestScores.size(); ++i)
        best.push_back(result(QStringLiteral("b%1").arg(i), bestScores[i], at(1 + i)));
    std::vector<PartyResult> tonight;
    for (int i = 0; i < tonightScores.size(); ++i)
        tonight.push_back(result(QStringLiteral("t%1").arg(i), tonightScores[i], at(24)));
    QStringList got;
    for (const PartyResult &r : ResultsFile::merge(best, tonight))
        got << r.player;
    QCOMPARE(got, expected);
}

void TestResultsFile::fileRoundTripsOnDisk()
{
    QTemporaryDir dir;
    const ResultsFile file(dir.path());
    QCOMPARE(file.path(), dir.filePath(QStringLiteral("party-results.json")));
    ResultsFile::Loaded none = file.load();
    // A missing file is the normal first start: it counts as read, with an empty table, not as an
    // error.
    QVERIFY(none.status == ResultsFile::Loaded::Status::Read);
    QVERIFY(none.table.empty());

    ResultsFile::Table table;
    // The two scores are equal, so the comparison after loading also shows that the order within a
    // face survives the disk.
    table[QStringLiteral("sample2")] = { result("あかり", 77, at(24)), result("ゆうと", 77, at(24)) };
    QString error;
    QVERIFY2(file.save(table, &error), qPrintable(error));
    const ResultsFile::Loaded loaded = file.load();
    QVERIFY(loaded.status == ResultsFile::Loaded::Status::Read);
    QVERIFY(loaded.table == table);
    // Replaced whole: nothing but the file itself is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "party-results.json" });
}

void TestResultsFile::damagedFileIsSetAsideAndKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbage") << QByteArray("this is not a results file\n");
    QTest::newRow("cut short by a crash of another program") << fileWith(R"({"name":"a","sco)");
    QTest::newRow("a score no game gives") << fileWith(R"({"name":"a","score":-3,"date":"2024-12-24T20:15:00"})");
    // One byte over the limit, to test the size check at its edge.
    QTest::newRow("far too large") << QByteArray(ResultsFile::MaxFileBytes + 1, ' ');
}

void TestResultsFile::damagedFileIsSetAsideAndKept()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const ResultsFile file(dir.path());
    {
        // The enclosing braces matter: leaving them destroys f, which flushes and closes the file
        // before it is copied and loaded.
        QFile f(file.path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A second damaged file later does not take the first one's name.
    QFile::copy(file.path(), dir.filePath(QStringLiteral("copy")));
    const ResultsFile::Loaded loaded = file.load();
    QVERIFY(loaded.status == ResultsFile::Loaded::Status::SetAside);
    QVERIFY(loaded.table.empty());
    QVERIFY(!loaded.reason.isEmpty());
    // Together with the byte comparison below, this shows the file was moved: gone from its own
    // name, complete under the new one.
    QVERIFY(!QFile::exists(file.path()));
    QFile aside(loaded.setAsidePath);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);
    aside.close();
    QVERIFY(loaded.setAsidePath.startsWith(dir.filePath(QStringLiteral("party-results.damaged-"))));

    // QFile::rename does not replace an existing file, so this works only because the first load
    // has cleared the path. The same bytes are then damaged a second time.
    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("copy")), file.path()));
    const ResultsFile::Loaded again = file.load();
    QVERIFY(again.status == ResultsFile::Loaded::Status::SetAside);
    QVERIFY(again.setAsidePath != loaded.setAsidePath);
    QVERIFY(QFile::exists(loaded.setAsidePath) && QFile::exists(again.setAsidePath));

    // Setting a file aside must leave the folder usable: a save creates a new file, which then
    // loads normally.
    QVERIFY(file.save({ { QStringLiteral("sample1"), { result("あかり", 50, at(24)) } } }));
    QVERIFY(file.load().status == ResultsFile::Loaded::Status::Read);
}

void TestResultsFile::unreadableFileIsNeverWrittenOver()
{
    QTemporaryDir dir;
    const ResultsFile file(dir.path());
    // A folder where the file should be: it can be neither read nor moved
    // out of the way by us, and is left alone.
    QVERIFY(QDir(dir.path()).mkdir(ResultsFile::FileName));
    // A file inside makes the folder more than an empty placeholder that could be removed without
    // loss; its survival is checked at the end.
    QFile inside(file.path() + QStringLiteral("/keep.txt"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.write("mine");
    inside.close();
    const ResultsFile::Loaded loaded = file.load();
    QVERIFY(loaded.status == ResultsFile::Loaded::Status::Unusable);
    QVERIFY(!loaded.reason.isEmpty());
    QString error;
    // Even an empty table must be refused here, since saving it would mean replacing what could
    // not be read.
    QVERIFY(!file.save({}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFile::exists(file.path() + QStringLiteral("/keep.txt")));
}

void TestResultsFile::twoPartiesEndingAtOnceKeepBothResults()
{
    // Two copies of the game sharing the folder end a party at the same
    // moment, one with the face's former key: neither loses the other's.
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir dir;
        const ResultsFile file(dir.path());
        // One result waits under the former key and one under an unrelated face, which must come
        // through unchanged.
        QVERIFY(file.save({ { "old-key", { result("はな", 40, at(1)) } }, { "other", { result("そら", 70, at(2)) } } }));
        const std::vector<PartyResult> tonight[2] { { result("あかり", 85, at(24)) },
                                                    { result("けん", 60, at(24, 21)) } };
        const QString formerKey[2] { QString(), QStringLiteral("old-key") };
        ResultsFile::Kept kept[2];
        // Each thread waits until both have arrived, so the two keep() calls start as close
        // together as possible.
        std::latch start(2);
        std::thread copies[2];
        for (int i = 0; i < 2; ++i)
            copies[i] = std::thread([&, i] {
                start.arrive_and_wait();
                // Each thread makes its own ResultsFile, as separate processes would, and writes
                // only its own slot of kept, so the folder is all they contend for.
                kept[i] = ResultsFile(dir.path()).keep("sample1", formerKey[i], tonight[i]);
            });
        // Joining comes before any check: QVERIFY returns from the function on failure, and
        // destroying a thread not yet joined would end the whole program. It also makes kept ready
        // to read.
        for (std::thread &copy : copies)
            copy.join();

        QVERIFY2(kept[0].saved && kept[1].saved, qPrintable(kept[0].error + kept[1].error));
        const ResultsFile::Loaded loaded = file.load();
        QCOMPARE(int(loaded.status), int(ResultsFile::Loaded::Status::Read));
        // The same table whichever thread goes first: 85, 60 and the 40 moved over from old-key,
        // which no longer exists as a key.
        const ResultsFile::Table expected { { "sample1", { result("あかり", 85, at(24)), result("けん", 60, at(24, 21)),
                                                           result("はな", 40, at(1)) } },
                                            { "other", { result("そら", 70, at(2)) } } };
        QCOMPARE(loaded.table, expected);
        QVERIFY(!QFile::exists(file.path() + ".lock"));
    }
}

void TestResultsFile::resultsAreShownButNotWrittenWhileTheFileIsLocked()
{
    QTemporaryDir dir;
    const ResultsFile file(dir.path());
    // Damaged: without the lock it is not even moved aside.
    QVERIFY(QFile(file.path()).open(QIODevice::WriteOnly));
    // Holds the lock under the file's name plus .lock, the place keep() is expected to look, and
    // so plays the other copy of the game.
    QLockFile other(file.path() + ".lock");
    QVERIFY(other.tryLock(0));

    const ResultsFile::Kept kept = file.keep("sample1", QString(), { result("あかり", 85, at(24)) });
    QVERIFY(!kept.saved);
    QVERIFY2(kept.error.contains("party-results.json.lock"), qPrintable(kept.error));
    // Tonight's result is still in the ranking handed back, so it can be shown although nothing
    // was written.
    QCOMPARE(kept.best, (std::vector<PartyResult> { result("あかり", 85, at(24)) }));
    // The exact listing also rules out a set-aside copy, which would appear as a third file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList { "party-results.json", "party-results.json.lock" }));
    QCOMPARE(QFileInfo(file.path()).size(), 0);

    other.unlock();
    const ResultsFile::Kept later = file.keep("sample1", QString(), { result("けん", 60, at(25)) });
    QVERIFY(later.saved);
    // The empty file was left in place by the failed attempt, so this call is the one that finds
    // it damaged, moves it away and saves.
    QCOMPARE(int(later.loaded.status), int(ResultsFile::Loaded::Status::SetAside));
}

// Guiless means a QCoreApplication, so no display is needed. The moc include must follow because a
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestResultsFile)
#include "tst_resultsfile.moc"
