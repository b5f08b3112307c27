/*
 * Checks what a player reads in both languages, from the choice of language at the start to the
 * line breaks of the finished texts. The helpers above the class find Japanese characters and
 * placeholders, read Qt Linguist files and lay texts out at many widths, and the test slots apply
 * them to the texts, the source tree and the help files. The installed language is shared by the
 * whole process: a slot that switches to English puts the Japanese back at its end, because later
 * slots compare with Japanese wording. Loops over texts found at run time are mostly paired with a
 * minimum count, so that an empty list cannot pass.
 */
#include "addface/addfacetexts.h"
#include "album/albumtexts.h"
#include "editor/editortexts.h"
#include "forms/fonts.h"
#include "game/gametexts.h"
#include "party/partytexts.h"
#include "platform/commondialog.h"
#include "platform/helpfile.h"
#include "platform/language.h"
#include "platform/textlines.h"
#include "platform/translatedtext.h"
#include "state/catalogueresult.h"
#include "state/savefailure.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <set>

namespace {

// The macro must expand to a plain string literal, since QStringLiteral is applied to it directly.
const QString SourceDir = QStringLiteral(VODUZ_SOURCE_DIR);

// Matches kana, kanji and the full-width and half-width forms, so a full-width letter such as Ｏ
// counts as Japanese too. The marks 「, 」 and 。 lie below U+3040 and do not count on their own.
bool hasJapanese(const QString &text)
{
    // Static, so the pattern is compiled once, although the function runs for hundreds of texts.
    static const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF01}-\\x{FF9F}]"));
    return japanese.match(text).hasMatch();
}

// The placeholders %1 … %9 a text carries, which its translation must keep.
std::multiset<QString> placeholders(const QString &text)
{
    // One digit after the percent sign is taken, so "%12" counts as %1.
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    // A multiset ignores the order but keeps the number of uses: "%2 of %1" matches "%1: %2",
    // while a translation that drops one of two %1 does not match.
    std::multiset<QString> out;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        out.insert(m.captured());
    return out;
}

// One message of a Linguist file. Context and source together identify it, as the same source may
// stand in several contexts.
struct TsMessage
{
    QString context;
    QString source;
    QString translation;
    // True when the translation element has no type attribute. Linguist writes one for unfinished
    // entries and also for vanished or obsolete ones.
    bool finished = false;
};

// Reads the file as a stream and relies on the order of its elements: a context's name, then for
// each message its source and its translation. A file that cannot be opened gives an empty list,
// and broken XML ends the loop with what was read so far, so callers must check the size of the
// result.
std::vector<TsMessage> readTs(const QString &path)
{
    std::vector<TsMessage> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The name stands once per context and holds for the messages after it until the next
            // name.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starting afresh keeps the source of the previous message out of one that has none.
            current = { context, {}, {}, false };
        } else if (xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes have to be read first, because readElementText() moves the reader on
            // to the end of the element.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            current.finished = type.isEmpty();
            // The element must hold plain text. A child element, as plural forms have, raises an
            // error in the reader, and that ends the loop.
            current.translation = xml.readElementText();
            // The translation closes an entry, so a message without that element is not listed.
            out.push_back(current);
        }
    }
    return out;
}

// Where a laid-out text ends its lines: the index (in the text without
// joiners) of each line's first character.
std::vector<int> lineStarts(const QString &laid, const QFont &font, int width)
{
    // The text with the layout marks undone: word joiners dropped and no-break spaces turned into
    // ordinary ones. The phrases are searched in such a text, so line starts must be counted in it
    // as well.
    QString plain;
    std::vector<int> plainIndex; // index in `laid` -> index in the plain text
    for (const QChar c : laid) {
        // The index is taken before the character is added, so a joiner shares the index of the
        // character after it. For ス, joiner, タ the entries are 0, 1, 1 and, with the closing one,
        // 2.
        plainIndex.push_back(int(plain.size()));
        if (c.unicode() != 0x2060)
            plain += c.unicode() == 0x00A0 ? QChar(u' ') : c;
    }
    // An empty last paragraph starts at laid.size(), one past the last character, and that
    // position needs an entry too.
    plainIndex.push_back(int(plain.size()));
    std::vector<int> starts;
    // QTextLayout lays out a single paragraph and does not end a line at a line feed, so each
    // paragraph gets a layout of its own.
    const QStringList paragraphs = laid.split(QChar(10));
    int offset = 0;
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // Breaks only where the line breaking rules allow it. A piece that is too wide then sticks
        // out instead of being cut, which is what lets a joiner hold two characters together.
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the next createLine(), since it decides how many
            // characters this line takes.
            line.setLineWidth(width);
            // textStart() counts within the paragraph. The offset makes it an index in the
            // laid-out text, and the table turns that into an index in the plain one.
            starts.push_back(plainIndex[size_t(offset + line.textStart())]);
        }
        layout.endLayout();
        // The 1 stands for the line feed that split() removed: in "ab\ncd" the second paragraph
        // has offset 3.
        offset += int(paragraph.size()) + 1;
    }
    return starts;
}

// The phrases no line may split, found independently of the game's rule:
// katakana words, a verb and its polite ending, a bracketed range, a
// number and its unit, and から.
std::vector<std::pair<int, int>> protectedPhrases(const QString &plain)
{
    // Longer forms stand before shorter ones, so 人目 is not cut to 人. Matches do not overlap:
    // （2～8人） is found as one range from bracket to bracket, and the 8人 inside it is not listed
    // again.
    static const QRegularExpression phrases(QStringLiteral(
        "[\\x{30A1}-\\x{30FA}\\x{30FC}]{2,}|[\\x{FF66}-\\x{FF9F}]{2,}|下さい|ください|から"
        "|（[^（）「」]{1,10}）|[0-9０-９]+ ?(?:人目|人|点|位|件|文字|ピクセル|px)"));
    // Each pair is a start and an end, the end being one past the last character.
    std::vector<std::pair<int, int>> out;
    for (const QRegularExpressionMatch &m : phrases.globalMatch(plain))
        out.emplace_back(int(m.capturedStart()), int(m.capturedEnd()));
    return out;
}

// The first width (stepping through the widths a control may have) at
// which a line starts inside a protected phrase, or 0.
int widthSplittingAPhrase(const QString &text, const QString &laid, const QFont &font)
{
    // The phrases come from the shown form and the line starts from the laid-out one. Their
    // indices can be compared only while both forms agree, character for character, once the
    // joiners are taken out.
    const QString plain = TextLines::shown(text);
    const auto phrases = protectedPhrases(plain);
    // Made from the same font as the layout, so that the measure of a phrase and the width of a
    // line fit together.
    const QFontMetrics metrics(font);
    // Tries 194 widths, from 60 to 639 pixels. A fault often shows at a few widths only, so the
    // step has to stay small.
    for (int width = 60; width <= 640; width += 3) {
        for (const int start : lineStarts(laid, font, width)) {
            for (const auto &[from, to] : phrases) {
                // A phrase wider than the line cannot be kept whole.
                if (metrics.horizontalAdvance(plain.mid(from, to - from)) > width)
                    continue;
                // A line may start at the phrase's first character or right after its last. In
                // 「スタート」 the phrase covers 1 to 5, so line starts at 2, 3 and 4 split it, and 1
                // and 5 do not.
                if (start > from && start < to)
                    return width;
            }
        }
    }
    // Zero cannot be mistaken for a width, as the smallest one tried is 60.
    return 0;
}

// Collects the registered texts and a sample of the composed ones, in the language installed at
// the time of the call. A composed text is checked for line breaks only if it is called here, so a
// new one needs its own entry.
QStringList fixedAndComposedTexts()
{
    QStringList all;
    for (const TranslatedText *text : TranslatedText::texts())
        all << *text;
    // Three katakana, so the name counts as a protected phrase itself and a break inside an
    // inserted name is noticed as well.
    const QString name = QStringLiteral("サンタ");
    all << AddFaceTexts::chosenText(name) << AddFaceTexts::alreadyAdded(name) << AddFaceTexts::confirmNew(name)
        << AddFaceTexts::noPicture(QStringLiteral("C:\\faces\\kao.bmp")) << EditorTexts::emptyPart(2)
        << EditorTexts::pictureMissing(QStringLiteral("/home/santa/kao.bmp"))
        << PartyTexts::turnBanner(name, 2, 8) << PartyTexts::handOverBanner(name, 87, name)
        << PartyTexts::handOverText(name) << PartyTexts::nameTooLong(name) << PartyTexts::sameName(name)
        << PartyTexts::resultsNotSaved(QStringLiteral("/x/results.json"), SaveFailure::reason(WholeFile::Failure::NoSpace))
        << CatalogueResult::quoteInField(1).message << CatalogueResult::notEncodable(1, QStringLiteral("😀"), {}).message
        << CatalogueResult::locked({}, {}, true).message << CatalogueResult::changedOnDisk({}).message;
    // The party's windows: the set-up dialog, the hand-over screen and the
    // ranking with its group card.
    all << PartyTexts::harderBlindHeading() << PartyTexts::shuffledTrayOption() << PartyTexts::curtainOption()
        << PartyTexts::nextTurnHeading(name) << PartyTexts::handOverHint() << PartyTexts::handOverStart()
        << PartyTexts::lastPlayerText() << PartyTexts::lastPlayerBanner(name, 87) << PartyTexts::scoredBanner(name, 87)
        << PartyTexts::rankingHeading(name) << PartyTexts::clickToEnlarge() << PartyTexts::saveGroupCard()
        << PartyTexts::copyGroupCard() << PartyTexts::groupCardTitle() << PartyTexts::playerLabel(8)
        << PartyTexts::saved(QStringLiteral("/home/santa/ピクチャ/みんなのカード 2026-12-24.png"))
        << PartyTexts::resultsSetAside(QStringLiteral("/x/results.json.broken"))
        << PartyTexts::resultsUnreadable(QStringLiteral("/x/results.json"));
    all << AlbumTexts::sampleFace(2);
    return all;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and takes the rows for a slot
// from the one with the same name and _data. The slots on picture filters and line breaks expect
// Japanese without installing it, so they have to follow slots that leave it installed.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void languageFollowsOptionThenLocale_data();
    void languageFollowsOptionThenLocale();
    void japaneseTextsAreTheSources();
    void everyTextHasAnEnglishTranslation();
    void translationsFileIsFinishedAndCurrent();
    void everyJapaneseTextGoesThroughTranslation();
    void helpHasEveryTopicInBothLanguages();
    void pictureFiltersListEveryFormatOnce();
    void noLineBreaksInsideAPhrase();
    void englishTextsAreLeftToQt();
    void cleanupTestCase();
};

// Each row gives a command line and two locale variables, then the expected language and warning.
// An empty variable stands for one that is not set, and an empty warning for none expected.
void TestTranslations::languageFollowsOptionThenLocale_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("warning");
    // Only the program's name, which comes first in an argument list, so no option is given.
    const QStringList none { QStringLiteral("voduz") };
    QTest::newRow("no locale") << none << QString() << QString() << false << QString();
    // C and POSIX name no language, so these rows expect the same Japanese default as no locale at
    // all.
    QTest::newRow("C") << none << QString() << QStringLiteral("C") << false << QString();
    QTest::newRow("C.UTF-8") << none << QString() << QStringLiteral("C.UTF-8") << false << QString();
    QTest::newRow("POSIX") << none << QString() << QStringLiteral("POSIX") << false << QString();
    QTest::newRow("ja_JP") << none << QString() << QStringLiteral("ja_JP.UTF-8") << false << QString();
    // The language part decides: neither the country nor a missing character set may change the
    // result.
    QTest::newRow("en_US") << none << QString() << QStringLiteral("en_US.UTF-8") << true << QString();
    QTest::newRow("en_GB") << none << QString() << QStringLiteral("en_GB") << true << QString();
    QTest::newRow("LC_ALL wins over LANG") << none << QStringLiteral("ja_JP.UTF-8") << QStringLiteral("en_US.UTF-8")
                                           << false << QString();
    QTest::newRow("--lang en over a Japanese locale")
        << QStringList { QStringLiteral("voduz"), QStringLiteral("--lang"), QStringLiteral("en") } << QString()
        << QStringLiteral("ja_JP.UTF-8") << true << QString();
    QTest::newRow("--lang=ja over an English locale")
        << QStringList { QStringLiteral("voduz"), QStringLiteral("--lang=ja") } << QString()
        << QStringLiteral("en_US.UTF-8") << false << QString();
    // A wrong value is not fatal. It draws a warning, and then the locale decides as if the option
    // had not been given: English here, Japanese in the next row.
    QTest::newRow("unknown option falls back to the locale")
        << QStringList { QStringLiteral("voduz"), QStringLiteral("--lang=xx") } << QString()
        << QStringLiteral("en_US.UTF-8") << true
        << QStringLiteral("voduz: unknown language \"xx\" - use --lang ja or --lang en");
    QTest::newRow("unknown value after --lang is quoted")
        << QStringList { QStringLiteral("voduz"), QStringLiteral("--lang"), QStringLiteral("fr ca") } << QString()
        << QStringLiteral("ja_JP.UTF-8") << false
        << QStringLiteral("voduz: unknown language \"fr ca\" - use --lang ja or --lang en");
    // "--lang=" counts as a wrong value, not as a missing option, so it has to warn too.
    QTest::newRow("empty value is quoted")
        << QStringList { QStringLiteral("voduz"), QStringLiteral("--lang=") } << QString()
        << QStringLiteral("en_US.UTF-8") << true
        << QStringLiteral("voduz: unknown language \"\" - use --lang ja or --lang en");
}

void TestTranslations::languageFollowsOptionThenLocale()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, lcAll);
    QFETCH(QString, lang);
    QFETCH(bool, english);
    QFETCH(QString, warning);
    // Must come before the call that warns. Qt Test then fails the row if this exact message does
    // not arrive, so the line also checks the wording.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    // Replaces the real environment, so the result does not depend on the machine running the
    // test. Other variables read as empty.
    const auto environment = [&](const char *name) {
        if (qstrcmp(name, "LC_ALL") == 0)
            return lcAll;
        if (qstrcmp(name, "LANG") == 0)
            return lang;
        return QString();
    };
    // Compared as a bool, so that the table can hold a plain true or false.
    QCOMPARE(Language::choose(arguments, environment) == Language::Ui::English, english);
}

void TestTranslations::japaneseTextsAreTheSources()
{
    // With the Japanese installed (Qt's own translations included), every
    // fixed text is its source, character for character.
    Language::install(Language::Ui::Japanese);
    // Without a minimum, an empty list would let the loop below pass with nothing checked.
    QVERIFY2(TranslatedText::texts().size() > 90, qPrintable(QString::number(TranslatedText::texts().size())));
    for (const TranslatedText *text : TranslatedText::texts()) {
        // An entry may have a null source. It then has no text of its own to compare with, and
        // converting it is left out.
        if (text->source())
            QCOMPARE(QString(*text), QString::fromUtf8(text->source()));
    }
    // A few as the players have always read them, composed ones included.
    QCOMPARE(QString(GameTexts::CaptionStart), QStringLiteral("スタート"));
    // The loop above compares a text with its own source, so it would not notice an edited source.
    // These literals fix the wording itself.
    QCOMPARE(QString(PartyTexts::SetupPrompt), QStringLiteral("遊ぶ人の名前を、遊ぶ順に入れて下さい（2～8人）。"));
    QCOMPARE(QString(EditorTexts::DragAroundPart),
             QStringLiteral("顔の画面上で作成したい部分を\rドラッグして囲んでください。"));
    QCOMPARE(QString(AddFaceTexts::TabCaptions[2]), QStringLiteral("右目"));
    QCOMPARE(AddFaceTexts::chosenText(QStringLiteral("鬼")),
             QStringLiteral("「鬼」でよければ、「ＯＫ」ボタンを押して下さい。\r各部分のファイル名を変更した場合はその内容で保存されます。"));
    QCOMPARE(PartyTexts::points(87), QStringLiteral("87 点"));
    QCOMPARE(CatalogueResult::quoteInField(1).message,
             QStringLiteral("顔の名前に「\"」（二重引用符）が含まれているため、登録できません。"));
}

// Goes through the registered texts as a player with English would get them, then a few composed
// ones.
void TestTranslations::everyTextHasAnEnglishTranslation()
{
    Language::install(Language::Ui::English);
    for (const TranslatedText *text : TranslatedText::texts()) {
        // Stays empty for an entry with a null source, which is still checked for Japanese but has
        // no placeholders to compare.
        const QString source = text->source() ? QString::fromUtf8(text->source()) : QString();
        // Qt hands back the source when it finds no translation, so Japanese characters left in
        // the text reveal a gap.
        QVERIFY2(!hasJapanese(*text), qPrintable(QStringLiteral("no English for: ") + *text));
        QVERIFY2(!text->isEmpty(), qPrintable(source));
        if (!source.isEmpty())
            QVERIFY2(placeholders(*text) == placeholders(source), qPrintable(source));
    }
    QCOMPARE(QString(GameTexts::CaptionStart), QStringLiteral("Start"));
    // Tab 2 is the right eye, and part 0 has to carry the same English wording. The two lists are
    // numbered differently.
    QCOMPARE(QString(AddFaceTexts::TabCaptions[2]), QString(Parts::Names[0]));
    // The name is in Latin letters because an inserted Japanese name would itself be found by
    // hasJapanese().
    QVERIFY(!hasJapanese(AddFaceTexts::chosenText(QStringLiteral("Rudolph"))));
    QVERIFY(!hasJapanese(CatalogueResult::writeFailed({}, {}, WholeFile::Failure::NoSpace).message));
    QVERIFY(!hasJapanese(CommonDialog::pictureFilter()));
    Language::install(Language::Ui::Japanese);
}

// Works in two steps: the committed file must be complete in itself, and then it must hold each
// message that lupdate extracts from the sources now.
void TestTranslations::translationsFileIsFinishedAndCurrent()
{
    const std::vector<TsMessage> messages = readTs(SourceDir + QStringLiteral("/translations/voduz_en.ts"));
    // Also catches a file that could not be opened, for which readTs() returns an empty list.
    QVERIFY(messages.size() > 150);
    // Qt looks a translation up by context and source, so the same words in a second context need
    // an entry of their own.
    std::set<std::pair<QString, QString>> known;
    for (const TsMessage &m : messages) {
        known.emplace(m.context, m.source);
        // Vanished and obsolete entries carry a type as well and fail here, so texts dropped from
        // the code have to be removed from the file.
        QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable(m.context + QStringLiteral(": ") + m.source));
        QVERIFY2(!hasJapanese(m.translation), qPrintable(m.translation));
        QVERIFY2(placeholders(m.translation) == placeholders(m.source), qPrintable(m.source));
    }
    // Every text the code routes through Qt's translation system is in
    // the file: lupdate over the sources finds nothing new.
    const QString lupdate = QStringLiteral(VODUZ_LUPDATE);
    // The checks above need no tool and have already run when the rest is skipped.
    if (!QFile::exists(lupdate))
        QSKIP("lupdate is not installed (qt6-l10n-tools)");
    const QString fresh = QDir::temp().filePath(QStringLiteral("voduz_lupdate_check.ts"));
    // lupdate merges into a file that exists. Entries left by an earlier run would then look like
    // texts of the present code.
    QFile::remove(fresh);
    QProcess run;
    run.start(lupdate, { QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                         SourceDir + QStringLiteral("/src"), QStringLiteral("-ts"), fresh });
    // The limit is two minutes, in milliseconds. The call also returns false when the program
    // could not be started.
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);
    const std::vector<TsMessage> extracted = readTs(fresh);
    // Removed before the checks, because a failing one leaves the function at once.
    QFile::remove(fresh);
    QVERIFY(extracted.size() > 150);
    // Looks in one direction only: an extracted message must be known. Whether it is finished is
    // not asked, since a fresh extraction holds no translations.
    for (const TsMessage &m : extracted)
        QVERIFY2(known.count({ m.context, m.source }),
                 qPrintable(QStringLiteral("not in voduz_en.ts (run the update_translations target): ") + m.context
                            + QStringLiteral(": ") + m.source));
}

void TestTranslations::everyJapaneseTextGoesThroughTranslation()
{
    // A Japanese string literal in the code is a player's text that English
    // would never reach, unless it is the source of a translation. Picture
    // file names (the created face's, a fitted photo's) and the font's name
    // are not texts.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    // These files are left out as a whole and are recognised by the end of their path, so a file
    // that is moved or renamed must be changed here too.
    static const QStringList notTexts { QStringLiteral("src/editor/facerecord.cpp"), QStringLiteral("src/forms/fonts.h"),
                                      QStringLiteral("src/vision/photofit.cpp"),
                                      QStringLiteral("src/state/facepicturenames.h") };
    QDirIterator files(SourceDir + QStringLiteral("/src"), { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
                       QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        if (std::any_of(notTexts.begin(), notTexts.end(), [&](const QString &n) { return path.endsWith(n); }))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Keeps what stands before the first //, so that Japanese in a line comment is not
            // taken for a text.
            const QString code = lines.at(i).section(QStringLiteral("//"), 0, 0);
            // An escaped quote belongs to the literal, so "a \"b\" c" is one match and not two.
            for (const QRegularExpressionMatch &m : literal.globalMatch(code)) {
                if (!hasJapanese(m.captured(1)))
                    continue;
                // Counts the Japanese literals met, so that a wrong source directory, which yields
                // no files, fails at the end.
                ++checked;
                // The literal is a source when it sits in translate() or
                // QT_TRANSLATE_NOOP, here or on the line above (a long text
                // continued on the next line).
                const QString around = (i > 0 ? lines.at(i - 1) : QString()) + code.left(m.capturedStart());
                // Only one line back is looked at. A literal two lines below its translate( fails
                // unless the line between names the call, so long texts have to be joined into few
                // lines.
                QVERIFY2(around.contains(QLatin1String("translate(")) || around.contains(QLatin1String("QT_TRANSLATE_NOOP(")),
                         qPrintable(QStringLiteral("%1:%2 %3").arg(path).arg(i + 1).arg(m.captured())));
            }
        }
    }
    QVERIFY(checked > 150);
}

void TestTranslations::helpHasEveryTopicInBothLanguages()
{
    // Index 0 is the Japanese help and 1 the English, as in the list of files below.
    QMap<int, HelpTopic> byLanguage[2];
    const QString files[2] { QStringLiteral(VODUZ_DATA_DIR "/RARORUZAD.HLP"), QStringLiteral(VODUZ_DATA_DIR "/RARORUZAD.en.HLP") };
    for (int i = 0; i < 2; ++i) {
        QFile f(files[i]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        byLanguage[i] = HelpFile::parse(f.readAll());
    }
    // QMap gives its keys in ascending order, so the order of the topics in the file does not
    // matter here.
    QCOMPARE(byLanguage[0].keys(), (QList<int> { 1, 2, 3, 4 }));
    QCOMPARE(byLanguage[1].keys(), byLanguage[0].keys());
    QCOMPARE(byLanguage[0].value(3).title, QStringLiteral("採点の内訳"));
    QCOMPARE(byLanguage[0].value(4).title, QStringLiteral("パーティ"));
    for (const HelpTopic &t : byLanguage[1]) {
        QVERIFY2(!hasJapanese(t.title + t.lines.join(u' ')), qPrintable(t.title));
    }
    // The contents line reaches every other topic from the one shown.
    const QString contents = HelpFile::contentsHtml(byLanguage[0], 1);
    for (int n : { 2, 3, 4 })
        QVERIFY(contents.contains(QStringLiteral("href=\"topic:%1\"").arg(n)));
    // The topic on show must not link to itself.
    QVERIFY(!contents.contains(QStringLiteral("href=\"topic:1\"")));

    // The English help is found beside the Japanese only when English is shown.
    const auto exists = [](const QString &p) { return p == QStringLiteral("/g/RARORUZAD.en.HLP"); };
    Language::install(Language::Ui::English);
    // The test for existing files is passed in, so no real files are needed. Only the folder /g
    // has an English help, and /h shows the fallback to the given name.
    QCOMPARE(Language::localisedFile(QStringLiteral("/g/RARORUZAD.HLP"), exists), QStringLiteral("/g/RARORUZAD.en.HLP"));
    QCOMPARE(Language::localisedFile(QStringLiteral("/h/RARORUZAD.HLP"), exists), QStringLiteral("/h/RARORUZAD.HLP"));
    Language::install(Language::Ui::Japanese);
    QCOMPARE(Language::localisedFile(QStringLiteral("/g/RARORUZAD.HLP"), exists), QStringLiteral("/g/RARORUZAD.HLP"));
}

void TestTranslations::pictureFiltersListEveryFormatOnce()
{
    // nameFilters() turns pairs of a name and its patterns, separated by |, into Qt's form with
    // the patterns in brackets.
    const QStringList filters = CommonDialog::nameFilters(CommonDialog::pictureFilter());
    QCOMPARE(filters.first(), QStringLiteral("全てのピクチャファイル (*.bmp *.dib *.gif *.jpg *.jpeg *.png *.webp)"));
    for (const QString &pattern : { QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg"),
                                    QStringLiteral("*.gif"), QStringLiteral("*.webp") }) {
        QVERIFY2(filters.first().contains(pattern), qPrintable(pattern));
        // One entry of its own besides "all", and each entry names it once.
        QCOMPARE(filters.filter(pattern).size(), 2);
    }
    // A second bracket would mean that the patterns stand both in the name and behind it.
    for (const QString &filter : filters)
        QCOMPARE(filter.count(QLatin1Char('(')), 1);
    // A filter written the old way, patterns in the name, shows them once.
    QCOMPARE(CommonDialog::nameFilters(QStringLiteral("ビットマップ(*.bmp;*.dib)|*.bmp;*.dib")),
             QStringList { QStringLiteral("ビットマップ (*.bmp *.dib)") });
}

void TestTranslations::noLineBreaksInsideAPhrase()
{
    // Comes before the fonts are made, so that they are resolved with the substitutions in place.
    Fonts::installSubstitutions();
    const QList<QFont> fonts { Fonts::gameFont(12, true), Fonts::gameFont(9), Fonts::gameFont(14, true) };

    // The check finds the faults players saw when Qt broke the text alone.
    const QString start = GameTexts::Selection;
    // Counts the fonts in which the text without joiners splits a phrase at some width. One is
    // enough, as the widths of the letters depend on the installed fonts.
    int found = 0;
    for (const QFont &font : fonts)
        found += widthSplittingAPhrase(start, TextLines::shown(start), font) ? 1 : 0;
    QVERIFY2(found > 0, "the check would not see 「ス/タート」");

    for (const QString &text : fixedAndComposedTexts()) {
        for (const QFont &font : fonts) {
            // The same search on the form with joiners must find nothing, in any of the three
            // fonts.
            const int width = widthSplittingAPhrase(text, TextLines::laidOut(text), font);
            QVERIFY2(width == 0, qPrintable(QStringLiteral("%1 px, %2 pt: %3").arg(width).arg(font.pointSizeF()).arg(text)));
        }
    }
}

void TestTranslations::englishTextsAreLeftToQt()
{
    // The joiners are invisible and only between Japanese characters.
    const QString english = QStringLiteral("Press \"Start\" (2 to 8 players).");
    // Quotes, brackets and a number beside a word resemble the protected phrases, yet a text
    // without Japanese must come back unchanged.
    QCOMPARE(TextLines::keepPhrasesWhole(english), english);
    const QString mixed = QStringLiteral("「スタート」ボタンを押して下さい。");
    QString withoutJoiners = TextLines::keepPhrasesWhole(mixed);
    // Taking the joiners out must give back the source, which shows that nothing else was added or
    // changed.
    withoutJoiners.remove(QChar(0x2060));
    QCOMPARE(withoutJoiners, mixed);
    // A number's unit stays with it across a space that looks the same.
    QCOMPARE(TextLines::keepPhrasesWhole(QStringLiteral("500 px を")).remove(QChar(0x2060)),
             QStringLiteral("500\u00A0px を"));
    // A line may still end between phrases.
    QVERIFY(TextLines::keepPhrasesWhole(mixed).contains(QStringLiteral("て下")));
    // contains() finds two characters only when no joiner stands between them, so a match means
    // that a line may end there.
    QVERIFY(TextLines::keepPhrasesWhole(mixed).contains(QStringLiteral("」ボ")));
    // Here the pair must not be found, because a joiner has to stand between the letters of a
    // katakana word.
    QVERIFY(!TextLines::keepPhrasesWhole(mixed).contains(QStringLiteral("スタ")));
}

void TestTranslations::cleanupTestCase()
{
    // Qt Test calls this after the last slot, even if a slot stopped early with English installed.
    Language::install(Language::Ui::Japanese);
}

// Makes the application object before the slots run; fonts and text layout need one.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
