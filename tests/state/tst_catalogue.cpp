/*
 * Runs Catalogue and its codec against real kao.text files in temporary folders. A test writes
 * bytes, loads them and registers a face, either by filling the spare row and calling
 * RewriteCatalogue() or through registerRecord(), whose callback is told the new number. It then
 * compares the file byte for byte, the table in memory and often a second Catalogue loaded afresh.
 * Records are in rows 1 to RecordCount, between a blank row 0 and a blank spare row, so the table
 * has RecordCount + 2 rows. A refused registration must leave the file as it was.
 */
#include "state/catalogue.h"
#include "state/cataloguecodec.h"
#include "state/cataloguecontents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The build defines the folder as a string literal, which the macro needs in order to make a
// QString at compile time.
const QString FixtureDir = QStringLiteral(VODUZ_FIXTURE_DIR);

// A file that can't be opened yields a marker text with its path. An empty array would pass for an
// empty file, and a comparison of two unreadable files could succeed by mistake.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable: ") + path.toUtf8() + '>';
    return file.readAll();
}

// A short write counts as a failure. The file is closed when the function returns, so the bytes
// are there for the Catalogue that reads them next.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing fixture comes back as the marker text of readBytes(), so the failed comparison names
// the path.
QByteArray fixture(const QString &name)
{
    return readBytes(FixtureDir + QLatin1Char('/') + name);
}

// Moves a list counted from 0 into columns counted from 1. Column 0 stays empty, fields after the
// fifteenth are ignored, and columns without a field stay empty.
CatalogueRow row(const QStringList &fields)
{
    CatalogueRow r;
    for (int c = 0; c < fields.size() && c < 15; ++c)
        r[c + 1] = fields[c];
    return r;
}

// A face registered from six picture files: no stored positions.
CatalogueRow addFaceRecord()
{
    // Seven fields fill columns 1 to 7, the name and six pictures. Columns 8 to 15, the positions,
    // stay empty.
    return row({QStringLiteral("新しい顔"), QStringLiteral("C:\\pics\\a.bmp"), QStringLiteral("C:\\pics\\b.bmp"),
                QStringLiteral("C:\\pics\\c.bmp"), QStringLiteral("C:\\pics\\d.bmp"), QStringLiteral("C:\\pics\\e.bmp"),
                QStringLiteral("C:\\pics\\f.bmp")});
}

// A face cut in the editor: its pictures carry the record's own number.
CatalogueRow editorRecord(const QString &name, const QString &folder, int n)
{
    // The number goes straight in front of the picture's name: folder C:\game and n = 4 give
    // C:\game\4右目.bmp for the right eye. A record stored under another number would therefore
    // point to another face's pictures.
    const QString base = folder + QLatin1Char('\\') + QString::number(n);
    return row({name, QStringLiteral("C:\\game\\santa.bmp"), base + QStringLiteral("のっぺらぼう.bmp"),
                base + QStringLiteral("右目.bmp"), base + QStringLiteral("左目.bmp"), base + QStringLiteral("鼻.bmp"),
                base + QStringLiteral("口.bmp"), QStringLiteral(" 52"), QStringLiteral(" 61"), QStringLiteral(" 0"),
                QStringLiteral(" 70"), QStringLiteral("-4"), QStringLiteral(" 110"), QStringLiteral(" 95"),
                QStringLiteral(" 150")});
}

// A face from six picture files under another name.
CatalogueRow addFaceRecord(const QString &name)
{
    CatalogueRow r = addFaceRecord();
    r[1] = name;
    return r;
}

// One record line as the original game wrote it: code page 932, CR LF.
QByteArray cp932Line(const CatalogueRow &record)
{
    // The line is built by the same function the program offers for it, so tests using this check
    // where a line goes and in which encoding. The format itself is held by the fixture files.
    // Callers must pass only text that code page 932 has.
    return CatalogueCodec(CatalogueEncoding::Cp932).encode(catalogueLineText(record)) + "\r\n";
}

// The UTF-8 byte-order mark.
const QByteArray Bom("\xEF\xBB\xBF");

// ﾃア: half-width katakana, then a character whose trail byte is ASCII. Its
// bytes C3 83 41 are also UTF-8, for "ÃA".
const QString HalfWidthTeA = QStringLiteral("ﾃア");

// The code page 932 text whose bytes E3 82 A2 are UTF-8 for ア: a kanji of
// the second level, then a half-width corner bracket.
QString kanjiLikeUtf8()
{
    // Decoded from the bytes rather than typed in, so the text is by construction the one whose
    // code page 932 form is also valid UTF-8.
    return CatalogueCodec(CatalogueEncoding::Cp932).decode(QByteArrayView("\xE3\x82\xA2"));
}

// Registers the face through the path the editor takes; *number gets its n.
CatalogueResult registerFace(Catalogue &cat, const QString &name, int *number = nullptr)
{
    // The callback gets the number first and builds the row from it, which keeps the picture names
    // in step with the row. If registerRecord() refuses before calling it, *number keeps its old
    // value, and tests use that to see whether it ran.
    return cat.registerRecord([&](int16_t n, CatalogueRow &row) {
        row = editorRecord(name, QStringLiteral("C:\\game"), n);
        if (number)
            *number = n;
        return CatalogueResult::success();
    });
}

// Hidden and System are included so that a leftover lock, a temporary file, a pipe or a link to
// nothing shows up in the list too.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
}

#ifdef Q_OS_UNIX
// Should a reader ever open the pipe, a writer comes and goes at once, so
// that the reader sees an empty file instead of waiting for ever.
class PipeWatchdog
{
public:
    // The thread starts in the initialiser list and asks about every 20 ms whether someone has the
    // pipe open for reading.
    explicit PipeWatchdog(const QString &path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] {
            while (!m_stop) {
                // Opening a pipe for writing with O_NONBLOCK fails while it has no reader, so a
                // valid descriptor proves that one came. Without the flag this call would block,
                // and the destructor's join with it.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_readerCame = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        })
    {
    }
    ~PipeWatchdog()
    {
        // The flag must be set before the join, or the loop would go on and join() would wait for
        // ever. The wait is about one pause of the loop at most.
        m_stop = true;
        m_thread.join();
    }
    bool readerCame() const { return m_readerCame; }

private:
    // Members are initialised in the order of declaration. The thread must stay last, because its
    // loop uses the path and both flags as soon as it starts.
    QByteArray m_path;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_readerCame {false};
    std::thread m_thread;
};
#endif

// Pure ASCII, so the lines read the same in code page 932 and in UTF-8 and say nothing about the
// file's encoding. The same line repeated makes a file of any record count.
QByteArray linesFile(int lines)
{
    QByteArray line = "\"name\",\"a.bmp\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    return line.repeated(lines);
}

} // namespace

// The tests keep nothing in the object: folders and catalogues are locals, so one test can't
// disturb the next. A slot ending in _data supplies the rows for the slot of the same name.
class TstCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void loadsAndAppendsInFileEncoding_data();
    void loadsAndAppendsInFileEncoding();
    void noFileOrEmptyFileGivesEmptyCatalogue_data();
    void noFileOrEmptyFileGivesEmptyCatalogue();
    void firstRegistrationCreatesOneLine_data();
    void firstRegistrationCreatesOneLine();
    void twoRegistrationsGiveConsecutiveRows();
    void addFaceRecordEndsWithEightEmptyFields();
    void refusesWhatTheFileCannotHold_data();
    void refusesWhatTheFileCannotHold();
    void utf8CatalogueStoresAnyCharacter();
    void asciiCatalogueGrowsInCp932();
    void recordLimit_data();
    void recordLimit();
    void failedRewriteKeepsOldFile_data();
    void failedRewriteKeepsOldFile();
    void malformedFileLosesNothing_data();
    void malformedFileLosesNothing();
    void cp932KeepsControlCodes();
    void findsFileNameInOtherLetterCase();

    void detectsEncoding_data();
    void detectsEncoding();
    void registrationReadsBackAsWritten_data();
    void registrationReadsBackAsWritten();
    void twoCopiesRegisteringInTurnKeepEveryRecord();
    void registrationGoesAfterRecordsOnDisk_data();
    void registrationGoesAfterRecordsOnDisk();
    void rewriteRefusesRecordNumberedForAnOlderFile();
    void registrationRefusedWhileAnotherCopyHoldsTheLock();
    void lockLeftAsALinkToNothingIsTakenOver();
    void failedPrepareWritesNothing();
    void notACatalogueIsNeverRead_data();
    void notACatalogueIsNeverRead();
    void linkOutOfTheFolderIsNeverWritten_data();
    void linkOutOfTheFolderIsNeverWritten();
    void findsNewestRowByNameOrPicture_data();
    void findsNewestRowByNameOrPicture();
};

void TstCatalogue::loadsAndAppendsInFileEncoding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("afterRegistration");
    QTest::addColumn<int>("encoding");

    // The encoding travels as an int because the enum isn't declared as a metatype in this file.
    // The second file name is the expected content after one registration.
    QTest::newRow("Shift_JIS") << "cp932.text" << "cp932-plus-one.text" << int(CatalogueEncoding::Cp932);
    QTest::newRow("UTF-8") << "utf8.text" << "utf8-plus-one.text" << int(CatalogueEncoding::Utf8);
    QTest::newRow("UTF-8 with byte-order mark") << "utf8-bom.text" << "utf8-bom-plus-one.text"
                                                << int(CatalogueEncoding::Utf8WithBom);
}

void TstCatalogue::loadsAndAppendsInFileEncoding()
{
    QFETCH(QString, file);
    QFETCH(QString, afterRegistration);
    QFETCH(int, encoding);

    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture(file)));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();

    QVERIFY(cat.loadResult().ok());
    QCOMPARE(int(cat.encoding()), encoding);
    QCOMPARE(cat.RecordCount, int16_t(3));
    // Three records plus the blank row 0 and the spare row 4.
    QCOMPARE(cat.CatalogTable.size(), size_t(5));
    QCOMPARE(cat.CatalogTable[1], editorRecord(QStringLiteral("サンタ"), QStringLiteral("C:\\game"), 1));
    QCOMPARE(cat.CatalogTable[2][1], QStringLiteral("トナカイ, 赤鼻"));
    QCOMPARE(cat.CatalogTable[2][7], QStringLiteral("D:\\写真\\t-kuti.gif"));
    // The second face has no stored positions. Its eight last columns must read as empty strings,
    // not as zeros.
    for (int c = 8; c <= 15; ++c)
        QCOMPARE(cat.CatalogTable[2][c], QString());
    // Leading blanks belong to the field, here in a name and below in " 0": trimming them would
    // change the record.
    QCOMPARE(cat.CatalogTable[3][1], QStringLiteral("  雪だるま"));
    QCOMPARE(cat.CatalogTable[3][2], QStringLiteral("C:\\game\\ソリ.bmp")); // ソ ends in the byte 0x5C
    QCOMPARE(cat.CatalogTable[3][9], QStringLiteral(" 0"));
    QCOMPARE(cat.CatalogTable[3][10], QStringLiteral("-12"));
    QCOMPARE(cat.CatalogTable[0], CatalogueRow());
    QCOMPARE(cat.CatalogTable[4], CatalogueRow());

    // The new record goes into the spare row, directly after the last one, before
    // RewriteCatalogue() is called.
    cat.CatalogTable[4] = addFaceRecord();
    const CatalogueResult result = cat.RewriteCatalogue();
    QVERIFY2(result.ok(), qPrintable(result.detail));
    // Comparing the whole file shows that the old lines kept their bytes and that the new one
    // follows in the file's own encoding.
    QCOMPARE(readBytes(dir.filePath("kao.text")), fixture(afterRegistration));
    QCOMPARE(cat.RecordCount, int16_t(4));
    // A success counts the filled row as a record and adds a new blank spare row, so another
    // registration can follow at once.
    QCOMPARE(cat.CatalogTable.size(), size_t(6));
    QCOMPARE(cat.CatalogTable[4], addFaceRecord());
    QCOMPARE(cat.CatalogTable[5], CatalogueRow());
    QCOMPARE(cat.CatalogTable[2][1], QStringLiteral("トナカイ, 赤鼻"));
}

void TstCatalogue::noFileOrEmptyFileGivesEmptyCatalogue_data()
{
    QTest::addColumn<bool>("emptyFile");
    QTest::newRow("no file") << false;
    QTest::newRow("0-byte file") << true;
}

void TstCatalogue::noFileOrEmptyFileGivesEmptyCatalogue()
{
    QFETCH(bool, emptyFile);
    QTemporaryDir dir;
    if (emptyFile)
        QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("empty.text")));
    Catalogue cat(dir.path());
    // Dirties the row that will be the spare one. Loading has to clear it even when there is
    // nothing to read.
    cat.CatalogTable[1][1] = QStringLiteral("left over");
    // A missing file is the normal first start, so any warning at all fails the test.
    QTest::failOnWarning(QRegularExpression("."));
    cat.LoadCatalogue();

    QVERIFY(cat.loadResult().ok());
    QCOMPARE(cat.RecordCount, int16_t(0));
    QCOMPARE(cat.CatalogTable.size(), size_t(2));
    QCOMPARE(cat.CatalogTable[0], CatalogueRow());
    QCOMPARE(cat.CatalogTable[1], CatalogueRow());
    // With no bytes to judge by, the encoding is code page 932.
    QCOMPARE(int(cat.encoding()), int(CatalogueEncoding::Cp932));
}

void TstCatalogue::firstRegistrationCreatesOneLine_data()
{
    // The same two starting points, no file and a file of 0 bytes, so the rows are taken over from
    // the earlier test.
    noFileOrEmptyFileGivesEmptyCatalogue_data();
}

void TstCatalogue::firstRegistrationCreatesOneLine()
{
    QFETCH(bool, emptyFile);
    QTemporaryDir dir;
    if (emptyFile)
        QVERIFY(writeBytes(dir.filePath("kao.text"), QByteArray()));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    cat.CatalogTable[1] = editorRecord(QStringLiteral("サンタ"), QStringLiteral("C:\\game"), 1);

    const CatalogueResult result = cat.RewriteCatalogue();
    QVERIFY2(result.ok(), qPrintable(result.detail));
    // Both starting points must lead to the same bytes. For the empty file this shows that
    // nothing, such as a blank line, comes before the first record.
    QCOMPARE(readBytes(dir.filePath("kao.text")), fixture("first-registration.text"));
    QCOMPARE(cat.RecordCount, int16_t(1));
    QCOMPARE(cat.CatalogTable.size(), size_t(3));
    QCOMPARE(cat.CatalogTable[1], editorRecord(QStringLiteral("サンタ"), QStringLiteral("C:\\game"), 1));
    QCOMPARE(cat.CatalogTable[2], CatalogueRow());
}

void TstCatalogue::twoRegistrationsGiveConsecutiveRows()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("cp932.text")));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    // A copy of the table, kept to show later that the old rows neither moved nor changed.
    const auto before = cat.CatalogTable;

    for (const QString name : {QStringLiteral("一つ目"), QStringLiteral("二つ目")}) {
        // Taken anew on each pass: the first registration raises RecordCount from 3 to 4, so the
        // second face gets 5.
        const int n = cat.RecordCount + 1;
        cat.CatalogTable[n] = editorRecord(name, QStringLiteral("C:\\game"), n);
        const CatalogueResult result = cat.RewriteCatalogue();
        QVERIFY2(result.ok(), qPrintable(result.detail));
        QCOMPARE(int(cat.RecordCount), n);
    }
    QCOMPARE(cat.CatalogTable[4][4], QStringLiteral("C:\\game\\4右目.bmp"));
    QCOMPARE(cat.CatalogTable[5][4], QStringLiteral("C:\\game\\5右目.bmp"));

    // A later start-up sees the same rows, the earlier ones where they were.
    Catalogue again(dir.path());
    again.LoadCatalogue();
    QCOMPARE(again.RecordCount, int16_t(5));
    for (int r = 1; r <= 3; ++r)
        QCOMPARE(again.CatalogTable[r], before[r]);
    QCOMPARE(again.CatalogTable[4], editorRecord(QStringLiteral("一つ目"), QStringLiteral("C:\\game"), 4));
    QCOMPARE(again.CatalogTable[5], editorRecord(QStringLiteral("二つ目"), QStringLiteral("C:\\game"), 5));
    // One line end for each record: two registrations neither ran together nor left a blank line
    // between them.
    QCOMPARE(readBytes(dir.filePath("kao.text")).count("\r\n"), 5);
}

void TstCatalogue::addFaceRecordEndsWithEightEmptyFields()
{
    QTemporaryDir dir;
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    cat.CatalogTable[1] = addFaceRecord();
    QVERIFY(cat.RewriteCatalogue().ok());

    const QByteArray bytes = readBytes(dir.filePath("kao.text"));
    // Empty columns are still written as quoted empty fields, so the line has all fifteen even
    // though only seven hold text.
    QVERIFY2(bytes.endsWith("\"C:\\pics\\f.bmp\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"), bytes.constData());
    QCOMPARE(bytes.count('\n'), 1);
}

void TstCatalogue::refusesWhatTheFileCannotHold_data()
{
    // An empty file name means that there is no catalogue yet. The field is the column the bad
    // text goes into, and it must come back in the result.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("character"); // named to the player

    using K = CatalogueResult::Kind;
    // Fields stand between double quotes in the file, so a quote inside one could not be told from
    // its end. The encoding makes no difference here.
    QTest::newRow("double quote in a name") << "cp932.text" << 1 << QStringLiteral("\"ルドルフ\"") << int(K::QuoteInField) << "";
    QTest::newRow("double quote in a path") << "utf8.text" << 3 << QStringLiteral("C:\\a\"b.bmp") << int(K::QuoteInField) << "";
    // Records end at line breaks, so either half of a CR LF inside a field would cut the record in
    // two when it is read back.
    QTest::newRow("line feed in a name") << "cp932.text" << 1 << QStringLiteral("二\n行") << int(K::LineBreakInField) << "";
    QTest::newRow("carriage return in a path") << "cp932.text" << 7 << QStringLiteral("C:\\x\r.bmp") << int(K::LineBreakInField) << "";
    QTest::newRow("emoji in a Shift_JIS file") << "cp932.text" << 1 << QStringLiteral("雪🎄") << int(K::NotEncodable) << QStringLiteral("🎄");
    // The yen sign U+00A5 has no code of its own in code page 932, so it must be refused rather
    // than silently replaced.
    QTest::newRow("yen sign in a Shift_JIS file") << "cp932.text" << 1 << QStringLiteral("¥100") << int(K::NotEncodable) << QStringLiteral("¥");
    QTest::newRow("accented folder in a Shift_JIS file") << "cp932.text" << 3 << QStringLiteral("/home/josé/voduz/1.bmp")
                                                         << int(K::NotEncodable) << QStringLiteral("é");
    // Half of a surrogate pair is no character, so even UTF-8 can't hold it. The message has
    // nothing to show, and the last column is empty.
    QTest::newRow("lone surrogate in a UTF-8 file") << "utf8.text" << 2 << (QStringLiteral("x") + QChar(0xD800)) << int(K::NotEncodable) << "";
    QTest::newRow("lone surrogate in a new file") << "" << 1 << (QStringLiteral("x") + QChar(0xDC00)) << int(K::NotEncodable) << "";
}

void TstCatalogue::refusesWhatTheFileCannotHold()
{
    QFETCH(QString, file);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, character);

    QTemporaryDir dir;
    const QByteArray old = file.isEmpty() ? QByteArray() : fixture(file);
    if (!file.isEmpty())
        QVERIFY(writeBytes(dir.filePath("kao.text"), old));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    const int16_t count = cat.RecordCount;
    const auto table = cat.CatalogTable;

    CatalogueRow record = addFaceRecord();
    record[field] = text;
    // canStore() gives the verdict before anything is written. The rewrite below must then refuse
    // for the same reason and with the same words.
    const CatalogueResult early = cat.canStore(record);
    QCOMPARE(int(early.kind), kind);
    QCOMPARE(early.field, field);
    QVERIFY(!early.message.isEmpty());
    if (!character.isEmpty())
        QVERIFY2(early.message.contains(u'「' + character + u'」'), qPrintable(early.message));

    cat.CatalogTable[count + 1] = record;
    const CatalogueResult result = cat.RewriteCatalogue();
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.message, early.message);
    QCOMPARE(cat.RecordCount, count);
    // The refused record stays in the spare row, with the records before it untouched.
    QCOMPARE(cat.CatalogTable[count + 1], record);
    for (int r = 0; r <= count; ++r)
        QCOMPARE(cat.CatalogTable[r], table[r]);
    // A refusal must not create the file either.
    QCOMPARE(QFile::exists(dir.filePath("kao.text")), !file.isEmpty());
    if (!file.isEmpty())
        QCOMPARE(readBytes(dir.filePath("kao.text")), old);
}

void TstCatalogue::utf8CatalogueStoresAnyCharacter()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("utf8.text")));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    CatalogueRow record = addFaceRecord();
    // Emoji, Hangul and the yen sign, all beyond code page 932. They pass because this file is
    // already UTF-8 and new lines take the file's encoding.
    record[1] = QStringLiteral("雪🎄산타¥");
    cat.CatalogTable[4] = record;
    QVERIFY(cat.RewriteCatalogue().ok());

    Catalogue again(dir.path());
    again.LoadCatalogue();
    QCOMPARE(again.RecordCount, int16_t(4));
    QCOMPARE(again.CatalogTable[4][1], QStringLiteral("雪🎄산타¥"));
    // Also looks at the raw bytes: reading back correctly would not by itself show which encoding
    // was written.
    QVERIFY(readBytes(dir.filePath("kao.text")).contains(QStringLiteral("雪🎄산타¥").toUtf8()));
}

void TstCatalogue::asciiCatalogueGrowsInCp932()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), linesFile(2)));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    // ASCII fits both encodings, and without other evidence the catalogue settles on code page
    // 932. The next record must then be written that way.
    QCOMPARE(int(cat.encoding()), int(CatalogueEncoding::Cp932));
    cat.CatalogTable[3] = addFaceRecord();
    QVERIFY(cat.RewriteCatalogue().ok());
    // 新しい顔 in code page 932
    QVERIFY(readBytes(dir.filePath("kao.text")).contains("\"\x90\x56\x82\xb5\x82\xa2\x8a\xe7\""));
    QCOMPARE(cat.CatalogTable[3][1], QStringLiteral("新しい顔"));
}

void TstCatalogue::recordLimit_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("canRegister");

    // The limit is 32766, one below the largest int16_t, so the number of the spare row, 32767,
    // still fits that type.
    QTest::newRow("one below the limit") << 32765 << 32765 << true;
    QTest::newRow("at the limit") << 32766 << 32766 << false;
    // Loading stops at the limit and leaves the last 34 lines out of the table. Registering must
    // be refused, and the file must keep those lines.
    QTest::newRow("more lines than the limit") << 32800 << 32766 << false;
}

void TstCatalogue::recordLimit()
{
    QFETCH(int, lines);
    QFETCH(int, records);
    QFETCH(bool, canRegister);

    QTemporaryDir dir;
    // Kept for comparison: a refused registration has to leave even the lines that were not
    // loaded.
    const QByteArray old = linesFile(lines);
    QVERIFY(writeBytes(dir.filePath("kao.text"), old));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    QCOMPARE(int(cat.RecordCount), records);
    QCOMPARE(cat.CatalogTable.size(), size_t(records) + 2);
    // The last row that counts holds a real record, so the table isn't merely the right size.
    QCOMPARE(cat.CatalogTable[records][1], QStringLiteral("name"));

    cat.CatalogTable[records + 1] = addFaceRecord();
    const CatalogueResult result = cat.RewriteCatalogue();
    if (canRegister) {
        QVERIFY(result.ok());
        // 32765 + 1 reaches MaxRecords exactly.
        QCOMPARE(cat.RecordCount, Catalogue::MaxRecords);
        QCOMPARE(cat.CatalogTable[Catalogue::MaxRecords], addFaceRecord());
        // Now full: the next one is refused before anything is done.
        QCOMPARE(cat.canStore(addFaceRecord()).kind, CatalogueResult::Kind::CatalogueFull);
    } else {
        QCOMPARE(result.kind, CatalogueResult::Kind::CatalogueFull);
        QVERIFY(!result.message.isEmpty());
        QCOMPARE(int(cat.RecordCount), records);
        QCOMPARE(readBytes(dir.filePath("kao.text")), old);
    }
}

void TstCatalogue::failedRewriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("kind");
    using K = CatalogueResult::Kind;
    // No lock file can be made in such a folder, so the registration already ends at the lock.
    QTest::newRow("folder is a path under a regular file") << "file-as-folder" << int(K::Locked);
    QTest::newRow("kao.text is a folder") << "folder-as-file" << int(K::FileUnreadable);
    QTest::newRow("new file cannot replace the old one") << "no-room-for-temporary" << int(K::WriteFailed);
}

void TstCatalogue::failedRewriteKeepsOldFile()
{
    QFETCH(QString, obstacle);
    QFETCH(int, kind);

    QTemporaryDir dir;
    QString appFolder = dir.path();
    QString keptPath; // what must come through byte for byte
    QByteArray kept;
    // Puts the game's folder below a plain file, so nothing can be opened or created there.
    if (obstacle == "file-as-folder") {
        keptPath = dir.filePath("plain");
        kept = "not a folder\r\n";
        QVERIFY(writeBytes(keptPath, kept));
        appFolder = keptPath + QStringLiteral("/game");
    } else if (obstacle == "folder-as-file") {
        // A folder takes the place of the catalogue, with a file inside whose bytes show whether
        // it was touched.
        QVERIFY(QDir(dir.path()).mkpath("kao.text"));
        keptPath = dir.filePath("kao.text/inside");
        kept = fixture("cp932.text");
        QVERIFY(writeBytes(keptPath, kept));
    } else {
        // kao.text links to a file whose name leaves no room for the
        // temporary file's suffix: the new file is written in full, then
        // cannot take the old one's place.
        keptPath = dir.filePath(QString(250, u'k'));
        // The link stays within the game's folder, so it is followed and three records are loaded.
        // A link that leads out of the folder is refused in another test.
        kept = fixture("cp932.text");
        QVERIFY(writeBytes(keptPath, kept));
        if (!QFile::link(keptPath, dir.filePath("kao.text")))
            QSKIP("symbolic links are not available here");
    }

    Catalogue cat(appFolder);
    cat.LoadCatalogue();
    const int16_t count = cat.RecordCount;
    QCOMPARE(int(count), obstacle == "no-room-for-temporary" ? 3 : 0);
    // A missing folder loads like a missing file, without an error. Only a kao.text that exists
    // but can't be read counts as a failed load.
    QCOMPARE(cat.loadResult().ok(), obstacle != "folder-as-file");
    const auto table = cat.CatalogTable;

    cat.CatalogTable[count + 1] = addFaceRecord();
    // The record itself is fine. In two of the cases the obstacle shows only when the file is
    // written, so canStore() can't foresee it.
    QVERIFY(cat.canStore(addFaceRecord()).ok() || obstacle == "folder-as-file");
    const CatalogueResult result = cat.RewriteCatalogue();
    QCOMPARE(int(result.kind), kind);
    QVERIFY(!result.message.isEmpty());
    // The technical detail has to name the file concerned, either as kao.text or by the path it
    // leads to.
    QVERIFY2(result.detail.contains(QStringLiteral("kao.text")) || result.detail.contains(keptPath), qPrintable(result.detail));
    QCOMPARE(readBytes(keptPath), kept);
    QCOMPARE(cat.RecordCount, count);
    QCOMPARE(cat.CatalogTable.size(), table.size());
    for (int r = 0; r <= count; ++r)
        QCOMPARE(cat.CatalogTable[r], table[r]);
    QCOMPARE(cat.CatalogTable[count + 1], addFaceRecord());
    // Nothing was left behind beside the old file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(),
             obstacle == "no-room-for-temporary" ? 2 : 1);
}

void TstCatalogue::malformedFileLosesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("records");
    // Each cell is packed into one string: "1,14= 7" means row 1, column 14, text " 7" with its
    // blank.
    QTest::addColumn<QStringList>("cells"); // "row,column=text"

    // Blank lines make no records, so the count is 2 and the rows are numbered without gaps.
    QTest::newRow("blank lines") << "blank-lines" << 2
                                 << QStringList{"1,1=一", "1,2=1.bmp", "2,1=二", "2,2=2.bmp"};
    // A missing fifteenth field reads as empty instead of making the record invalid.
    QTest::newRow("14 fields") << "fields-14" << 1 << QStringList{"1,1=十四", "1,14= 7", "1,15="};
    // There is no column for a sixteenth field. The check stops at column 15, which must still
    // hold its own value.
    QTest::newRow("16 fields") << "fields-16" << 1 << QStringList{"1,1=十六", "1,15= 8"};
    QTest::newRow("unquoted fields and an unclosed quote")
        << "unquoted" << 3
        << QStringList{"1,1=素顔", "1,7=f.bmp", "1,8=", "2,1=空白", "2,2=x.bmp", "2,3=y.bmp", "2,4=",
                       "3,1=閉じない,", "3,2=b.bmp", "3,3="};
    QTest::newRow("invalid bytes and a lone lead byte at the end")
        << "invalid-bytes" << 3 << QStringList{"1,2=a.bmp", "2,1=一", "3,2="};
    QTest::newRow("lone LF and CR line ends, a duplicate kanji code")
        << "line-ends" << 3 << QStringList{"1,1=一", "2,1=二", "3,1=纊", "3,2=a.bmp"};
}

void TstCatalogue::malformedFileLosesNothing()
{
    QFETCH(QString, name);
    QFETCH(int, records);
    QFETCH(QStringList, cells);

    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("malformed/" + name + ".text")));
    // The first pass reads the broken file and registers a face. The second loads the result
    // afresh and expects one record more, with the listed cells unchanged.
    for (int pass = 0; pass < 2; ++pass) {
        // Before and after a registration the broken records read the same.
        Catalogue cat(dir.path());
        cat.LoadCatalogue();
        QCOMPARE(int(cat.RecordCount), records + pass);
        QCOMPARE(cat.CatalogTable.size(), size_t(records + pass) + 2);
        for (const QString &cell : cells) {
            // Splits at the first comma and the first equals sign, so the text may hold more of
            // either: "3,1=閉じない," gives row 3, column 1 and a text that ends in a comma.
            const int comma = cell.indexOf(u',');
            const int equals = cell.indexOf(u'=');
            const int r = cell.left(comma).toInt();
            const int c = cell.mid(comma + 1, equals - comma - 1).toInt();
            QCOMPARE(cat.CatalogTable[r][c], cell.mid(equals + 1));
        }
        if (pass == 0) {
            cat.CatalogTable[records + 1] = addFaceRecord();
            const CatalogueResult result = cat.RewriteCatalogue();
            // The fixture folder decides what is expected: if there is no .rewritten file for this
            // name, the registration must be refused.
            if (!QFile::exists(FixtureDir + "/malformed/" + name + ".rewritten.text")) {
                // Not one record the game could have written: not a catalogue
                // to write over, whatever its name.
                QCOMPARE(result.kind, CatalogueResult::Kind::NotACatalogue);
                QCOMPARE(readBytes(dir.filePath("kao.text")), fixture("malformed/" + name + ".text"));
                QCOMPARE(int(cat.RecordCount), records);
                // Nothing was registered, so the second pass, which expects one record more, must
                // not run.
                return;
            }
            QVERIFY2(result.ok(), qPrintable(result.detail));
            QCOMPARE(cat.CatalogTable[records + 1], addFaceRecord());
            // The broken lines must not be tidied up by a registration, so the whole file is
            // compared with its fixture.
            QCOMPARE(readBytes(dir.filePath("kao.text")), fixture("malformed/" + name + ".rewritten.text"));
        }
    }
}

void TstCatalogue::cp932KeepsControlCodes()
{
    // Windows maps 0x1A, 0x1C and 0x7F to themselves; so must we, also in a
    // line that needs the full converter.
    CatalogueCodec codec(CatalogueEncoding::Cp932);
    // The length is given because the bytes are counted, not read as text: two for あ and one for
    // each of the three control codes.
    const QByteArray bytes("\x82\xa0\x1a\x1c\x7f", 5);
    const QString text = QStringLiteral("あ") + QChar(0x1A) + QChar(0x1C) + QChar(0x7F);
    // decode() reports here whether the bytes survived the conversion. It starts as false, so the
    // check below fails if the codec leaves it alone.
    bool faithful = false;
    QCOMPARE(codec.decode(bytes, &faithful), text);
    QVERIFY(faithful);
    QCOMPARE(codec.encode(text), bytes);
    QVERIFY(codec.canHold(text));
}

void TstCatalogue::findsFileNameInOtherLetterCase()
{
    QTemporaryDir dir;
    // On a file system that tells upper from lower case, looking for kao.text alone would find
    // nothing here and the three records would seem lost.
    QVERIFY(writeBytes(dir.filePath("KAO.Text"), fixture("cp932.text")));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    QCOMPARE(cat.RecordCount, int16_t(3));
    cat.CatalogTable[4] = addFaceRecord();
    QVERIFY(cat.RewriteCatalogue().ok());
    // The rewrite must go to the file that was found. Writing to kao.text instead could leave two
    // catalogues side by side, and this list would show both.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAO.Text"});
    QCOMPARE(readBytes(dir.filePath("KAO.Text")), fixture("cp932-plus-one.text"));
}

void TstCatalogue::detectsEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");

    const int sjis = int(CatalogueEncoding::Cp932);
    const int utf8 = int(CatalogueEncoding::Utf8);
    // These three bytes are valid in both encodings, which makes them the hard case for the rows
    // below.
    const QByteArray teA = "\xC3\x83\x41";
    const QByteArray line = "\"" + teA + "\",\"a.bmp\"\r\n";
    // サンタ in code page 932. These bytes are not valid UTF-8, so one such line settles the matter.
    const QByteArray santaSjis = "\"\x83\x54\x83\x93\x83\x5E\"\r\n";
    const QByteArray santaUtf8 = "\"" + QStringLiteral("サンタ").toUtf8() + "\"\r\n";

    QTest::newRow("nothing") << QByteArray() << sjis;
    QTest::newRow("ASCII") << QByteArray("\"a\",\"b\"\r\n") << sjis;
    // Where both readings are possible, the one with half-width katakana wins over accented Latin
    // letters.
    QTest::newRow("half-width katakana, then a trail byte in ASCII (ﾃア, or ÃA)") << teA << sjis;
    QTest::newRow("two half-width katakana (ﾃｱ, or ñ)") << QByteArray("\xC3\xB1") << sjis;
    QTest::newRow("half-width katakana, then ASCII (ｱA)") << QByteArray("\xB1\x41") << sjis;
    QTest::newRow("ﾂ, then ASCII") << QByteArray("\xC2\x41") << sjis;
    QTest::newRow("ﾃア in a record line") << line << sjis;
    QTest::newRow("Shift_JIS Japanese") << santaSjis << sjis;
    // The first line could be either encoding, but the second can't be UTF-8, so the whole file is
    // Shift_JIS.
    QTest::newRow("ﾃア line, then Shift_JIS Japanese") << line + santaSjis << sjis;
    QTest::newRow("UTF-8 Japanese") << santaUtf8 << utf8;
    // Also valid both ways, yet here UTF-8 wins: the bytes give a common kana in one reading, and
    // a second-level kanji with a half-width bracket in the other.
    QTest::newRow("UTF-8 ア, whose bytes are a kanji and ｢ in Shift_JIS") << QByteArray("\xE3\x82\xA2") << utf8;
    // The counterpart of the Shift_JIS pair above: the first line speaks for UTF-8, and the
    // doubtful second one doesn't overturn it.
    QTest::newRow("UTF-8 Japanese line, then a line of two-byte characters") << santaUtf8 + line << utf8;
    QTest::newRow("UTF-8 à: Shift_JIS has no character A0") << QByteArray("\xC3\xA0") << utf8;
    QTest::newRow("UTF-8 emoji") << QStringLiteral("🎄").toUtf8() << utf8;
    // Without a mark, accented Latin alone is indistinguishable from
    // half-width katakana; the game writes such UTF-8 with the mark.
    QTest::newRow("UTF-8 é without a mark reads as ﾃｩ") << QByteArray("/home/jos\xC3\xA9") << sjis;
    QTest::newRow("UTF-8 é with a mark") << Bom + "/home/jos\xC3\xA9" << int(CatalogueEncoding::Utf8WithBom);
    // A mark alone proves nothing. The bytes after it are not valid UTF-8, so the file is read as
    // Shift_JIS all the same.
    QTest::newRow("mark, then Shift_JIS") << Bom + santaSjis << sjis;
    // The three bytes count as a mark only at the very start of the file. Further in they are an
    // ordinary character, so the result is UTF-8 without a mark.
    QTest::newRow("a mark's bytes inside the file are U+FEFF") << "\"a\"\r\n" + Bom + "\"b\"\r\n" << utf8;
}

void TstCatalogue::detectsEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);

    // First the whole file in one go. The rest of the test must reach the same answer from
    // separate pieces.
    QCOMPARE(int(CatalogueCodec::detect(bytes)), encoding);
    // Line by line, the way a registration foresees the file with its new line.
    CatalogueEvidence evidence;
    qsizetype start = 0;
    // Each piece includes its line feed. Only the piece at offset 0 is examined as the start of
    // the file, since a mark counts nowhere else.
    for (qsizetype end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1) {
        const CatalogueEvidence line = CatalogueCodec::examine(QByteArrayView(bytes).sliced(start, end + 1 - start), start == 0);
        // The mark is carried over by hand next to the sum, so that one found in the first piece
        // still holds after all the others.
        evidence.bom = evidence.bom || line.bom;
        evidence += line;
    }
    // What follows the last line feed, or the whole input if there is none. It may be empty, as in
    // the "nothing" row, and then must add no evidence.
    const CatalogueEvidence rest = CatalogueCodec::examine(QByteArrayView(bytes).sliced(start), start == 0);
    evidence.bom = evidence.bom || rest.bom;
    evidence += rest;
    QCOMPARE(int(CatalogueCodec::detect(evidence)), encoding);
}

void TstCatalogue::registrationReadsBackAsWritten_data()
{
    // Whether the file exists is a column of its own, as an empty byte array alone would not tell
    // a missing file from an empty one.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<CatalogueRow>("record");
    QTest::addColumn<int>("encoding"); // of the file afterwards
    QTest::addColumn<int>("kind");

    const int sjis = int(CatalogueEncoding::Cp932);
    const int utf8 = int(CatalogueEncoding::Utf8);
    const int utf8Bom = int(CatalogueEncoding::Utf8WithBom);
    const int ok = int(CatalogueResult::Kind::Ok);
    // As the original game wrote it: names whose bytes are all valid UTF-8.
    const QByteArray originalGame = cp932Line(addFaceRecord(HalfWidthTeA)) + cp932Line(addFaceRecord(QStringLiteral("ﾃｱ")));
    const CatalogueRow teA = addFaceRecord(HalfWidthTeA);
    // The name fits code page 932 but the é in the picture paths doesn't, so this record forces
    // another encoding on a file that is still undecided.
    const CatalogueRow jose = editorRecord(QStringLiteral("ホセ"), QStringLiteral("/home/josé/voduz"), 1);
    const CatalogueRow kanji = addFaceRecord(kanjiLikeUtf8());

    // Nothing speaks against code page 932, and the detection reads these doubtful bytes as
    // Shift_JIS, so no mark is needed.
    QTest::newRow("ﾃア, new catalogue") << false << QByteArray() << teA << sjis << ok;
    QTest::newRow("ﾃア, ASCII catalogue") << true << linesFile(2) << teA << sjis << ok;
    QTest::newRow("ﾃア, the original game's catalogue of such names") << true << originalGame << teA << sjis << ok;
    QTest::newRow("ﾃア, Shift_JIS catalogue") << true << fixture("cp932.text") << teA << sjis << ok;
    QTest::newRow("ﾃア, UTF-8 catalogue") << true << fixture("utf8.text") << teA << utf8 << ok;
    QTest::newRow("ﾃｱ (or ñ), new catalogue") << false << QByteArray() << addFaceRecord(QStringLiteral("ﾃｱ")) << sjis << ok;
    QTest::newRow("folder /home/josé, new catalogue") << false << QByteArray() << jose << utf8Bom << ok;
    // The old lines are ASCII and read the same either way, so the file can become UTF-8 by
    // putting a mark in front of them.
    QTest::newRow("folder /home/josé, ASCII catalogue") << true << linesFile(2) << jose << utf8Bom << ok;
    QTest::newRow("Korean name, new catalogue") << false << QByteArray() << addFaceRecord(QStringLiteral("산타")) << utf8Bom << ok;
    // Code page 932 could hold this name, but a file with these bytes alone would be detected as
    // UTF-8 and show ア. UTF-8 with a mark reads back correctly.
    QTest::newRow("kanji and ｢ (or UTF-8 ア), new catalogue") << false << QByteArray() << kanji << utf8Bom << ok;
    // The lines already there are clearly Shift_JIS, so the doubtful name can't tip the file over.
    QTest::newRow("kanji and ｢ (or UTF-8 ア), Shift_JIS catalogue") << true << fixture("cp932.text") << kanji << sjis << ok;
    // No way out here. Written in code page 932, the new bytes would make the file read as UTF-8;
    // with a mark in front, the old names, whose bytes are valid UTF-8 too, would change. The
    // record is refused.
    QTest::newRow("kanji and ｢ (or UTF-8 ア), the original game's catalogue")
        << true << originalGame << kanji << sjis << int(CatalogueResult::Kind::EncodingAmbiguous);
}

void TstCatalogue::registrationReadsBackAsWritten()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(CatalogueRow, record);
    QFETCH(int, encoding);
    QFETCH(int, kind);

    QTemporaryDir dir;
    const QString path = dir.filePath("kao.text");
    if (exists)
        QVERIFY(writeBytes(path, before));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    // The file reads in the encoding it was written in, before and after.
    QCOMPARE(int(cat.encoding()), before.isEmpty() ? int(CatalogueEncoding::Cp932)
                                                   : int(CatalogueCodec::detect(before)));
    const auto table = cat.CatalogTable;
    const int count = cat.RecordCount;
    // For the file of doubtful names, also checks that the first one was read as half-width
    // katakana and not as accented Latin.
    if (before.startsWith(cp932Line(addFaceRecord(HalfWidthTeA))))
        QCOMPARE(cat.CatalogTable[1][1], HalfWidthTeA);

    // The number is ignored, because each row brings a complete record and only its encoding is
    // under test.
    const CatalogueResult result = cat.registerRecord([&](int16_t, CatalogueRow &row) {
        row = record;
        return CatalogueResult::success();
    });
    QCOMPARE(int(result.kind), kind);
    // A refused registration must not leave a new file behind.
    QCOMPARE(QFile::exists(path), exists || result.ok());
    if (!result.ok()) {
        QCOMPARE(readBytes(path), before);
        // The refusal points to the name's column and quotes the whole name, not one character,
        // since each character by itself could be stored.
        QCOMPARE(result.field, 1);
        QVERIFY2(result.message.contains(u'「' + record[1] + u'」'), qPrintable(result.message));
        return;
    }
    // Appended in the file's encoding, byte for byte: a UTF-8 file that the
    // record started gets the mark.
    const auto enc = CatalogueEncoding(encoding);
    const QByteArray line = CatalogueCodec(enc).encode(catalogueLineText(record)) + "\r\n";
    // The mark is expected only if the result is UTF-8 with a mark and the old file didn't start
    // with one. Otherwise it would stand there twice.
    const bool marked = enc == CatalogueEncoding::Utf8WithBom && !before.startsWith(Bom);
    QCOMPARE(readBytes(path), (marked ? Bom : QByteArray()) + before + line);

    // Reads the file as a later start of the game would: the encoding has to be found again from
    // the bytes alone.
    Catalogue again(dir.path());
    again.LoadCatalogue();
    QCOMPARE(int(again.encoding()), encoding);
    QCOMPARE(int(again.RecordCount), count + 1);
    for (int r = 1; r <= count; ++r)
        QCOMPARE(again.CatalogTable[r], table[r]);
    QCOMPARE(again.CatalogTable[count + 1], record);
    // The catalogue that registered must end up with the same table as one that just loaded the
    // file, blank rows included.
    QCOMPARE(cat.CatalogTable, again.CatalogTable);
    QCOMPARE(int(cat.encoding()), encoding);
}

void TstCatalogue::twoCopiesRegisteringInTurnKeepEveryRecord()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("cp932.text")));
    // Both load the same three records. From here on each has a table of its own that can fall
    // behind the file.
    Catalogue first(dir.path());
    Catalogue second(dir.path());
    first.LoadCatalogue();
    second.LoadCatalogue();

    int a = 0, b = 0, c = 0;
    QVERIFY(registerFace(first, QStringLiteral("一つ目"), &a).ok());
    // The second copy still has three records in memory, so by its own count it would hand out 4
    // again. It gets 5 because registerRecord() goes by the file, not by the table.
    QVERIFY(registerFace(second, QStringLiteral("二つ目"), &b).ok());
    QVERIFY(registerFace(first, QStringLiteral("三つ目"), &c).ok());
    QCOMPARE(QList<int>({a, b, c}), QList<int>({4, 5, 6}));
    QCOMPARE(first.RecordCount, int16_t(6));
    QCOMPARE(second.RecordCount, int16_t(5)); // until its next registration

    Catalogue again(dir.path());
    again.LoadCatalogue();
    QCOMPARE(again.RecordCount, int16_t(6));
    QCOMPARE(again.CatalogTable[4], editorRecord(QStringLiteral("一つ目"), QStringLiteral("C:\\game"), 4));
    QCOMPARE(again.CatalogTable[5], editorRecord(QStringLiteral("二つ目"), QStringLiteral("C:\\game"), 5));
    QCOMPARE(again.CatalogTable[6], editorRecord(QStringLiteral("三つ目"), QStringLiteral("C:\\game"), 6));
    // The first copy took over record 5 from the file before adding its own sixth, so nothing of
    // the other copy is missing.
    QCOMPARE(first.CatalogTable, again.CatalogTable);
    QCOMPARE(entries(dir.path()), QStringList{"kao.text"}); // the lock is gone
}

void TstCatalogue::registrationGoesAfterRecordsOnDisk_data()
{
    QTest::addColumn<QString>("change");
    // In the last row 0 means that no number may be handed out, and the test takes it as a sign to
    // expect a refusal.
    QTest::addColumn<int>("n"); // the new record's number afterwards

    QTest::newRow("another copy registered") << "register" << 5;
    QTest::newRow("a line appended by hand") << "append" << 5;
    QTest::newRow("the last line removed by hand") << "remove" << 3;
    // Still three records, so the number alone would not show the change. The rows are compared
    // with the file further down.
    QTest::newRow("a name changed by hand") << "rename" << 4;
    QTest::newRow("the file deleted") << "delete" << 1;
    QTest::newRow("the file made unreadable (a folder)") << "folder" << 0;
}

void TstCatalogue::registrationGoesAfterRecordsOnDisk()
{
    QFETCH(QString, change);
    QFETCH(int, n);

    QTemporaryDir dir;
    const QString path = dir.filePath("kao.text");
    const QByteArray original = fixture("cp932.text");
    QVERIFY(writeBytes(path, original));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    QCOMPARE(cat.RecordCount, int16_t(3));

    if (change == "register") {
        // A second copy on the same folder registers while the first still has its old table.
        Catalogue other(dir.path());
        other.LoadCatalogue();
        QVERIFY(registerFace(other, QStringLiteral("よそ")).ok());
    } else if (change == "append") {
        QVERIFY(writeBytes(path, original + cp932Line(addFaceRecord(QStringLiteral("手書き")))));
    } else if (change == "remove") {
        // Searching back from two bytes before the end skips the final CR LF and finds the one
        // before it. Adding 2 keeps that line end, so exactly the last line is cut off.
        QVERIFY(writeBytes(path, original.left(original.lastIndexOf("\r\n", original.size() - 3) + 2)));
    } else if (change == "rename") {
        QByteArray edited = original;
        edited.replace(CatalogueCodec(CatalogueEncoding::Cp932).encode(u"サンタ"),
                       CatalogueCodec(CatalogueEncoding::Cp932).encode(u"三太"));
        // Makes sure the name was found and replaced. Otherwise the row would test an unchanged
        // file.
        QVERIFY(edited != original);
        QVERIFY(writeBytes(path, edited));
    } else if (change == "delete") {
        QVERIFY(QFile::remove(path));
    } else {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(dir.path()).mkdir("kao.text"));
    }
    // Reads the changed file independently and so supplies the rows that the registering copy
    // should hold afterwards.
    Catalogue onDisk(dir.path());
    if (change == "folder")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kao\\.text"));
    onDisk.LoadCatalogue();
    // A deleted file or a folder has no bytes to keep, so the new line is then expected to be the
    // whole file.
    const QByteArray bytesBefore = QFileInfo(path).isFile() ? readBytes(path) : QByteArray();

    // Stays 0 unless the callback runs, which tells whether a number was handed out.
    int got = 0;
    const CatalogueResult result = registerFace(cat, QStringLiteral("新顔"), &got);
    // Whatever happened, the table is now the file's.
    if (n == 0) {
        QCOMPARE(result.kind, CatalogueResult::Kind::FileUnreadable);
        QCOMPARE(got, 0);
        // The three old records are gone from memory too: the table follows what is on disk, even
        // when that can't be read.
        QCOMPARE(cat.RecordCount, int16_t(0));
        QVERIFY(QFileInfo(path).isDir());
        return;
    }
    QVERIFY2(result.ok(), qPrintable(result.detail));
    QCOMPARE(got, n);
    QCOMPARE(readBytes(path), bytesBefore + cp932Line(editorRecord(QStringLiteral("新顔"), QStringLiteral("C:\\game"), n)));
    QCOMPARE(int(cat.RecordCount), n);
    // The rows before the new one come from the file. In the "rename" case that means the changed
    // name, not the one loaded earlier.
    for (int r = 1; r < n; ++r)
        QCOMPARE(cat.CatalogTable[r], onDisk.CatalogTable[r]);
    // The pictures carry the number that was really given, for example 3 after a line was removed
    // and 1 after the file was deleted.
    QCOMPARE(cat.CatalogTable[n][4], QStringLiteral("C:\\game\\%1右目.bmp").arg(n));
}

void TstCatalogue::rewriteRefusesRecordNumberedForAnOlderFile()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("cp932.text")));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    Catalogue other(dir.path());
    other.LoadCatalogue();
    // Puts a fourth record into the file after cat has loaded three.
    QVERIFY(registerFace(other, QStringLiteral("よそ")).ok());
    const QByteArray onDisk = readBytes(dir.filePath("kao.text"));

    // Numbered 4 for the table it saw, but 4 is now another face's number.
    cat.CatalogTable[4] = editorRecord(QStringLiteral("新顔"), QStringLiteral("C:\\game"), 4);
    // Unlike registerRecord(), this call gets a finished row whose picture names already contain
    // the number 4. It can't renumber it, so it has to refuse.
    const CatalogueResult result = cat.RewriteCatalogue();
    QCOMPARE(result.kind, CatalogueResult::Kind::ChangedOnDisk);
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(readBytes(dir.filePath("kao.text")), onDisk);
    // The refusal also brings the table up to date: row 4 now holds the other copy's face, and the
    // caller's record is no longer there. A new attempt has to start from number 5.
    QCOMPARE(cat.RecordCount, int16_t(4));
    QCOMPARE(cat.CatalogTable, other.CatalogTable);
}

void TstCatalogue::registrationRefusedWhileAnotherCopyHoldsTheLock()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("cp932.text")));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    // A lock on the same path plays the other copy. Two QLockFile objects exclude each other even
    // within one process.
    QLockFile other(cat.lockFilePath());
    QVERIFY(other.tryLock(0));

    bool prepared = false;
    const CatalogueResult result = cat.registerRecord([&](int16_t, CatalogueRow &row) {
        prepared = true;
        row = addFaceRecord();
        return CatalogueResult::success();
    });
    QCOMPARE(result.kind, CatalogueResult::Kind::Locked);
    QVERIFY(!result.message.isEmpty());
    QVERIFY2(result.detail.contains(QStringLiteral("kao.text.lock")), qPrintable(result.detail));
    // The callback may not run without the lock: the number it would be given could be taken by
    // the copy that holds it.
    QVERIFY(!prepared);
    QCOMPARE(readBytes(dir.filePath("kao.text")), fixture("cp932.text"));
    QCOMPARE(cat.RecordCount, int16_t(3));

    other.unlock();
    // The refusal leaves nothing behind in the object: once the lock is free, the same Catalogue
    // registers normally.
    QVERIFY(registerFace(cat, QStringLiteral("後で")).ok());
    QCOMPARE(cat.RecordCount, int16_t(4));
}

void TstCatalogue::lockLeftAsALinkToNothingIsTakenOver()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("cp932.text")));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    // A link whose target doesn't exist takes the lock's name. It holds no lock, so it must not
    // block registrations for good.
    QVERIFY(QFile::link(dir.filePath("gone"), cat.lockFilePath()));

    QVERIFY(registerFace(cat, QStringLiteral("後で")).ok());
    QCOMPARE(cat.RecordCount, int16_t(4));
    // The link is gone with the lock, and nothing was made where it pointed.
    QVERIFY(!QFileInfo(cat.lockFilePath()).isSymLink());
    // exists() follows links and is false for a link to nothing as well, so this check needs the
    // isSymLink() one before it.
    QVERIFY(!QFileInfo::exists(cat.lockFilePath()));
    QVERIFY(!QFileInfo::exists(dir.filePath("gone")));
}

void TstCatalogue::failedPrepareWritesNothing()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), fixture("cp932.text")));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    // Text left in the spare row by an earlier attempt. The callback must be given a blank row all
    // the same.
    cat.CatalogTable[4][1] = QStringLiteral("left over");

    const CatalogueResult result = cat.registerRecord([&](int16_t n, CatalogueRow &row) {
        // If the number or the row isn't as expected, the callback fails with another message, and
        // the comparison of messages below reports it.
        if (n != 4 || row != CatalogueRow())
            return CatalogueResult::failed(QStringLiteral("wrong"), QStringLiteral("n %1, row %2").arg(n).arg(row[1]));
        row = editorRecord(QStringLiteral("保存失敗"), QStringLiteral("C:\\game"), n);
        // Fails after the row has been filled in, as when the pictures can't be saved. The row
        // must then not reach the file.
        return CatalogueResult::failed(QStringLiteral("画像を保存できませんでした。"), QStringLiteral("disk full"));
    });
    QCOMPARE(result.kind, CatalogueResult::Kind::Failed);
    // The callback's own message and detail come back unchanged, so the caller can show the real
    // reason.
    QCOMPARE(result.message, QStringLiteral("画像を保存できませんでした。"));
    QCOMPARE(result.detail, QStringLiteral("disk full"));
    QCOMPARE(readBytes(dir.filePath("kao.text")), fixture("cp932.text"));
    QCOMPARE(cat.RecordCount, int16_t(3));
    // The lock file is removed after a failure too.
    QCOMPARE(entries(dir.path()), QStringList{"kao.text"});
}

void TstCatalogue::notACatalogueIsNeverRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size");

    QTest::newRow("a pipe") << "fifo" << qint64(0);
    QTest::newRow("a link to /dev/zero") << "zero" << qint64(0);
    // One byte over MaxFileBytes, the smallest size that must be refused.
    QTest::newRow("a sparse file just over the bound") << "sparse" << Catalogue::MaxFileBytes + 1;
    // The size is only claimed: a sparse file takes next to no disk space, but reading it whole
    // would exhaust the memory.
    QTest::newRow("a sparse file of 64 GB") << "sparse" << (qint64(64) << 30);
}

void TstCatalogue::notACatalogueIsNeverRead()
{
#ifndef Q_OS_UNIX
    QSKIP("pipes and /dev/zero are Unix things");
#else
    QFETCH(QString, kind);
    QFETCH(qint64, size);

    QTemporaryDir dir;
    const QString path = dir.filePath("kao.text");
    if (kind == "fifo") {
        // Where the file system has no pipes the row is skipped, not failed, since the catalogue
        // isn't to blame.
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            QSKIP("cannot make a pipe here");
    } else if (kind == "zero") {
        if (!QFileInfo::exists("/dev/zero") || !QFile::link("/dev/zero", path))
            QSKIP("no /dev/zero, or no symbolic links");
    } else {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            QSKIP("cannot make a sparse file that large here");
    }
    // Only the pipe needs a watcher. As a local it is stopped and joined however the test ends,
    // including an early return from a failed check.
    std::optional<PipeWatchdog> watchdog;
    if (kind == "fifo")
        watchdog.emplace(path);

    Catalogue cat(dir.path());
    // Said on standard error, for whoever started the game from a terminal.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kao\\.text.*without catalogued faces"));
    cat.LoadCatalogue();
    QCOMPARE(cat.loadResult().kind, CatalogueResult::Kind::FileUnreadable);
    QVERIFY(!cat.loadResult().message.isEmpty());
    QCOMPARE(cat.RecordCount, int16_t(0));
    // The catalogue can still be used after a failed load: it has no records, just row 0 and the
    // spare row.
    QCOMPARE(cat.CatalogTable.size(), size_t(2));

    bool prepared = false;
    // Registering looks at the file again, so it must refuse by itself, before the callback could
    // prepare anything.
    const CatalogueResult result = cat.registerRecord([&](int16_t, CatalogueRow &row) {
        prepared = true;
        row = addFaceRecord();
        return CatalogueResult::success();
    });
    QCOMPARE(result.kind, CatalogueResult::Kind::FileUnreadable);
    QVERIFY(!prepared);
    // Stronger than the error code: not even a short opening of the pipe for reading is allowed,
    // in loading or in registering.
    QVERIFY(!watchdog || !watchdog->readerCame());
    // Left as it was.
    const QFileInfo after(path);
    if (kind == "fifo") {
        // A rewrite that put a new file in its place would have turned the pipe into a regular
        // file.
        QVERIFY(after.exists() && !after.isFile() && !after.isSymLink());
    } else if (kind == "zero") {
        QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/zero"));
    } else {
        QVERIFY(after.isFile());
        // Compares only the size, because reading 64 GB back is out of the question.
        QCOMPARE(after.size(), size);
    }
    QCOMPARE(entries(dir.path()), QStringList{"kao.text"});
#endif
}


void TstCatalogue::linkOutOfTheFolderIsNeverWritten_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("bytes");
    // The system's password file, say: no record in it.
    QTest::newRow("a file of other lines") << "passwd" << QByteArray("root:x:0:0:root:/root:/bin/bash\n");
    // Even a good catalogue is not followed out of the game's folder.
    QTest::newRow("a catalogue elsewhere") << "kao.text" << fixture("cp932.text");
    // The target column is empty, and the link then points to a name that doesn't exist. Writing
    // through it would create that file outside the folder.
    QTest::newRow("a link to nothing") << "" << QByteArray();
}

void TstCatalogue::linkOutOfTheFolderIsNeverWritten()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, bytes);

    // Two separate folders: the link stands in the game's folder and its target in the other, so
    // any change outside can be seen.
    QTemporaryDir outside;
    QTemporaryDir dir;
    const QString elsewhere = outside.filePath(target.isEmpty() ? QStringLiteral("missing") : target);
    if (!target.isEmpty())
        QVERIFY(writeBytes(elsewhere, bytes));
    if (!QFile::link(elsewhere, dir.filePath("kao.text")))
        QSKIP("symbolic links are not available here");

    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    // Taken as loaded, whatever the link made of it. The test is about writing, so the record goes
    // into the row after the last one in each case.
    const int16_t count = cat.RecordCount;
    cat.CatalogTable[count + 1] = addFaceRecord();
    const CatalogueResult result = cat.RewriteCatalogue();
    QCOMPARE(result.kind, CatalogueResult::Kind::NotACatalogue);
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(cat.RecordCount, count);
    // Lists the other folder to catch not only a changed target but also a lock, a temporary file
    // or a newly made target beside it.
    QCOMPARE(entries(outside.path()), target.isEmpty() ? QStringList() : QStringList { target });
    if (!target.isEmpty())
        QCOMPARE(readBytes(elsewhere), bytes);
    // The link itself must survive as well. Replacing it with a regular file would not touch the
    // target but would still alter what the player had set up.
    QVERIFY(QFileInfo(dir.filePath("kao.text")).isSymLink());
}

void TstCatalogue::findsNewestRowByNameOrPicture_data()
{
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    // Rows: 1 サンタ from a.bmp, 2 Rudolph from santa.bmp, 3 サンタ again
    // (a file edited by hand) from santa.bmp; the spare row holds 雪だるま.
    QTest::newRow("name once") << true << QStringLiteral("Rudolph") << 2;
    QTest::newRow("name twice: the newest") << true << QStringLiteral("サンタ") << 3;
    // Names are compared exactly, so another letter case is another name.
    QTest::newRow("name in other letter case") << true << QStringLiteral("rudolph") << 0;
    QTest::newRow("no such name") << true << QStringLiteral("天使") << 0;
    // The spare row lies beyond RecordCount and isn't registered yet, so a search must stop before
    // it.
    QTest::newRow("name only in the spare row") << true << QStringLiteral("雪だるま") << 0;
    QTest::newRow("picture once") << false << QStringLiteral("C:\\pics\\a.bmp") << 1;
    QTest::newRow("picture twice: the newest") << false << QStringLiteral("C:\\game\\santa.bmp") << 3;
    QTest::newRow("picture in other letter case") << false << QStringLiteral("C:\\PICS\\A.BMP") << 0;
    // Each search looks at one column only: the name is in column 1 and the source picture in
    // column 2.
    QTest::newRow("a name is no picture") << false << QStringLiteral("Rudolph") << 0;
}

void TstCatalogue::findsNewestRowByNameOrPicture()
{
    QFETCH(bool, byName);
    QFETCH(QString, text);
    QFETCH(int, row);
    QTemporaryDir dir;
    // Three lines written directly, because the name in the first and third is the same and the
    // test shouldn't depend on whether registering would allow that.
    QVERIFY(writeBytes(dir.filePath("kao.text"),
                       cp932Line(addFaceRecord(QStringLiteral("サンタ")))
                           + cp932Line(editorRecord(QStringLiteral("Rudolph"), QStringLiteral("C:\\game"), 2))
                           + cp932Line(editorRecord(QStringLiteral("サンタ"), QStringLiteral("C:\\game"), 3))));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    QCOMPARE(cat.RecordCount, int16_t(3));
    cat.CatalogTable[4] = addFaceRecord(QStringLiteral("雪だるま"));
    // Rows of records start at 1, so 0 is free to mean that nothing was found.
    QCOMPARE(byName ? cat.rowNamed(text) : cat.rowWithSource(text), int16_t(row));
}

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
