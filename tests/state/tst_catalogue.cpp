#include "state/catalogue.h"
#include "state/cataloguecodec.h"
#include "state/cataloguecontents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString FixtureDir = QStringLiteral(VODUZ_FIXTURE_DIR);

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable: ") + path.toUtf8() + '>';
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray fixture(const QString &name)
{
    return readBytes(FixtureDir + QLatin1Char('/') + name);
}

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
    return row({QStringLiteral("新しい顔"), QStringLiteral("C:\\pics\\a.bmp"), QStringLiteral("C:\\pics\\b.bmp"),
                QStringLiteral("C:\\pics\\c.bmp"), QStringLiteral("C:\\pics\\d.bmp"), QStringLiteral("C:\\pics\\e.bmp"),
                QStringLiteral("C:\\pics\\f.bmp")});
}

// A face cut in the editor: its pictures carry the record's own number.
CatalogueRow editorRecord(const QString &name, const QString &folder, int n)
{
    const QString base = folder + QLatin1Char('\\') + QString::number(n);
    return row({name, QStringLiteral("C:\\game\\santa.bmp"), base + QStringLiteral("のっぺらぼう.bmp"),
                base + QStringLiteral("右目.bmp"), base + QStringLiteral("左目.bmp"), base + QStringLiteral("鼻.bmp"),
                base + QStringLiteral("口.bmp"), QStringLiteral(" 52"), QStringLiteral(" 61"), QStringLiteral(" 0"),
                QStringLiteral(" 70"), QStringLiteral("-4"), QStringLiteral(" 110"), QStringLiteral(" 95"),
                QStringLiteral(" 150")});
}

QByteArray linesFile(int lines)
{
    QByteArray line = "\"name\",\"a.bmp\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    return line.repeated(lines);
}

} // namespace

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
};

void TstCatalogue::loadsAndAppendsInFileEncoding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("afterRegistration");
    QTest::addColumn<int>("encoding");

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
    QCOMPARE(cat.CatalogTable.size(), size_t(5));
    QCOMPARE(cat.CatalogTable[1], editorRecord(QStringLiteral("サンタ"), QStringLiteral("C:\\game"), 1));
    QCOMPARE(cat.CatalogTable[2][1], QStringLiteral("トナカイ, 赤鼻"));
    QCOMPARE(cat.CatalogTable[2][7], QStringLiteral("D:\\写真\\t-kuti.gif"));
    for (int c = 8; c <= 15; ++c)
        QCOMPARE(cat.CatalogTable[2][c], QString());
    QCOMPARE(cat.CatalogTable[3][1], QStringLiteral("  雪だるま"));
    QCOMPARE(cat.CatalogTable[3][2], QStringLiteral("C:\\game\\ソリ.bmp")); // ソ ends in the byte 0x5C
    QCOMPARE(cat.CatalogTable[3][9], QStringLiteral(" 0"));
    QCOMPARE(cat.CatalogTable[3][10], QStringLiteral("-12"));
    QCOMPARE(cat.CatalogTable[0], CatalogueRow());
    QCOMPARE(cat.CatalogTable[4], CatalogueRow());

    cat.CatalogTable[4] = addFaceRecord();
    const CatalogueResult result = cat.RewriteCatalogue();
    QVERIFY2(result.ok(), qPrintable(result.detail));
    QCOMPARE(readBytes(dir.filePath("kao.text")), fixture(afterRegistration));
    QCOMPARE(cat.RecordCount, int16_t(4));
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
    cat.CatalogTable[1][1] = QStringLiteral("left over");
    cat.LoadCatalogue();

    QVERIFY(cat.loadResult().ok());
    QCOMPARE(cat.RecordCount, int16_t(0));
    QCOMPARE(cat.CatalogTable.size(), size_t(2));
    QCOMPARE(cat.CatalogTable[0], CatalogueRow());
    QCOMPARE(cat.CatalogTable[1], CatalogueRow());
    QCOMPARE(int(cat.encoding()), int(CatalogueEncoding::Cp932));
}

void TstCatalogue::firstRegistrationCreatesOneLine_data()
{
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
    const auto before = cat.CatalogTable;

    for (const QString name : {QStringLiteral("一つ目"), QStringLiteral("二つ目")}) {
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
    QVERIFY2(bytes.endsWith("\"C:\\pics\\f.bmp\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"), bytes.constData());
    QCOMPARE(bytes.count('\n'), 1);
}

void TstCatalogue::refusesWhatTheFileCannotHold_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    using K = CatalogueResult::Kind;
    QTest::newRow("double quote in a name") << "cp932.text" << 1 << QStringLiteral("\"ルドルフ\"") << int(K::QuoteInField);
    QTest::newRow("double quote in a path") << "utf8.text" << 3 << QStringLiteral("C:\\a\"b.bmp") << int(K::QuoteInField);
    QTest::newRow("line feed in a name") << "cp932.text" << 1 << QStringLiteral("二\n行") << int(K::LineBreakInField);
    QTest::newRow("carriage return in a path") << "cp932.text" << 7 << QStringLiteral("C:\\x\r.bmp") << int(K::LineBreakInField);
    QTest::newRow("emoji in a Shift_JIS file") << "cp932.text" << 1 << QStringLiteral("雪🎄") << int(K::NotEncodable);
    QTest::newRow("yen sign in a Shift_JIS file") << "cp932.text" << 1 << QStringLiteral("¥100") << int(K::NotEncodable);
    QTest::newRow("Korean in a new file") << "" << 1 << QStringLiteral("산타") << int(K::NotEncodable);
    QTest::newRow("lone surrogate in a UTF-8 file") << "utf8.text" << 2 << (QStringLiteral("x") + QChar(0xD800)) << int(K::NotEncodable);
}

void TstCatalogue::refusesWhatTheFileCannotHold()
{
    QFETCH(QString, file);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, kind);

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
    const CatalogueResult early = cat.canStore(record);
    QCOMPARE(int(early.kind), kind);
    QCOMPARE(early.field, field);
    QVERIFY(!early.message.isEmpty());

    cat.CatalogTable[count + 1] = record;
    const CatalogueResult result = cat.RewriteCatalogue();
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.message, early.message);
    QCOMPARE(cat.RecordCount, count);
    QCOMPARE(cat.CatalogTable[count + 1], record);
    for (int r = 0; r <= count; ++r)
        QCOMPARE(cat.CatalogTable[r], table[r]);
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
    record[1] = QStringLiteral("雪🎄산타¥");
    cat.CatalogTable[4] = record;
    QVERIFY(cat.RewriteCatalogue().ok());

    Catalogue again(dir.path());
    again.LoadCatalogue();
    QCOMPARE(again.RecordCount, int16_t(4));
    QCOMPARE(again.CatalogTable[4][1], QStringLiteral("雪🎄산타¥"));
    QVERIFY(readBytes(dir.filePath("kao.text")).contains(QStringLiteral("雪🎄산타¥").toUtf8()));
}

void TstCatalogue::asciiCatalogueGrowsInCp932()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("kao.text"), linesFile(2)));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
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

    QTest::newRow("one below the limit") << 32765 << 32765 << true;
    QTest::newRow("at the limit") << 32766 << 32766 << false;
    QTest::newRow("more lines than the limit") << 32800 << 32766 << false;
}

void TstCatalogue::recordLimit()
{
    QFETCH(int, lines);
    QFETCH(int, records);
    QFETCH(bool, canRegister);

    QTemporaryDir dir;
    const QByteArray old = linesFile(lines);
    QVERIFY(writeBytes(dir.filePath("kao.text"), old));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    QCOMPARE(int(cat.RecordCount), records);
    QCOMPARE(cat.CatalogTable.size(), size_t(records) + 2);
    QCOMPARE(cat.CatalogTable[records][1], QStringLiteral("name"));

    cat.CatalogTable[records + 1] = addFaceRecord();
    const CatalogueResult result = cat.RewriteCatalogue();
    if (canRegister) {
        QVERIFY(result.ok());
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
    QTest::newRow("folder is a path under a regular file") << "file-as-folder" << int(K::WriteFailed);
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
    if (obstacle == "file-as-folder") {
        keptPath = dir.filePath("plain");
        kept = "not a folder\r\n";
        QVERIFY(writeBytes(keptPath, kept));
        appFolder = keptPath + QStringLiteral("/game");
    } else if (obstacle == "folder-as-file") {
        QVERIFY(QDir(dir.path()).mkpath("kao.text"));
        keptPath = dir.filePath("kao.text/inside");
        kept = fixture("cp932.text");
        QVERIFY(writeBytes(keptPath, kept));
    } else {
        // kao.text links to a file whose name leaves no room for the
        // temporary file's suffix: the new file is written in full, then
        // cannot take the old one's place.
        keptPath = dir.filePath(QString(250, u'k'));
        kept = fixture("cp932.text");
        QVERIFY(writeBytes(keptPath, kept));
        if (!QFile::link(keptPath, dir.filePath("kao.text")))
            QSKIP("symbolic links are not available here");
    }

    Catalogue cat(appFolder);
    cat.LoadCatalogue();
    const int16_t count = cat.RecordCount;
    QCOMPARE(int(count), obstacle == "no-room-for-temporary" ? 3 : 0);
    QCOMPARE(cat.loadResult().ok(), obstacle != "folder-as-file");
    const auto table = cat.CatalogTable;

    cat.CatalogTable[count + 1] = addFaceRecord();
    QVERIFY(cat.canStore(addFaceRecord()).ok() || obstacle == "folder-as-file");
    const CatalogueResult result = cat.RewriteCatalogue();
    QCOMPARE(int(result.kind), kind);
    QVERIFY(!result.message.isEmpty());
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
    QTest::addColumn<QStringList>("cells"); // "row,column=text"

    QTest::newRow("blank lines") << "blank-lines" << 2
                                 << QStringList{"1,1=一", "1,2=1.bmp", "2,1=二", "2,2=2.bmp"};
    QTest::newRow("14 fields") << "fields-14" << 1 << QStringList{"1,1=十四", "1,14= 7", "1,15="};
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
    for (int pass = 0; pass < 2; ++pass) {
        // Before and after a registration the broken records read the same.
        Catalogue cat(dir.path());
        cat.LoadCatalogue();
        QCOMPARE(int(cat.RecordCount), records + pass);
        QCOMPARE(cat.CatalogTable.size(), size_t(records + pass) + 2);
        for (const QString &cell : cells) {
            const int comma = cell.indexOf(u',');
            const int equals = cell.indexOf(u'=');
            const int r = cell.left(comma).toInt();
            const int c = cell.mid(comma + 1, equals - comma - 1).toInt();
            QCOMPARE(cat.CatalogTable[r][c], cell.mid(equals + 1));
        }
        if (pass == 0) {
            cat.CatalogTable[records + 1] = addFaceRecord();
            const CatalogueResult result = cat.RewriteCatalogue();
            QVERIFY2(result.ok(), qPrintable(result.detail));
            QCOMPARE(cat.CatalogTable[records + 1], addFaceRecord());
            QCOMPARE(readBytes(dir.filePath("kao.text")), fixture("malformed/" + name + ".rewritten.text"));
        }
    }
}

void TstCatalogue::cp932KeepsControlCodes()
{
    // Windows maps 0x1A, 0x1C and 0x7F to themselves; so must we, also in a
    // line that needs the full converter.
    CatalogueCodec codec(CatalogueEncoding::Cp932);
    const QByteArray bytes("\x82\xa0\x1a\x1c\x7f", 5);
    const QString text = QStringLiteral("あ") + QChar(0x1A) + QChar(0x1C) + QChar(0x7F);
    bool faithful = false;
    QCOMPARE(codec.decode(bytes, &faithful), text);
    QVERIFY(faithful);
    QCOMPARE(codec.encode(text), bytes);
    QVERIFY(codec.canHold(text));
}

void TstCatalogue::findsFileNameInOtherLetterCase()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("KAO.Text"), fixture("cp932.text")));
    Catalogue cat(dir.path());
    cat.LoadCatalogue();
    QCOMPARE(cat.RecordCount, int16_t(3));
    cat.CatalogTable[4] = addFaceRecord();
    QVERIFY(cat.RewriteCatalogue().ok());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAO.Text"});
    QCOMPARE(readBytes(dir.filePath("KAO.Text")), fixture("cp932-plus-one.text"));
}

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
