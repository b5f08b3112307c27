// A party in English through the real windows: every text fits its
// control (a button's on one line, a label's wrapped only between words),
// the card's legend breaks only between its items, and a player's name
// keeps to itself inside a sentence.

#include "support/partyhelpers.h"

#include "addface/addfacedialog.h"
#include "addface/namecombobox.h"
#include "forms/fonts.h"
#include "party/handoverscreen.h"
#include "party/partyfaces.h"
#include "party/partyplay.h"
#include "party/partysetupdialog.h"
#include "party/partytexts.h"
#include "party/rankingwindow.h"
#include "party/revealcards.h"
#include "party/revealcardwindow.h"
#include "platform/language.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolButton>

using namespace PartyHelpers;
using namespace PartyTexts;

class TestPartyEnglish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void partyWindowsFitTheirTexts();
    void cardLegendBreaksBetweenItems_data();
    void cardLegendBreaksBetweenItems();
    void nameBoxShowsEightKana_data();
    void nameBoxShowsEightKana();
    void namesKeepToThemselvesInASentence_data();
    void namesKeepToThemselvesInASentence();
};

namespace {

QString describe(const QWidget *w, const QString &text)
{
    return QStringLiteral("%1 \"%2\"").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                      : w->objectName(),
                                            text);
}

// The texts of a window that do not fit their controls; a window without
// any text to look at is one too.
QStringList misfits(const QWidget *window)
{
    QStringList out;
    int looked = 0;
    QList<const QWidget *> widgets { window };
    for (const QWidget *w : window->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        if (!w->isVisible())
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            ++looked;
            if (button->text().contains(u'\n') || button->width() < button->sizeHint().width())
                out << describe(w, button->text());
        } else if (const auto *label = qobject_cast<const QLabel *>(w)) {
            const QString text = label->text();
            if (text.isEmpty())
                continue;
            ++looked;
            const int room = label->contentsRect().width() - 2 * label->margin();
            const QFontMetrics fm(label->font());
            // A wrapped label may break between words, never inside one.
            const QStringList pieces = label->wordWrap()
                ? text.split(QRegularExpression(QStringLiteral("[\\s\\x{2060}]+")), Qt::SkipEmptyParts)
                : text.split(u'\n');
            for (const QString &piece : pieces) {
                if (fm.horizontalAdvance(piece) > room)
                    out << describe(w, piece);
            }
        } else if (const auto *box = qobject_cast<const QGroupBox *>(w)) {
            if (QFontMetrics(box->font()).horizontalAdvance(box->title()) > box->width())
                out << describe(w, box->title());
        }
    }
    if (looked == 0)
        out << QStringLiteral("no text in %1").arg(window->objectName());
    return out;
}

// The again button draws its caption inside a two-pixel bevel, wrapping
// what does not fit: one line is the whole caption within that room.
bool fitsOnOneLine(const FormControl *button, const QString &caption)
{
    return QFontMetrics(button->font()).horizontalAdvance(caption) <= button->gameSize().width() - 4;
}

}

void TestPartyEnglish::initTestCase()
{
    Language::install(Language::Ui::English);
}

void TestPartyEnglish::cleanupTestCase()
{
    Language::install(Language::Ui::Japanese);
}

void TestPartyEnglish::partyWindowsFitTheirTexts()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    const MainControls &c = h.c();

    {
        PartySetupDialog dialog(h.fake.platform, PartyFaces::available(h.session), 0, QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(misfits(&dialog), QStringList());
    }

    // Eight kana, as long as a name of the party may comfortably be.
    const QString first = QStringLiteral("ゆきだるまさんだ");
    const QString second = QStringLiteral("そら");
    QVERIFY(h.party().start({ first, second }, 0));
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    QCOMPARE(c.againButton->caption(), nextPlayerCaption());
    QVERIFY2(fitsOnOneLine(c.againButton, c.againButton->caption()), qPrintable(c.againButton->caption()));

    h.clickControl(c.againButton);
    HandOverScreen *screen = h.party().handOverScreen();
    QVERIFY(screen && screen->isVisible());
    QCOMPARE(misfits(screen), QStringList());
    QTest::mouseClick(screen->startButton(), Qt::LeftButton);
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    QCOMPARE(c.againButton->caption(), resultsCaption());
    QVERIFY2(fitsOnOneLine(c.againButton, c.againButton->caption()), qPrintable(c.againButton->caption()));

    h.clickControl(c.againButton);
    RankingWindow *ranking = h.party().ranking();
    QVERIFY(ranking);
    QVERIFY(QTest::qWaitForWindowExposed(ranking));
    QCOMPARE(misfits(ranking), QStringList());

    ranking->cardButton(0)->click();
    RevealCardWindow *card = h.cards().window();
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QCOMPARE(misfits(card), QStringList());
}

void TestPartyEnglish::cardLegendBreaksBetweenItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("legend") << QString(Legend);
    QTest::newRow("over the limit") << QString(OverLimit);
}

// The card's notes are drawn in its text column, 200 game pixels wide, at
// the card's small size; each item of a note stays on one line.
void TestPartyEnglish::cardLegendBreaksBetweenItems()
{
    QFETCH(QString, text);
    QVERIFY(!text.isEmpty());
    // Items are set apart by a line break or a wide gap; a sentence is one.
    static const QRegularExpression between(QStringLiteral("\\n|\\s{2,}|\\x{3000}"));
    QStringList items;
    for (const QString &item : text.split(between, Qt::SkipEmptyParts))
        items << item.trimmed();

    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, Fonts::gameFont(8.5));
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(200);
        lines << laidOut.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
    }
    layout.endLayout();
    // Every line is whole items: joined back, the items come out as they went in.
    for (const QString &line : lines) {
        QStringList inLine;
        for (const QString &item : line.split(between, Qt::SkipEmptyParts))
            inLine << item.trimmed();
        for (const QString &item : inLine)
            QVERIFY2(items.contains(item), qPrintable(QStringLiteral("\"%1\" in %2").arg(item, lines.join(u'|'))));
    }
}

void TestPartyEnglish::nameBoxShowsEightKana_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("narrow kana") << QStringLiteral("トナカイのおやこ");
    QTest::newRow("round kana") << QStringLiteral("ゆきだるまさんだ");
    QTest::newRow("wide kana") << QStringLiteral("ねむねむねむねむ");
}

void TestPartyEnglish::nameBoxShowsEightKana()
{
    QFETCH(QString, name);
    GameHarness h;
    QVERIFY(h.toSelection());
    std::unique_ptr<AddFaceDialog> dialog = AddFaceDialog::load(h.fake.platform, h.session, nullptr);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QLineEdit *edit = dialog->controls().nameCombo->editor();
    edit->setText(name);
    // The room a line edit gives its text: inside its frame and margins,
    // less the two pixels it keeps free on each side; the cursor after it.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    room = room.marginsRemoved(edit->textMargins());
    const int shown = QFontMetrics(edit->font()).horizontalAdvance(name) + 1;
    QVERIFY2(shown <= room.width() - 4, qPrintable(QStringLiteral("%1 px in %2 px").arg(shown).arg(room.width() - 4)));
}

void TestPartyEnglish::namesKeepToThemselvesInASentence_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");
    // A name written right to left, then the score: the score stays after it.
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    QTest::newRow("scored") << scoredBanner(hebrew, 78) << hebrew << QStringLiteral("78");
    QTest::newRow("hand-over") << handOverBanner(hebrew, 78, QStringLiteral("Bob")) << hebrew << QStringLiteral("78");
    QTest::newRow("last player") << lastPlayerBanner(hebrew, 79) << hebrew << QStringLiteral("79");
}

void TestPartyEnglish::namesKeepToThemselvesInASentence()
{
    QFETCH(QString, sentence);
    QFETCH(QString, name);
    QFETCH(QString, after);
    const qsizetype at = sentence.indexOf(name);
    const qsizetype number = sentence.indexOf(after, at + name.size());
    QVERIFY(at >= 0 && number > at);
    QTextLayout layout(sentence, Fonts::gameFont(11, true));
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Seen from the left: every letter of the name before the score.
    qreal nameRight = 0;
    for (qsizetype i = at; i < at + name.size(); ++i)
        nameRight = std::max({ nameRight, line.cursorToX(int(i)), line.cursorToX(int(i + 1)) });
    QVERIFY2(line.cursorToX(int(number)) >= nameRight - 0.5, qPrintable(sentence));
}

QTEST_MAIN(TestPartyEnglish)
#include "tst_partyenglish.moc"
