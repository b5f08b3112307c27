// What assistive technologies read from each kind of control, offscreen:
// the interfaces a screen reader's bridge is built on.

#include "support/gameharness.h"

#include "addface/addfaceaccessibility.h"
#include "addface/addfacedialog.h"
#include "addface/namecombobox.h"
#include "addface/tabcontrol.h"
#include "addface/wraplabel.h"
#include "forms/accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>

// Asks Qt for the accessible interfaces of live widgets and checks the roles, names, states,
// actions and children a screen reader would get from them. initTestCase runs first: it installs
// the two interface factories and builds the window of sample controls that kinds points to. The
// tests of single controls share that window, so one that changes it has to put it back; the
// others build a window, dialog or game harness of their own. Functions ending in _data supply the
// rows for the test of the same name.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void controlsSpeakTheirKind_data();
    void controlsSpeakTheirKind();
    void pressActionClicksLikeTheSpaceBar();
    void textBoxIsReadAndEditedAsText();
    void mainWindowNamesEveryControl();
    void tabKeyFollowsTheButtonsAsPlaced_data();
    void tabKeyFollowsTheButtonsAsPlaced();
    void addFaceTabsArePageTabs();
    void addFaceControlsSpeakTheirKind();
    void addFaceNameListIsReadRowByRow();
};

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    // The interface belongs to QAccessible's cache, so callers must not delete it. It is null when
    // nothing answers for the object.
    return QAccessible::queryAccessibleInterface(object);
}

// The controls of every kind on one plain window.
struct Kinds
{
    // Declared first because the controls below take its address in their initialisers, and
    // members are built in the order of declaration. As their parent it also deletes them.
    QWidget window;
    ButtonControl *button = new ButtonControl(QStringLiteral("cmdSentaku"), &window, QStringLiteral("顔選択"), Qt::yellow);
    ButtonControl *disabled = new ButtonControl(QStringLiteral("Command2(1)"), &window, QStringLiteral("OK"), Qt::red);
    LabelControl *label = new LabelControl(QStringLiteral("Label1"), &window, false);
    // Gets no caption, to show that its name then stays empty instead of falling back on the
    // object name. The undescribed picture below does the same for images.
    LabelControl *emptyLabel = new LabelControl(QStringLiteral("LblScore(0)"), &window, true);
    ImageControl *image = new ImageControl(QStringLiteral("imgKao"), &window);
    ImageControl *undescribed = new ImageControl(QStringLiteral("Image2"), &window);
    PictureBox *pictureBox = new PictureBox(QStringLiteral("PicParts(0)"), &window, 0, true);
    TextBoxControl *textBox = new TextBoxControl(QStringLiteral("Text1"), &window);

    Kinds()
    {
        // The line break is a lone carriage return; the reader is expected to get a newline in its
        // place.
        label->setCaption(QStringLiteral("一行目") + QChar(13) + QStringLiteral("二行目"));
        disabled->setEnabled(false);
        image->setAccessibleName(QStringLiteral("顔"));
        pictureBox->setAccessibleName(QStringLiteral("右目"));
        textBox->setAccessibleName(QStringLiteral("顔の名前"));
        textBox->setText(QStringLiteral("サンタ"));
        int x = 0;
        // The controls go side by side at 0, 45, 90 and so on, each 40 wide, so none covers the
        // next. x ends up as the width of the whole row.
        for (QWidget *w : window.findChildren<QWidget *>()) {
            w->resize(40, 20);
            w->move(x, 0);
            x += 45;
        }
        window.resize(x, 40);
    }
};

// A pointer, since widgets cannot be built before the QApplication exists, which is too early for
// a static Kinds.
Kinds *kinds = nullptr;

}

void TestAccessibility::initTestCase()
{
    // The factories have to be in place before any interface is asked for: QAccessible keeps the
    // first interface it makes for an object and would not ask a later factory.
    Accessibility::installFormsFactory();
    AddFaceAccessibility::installFactory();
    kinds = new Kinds;
    kinds->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kinds->window));
}

void TestAccessibility::controlsSpeakTheirKind_data()
{
    // The control column is the object name that findChild looks up; the role travels as a plain
    // int.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("actions");
    const QString press = QAccessibleActionInterface::pressAction();
    const QString focus = QAccessibleActionInterface::setFocusAction();
    QTest::newRow("button") << "cmdSentaku" << int(QAccessible::Button) << "顔選択" << QStringList { press, focus };
    // A disabled button still lists its press action but cannot take the focus, so that action is
    // missing.
    QTest::newRow("disabled button") << "Command2(1)" << int(QAccessible::Button) << "OK" << QStringList { press };
    QTest::newRow("label, its lines as shown")
        << "Label1" << int(QAccessible::StaticText) << "一行目\n二行目" << QStringList();
    QTest::newRow("label without caption") << "LblScore(0)" << int(QAccessible::StaticText) << "" << QStringList();
    QTest::newRow("picture") << "imgKao" << int(QAccessible::Graphic) << "顔" << QStringList();
    QTest::newRow("picture nobody described") << "Image2" << int(QAccessible::Graphic) << "" << QStringList();
    QTest::newRow("picture box") << "PicParts(0)" << int(QAccessible::Graphic) << "右目" << QStringList();
    QTest::newRow("text box") << "Text1" << int(QAccessible::EditableText) << "顔の名前" << QStringList();
}

void TestAccessibility::controlsSpeakTheirKind()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    QWidget *widget = kinds->window.findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // A control without an action interface counts as one with no actions, which is what the rows
    // with an empty list expect.
    QCOMPARE(iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList(), actions);
    // Pictures must also answer through the image interface, and its description has to agree with
    // the name, empty or not.
    if (role == QAccessible::Graphic) {
        QVERIFY(iface->imageInterface());
        QCOMPARE(iface->imageInterface()->imageDescription(), name);
        QCOMPARE(iface->imageInterface()->imageSize(), widget->size());
    }
}

void TestAccessibility::pressActionClicksLikeTheSpaceBar()
{
    QSignalSpy clicks(kinds->button, &FormControl::clicked);
    QSignalSpy refused(kinds->disabled, &FormControl::clicked);
    accessible(kinds->button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    accessible(kinds->disabled)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The click comes once the reader's request has returned.
    QCOMPARE(clicks.count(), 0);
    QTRY_COMPARE(clicks.count(), 1);
    // QTRY_COMPARE stops at the first click, so the wait gives a second one, or a late one from
    // the disabled button, time to show up.
    QTest::qWait(50);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(refused.count(), 0);

    // A button hidden before the click arrives is not clicked.
    accessible(kinds->button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Has to happen before the event loop runs again, while the click is still pending.
    kinds->button->hide();
    QTest::qWait(50);
    // The window is shared, so the button is put back for the tests that follow.
    kinds->button->show();
    QCOMPARE(clicks.count(), 1);
}

void TestAccessibility::textBoxIsReadAndEditedAsText()
{
    // Before its edit field exists (a box never shown) and after.
    for (const bool shown : { false, true }) {
        // A new window for each pass, so that in the first one the box has really never been
        // shown.
        QWidget window;
        auto *box = new TextBoxControl(QStringLiteral("Text1"), &window);
        box->setAccessibleName(QStringLiteral("顔の名前"));
        box->setText(QStringLiteral("サンタ"));
        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto *field = box->findChild<QLineEdit *>();
            QVERIFY(field);
            // The focus lands on the edit field: it is announced as the box.
            QCOMPARE(accessible(field)->text(QAccessible::Name), QStringLiteral("顔の名前"));
        }
        // Set up after setText, so only the two edits below are counted.
        QSignalSpy changed(box, &TextBoxControl::changed);
        QAccessibleInterface *iface = accessible(box);
        QVERIFY(iface->state().editable);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("サンタ"));
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 3);
        // Offsets count from 0 and the end is left out: 1 to 3 of サンタ is ンタ.
        QCOMPARE(text->text(1, 3), QStringLiteral("ンタ"));
        QAccessibleEditableTextInterface *edit = iface->editableTextInterface();
        QVERIFY(edit);
        // Offset 3 is the end of the text, so this appends. Deleting 0 to 3 afterwards takes away
        // サンタ and leaves さん.
        edit->insertText(3, QStringLiteral("さん"));
        QCOMPARE(box->text(), QStringLiteral("サンタさん"));
        edit->deleteText(0, 3);
        QCOMPARE(box->text(), QStringLiteral("さん"));
        // One signal for each edit: changes made by a screen reader are announced like any other.
        QCOMPARE(changed.count(), 2);
    }
}

void TestAccessibility::mainWindowNamesEveryControl()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    // Every control of the window reads as its kind with something to say:
    // no anonymous filler, no internal control name.
    int controls = 0;
    for (FormControl *control : h.c().surface->findChildren<FormControl *>()) {
        QAccessibleInterface *iface = accessible(control);
        // Client is the role Qt gives a widget it knows nothing special about, so it means that no
        // factory recognised the control.
        QVERIFY2(iface->role() != QAccessible::Client, qPrintable(control->objectName()));
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty() && name != control->objectName(), qPrintable(control->objectName()));
        ++controls;
    }
    // Without this the test would pass on a surface where no controls were found, since the loop
    // would check nothing.
    QVERIFY(controls > 30);
    QCOMPARE(accessible(h.c().sleigh)->text(QAccessible::Name), QStringLiteral("ソリ"));
    QCOMPARE(accessible(h.c().tree)->text(QAccessible::Name), QStringLiteral("ツリー"));
    QCOMPARE(accessible(h.c().mouthImage)->text(QAccessible::Name), QStringLiteral("口"));
    QCOMPARE(accessible(h.c().statusLabel)->text(QAccessible::Name),
             QStringLiteral("「顔選択」ボタンを押すごとに顔が変わるので、好きな顔が出たら「スタート」ボタンを押して下さい。"));
}

void TestAccessibility::tabKeyFollowsTheButtonsAsPlaced_data()
{
    QTest::addColumn<bool>("editor");
    // The captions in the order Tab should reach them. The first one comes again at the end, so
    // the step from the last button back to the first is tested too.
    QTest::addColumn<QStringList>("order");
    // もう一度 is placed right of 練習 but made before it.
    QTest::newRow("selection screen, every button enabled")
        << false << QStringList { "顔選択", "スタート", "練習", "もう一度", "顔選択" };
    // Disabled buttons (OK before a face is cut) are passed over.
    QTest::newRow("face editor") << true
                                 << QStringList { "右目", "左目", "鼻", "口", "読み込み", "ｷｬﾝｾﾙ", "右目" };
}

void TestAccessibility::tabKeyFollowsTheButtonsAsPlaced()
{
    QFETCH(bool, editor);
    QFETCH(QStringList, order);
    GameHarness h;
    QVERIFY(h.toSelection());
    // The editor row opens the face editor through its action; the other enables the one button
    // that would otherwise be passed over.
    if (editor)
        h.c().makeFaceAction->trigger();
    else
        h.c().againButton->setEnabled(true);
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // window must be active before any key is sent.
    QApplication::setActiveWindow(h.window.get());
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    ButtonControl *first = nullptr;
    // Hidden buttons cannot take the focus, so only a visible one with the right caption will do
    // as the start.
    for (ButtonControl *b : h.c().surface->findChildren<ButtonControl *>())
        if (b->isVisible() && b->caption() == order.first())
            first = b;
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    // Read from the widget that really has the focus, not from first, so a setFocus that went
    // astray shows up in the list.
    QStringList seen { accessible(QApplication::focusWidget())->text(QAccessible::Name) };
    // Each key goes to the widget focused by then. Five names need four presses, as the first is
    // already in the list.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The name box's edit field stands for its box.
        QWidget *control = qobject_cast<QLineEdit *>(focus) ? focus->parentWidget() : focus;
        seen << accessible(control)->text(QAccessible::Name);
    }
    QCOMPARE(seen, order);
}

void TestAccessibility::addFaceTabsArePageTabs()
{
    // The dialog is declared last and so destroyed first, while the session, platform and folder
    // it was given still exist.
    TestAppFolder folder;
    FakePlatform fake;
    Session session(folder.path());
    AddFaceDialog dialog(fake.platform, session);
    AddFaceControls &c = dialog.controls();
    c.tabs->setVisible(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QAccessibleInterface *tabs = accessible(c.tabs);
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    // One child for each tab; the same index is used below for the tab's file name box.
    QCOMPARE(tabs->childCount(), 6);
    QStringList captions;
    for (int i = 0; i < tabs->childCount(); ++i) {
        QAccessibleInterface *tab = tabs->child(i);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QVERIFY2(!tab->state().invisible, "every tab is there while the control is");
        // The state's flags are one-bit integer fields; the cast gives QCOMPARE the same type on
        // both sides.
        QCOMPARE(bool(tab->state().selected), i == 0);
        // The tab holds its page's controls: the file name box among them.
        bool holdsBox = false;
        // Looks for the box by its object and not by its position, so the page's other controls
        // may come in any order.
        for (int k = 0; k < tab->childCount(); ++k)
            holdsBox |= tab->child(k)->object() == c.pathBoxes[size_t(i)];
        QVERIFY(holdsBox);
        captions << tab->text(QAccessible::Name);
    }
    QCOMPARE(captions, (QStringList { "普通の顔", "のっぺらぼうの顔", "右目", "左目", "鼻", "口" }));

    QAccessibleInterface *nose = tabs->child(4);
    QCOMPARE(nose->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
    // Checked without waiting: a tab switches its page within the call, unlike a button, whose
    // click comes later.
    nose->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(c.tabs->tab(), 4);
    QVERIFY(nose->state().selected);
    QVERIFY(!tabs->child(0)->state().selected);
    QVERIFY(c.pathBoxes[4]->isVisible());
}

void TestAccessibility::addFaceControlsSpeakTheirKind()
{
    TestAppFolder folder;
    FakePlatform fake;
    Session session(folder.path());
    AddFaceDialog dialog(fake.platform, session);
    AddFaceControls &c = dialog.controls();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QAccessibleInterface *combo = accessible(c.nameCombo);
    QCOMPARE(combo->role(), QAccessible::ComboBox);
    QCOMPARE(combo->text(QAccessible::Name), QStringLiteral("顔の名前"));
    QVERIFY(combo->state().editable);
    // Set after the interface was fetched, so the value must follow the text as it is now and not
    // a copy from the start.
    c.nameCombo->setText(QStringLiteral("トナカイ"));
    QCOMPARE(combo->text(QAccessible::Value), QStringLiteral("トナカイ"));
    // The keyboard focus lands in the inner edit field, so that has to carry the box's name as
    // well.
    QAccessibleInterface *field = accessible(c.nameCombo->editor());
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("顔の名前"));

    QAccessibleInterface *guidance = accessible(c.guideLabel);
    QCOMPARE(guidance->role(), QAccessible::StaticText);
    // Compared with what the label shows, not with a fixed sentence. The next check keeps two
    // empty texts from passing as equal.
    QCOMPARE(guidance->text(QAccessible::Name), c.guideLabel->shownText());
    QVERIFY(guidance->text(QAccessible::Name).contains(QStringLiteral("新規")));

    // Index 5 is the mouth, the last of the six parts.
    QCOMPARE(accessible(c.previews[5])->role(), QAccessible::Graphic);
    QCOMPARE(accessible(c.previews[5])->text(QAccessible::Name), QStringLiteral("口"));
    QCOMPARE(accessible(c.pathBoxes[5])->role(), QAccessible::EditableText);
    QCOMPARE(accessible(c.okButton)->role(), QAccessible::Button);
    QCOMPARE(accessible(c.okButton)->text(QAccessible::Name), QStringLiteral("ＯＫ"));
}

void TestAccessibility::addFaceNameListIsReadRowByRow()
{
    QWidget window;
    auto *box = new NameComboBox(QStringLiteral("Combo1"), &window);
    box->setAccessibleName(QStringLiteral("顔の名前"));
    box->setGameGeometry(10, 10, 108, 20);
    const QStringList names { QStringLiteral("トナカイ"), QStringLiteral("雪だるま"), QStringLiteral("サンタ") };
    box->setList(names);
    window.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The list is in the tree below the box before it was ever opened, its
    // rows hidden with it.
    QAccessibleInterface *combo = accessible(box);
    // The window must hold the box at the very index it reports for it, or a reader walking down
    // the tree and back up would lose its place.
    QCOMPARE(accessible(&window)->child(accessible(&window)->indexOfChild(combo)), combo);
    // The list comes after any other children of the box, so it is taken from the end and not by a
    // fixed index.
    QAccessibleInterface *list = combo->child(combo->childCount() - 1);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("顔の名前"));
    QCOMPARE(list->parent(), combo);
    QCOMPARE(combo->indexOfChild(list), combo->childCount() - 1);
    QCOMPARE(list->childCount(), 3);
    QStringList read;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *row = list->child(i);
        QCOMPARE(row->role(), QAccessible::ListItem);
        // Parent, index and child have to agree for every row, in both directions.
        QCOMPARE(row->parent(), list);
        QCOMPARE(list->indexOfChild(row), i);
        QCOMPARE(list->child(i), row); // the same row each time it is asked for
        QVERIFY(row->state().invisible);
        read << row->text(QAccessible::Name);
    }
    QCOMPARE(read, names);

    // Opened with a name chosen: the list takes the focus on that row. (What
    // the reader is told is heard on the accessibility bus: the offscreen
    // platform has no bridge to tell.)
    box->choose(1);
    combo->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(box->droppedDown());
    QVERIFY(combo->state().expanded);
    // Its state is read afresh at each check, so the same pointer can be used again once the focus
    // has moved on.
    QAccessibleInterface *chosen = list->child(1);
    QVERIFY(!chosen->state().invisible);
    QVERIFY(chosen->state().focused);
    QVERIFY(chosen->state().selected);
    QVERIFY(!list->child(0)->state().focused);
    QCOMPARE(list->focusChild(), chosen);

    // The arrow keys move the focused row.
    QTest::keyClick(box->listView(), Qt::Key_Down);
    QVERIFY(list->child(2)->state().focused);
    QVERIFY(!chosen->state().focused);
    QCOMPARE(list->focusChild(), list->child(2));
    const QRect lastRect = list->child(2)->rect();
    QVERIFY(lastRect.isValid());
    // rect() and childAt() both work in screen coordinates, so the centre of a row must lead back
    // to that row.
    QCOMPARE(list->childAt(lastRect.center().x(), lastRect.center().y()), list->child(2));

    // A row's press action chooses it as a click does.
    QSignalSpy clicked(box, &FormControl::clicked);
    QAccessibleInterface *first = list->child(0);
    QCOMPARE(first->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The list closes within the call, but the click may come later, so the next line waits for
    // it.
    QVERIFY(!box->droppedDown());
    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(box->listIndex(), 0);
    QCOMPARE(box->text(), QStringLiteral("トナカイ"));
    // Fetched while the list was open; closing must make the same row invisible again.
    QVERIFY(first->state().invisible);
}

// Widgets need the full QApplication this main creates. The moc include belongs here because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
