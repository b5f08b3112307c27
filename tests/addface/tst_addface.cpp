// The add-face dialog on fake platform services: a session of its own, a
// temporary application folder with generated pictures and a catalogue
// written byte by byte.

#include "support/fakeplatform.h"

#include "addface/addfacedialog.h"
#include "addface/addfacetexts.h"
#include "addface/namecombobox.h"
#include "addface/tabcontrol.h"
#include "addface/wraplabel.h"
#include "forms/buttoncontrol.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "rules/addfacerules.h"
#include "state/session.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringEncoder>
#include <QRegularExpression>
#include <QTest>

using AddFaceRules::OkStep;
using AddFaceRules::SixPaths;

namespace {

// Stands for no text in the comparisons below. A null QString equals an empty one, so a box passes
// in either state.
const QString NoName;

// Encodes text as the catalogue file stores it. Callers must pass only characters that code page
// 932 can hold: others trip the assertion in a debug build.
QByteArray cp932(const QString &text)
{
    QStringEncoder encoder("windows-31j");
    // encode() gives a proxy, and turning it into a QByteArray does the work, so the error flag
    // can only be asked afterwards.
    QByteArray bytes = encoder.encode(text);
    Q_ASSERT(!encoder.hasError());
    return bytes;
}

// A file that cannot be opened reads as empty. The registration tests use this: the same
// comparison of bytes before and after serves whether kao.text exists, is absent or has a folder
// in its place.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One line of kao.text as the game writes it: fifteen quoted fields, CR LF.
QByteArray catalogueLine(const QStringList &fields)
{
    QString line;
    // value() gives an empty string past the end of the list, so a record of seven fields is
    // filled up with eight empty quoted ones. Nothing is escaped, so a field must not hold a
    // double quote itself.
    for (int i = 0; i < 15; ++i)
        line += (i ? QStringLiteral(",\"") : QStringLiteral("\"")) + fields.value(i) + QLatin1Char('"');
    return cp932(line) + "\r\n";
}

// Together with a name and six paths these eight make up the fifteen fields of a catalogue line.
const QStringList Targets { QStringLiteral(" 52"), QStringLiteral(" 60"), QStringLiteral(" 100"),
                            QStringLiteral(" 61"), QStringLiteral(" 78"), QStringLiteral(" 90"),
                            QStringLiteral(" 70"), QStringLiteral(" 140") };

// What a dialog test needs, in an order that matters: session is built on folder's path, and
// dialog is declared last so that it is destroyed first, while the platform and session it was
// loaded with still exist. A test prepares files and run, calls open(), and then works the
// controls through c().
struct Fixture
{
    TestAppFolder folder;
    FakePlatform fake;
    Session session { folder.path() };
    std::unique_ptr<AddFaceDialog> dialog;

    Fixture()
    {
        session.begin();
        // The sample previews as the selection screen leaves them.
        session.run.FacePicPaths[0] = folder.path() + QStringLiteral("/sample1-kao.BMP");
        // A face takes two entries of this array, its complete picture at the even index and its
        // blank face after it, so face n, counted from 0, starts at 2n and the second sample at 2.
        session.run.FacePicPaths[2] = folder.path() + QStringLiteral("/sample2-kao.bmp");
    }

    QString path(const QString &name) const { return folder.path() + QLatin1Char('/') + name; }

    // A plain picture of a size, saved under name.
    QString picture(const QString &name, QSize size = QSize(40, 30), QColor colour = QColor(200, 60, 60))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString p = path(name);
        // The format is given outright, so the name's ending has no say in it.
        image.save(p, "BMP");
        return p;
    }

    // Six pictures named prefix-0.bmp … prefix-5.bmp.
    SixPaths face(const QString &prefix, QSize faceSize = QSize(120, 120))
    {
        // Only the first two, the complete and the blank face, take faceSize; the four parts are
        // 30 x 20. The red of the colour runs from 0 to 200 in steps of 40, so each of the six
        // pictures differs from the others.
        SixPaths paths;
        for (int i = 0; i < 6; ++i)
            paths[size_t(i)] = picture(prefix + QStringLiteral("-%1.bmp").arg(i), i < 2 ? faceSize : QSize(30, 20),
                                       QColor(40 * i, 100, 200));
        return paths;
    }

    // A catalogue record in the order of the file: name, six paths, then the eight targets.
    // Without targets the list ends after the paths, and catalogueLine writes the remaining fields
    // empty.
    static QStringList record(const QString &name, const SixPaths &paths, bool targets)
    {
        QStringList fields { name };
        for (const QString &p : paths)
            fields << p;
        if (targets)
            fields << Targets;
        return fields;
    }

    // False when the file could not be written.
    [[nodiscard]] bool writeCatalogue(const QList<QStringList> &records)
    {
        // Replaces the whole file and has the session load it again. The dialogs read the names
        // from the session, so tests call this before open().
        QByteArray bytes;
        for (const QStringList &r : records)
            bytes += catalogueLine(r);
        QFile f(path(QStringLiteral("kao.text")));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
        // Closing writes out what QFile still holds in its buffer, so it must come before the
        // catalogue is loaded.
        f.close();
        session.catalogue.LoadCatalogue();
        return true;
    }

    QByteArray catalogueBytes() const { return readAll(folder.file(QStringLiteral("kao.text"))); }

    // The menu command up to the modal wait, and the dialog shown.
    AddFaceDialog *open()
    {
        // load() gives null when it refuses, as it does with ten faces in the run. On a second
        // opening the new dialog is loaded before the assignment destroys the old one, and
        // pointers to the old controls are dead from here on.
        dialog = AddFaceDialog::load(fake.platform, session, nullptr);
        if (!dialog)
            return nullptr;
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return nullptr;
        return dialog.get();
    }

    // Needs a loaded dialog, and gives the controls of the current one: after another open() it
    // has to be called again.
    AddFaceControls &c() { return dialog->controls(); }
    void click(FormControl *control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->gameRect().center()); }
    // Key by key, as a keyboard (or an input method committing a character) types.
    void typeName(const QString &text)
    {
        // One event for each UTF-16 unit, so a character outside the basic plane would arrive in
        // halves. Names with such characters are put in with setText instead.
        for (const QChar ch : text) {
            // Only the text matters to a line editor that inserts what was typed; the key code can
            // stay unknown, as it does for a character from an input method.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c().nameCombo->editor(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c().nameCombo->editor(), &release);
        }
    }
    // The texts of the message boxes so far, oldest first. Nothing here clears the list between
    // steps, so a test's later checks count from its start.
    QStringList texts() const
    {
        QStringList out;
        for (const auto &shown : fake.messageBox.shown)
            out << shown.text;
        return out;
    }
    // True when the dialog stands as it does when first shown: tabs and hint hidden, 新規 enabled,
    // no entry chosen, boxes and previews empty. The name and the tab in front are left out on
    // purpose, because a refused name can stay in its box and a reset keeps the tab. isVisibleTo()
    // looks at the controls relative to the dialog, so the answer does not hang on the window
    // itself being on screen.
    bool openingState()
    {
        bool boxesEmpty = true;
        for (int i = 0; i < 6; ++i)
            boxesEmpty = boxesEmpty && c().pathBoxes[size_t(i)]->text().isEmpty()
                         && c().previews[size_t(i)]->picture().isNull();
        return !c().tabs->isVisibleTo(dialog.get()) && !c().searchHintLabel->isVisibleTo(dialog.get())
               && c().newButton->isEnabled() && c().nameCombo->listIndex() == -1
               && c().guideLabel->caption() == AddFaceTexts::openingText() && boxesEmpty;
    }
    // True once 新規 has accepted a name and until the face is registered or reset. The path boxes
    // are not looked at, so it holds for an empty form and a filled one alike. It asks
    // isVisible(), so unlike openingState() it also needs the dialog to be on screen.
    bool newFaceState()
    {
        return c().tabs->isVisible() && c().searchHintLabel->isVisible() && !c().newButton->isEnabled()
               && c().nameCombo->listIndex() == -1 && c().guideLabel->caption() == AddFaceTexts::NewFaceInstruction;
    }
    void fillBoxes(const SixPaths &paths)
    {
        for (int i = 0; i < 6; ++i)
            c().pathBoxes[size_t(i)]->setText(paths[size_t(i)]);
    }
    // Typing adds to what the name box already holds, so a test that has used the box empties it
    // before calling this.
    void startNewFace(const QString &name)
    {
        typeName(name);
        click(c().newButton);
    }
};

}

// The tests that open the dialog each build a Fixture of their own, so no folder, run or window is
// carried from one test or data row to the next. A slot whose name ends in _data gives the rows
// for the test named before the ending, and Qt Test does not run it as a test itself.
class TestAddFace : public QObject
{
    Q_OBJECT
private slots:
    void okDecision_data();
    void okDecision();
    void slotsEndAtTheArrays();
    void laidOut();
    void tabCaptionsChangeTheShownControls();
    void menuRefusesAnEleventhFace();
    void listIsNewestFirstAndFilledOncePerOpening();
    void listIsEmptyWithoutCatalogue();
    void listedNameIsRefusedMidTyping();
    void typingResetsAChosenFace();
    void choosingFromTheListRunsOnlyTheChoice();
    void alreadyInRunByCompleteFacePath_data();
    void alreadyInRunByCompleteFacePath();
    void missingPartFileRefusesTheFace();
    void unreadablePictureOfAChosenFace();
    void okInOpeningStateDoesNothing();
    void okAddsCataloguedFace_data();
    void okAddsCataloguedFace();
    void okFailureShowsTheFailingTab();
    void closingLeavesTheRunAlone_data();
    void closingLeavesTheRunAlone();
    void helpShowsTopicTwo();
    void newWithEmptyNameChangesNothing();
    void newRefusesNamesTheCatalogueCannotTake_data();
    void newRefusesNamesTheCatalogueCannotTake();
    void browsingTabZeroRefusesLargeFaces_data();
    void browsingTabZeroRefusesLargeFaces();
    void cancelledBrowseGivesLastChoice();
    void brokenPictureGivesFailureMessage_data();
    void brokenPictureGivesFailureMessage();
    void okWithEmptyBoxKeepsNewFaceState();
    void cancelAtConfirmationDisarmsOk();
    void registrationAppendsRecordAndSlot_data();
    void registrationAppendsRecordAndSlot();
    void registrationFailureRegistersNothing_data();
    void registrationFailureRegistersNothing();
};

// ---- rules ----

void TestAddFace::okDecision_data()
{
    // The four rows are all the combinations of the two inputs. A new face is registered only with
    // no entry chosen and 新規 disabled, which is how the dialog stands after 新規 has accepted a
    // name; an enabled 新規 makes ＯＫ do nothing whatever is chosen.
    QTest::addColumn<bool>("entrySelected");
    QTest::addColumn<bool>("newEnabled");
    QTest::addColumn<int>("step");
    QTest::newRow("chosen face") << true << false << int(OkStep::AddCatalogued);
    QTest::newRow("confirmed new face") << false << false << int(OkStep::RegisterNew);
    QTest::newRow("opening state or cancelled") << false << true << int(OkStep::Nothing);
    QTest::newRow("entry with 新規 enabled") << true << true << int(OkStep::Nothing);
}

void TestAddFace::okDecision()
{
    QFETCH(bool, entrySelected);
    QFETCH(bool, newEnabled);
    QFETCH(int, step);
    QCOMPARE(int(AddFaceRules::okStep(entrySelected, newEnabled)), step);
}

void TestAddFace::slotsEndAtTheArrays()
{
    RunState run;
    run.reset();
    run.FaceCount = 9;
    const SixPaths paths { "a", "b", "c", "d", "e", "f" };
    // Nine faces are in the run, so the tenth starts at 2 * 9 = 18: the complete face and the
    // record number go to 18, the blank face and the parts to 19.
    QVERIFY(AddFaceRules::addSlot(run, paths, 7));
    QCOMPARE(run.FaceCount, int16_t(10));
    QCOMPARE(run.FacePicPaths[18], QStringLiteral("a"));
    QCOMPARE(run.FacePicPaths[19], QStringLiteral("b"));
    QCOMPARE(run.MouthPaths[19], QStringLiteral("f"));
    QCOMPARE(run.FaceRecordNo[18], int16_t(7));
    // A tenth slot index has no play entry: refused, nothing written.
    QVERIFY(!AddFaceRules::addSlot(run, paths, 7));
    QCOMPARE(run.FaceCount, int16_t(10));
    // An eleventh face would have started here, at 2 * 10 = 20.
    QVERIFY(run.FacePicPaths[20].isEmpty());
}

// ---- layout ----

void TestAddFace::laidOut()
{
    // Looks at a freshly opened dialog before anything is clicked: the window, the places,
    // captions and colours of its controls, and the background picture.
    Fixture f;
    QVERIFY(f.open());
    AddFaceDialog &d = *f.dialog;
    AddFaceControls &c = f.c();
    QCOMPARE(d.windowTitle(), QStringLiteral("顔の追加"));
    QCOMPARE(d.size(), QSize(505, 378));
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(d.isModal());
    QVERIFY(!d.windowIcon().isNull());

    struct Place
    {
        FormControl *control;
        QRect rect;
    };
    // geometry() counts from the parent widget, so controls inside the tabs are not given in
    // window coordinates: path box 3 has x = 15 although the tabs themselves begin at x = 138. For
    // the controls that come in sixes, only a sample is checked.
    const Place places[] = {
        { c.nameCombo, { 16, 88, 120, 20 } },     { c.tabs, { 138, 80, 353, 224 } },
        { c.newButton, { 141, 340, 65, 26 } },  { c.okButton, { 220, 340, 65, 26 } },
        { c.closeButton, { 303, 340, 65, 28 } },     { c.helpButton, { 389, 340, 65, 26 } },
        { c.sizeCheckImage, { 24, 280, 49, 49 } },     { c.pathBoxes[3], { 15, 85, 150, 24 } },
        { c.fileNameLabels[5], { 6, 79, 85, 22 } },    { c.browseButtons[1], { 128, 144, 48, 20 } },
        { c.viewButtons[4], { 256, 185, 47, 19 } }, { c.previews[0], { 208, 56, 109, 110 } },
        { c.previews[5], { 225, 85, 74, 47 } },
    };
    // The object's name goes into the message because the check runs in a loop, where the line
    // number alone would not say which control is out of place.
    for (const Place &p : places)
        QVERIFY2(p.control->geometry() == p.rect, qPrintable(p.control->objectName()));
    QCOMPARE(c.guideLabel->geometry().topLeft(), QPoint(36, 14));
    // Only the width is fixed for the two wrapped labels; their height depends on the font in use.
    QCOMPARE(c.guideLabel->gameSize().width(), 385);
    QCOMPARE(c.searchHintLabel->geometry().topLeft(), QPoint(208, 40));
    QCOMPARE(c.searchHintLabel->gameSize().width(), 289);
    // The height follows the wrapped text: the long second line takes two.
    QVERIFY(c.guideLabel->gameSize().height() > 2 * QFontMetrics(c.guideLabel->font()).height());

    // The two lines are joined by a lone carriage return, character 13, as are the multi-line
    // messages checked further down.
    QCOMPARE(c.guideLabel->caption(), AddFaceTexts::OpeningLine1 + QChar(13) + AddFaceTexts::OpeningLine2);
    QCOMPARE(c.guideLabel->backColor(), QColor(255, 255, 255));
    QCOMPARE(c.searchHintLabel->textColor(), QColor(255, 0, 0));
    QVERIFY(!c.searchHintLabel->isVisibleTo(&d));
    QVERIFY(!c.tabs->isVisibleTo(&d));
    QVERIFY(!c.sizeCheckImage->isVisibleTo(&d));
    QVERIFY(c.newButton->isEnabled());
    QCOMPARE(c.tabs->tab(), 0);
    QCOMPARE(c.nameCombo->text(), NoName);
    for (ButtonControl *b : { c.newButton, c.okButton, c.closeButton, c.helpButton })
        QCOMPARE(b->backColor(), QColor(128, 128, 255));
    QCOMPARE(c.newButton->caption(), QStringLiteral("新規"));
    QCOMPARE(c.okButton->caption(), QStringLiteral("ＯＫ"));
    QCOMPARE(c.closeButton->caption(), QStringLiteral("閉じる"));
    QCOMPARE(c.helpButton->caption(), QStringLiteral("ヘルプ"));
    const QStringList tabs { "普通の顔", "のっぺらぼうの顔", "右目", "左目", "鼻", "口" };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(c.tabs->TabCaption(i), tabs[i]);
    QCOMPARE(c.tabs->backColor(), QColor(255, 255, 255));
    QCOMPARE(c.tabs->foreColor(), QColor(0, 0, 192));
    // Light yellow under the decorative picture, which is drawn from the corner.
    const QImage shown = c.surface->drawing();
    // RGB32 carries no transparency, so pixel() gives opaque values that can be compared whole.
    const QImage picture = QImage(QStringLiteral(":/builtin/addface-bg.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(505, 378));
    QCOMPARE(shown.pixel(10, 10), picture.pixel(10, 10));
    // This point lies within the rectangle of the hidden sizeCheckImage, 24 to 72 across and 280
    // to 328 down, where the background has to show.
    QCOMPARE(shown.pixel(40, 310), picture.pixel(40, 310));

    // No cancel button: Escape leaves the dialog open.
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isVisible());
}

void TestAddFace::tabCaptionsChangeTheShownControls()
{
    Fixture f;
    QVERIFY(f.open());
    // A new face is started first because the tabs are hidden in the opening state and could not
    // be clicked.
    f.startNewFace(QStringLiteral("ゆき"));
    TabControl *tabs = f.c().tabs;
    // Clicks the caption itself, so finding the tab under the mouse is tested along with the
    // change. Other tests call setTab() where only the result matters.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->captionRect(4).center());
    QCOMPARE(tabs->tab(), 4);
    QVERIFY(f.c().pathBoxes[4]->isVisible());
    QVERIFY(f.c().browseButtons[4]->isVisible());
    QVERIFY(!f.c().pathBoxes[0]->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->captionRect(1).center());
    QCOMPARE(tabs->tab(), 1);
    QVERIFY(!f.c().previews[4]->isVisible());
}

// ---- opening ----

void TestAddFace::menuRefusesAnEleventhFace()
{
    Fixture f;
    // Ten faces fill the run's arrays, as slotsEndAtTheArrays shows. The refusal comes from load()
    // itself, so there is no dialog to show.
    f.session.run.FaceCount = 10;
    QVERIFY(!AddFaceDialog::load(f.fake.platform, f.session, nullptr));
    QCOMPARE(f.texts(), QStringList { QStringLiteral("これ以上は追加できません。") });
    QCOMPARE(int(f.fake.messageBox.shown[0].icon), int(MsgIcon::None));

    f.session.run.FaceCount = 9;
    QVERIFY(f.open());
    // Still the one message from the refusal: with nine faces the dialog opened without a word.
    QCOMPARE(f.fake.messageBox.shown.size(), size_t(1));
}

void TestAddFace::listIsNewestFirstAndFilledOncePerOpening()
{
    Fixture f;
    // The records stand in the file as あか, Bob, さんた and are listed the other way round, so with
    // three records list entry n is catalogue row 3 - n. Bob has no targets, which shows that the
    // list takes records with and without them.
    const SixPaths a = f.face(QStringLiteral("a")), b = f.face(QStringLiteral("b")), s = f.face(QStringLiteral("s"));
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("あか"), a, true), Fixture::record(QStringLiteral("Bob"), b, false),
                               Fixture::record(QStringLiteral("さんた"), s, true) }));
    // The second round opens a new dialog on the same session. Had the names of the first opening
    // been kept and filled in again, the count would be 6 and not 3.
    for (int opening = 0; opening < 2; ++opening) {
        QVERIFY(f.open());
        NameComboBox *combo = f.c().nameCombo;
        QCOMPARE(combo->listCount(), 3);
        QCOMPARE(combo->List(0), QStringLiteral("さんた"));
        QCOMPARE(combo->List(1), QStringLiteral("Bob"));
        QCOMPARE(combo->List(2), QStringLiteral("あか"));
        // Entry 2 is row 1: its pictures fill the boxes.
        combo->choose(2);
        QCOMPARE(f.c().pathBoxes[0]->text(), a[0]);
        QCOMPARE(f.c().pathBoxes[5]->text(), a[5]);
        f.click(f.c().closeButton);
        QVERIFY(!f.dialog->isVisible());
    }
}

void TestAddFace::listIsEmptyWithoutCatalogue()
{
    Fixture f;
    QVERIFY(f.open());
    QCOMPARE(f.c().nameCombo->listCount(), 0);
    // Asking an empty list to drop down must not leave an empty popup open.
    f.c().nameCombo->dropDown();
    QVERIFY(!f.c().nameCombo->droppedDown());
}

// ---- the name box ----

void TestAddFace::listedNameIsRefusedMidTyping()
{
    Fixture f;
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Santa"), f.face(QStringLiteral("s")), true) }));
    QVERIFY(f.open());
    // A name that begins with a listed one cannot be typed letter by letter.
    f.typeName(QStringLiteral("Santas"));
    QCOMPARE(f.texts(), QStringList { QStringLiteral("その名前は登録済みです。別の名前を入力して下さい。") });
    // The refusal comes as soon as the fifth letter completes the listed name, and it empties the
    // box. The last letter of Santas then lands in the empty box and is all that remains.
    QCOMPARE(f.c().nameCombo->text(), QStringLiteral("s"));
    QVERIFY(f.openingState());
    // Letter case counts: another name.
    f.c().nameCombo->setText(QString());
    // The leftover s was cleared first, because typing adds to the box. The whole name then goes
    // in without a second message.
    f.typeName(QStringLiteral("santa"));
    QCOMPARE(f.fake.messageBox.shown.size(), size_t(1));
    QCOMPARE(f.c().nameCombo->text(), QStringLiteral("santa"));
    // A change made by the program is checked the same way.
    f.c().nameCombo->setText(QStringLiteral("Santa"));
    QCOMPARE(f.fake.messageBox.shown.size(), size_t(2));
    QCOMPARE(f.c().nameCombo->text(), NoName);
}

void TestAddFace::typingResetsAChosenFace()
{
    Fixture f;
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Santa"), f.face(QStringLiteral("s")), true) }));
    QVERIFY(f.open());
    f.c().nameCombo->choose(0);
    QVERIFY(f.c().tabs->isVisible());
    // Moves away from tab 0 so that the check after the reset can tell a kept tab from one set
    // back to the first.
    f.c().tabs->setTab(2);
    // One more letter makes the name differ from the chosen entry, and the choice, its pictures
    // and the instruction for it all go.
    f.typeName(QStringLiteral("x"));
    QVERIFY(f.openingState());
    QCOMPARE(f.c().tabs->tab(), 2);

    // A new face's file names go the same way.
    f.c().nameCombo->setText(QString());
    f.startNewFace(QStringLiteral("Rudolf"));
    QVERIFY(f.newFaceState());
    // Filled so that the test for empty boxes in openingState() proves something: boxes that were
    // empty all along would pass it too.
    f.fillBoxes(f.face(QStringLiteral("r")));
    f.typeName(QStringLiteral("o"));
    QVERIFY(f.openingState());
    QVERIFY(f.fake.messageBox.shown.empty());
}

void TestAddFace::choosingFromTheListRunsOnlyTheChoice()
{
    Fixture f;
    const SixPaths s = f.face(QStringLiteral("s"));
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Santa"), s, true),
                               Fixture::record(QStringLiteral("Rudolf"), f.face(QStringLiteral("r")), false) }));
    QVERIFY(f.open());
    NameComboBox *combo = f.c().nameCombo;
    // Through the real list: a click on the second entry.
    combo->dropDown();
    QVERIFY(combo->droppedDown());
    QListView *view = combo->listView();
    // Row 1 is Santa: Rudolf was written last and so is listed first.
    const QRect second = view->visualRect(view->model()->index(1, 0));
    // Item views take mouse events on their viewport, so the click goes there and not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    // Keeps the event loop running while it waits, so a choice that is delivered after the click
    // has returned is still seen.
    QTRY_COMPARE(combo->listIndex(), 1);
    QVERIFY(!combo->droppedDown());
    // The name equals a listed one, yet no refusal: the change handling did not run.
    QVERIFY(f.fake.messageBox.shown.empty());
    QCOMPARE(combo->text(), QStringLiteral("Santa"));
    QCOMPARE(f.c().guideLabel->caption(),
             QStringLiteral("「Santa」でよければ、「ＯＫ」ボタンを押して下さい。") + QChar(13)
                 + QStringLiteral("各部分のファイル名を変更した場合はその内容で保存されます。"));
    QVERIFY(f.c().tabs->isVisible());
    QVERIFY(!f.c().searchHintLabel->isVisible());
    QVERIFY(!f.c().newButton->isEnabled());
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(f.c().pathBoxes[size_t(i)]->text(), s[size_t(i)]);
        // Choosing loads the pictures as well as naming them; no 表示-style click on the view
        // buttons is needed.
        QVERIFY(!f.c().previews[size_t(i)]->picture().isNull());
    }
}

void TestAddFace::alreadyInRunByCompleteFacePath_data()
{
    // The file used as the complete face of the listed record. The first two rows name paths that
    // Fixture puts into the run, and the third a path that the test itself adds.
    QTest::addColumn<QString>("completeFace");
    QTest::addColumn<bool>("refused");
    QTest::newRow("sample 1's preview") << QStringLiteral("sample1-kao.BMP") << true;
    QTest::newRow("sample 2's preview") << QStringLiteral("sample2-kao.bmp") << true;
    QTest::newRow("a face added earlier") << QStringLiteral("added.bmp") << true;
    // The file is the same one, found ignoring case, but the path differs.
    QTest::newRow("other letter case") << QStringLiteral("SAMPLE1-KAO.bmp") << false;
}

void TestAddFace::alreadyInRunByCompleteFacePath()
{
    QFETCH(QString, completeFace);
    QFETCH(bool, refused);
    Fixture f;
    // Three faces are counted, and the third has its complete picture at 2 * 2 = 4.
    f.session.run.FaceCount = 3;
    f.session.run.FacePicPaths[4] = f.picture(QStringLiteral("added.bmp"));
    SixPaths paths = f.face(QStringLiteral("k"));
    paths[0] = f.path(completeFace);
    // The name occurs nowhere in the run, so a refusal can only come from the path of the complete
    // face.
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Other name"), paths, true) }));
    QVERIFY(f.open());
    f.c().nameCombo->choose(0);
    if (refused) {
        QCOMPARE(f.texts(), QStringList { QStringLiteral("「Other name」は既に追加されています。別の名前を入力して下さい。") });
        QCOMPARE(f.c().nameCombo->text(), NoName);
        QVERIFY(f.openingState());
    } else {
        QVERIFY(f.fake.messageBox.shown.empty());
        QVERIFY(f.c().tabs->isVisible());
    }
}

void TestAddFace::missingPartFileRefusesTheFace()
{
    Fixture f;
    SixPaths paths = f.face(QStringLiteral("m"));
    // All six files are made and the nose is then removed, so that the missing file is the only
    // thing wrong with the record.
    QFile::remove(paths[4]);
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Hanako"), paths, true) }));
    QVERIFY(f.open());
    f.c().nameCombo->choose(0);
    QCOMPARE(f.texts(), QStringList { QStringLiteral(
                            "選択された顔の全体または部分のファイルが見つかりません。別の顔を選択して下さい。") });
    QCOMPARE(f.c().nameCombo->text(), NoName);
    QVERIFY(f.openingState());
}

void TestAddFace::unreadablePictureOfAChosenFace()
{
    // A file that exists but is no picture: the face is shown with that box
    // to mend, not refused and not a crash.
    Fixture f;
    SixPaths paths = f.face(QStringLiteral("u"));
    paths[3] = f.path(QStringLiteral("notes.bmp"));
    // The file exists, which takes the face past the refusal for missing files; it is the content
    // that fails.
    QFile notes(paths[3]);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("these are not pixels");
    notes.close();
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Broken"), paths, true) }));
    QVERIFY(f.open());
    f.c().nameCombo->choose(0);
    QCOMPARE(f.texts(), QStringList { paths[3] + QStringLiteral("　は画像ファイルではありません。") + QChar(13)
                                      + QStringLiteral("正しいファイル名を入力して下さい。") });
    // The dialog turns to the tab of the bad picture, so the box to be mended is in front.
    QCOMPARE(f.c().tabs->tab(), 3);
    QCOMPARE(f.c().pathBoxes[5]->text(), paths[5]);
    QVERIFY(f.c().previews[3]->picture().isNull());
    // Loading goes on past the failure: the nose comes after the bad left eye and is still shown.
    QVERIFY(!f.c().previews[4]->picture().isNull());
}

// ---- ＯＫ ----

void TestAddFace::okInOpeningStateDoesNothing()
{
    Fixture f;
    // The list has an entry that nobody has chosen, so ＯＫ would have something to add if it
    // wrongly took the first one.
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Santa"), f.face(QStringLiteral("s")), true) }));
    QVERIFY(f.open());
    // A copy, because the session's run would be changed in place.
    const RunState before = f.session.run;
    f.click(f.c().okButton);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.fake.messageBox.shown.empty());
    QVERIFY(f.openingState());
    QCOMPARE(f.session.run.FaceCount, before.FaceCount);
    QCOMPARE(f.session.run.FacePicPaths, before.FacePicPaths);
}

void TestAddFace::okAddsCataloguedFace_data()
{
    // recordNo is the catalogue row expected with the new face: 2 for the second record, but 0
    // when that record has no targets to play by. An editedTab of -1 leaves the boxes as they were
    // filled.
    QTest::addColumn<bool>("targets");
    QTest::addColumn<int>("editedTab");
    QTest::addColumn<int>("recordNo");
    QTest::newRow("with targets") << true << -1 << 2;
    QTest::newRow("without targets") << false << -1 << 0;
    QTest::newRow("an edited box") << true << 4 << 2;
}

void TestAddFace::okAddsCataloguedFace()
{
    QFETCH(bool, targets);
    QFETCH(int, editedTab);
    QFETCH(int, recordNo);
    Fixture f;
    f.session.run.FaceCount = 3;
    f.session.run.FacePicPaths[4] = f.picture(QStringLiteral("made.bmp"));
    SixPaths paths = f.face(QStringLiteral("c"));
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("First"), f.face(QStringLiteral("f")), true),
                               Fixture::record(QStringLiteral("Chosen"), paths, targets) }));
    const QByteArray catalogue = f.catalogueBytes();
    QVERIFY(f.open());
    // Entry 0 is the last record written, which is Chosen in row 2.
    f.c().nameCombo->choose(0);
    if (editedTab >= 0) {
        // The replacement goes into paths too, so the checks below expect what the box holds and
        // not what the record says.
        paths[size_t(editedTab)] = f.picture(QStringLiteral("other.bmp"));
        f.c().pathBoxes[size_t(editedTab)]->setText(paths[size_t(editedTab)]);
    }
    f.click(f.c().okButton);
    QVERIFY(f.fake.messageBox.shown.empty());
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(f.dialog->faceAdded());
    const RunState &run = f.session.run;
    QCOMPARE(run.FaceCount, int16_t(4));
    // The fourth face starts at 2 * 3 = 6. Its blank face and parts stand one further on, at 7.
    QCOMPARE(run.FacePicPaths[6], paths[0]);
    QCOMPARE(run.FacePicPaths[7], paths[1]);
    QCOMPARE(run.RightEyePaths[7], paths[2]);
    QCOMPARE(run.LeftEyePaths[7], paths[3]);
    QCOMPARE(run.NosePaths[7], paths[4]);
    QCOMPARE(run.MouthPaths[7], paths[5]);
    QCOMPARE(run.FaceRecordNo[6], int16_t(recordNo));
    // Compared byte for byte: a changed box alters the face added to this run and leaves its
    // record in the file alone.
    QCOMPARE(f.catalogueBytes(), catalogue);
    QCOMPARE(f.session.catalogue.RecordCount, int16_t(2));
}

void TestAddFace::okFailureShowsTheFailingTab()
{
    Fixture f;
    SixPaths paths = f.face(QStringLiteral("t"));
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Tanuki"), paths, true) }));
    QVERIFY(f.open());
    // The focus is checked below, and focusWidget() is null as long as no window of the
    // application is active.
    f.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    f.c().nameCombo->choose(0);
    const QString misspelt = f.path(QStringLiteral("t-3.bpm"));
    f.c().pathBoxes[3]->setText(misspelt);
    // Emptied by hand, so that the check at the end passes only if ＯＫ has loaded these pictures
    // again.
    for (int i = 0; i < 3; ++i)
        f.c().previews[size_t(i)]->setPicture(QImage());
    f.click(f.c().okButton);
    QCOMPARE(f.texts(), QStringList { misspelt + QStringLiteral("　のピクチャは存在しません。") + QChar(13)
                                      + QStringLiteral("正しいファイル名を入力して下さい。") });
    QCOMPARE(f.c().tabs->tab(), 3);
    QCOMPARE(f.c().tabs->TabCaption(3), QStringLiteral("左目"));
    // A widget does not count as its own ancestor, so this says that an editor inside the box has
    // the focus.
    QVERIFY(f.c().pathBoxes[3]->isAncestorOf(QApplication::focusWidget()));
    // Two is the count that a fresh run has from its samples; the failing face was not added.
    QCOMPARE(f.session.run.FaceCount, int16_t(2));
    QVERIFY(f.dialog->isVisible());
    // The tabs before the failing one were loaded again.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!f.c().previews[size_t(i)]->picture().isNull());
}

// ---- 閉じる, the close box, ヘルプ ----

void TestAddFace::closingLeavesTheRunAlone_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("閉じる") << false;
    QTest::newRow("close box") << true;
}

void TestAddFace::closingLeavesTheRunAlone()
{
    QFETCH(bool, closeBox);
    Fixture f;
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("Santa"), f.face(QStringLiteral("s")), true) }));
    QVERIFY(f.open());
    // A face is chosen first so that closing has something to throw away.
    f.c().nameCombo->choose(0);
    if (closeBox)
        QVERIFY(f.dialog->close());
    else
        f.click(f.c().closeButton);
    QVERIFY(!f.dialog->isVisible());
    // Both ways out must end the modal wait with the same result, since a caller learns only from
    // it and from faceAdded() what happened.
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QVERIFY(!f.dialog->faceAdded());
    QCOMPARE(f.session.run.FaceCount, int16_t(2));
    // A third face would have had its complete picture at 2 * 2 = 4.
    QVERIFY(f.session.run.FacePicPaths[4].isEmpty());
}

void TestAddFace::helpShowsTopicTwo()
{
    Fixture f;
    QVERIFY(f.open());
    f.click(f.c().helpButton);
    QCOMPARE(f.fake.help.shown.size(), size_t(1));
    QCOMPARE(f.fake.help.shown[0].first, f.folder.path() + QStringLiteral("/RARORUZAD.HLP"));
    // The fake keeps each request as a pair of help file and topic number.
    QCOMPARE(f.fake.help.shown[0].second, 2);
    QVERIFY(f.dialog->isVisible());
    // Help is only looked at: the dialog stays open behind it, in the state it was in.
    QVERIFY(f.openingState());
}

// ---- a new face ----

void TestAddFace::newWithEmptyNameChangesNothing()
{
    Fixture f;
    QVERIFY(f.open());
    f.click(f.c().newButton);
    QCOMPARE(f.texts(), QStringList { QStringLiteral("顔の名前が入力されていません！") });
    QCOMPARE(int(f.fake.messageBox.shown[0].icon), int(MsgIcon::Error));
    // An empty name is refused before anything is shown or hidden, so the dialog still stands as
    // it was opened.
    QVERIFY(f.openingState());
}

void TestAddFace::newRefusesNamesTheCatalogueCannotTake_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // empty: 新規 goes on
    // Shared by the rows whose names hold only blanks, the ideographic space and the tab among
    // them. A box with nothing at all in it gets another message.
    const QString blank = QStringLiteral("顔の名前を入力して下さい。");
    QTest::newRow("nothing") << "" << "顔の名前が入力されていません！";
    QTest::newRow("spaces") << "   " << blank;
    QTest::newRow("ideographic spaces") << "\u3000\u3000" << blank;
    QTest::newRow("tab among spaces") << " \t " << blank;
    QTest::newRow("double quote") << "Frosty \"the\" snowman" << "顔の名前に「\"」（二重引用符）が含まれているため、登録できません。";
    QTest::newRow("line break") << "雪\nだるま" << "顔の名前に改行が含まれているため、登録できません。";
    // The emoji takes two UTF-16 units, and the message has to show it as one whole character.
    QTest::newRow("outside code page 932")
        << "サンタ🎅" << "顔の名前の文字「🎅」は顔データファイルに保存できないため、登録できません。";
    // Blanks are refused only when there is nothing else: around a real name they are accepted and
    // stay in the box.
    QTest::newRow("blanks around a name") << " トナカイ\u3000" << "";
    // Half-width kana and full-width digits both have their places in code page 932, so neither
    // stands in the way.
    QTest::newRow("full-width and half-width kana") << "ﾄﾅｶｲ２号" << "";
}

void TestAddFace::newRefusesNamesTheCatalogueCannotTake()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    Fixture f;
    // A catalogue that already holds Japanese: it stays in code page 932.
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("さんた"), f.face(QStringLiteral("s")), true) }));
    const QByteArray before = f.catalogueBytes();
    QVERIFY(f.open());
    // Set in one go, because key by key the emoji would arrive in halves.
    f.c().nameCombo->setText(name);
    // Guards the test itself: if the box had altered the name, say by dropping the line break, the
    // refusal would be checked against another text.
    QCOMPARE(f.c().nameCombo->text(), name);
    f.click(f.c().newButton);

    if (refusal.isEmpty()) {
        QVERIFY(f.texts().isEmpty());
        QVERIFY(f.newFaceState());
        return;
    }
    QCOMPARE(f.texts(), QStringList { refusal });
    QCOMPARE(int(f.fake.messageBox.shown[0].icon), int(MsgIcon::Error));
    // Refused where it was typed: the name stays to be mended, nothing else moves.
    QCOMPARE(f.c().nameCombo->text(), name);
    QVERIFY(f.openingState());
    // The refusal comes before any writing, so the file still holds exactly the bytes it had.
    QCOMPARE(f.catalogueBytes(), before);
    QCOMPARE(f.session.run.FaceCount, int16_t(2));
}

void TestAddFace::browsingTabZeroRefusesLargeFaces_data()
{
    // The limit is 250 pixels for width and height each, and it holds only for a complete face
    // chosen by browsing. So 251 x 10 is refused for one side alone, while a larger face that was
    // typed, or one on the blank face's tab, is taken.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("250 x 250 browsed") << 0 << QSize(250, 250) << false << false;
    QTest::newRow("251 x 10 browsed") << 0 << QSize(251, 10) << false << true;
    QTest::newRow("10 x 251 browsed") << 0 << QSize(10, 251) << false << true;
    QTest::newRow("251 x 251 typed and viewed") << 0 << QSize(251, 251) << true << false;
    QTest::newRow("400 x 300 on the blank face") << 1 << QSize(400, 300) << false << false;
}

void TestAddFace::browsingTabZeroRefusesLargeFaces()
{
    QFETCH(int, tab);
    QFETCH(QSize, size);
    QFETCH(bool, typed);
    QFETCH(bool, refused);
    Fixture f;
    QVERIFY(f.open());
    f.startNewFace(QStringLiteral("Frosty"));
    // A second box is filled so that a refusal can be seen to clear the whole form and not just
    // the browsed box.
    f.c().pathBoxes[3]->setText(f.picture(QStringLiteral("eye.bmp")));
    f.c().tabs->setTab(tab);
    const QString picture = f.picture(QStringLiteral("face.bmp"), size);
    if (typed) {
        f.c().pathBoxes[size_t(tab)]->setText(picture);
        f.click(f.c().viewButtons[size_t(tab)]);
    } else {
        // The answer has to wait in the fake before the click, because the click opens the chooser
        // and takes it at once.
        f.fake.fileChooser.answers.push_back(picture);
        f.click(f.c().browseButtons[size_t(tab)]);
        QCOMPARE(f.fake.fileChooser.filtersSeen.size(), size_t(1));
        QCOMPARE(f.fake.fileChooser.filtersSeen[0], CommonDialog::nameFilters(CommonDialog::pictureFilter()));
    }
    if (refused) {
        QCOMPARE(f.texts(), QStringList { QStringLiteral("画像のサイズが大きすぎます。別の画像を読み込むか、") + QChar(13)
                                          + QStringLiteral("２５０ピクセル以下×２５０ピクセル以下に変更してから読み込んでください。") });
        // A picture too large costs the player the name as well: the dialog goes all the way back
        // to its opening state.
        QCOMPARE(f.c().nameCombo->text(), NoName);
        QVERIFY(f.openingState());
    } else {
        QVERIFY(f.fake.messageBox.shown.empty());
        QVERIFY(f.newFaceState());
        QCOMPARE(f.c().pathBoxes[size_t(tab)]->text(), picture);
        QCOMPARE(f.c().previews[size_t(tab)]->picture().size(), size);
        // typedPaths has to agree with the box whether the path was typed or came from the
        // chooser.
        QCOMPARE(f.dialog->typedPaths[size_t(tab)], picture);
    }
}

void TestAddFace::cancelledBrowseGivesLastChoice()
{
    Fixture f;
    QVERIFY(f.open());
    f.startNewFace(QStringLiteral("Frosty"));
    // The first dialog of an opening cancelled: an empty box, no message.
    f.fake.fileChooser.answers = { std::nullopt };
    f.click(f.c().browseButtons[0]);
    QCOMPARE(f.c().pathBoxes[0]->text(), NoName);
    QVERIFY(f.c().previews[0]->picture().isNull());
    QVERIFY(f.fake.messageBox.shown.empty());
    // After a choice, a cancel on another tab gives that choice again.
    const QString chosen = f.picture(QStringLiteral("nose.gif"), QSize(20, 22));
    f.c().tabs->setTab(4);
    // The answers are used up in order: the choice goes to tab 4 and the cancel to tab 5.
    f.fake.fileChooser.answers = { chosen, std::nullopt };
    f.click(f.c().browseButtons[4]);
    f.c().tabs->setTab(5);
    f.click(f.c().browseButtons[5]);
    QCOMPARE(f.c().pathBoxes[5]->text(), chosen);
    QCOMPARE(f.c().previews[5]->picture().size(), QSize(20, 22));
}

void TestAddFace::brokenPictureGivesFailureMessage_data()
{
    // Says how the path reaches the dialog. The row with missing uses the view button too, but
    // with a path that has no file behind it.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("tab");
    QTest::newRow("browsed complete face") << "browse" << 0;
    QTest::newRow("browsed nose") << "browse" << 4;
    QTest::newRow("viewed mouth") << "view" << 5;
    QTest::newRow("misspelt, viewed") << "missing" << 2;
}

void TestAddFace::brokenPictureGivesFailureMessage()
{
    QFETCH(QString, how);
    QFETCH(int, tab);
    Fixture f;
    QVERIFY(f.open());
    // Needed for the focus check at the end, which can only succeed in an active window.
    f.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    f.startNewFace(QStringLiteral("Frosty"));
    f.c().tabs->setTab(tab);
    QString path = f.path(QStringLiteral("broken.bmp"));
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file begins as a BMP does, but what follows is no usable header. It therefore passes for
    // a damaged picture, where the plain text in unreadablePictureOfAChosenFace is told to be no
    // picture at all.
    broken.write(QByteArray("BM") + QByteArray(40, '\xff'));
    broken.close();
    if (how == QLatin1String("missing"))
        path = f.path(QStringLiteral("no-such-eye.bmp"));
    if (how == QLatin1String("browse")) {
        f.fake.fileChooser.answers.push_back(path);
        f.click(f.c().browseButtons[size_t(tab)]);
    } else {
        f.c().pathBoxes[size_t(tab)]->setText(path);
        f.click(f.c().viewButtons[size_t(tab)]);
    }
    // Missing only when it is: the broken file is there.
    const QString told = how == QLatin1String("missing")
        ? QStringLiteral("　のピクチャは存在しません。")
        : QStringLiteral("　のピクチャは読み込めません（壊れているか、読む権限がありません）。");
    QCOMPARE(f.texts(), QStringList { path + told + QChar(13) + QStringLiteral("正しいファイル名を入力して下さい。") });
    // The path stays where it was given, so that a misspelling can be mended without typing it all
    // again.
    QCOMPARE(f.c().pathBoxes[size_t(tab)]->text(), path);
    QVERIFY(f.c().pathBoxes[size_t(tab)]->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(f.newFaceState());
}

void TestAddFace::okWithEmptyBoxKeepsNewFaceState()
{
    Fixture f;
    QVERIFY(f.open());
    f.startNewFace(QStringLiteral("Frosty"));
    SixPaths paths = f.face(QStringLiteral("n"));
    // The right eye is left out, with filled boxes on both sides of it. Box 5, checked below,
    // comes after the gap and shows that loading did not stop there.
    paths[2].clear();
    f.fillBoxes(paths);
    f.click(f.c().okButton);
    QCOMPARE(f.texts(), QStringList { QStringLiteral("全てのファイル名が入力されていません！") });
    QVERIFY(f.newFaceState());
    // The five given pictures were loaded on the way.
    QVERIFY(!f.c().previews[5]->picture().isNull());
    QCOMPARE(f.session.run.FaceCount, int16_t(2));
    // Nothing was registered, so the catalogue file was not even created.
    QVERIFY(!QFile::exists(f.path(QStringLiteral("kao.text"))));
}

void TestAddFace::cancelAtConfirmationDisarmsOk()
{
    Fixture f;
    QVERIFY(f.open());
    f.startNewFace(QStringLiteral("Frosty"));
    const SixPaths paths = f.face(QStringLiteral("n"));
    f.fillBoxes(paths);
    // The answer for the confirmation has to be in place before ＯＫ is clicked, since the question
    // is asked and answered within the click.
    f.fake.messageBox.answers = { MsgResult::Cancel };
    f.click(f.c().okButton);
    QCOMPARE(f.texts(), QStringList { QStringLiteral("「Frosty」で新規登録します。") + QChar(13)
                                      + QStringLiteral("よろしいですか？") });
    QCOMPARE(int(f.fake.messageBox.shown[0].buttons), int(MsgButtons::OkCancel));
    QCOMPARE(int(f.fake.messageBox.shown[0].icon), int(MsgIcon::Question));
    // Only 新規 comes back; everything else stays.
    QVERIFY(f.c().newButton->isEnabled());
    QVERIFY(f.c().tabs->isVisible());
    QVERIFY(f.c().searchHintLabel->isVisible());
    QCOMPARE(f.c().guideLabel->caption(), AddFaceTexts::NewFaceInstruction);
    QCOMPARE(f.c().pathBoxes[5]->text(), paths[5]);
    // ＯＫ now asks nothing and adds nothing, until 新規 again.
    f.click(f.c().okButton);
    // With 新規 enabled and no entry chosen okStep() gives Nothing, so no second question is asked
    // and the count stays at one.
    QCOMPARE(f.fake.messageBox.shown.size(), size_t(1));
    QVERIFY(f.dialog->isVisible());
    // The name is still in its box, so 新規 accepts it again without any typing.
    f.click(f.c().newButton);
    QVERIFY(f.newFaceState());
    f.fake.messageBox.answers = { MsgResult::Cancel };
    f.click(f.c().okButton);
    QCOMPARE(f.fake.messageBox.shown.size(), size_t(2));
    QCOMPARE(f.session.run.FaceCount, int16_t(2));
    QVERIFY(!QFile::exists(f.path(QStringLiteral("kao.text"))));
}

void TestAddFace::registrationAppendsRecordAndSlot_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("first registration creates kao.text") << false;
    QTest::newRow("appended to a catalogue") << true;
}

void TestAddFace::registrationAppendsRecordAndSlot()
{
    QFETCH(bool, existing);
    Fixture f;
    // The second name holds a comma, which must not split its quoted field, and one of the records
    // has targets. Both must come through the appending unchanged.
    if (existing)
        QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("さんた"), f.face(QStringLiteral("s")), true),
                                   Fixture::record(QStringLiteral("Rudolf, the reindeer"), f.face(QStringLiteral("r")), false) }));
    // Empty when there is no file yet, so the comparison with before + line serves both rows.
    const QByteArray before = f.catalogueBytes();
    const int16_t records = f.session.catalogue.RecordCount;
    QVERIFY(f.open());
    f.startNewFace(QStringLiteral("雪だるま"));
    SixPaths paths = f.face(QStringLiteral("y"));
    // A typed complete face larger than browsing allows is taken.
    paths[0] = f.picture(QStringLiteral("big-face.bmp"), QSize(300, 280));
    f.fillBoxes(paths);
    f.click(f.c().okButton);
    QCOMPARE(f.texts(), QStringList { AddFaceTexts::confirmNew(QStringLiteral("雪だるま")) });
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(f.dialog->faceAdded());

    // A new face has no targets, so only the name and the six paths are given and catalogueLine
    // leaves the remaining eight fields empty.
    QStringList fields { QStringLiteral("雪だるま") };
    for (const QString &p : paths)
        fields << p;
    const QByteArray line = catalogueLine(fields);
    // Checks the expected line itself before it is used: it has to end in eight empty fields and
    // CR LF.
    QVERIFY(line.endsWith(",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    QCOMPARE(f.catalogueBytes(), before + line);
    QCOMPARE(f.session.catalogue.RecordCount, int16_t(records + 1));
    // Rows and columns of the table are counted from 1, so the new record stands at records + 1
    // with its name in column 1.
    QCOMPARE(f.session.catalogue.CatalogTable[size_t(records + 1)][1], QStringLiteral("雪だるま"));

    // A reference, so the checks after the second opening see the run as it is then.
    const RunState &run = f.session.run;
    QCOMPARE(run.FaceCount, int16_t(3));
    // The third face starts at 2 * 2 = 4, with its blank face and parts at 5.
    QCOMPARE(run.FacePicPaths[4], paths[0]);
    QCOMPARE(run.FacePicPaths[5], paths[1]);
    QCOMPARE(run.MouthPaths[5], paths[5]);
    QCOMPARE(run.FaceRecordNo[4], int16_t(0));

    // The next opening lists it first; chosen, it adds without targets.
    QVERIFY(f.open());
    QCOMPARE(f.c().nameCombo->List(0), QStringLiteral("雪だるま"));
    QCOMPARE(f.c().nameCombo->listCount(), records + 1);
    // With the path left in place, the choice would be refused as a face that is already in the
    // run.
    f.session.run.FacePicPaths[4].clear(); // as if it had not been added in this run
    f.c().nameCombo->choose(0);
    f.click(f.c().okButton);
    QVERIFY(f.dialog->faceAdded());
    // The cleared entry is not used again. The count was still 3, so the face goes to 2 * 3 = 6.
    QCOMPARE(run.FaceCount, int16_t(4));
    QCOMPARE(run.FacePicPaths[6], paths[0]);
    QCOMPARE(run.FaceRecordNo[6], int16_t(0));
}

void TestAddFace::registrationFailureRegistersNothing_data()
{
    // An empty message leaves the wording open, and only its manner is checked. asked says whether
    // the confirmation is shown first: text that the file cannot hold is found before the
    // question, trouble with the file itself only after it.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("asked");
    QTest::newRow("double quote in a file name") << "quote" << "ファイル名に「\"」（二重引用符）が含まれているため、登録できません。" << false;
    QTest::newRow("character the file cannot hold") << "emoji" << "" << false;
    QTest::newRow("catalogue cannot be read") << "unreadable" << "" << true;
    QTest::newRow("folder gone") << "nofolder" << "" << true;
}

void TestAddFace::registrationFailureRegistersNothing()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(bool, asked);
    Fixture f;
    QVERIFY(f.writeCatalogue({ Fixture::record(QStringLiteral("さんた"), f.face(QStringLiteral("s")), true) }));
    QString name = QStringLiteral("Frosty");
    SixPaths paths = f.face(QStringLiteral("n"));
    std::unique_ptr<Session> elsewhere;
    // Points at the session the row works on, the fixture's own or the one in a folder that does
    // not exist. The dialog and the checks of run and catalogue go through it.
    Session *session = &f.session;
    if (failure == QLatin1String("quote"))
        paths[3] = f.picture(QStringLiteral("left \"eye\".bmp"));
    if (failure == QLatin1String("emoji"))
        paths[4] = f.picture(QStringLiteral("nose-⛄.bmp"));
    if (failure == QLatin1String("unreadable")) {
        // Read at start-up, then replaced by something that is no file.
        QVERIFY(QFile::remove(f.path(QStringLiteral("kao.text"))));
        // A folder cannot be opened as a file by anyone, whereas taking away the right to read
        // would not stop a privileged user.
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("kao.text")));
    }
    if (failure == QLatin1String("nofolder")) {
        elsewhere = std::make_unique<Session>(f.path(QStringLiteral("gone")));
        // The folder gone is never made, and the last check of the test wants it still absent: a
        // registration must not create it.
        elsewhere->begin();
        session = elsewhere.get();
    }
    // In the unreadable row this is empty already, since a folder now stands where the file was.
    const QByteArray before = f.catalogueBytes();
    const RunState runBefore = session->run;
    const int16_t records = session->catalogue.RecordCount;

    // Loaded here and not through open(), which always takes the fixture's own session.
    f.dialog = AddFaceDialog::load(f.fake.platform, *session, nullptr);
    QVERIFY(f.dialog);
    f.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
    f.startNewFace(name);
    f.fillBoxes(paths);
    f.click(f.c().okButton);

    const QStringList shown = f.texts();
    // A folder that cannot be written is said as the dialog opens.
    const bool warned = failure == QLatin1String("nofolder");
    // With the folder gone there are three messages: the warning on opening, the question and the
    // refusal. The quote row has the refusal alone.
    QCOMPARE(shown.size(), (asked ? 2 : 1) + (warned ? 1 : 0));
    if (warned)
        QVERIFY2(shown[0].startsWith(QStringLiteral("顔データを保存するフォルダーに書き込めない")), qPrintable(shown[0]));
    if (asked)
        QCOMPARE(shown[warned ? 1 : 0], AddFaceTexts::confirmNew(name));
    // The refusal comes last in each row, whatever was shown before it.
    const FakeMessageBox::Shown &refusal = f.fake.messageBox.shown.back();
    QCOMPARE(int(refusal.icon), int(MsgIcon::Error));
    // What failed, in the player's words only: the English detail (field
    // numbers, system errors) goes to standard error.
    const QStringList lines = refusal.text.split(QChar(13));
    QVERIFY(!lines[0].isEmpty());
    if (!message.isEmpty())
        QCOMPARE(lines[0], message);
    // Matches three words in a row with single spaces between them, the last two in small letters.
    // That finds an English phrase and lets a single name such as Frosty through.
    static const QRegularExpression englishWords(QStringLiteral("[A-Za-z]+ [a-z]+ [a-z]+"));
    QVERIFY2(!englishWords.match(refusal.text).hasMatch(), qPrintable(refusal.text));

    QVERIFY(f.dialog->isVisible());
    // The form keeps its contents after a failure, so the player can mend a file name or try again
    // without starting over.
    QVERIFY(f.newFaceState());
    QCOMPARE(session->run.FaceCount, runBefore.FaceCount);
    QCOMPARE(session->run.FacePicPaths, runBefore.FacePicPaths);
    // The table follows the file, which a failure leaves as it was.
    if (failure != QLatin1String("unreadable"))
        QCOMPARE(session->catalogue.RecordCount, records);
    QCOMPARE(f.catalogueBytes(), before);
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("gone"))));
}

// Makes the application object that widgets need and runs the slots in the order of their
// declaration. The include after it brings in the meta-object code, which is needed here because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestAddFace)
#include "tst_addface.moc"
