#include "fakeplatform.h"

#include "platform/appfolder.h"
#include "platform/helpfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void dataFilesFoundIgnoringCase_data();
    void dataFilesFoundIgnoringCase();
    void folderLosesTrailingSeparator_data();
    void folderLosesTrailingSeparator();
    void fileOpenFiltersAreExact();
    void fileOpenCancelKeepsLastChoice();
    void helpFileHasBothTopics();
    void messageLinesBreakAtCarriageReturn();
    void randomValuesStayBelowOne();
};

void TestPlatform::dataFilesFoundIgnoringCase_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("extension case") << "sample1-kao2.BMP" << "sample1-kao2.bmp" << true;
    QTest::newRow("same case") << "sample1-kao2.BMP" << "sample1-kao2.BMP" << true;
    QTest::newRow("name case") << "Zorurava.mid" << "ZORURAVA.MID" << true;
    QTest::newRow("other name") << "sample1-kao.BMP" << "sample1-kao2.BMP" << false;
}

void TestPlatform::dataFilesFoundIgnoringCase()
{
    QFETCH(QString, onDisk);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    QTemporaryDir dir;
    QFile f(dir.filePath(onDisk));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QString resolved = AppFolderPaths::resolveIgnoringCase(dir.path() + u'/' + asked);
    QCOMPARE(QFile::exists(resolved), found);
    if (found)
        QCOMPARE(QFileInfo(resolved).fileName(), onDisk);
}

void TestPlatform::folderLosesTrailingSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/opt/voduz" << "/opt/voduz";
    QTest::newRow("slash") << "/opt/voduz/" << "/opt/voduz";
    QTest::newRow("drive root") << "C:\\" << "C:";
    QTest::newRow("backslash") << "C:\\Game\\" << "C:\\Game";
}

void TestPlatform::folderLosesTrailingSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(AppFolderPaths::withoutTrailingSeparator(folder), expected);
}

void TestPlatform::fileOpenFiltersAreExact()
{
    const QString filter = CommonDialog::pictureFilter();
    QCOMPARE(filter.size(), 110);
    QCOMPARE(CommonDialog::nameFilters(filter),
             QStringList({ QStringLiteral("全てのピクチャファイル (*.bmp *.dib *.gif *.jpg)"),
                           QStringLiteral("ビットマップ(*.bmp;*.dib) (*.bmp *.dib)"),
                           QStringLiteral("GIFイメージ(*.gif) (*.gif)"), QStringLiteral("JPEGイメージ(*.jpg) (*.jpg)") }));
}

void TestPlatform::fileOpenCancelKeepsLastChoice()
{
    FakeFileChooser chooser;
    FakeHelp help;
    CommonDialog dialog(chooser, help);
    dialog.Filter = CommonDialog::pictureFilter();
    chooser.answers = { std::nullopt, QStringLiteral("/pics/face.bmp"), std::nullopt,
                        QStringLiteral("/pics/missing file.gif"), std::nullopt };
    const QStringList expected { QString(), QStringLiteral("/pics/face.bmp"), QStringLiteral("/pics/face.bmp"),
                                 QStringLiteral("/pics/missing file.gif"), QStringLiteral("/pics/missing file.gif") };
    for (const QString &want : expected) {
        dialog.ShowOpen(nullptr);
        QCOMPARE(dialog.FileName, want);
    }
    QCOMPARE(chooser.filtersSeen.front().first(), QStringLiteral("全てのピクチャファイル (*.bmp *.dib *.gif *.jpg)"));

    // A second instance remembers nothing of the first.
    CommonDialog other(chooser, help);
    other.ShowOpen(nullptr);
    QCOMPARE(other.FileName, QString());
}

void TestPlatform::helpFileHasBothTopics()
{
    QFile f(QStringLiteral(VODUZ_DATA_DIR "/RARORUZAD.HLP"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QMap<int, HelpTopic> topics = HelpFile::parse(f.readAll());
    QVERIFY(topics.contains(1));
    QVERIFY(topics.contains(2));
    QVERIFY(topics.value(1).lines.join(u'\n').contains(QStringLiteral("お披露目")));
    QVERIFY(topics.value(2).lines.join(u'\n').contains(QStringLiteral("新規")));
    QVERIFY(HelpFile::toHtml(topics.value(1)).contains(QStringLiteral("<h3>")));
    QVERIFY(HelpFile::parse("not a help file\n[1] x\n").isEmpty());
}

void TestPlatform::messageLinesBreakAtCarriageReturn()
{
    QCOMPARE(MessageBoxService::title(), QStringLiteral("voduz"));
    QCOMPARE(MessageBoxService::displayText(QStringLiteral("a") + QChar(13) + QStringLiteral("b")), QStringLiteral("a\nb"));
}

void TestPlatform::randomValuesStayBelowOne()
{
    ClockRandomSource random;
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        if (i % 100 == 0)
            random.reseedFromClock();
        const float v = random.next();
        QVERIFY(v >= 0.0f && v < 1.0f);
        lowest = qMin(lowest, v);
        highest = qMax(highest, v);
    }
    QVERIFY(lowest < 0.01f);
    QVERIFY(highest > 0.99f);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
