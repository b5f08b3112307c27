/*
 * Lets the player add a face to the run, either one listed in the catalogue or a new one that is
 * registered on the way. load() checks for room, builds the dialog and fills the name list; from
 * there the name box leads. Choosing an entry fills the six tabs, editing the name resets them,
 * and the new button opens them for a new face. ＯＫ loads all six pictures again, then decides by
 * the list index and the new button's enabled state what to do, so that button's state is data as
 * well as looks.
 */
#include "addface/addfacedialog.h"

#include "addface/addfaceaccessibility.h"
#include "addface/addfacetexts.h"
#include "addface/faceslot.h"
#include "addface/namecombobox.h"
#include "addface/tabcontrol.h"
#include "addface/wraplabel.h"
#include "forms/buttoncontrol.h"
#include "forms/fonts.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picture.h"
#include "platform/appfolder.h"
#include "platform/commondialog.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "rules/facename.h"
#include "state/datafiles.h"
#include "state/faceregistration.h"
#include "state/session.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>

using namespace AddFaceRules;

AddFaceDialog::AddFaceDialog(Platform &platform, Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_platform(platform)
    , m_session(session)
{
    Fonts::installSubstitutions();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(AddFaceTexts::Caption);
    setWindowIcon(QIcon(QStringLiteral(":/builtin/icon.ico")));
    setModal(true);
    m_fileDialog = std::make_unique<CommonDialog>(platform.fileChooser, platform.help);
    m_fileDialog->Filter = CommonDialog::pictureFilter();
    m_helpDialog = std::make_unique<CommonDialog>(platform.fileChooser, platform.help);
    // describe(), wire() and onLoad() use the controls through c, so they have to come after the
    // layout is built.
    buildLayout();
    AddFaceAccessibility::describe(c);
    setFixedSize(ClientWidth, ClientHeight);
    wire();
    onLoad();
}

AddFaceDialog::~AddFaceDialog() = default;

void AddFaceDialog::wire()
{
    connect(c.nameCombo, &NameComboBox::changed, this, &AddFaceDialog::onNameChanged);
    connect(c.nameCombo, &NameComboBox::clicked, this, &AddFaceDialog::onNameChosen);
    connect(c.newButton, &FormControl::clicked, this, &AddFaceDialog::onNewClicked);
    connect(c.okButton, &FormControl::clicked, this, &AddFaceDialog::onOkClicked);
    connect(c.closeButton, &FormControl::clicked, this, &AddFaceDialog::onCloseClicked);
    connect(c.helpButton, &FormControl::clicked, this, &AddFaceDialog::onHelpClicked);
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value, because the loop variable is gone by the time a signal
        // arrives.
        connect(c.browseButtons[size_t(i)], &FormControl::clicked, this, [this, i]() { onBrowseClicked(i); });
        connect(c.viewButtons[size_t(i)], &FormControl::clicked, this, [this, i]() { onViewClicked(i); });
        connect(c.pathBoxes[size_t(i)], &TextBoxControl::changed, this, [this, i]() { onPathEdited(i); });
    }
}

std::unique_ptr<AddFaceDialog> AddFaceDialog::load(Platform &platform, Session &session, QWidget *parent)
{
    // Asked before anything is built. A null result tells openFrom() that there is no dialog to
    // run.
    if (!FaceSlot::roomForAnother(platform, session.run, parent))
        return nullptr;
    // Said now, not after six pictures have been chosen.
    QString why;
    // The warning only informs: the dialog opens after it all the same.
    const QString warning = FaceRegistration::folderWarning(session.appFolder(), session.noPerUserFolder, &why);
    if (!warning.isEmpty()) {
        qWarning().noquote() << why;
        platform.messageBox.show(parent, warning, MsgButtons::Ok, MsgIcon::Error);
    }
    auto dialog = std::make_unique<AddFaceDialog>(platform, session, parent);
    // Without a catalogue file the list and m_names stay unfilled, so no typed name is taken for a
    // registered one.
    if (QFileInfo::exists(session.catalogue.filePath()))
        dialog->fillList();
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Over an enlarged game (full screen on a television, say) the dialog
    // keeps its size and opens over the game's middle; beside a game at its
    // own size, in the middle of the screen as it always has.
    const QWidget *game = parent ? parent->window() : nullptr;
    // A window whose size differs from its minimum counts as enlarged. Taking off half the client
    // size turns the wanted centre into a top-left corner; the dialog's frame is left out of the
    // sum.
    if (game && game->size() != game->minimumSize())
        dialog->move(game->frameGeometry().center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    else if (screen)
        dialog->move(screen->availableGeometry().center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    return dialog;
}

void AddFaceDialog::openFrom(Platform &platform, Session &session, QWidget *parent)
{
    const std::unique_ptr<AddFaceDialog> dialog = load(platform, session, parent);
    if (dialog)
        dialog->exec();
}

// The visible list, its count and the name lookup are all taken from the same names and have to
// stay in step: the count is later used to turn a list index into a catalogue row.
void AddFaceDialog::fillList()
{
    const Catalogue &catalogue = m_session.catalogue;
    const QStringList names = listNames(catalogue.CatalogTable, catalogue.RecordCount);
    m_listedCount = int16_t(names.size());
    c.nameCombo->setList(names);
    m_names = NameIndex(names);
}

void AddFaceDialog::onLoad()
{
    c.tabs->setTab(0);
    c.guideLabel->setCaption(AddFaceTexts::openingText());
    c.searchHintLabel->setVisible(false);
    c.tabs->setVisible(false);
    // The dialog's own copy of the folder, the very one the run uses.
    appFolder = m_session.appFolder();
}

// ---- the name box ----

void AddFaceDialog::onNameChanged()
{
    const QString text = c.nameCombo->text();
    // The empty text is no name, even when a broken catalogue lists one.
    if (!text.isEmpty() && m_names.contains(text)) {
        message(AddFaceTexts::NameRegistered);
        // Emptying the box signals a change, which enters this handler again. The empty text fails
        // the test above, so the message is shown once and both passes end in resetDialog().
        c.nameCombo->setText(QString());
    }
    resetDialog();
}

// Brings back the opening state but leaves the name alone, because this runs on each edit of the
// name. Paths and pictures gathered for the former name are dropped.
void AddFaceDialog::resetDialog()
{
    c.guideLabel->setCaption(AddFaceTexts::openingText());
    c.searchHintLabel->setVisible(false);
    c.newButton->setEnabled(true);
    for (int i = 0; i < 6; ++i) {
        c.pathBoxes[size_t(i)]->setText(QString());
        clearPreview(i);
    }
    c.tabs->setVisible(false);
}

void AddFaceDialog::emptyNameBox()
{
    // Emptying an empty box changes nothing and so would not reset the
    // dialog; a catalogue can list a face without a name.
    if (c.nameCombo->text().isEmpty())
        onNameChanged();
    else
        c.nameCombo->setText(QString());
}

void AddFaceDialog::clearPreview(int tab)
{
    ImageControl *image = c.previews[size_t(tab)];
    // resetDialog() comes here six times for each edit of the name, so a preview that is already
    // empty is left untouched.
    if (!image->picture().isNull())
        image->setPicture(QImage());
}

CatalogueRow AddFaceDialog::chosenRow() const
{
    const int16_t r = rowOfEntry(m_listedCount, c.nameCombo->listIndex());
    const auto &table = m_session.catalogue.CatalogTable;
    // Usable rows start at 1. Anything lower, or past the end of the table, gives an empty row
    // instead of a read outside the table.
    if (r < 1 || size_t(r) >= table.size())
        return CatalogueRow();
    return table[size_t(r)];
}

bool AddFaceDialog::fileExists(const QString &path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(AppFolderPaths::resolveIgnoringCase(path));
    // A folder exists too, but cannot be a picture.
    return info.exists() && !info.isDir();
}

void AddFaceDialog::onNameChosen()
{
    // A negative index means that no entry is chosen, so there is no row to show.
    if (c.nameCombo->listIndex() < 0) {
        c.guideLabel->setCaption(AddFaceTexts::openingText());
        c.tabs->setVisible(false);
        return;
    }
    const CatalogueRow row = chosenRow();
    const QString name = c.nameCombo->text();
    // The picture path in the catalogue row is what tells whether the run already has this face;
    // the name plays no part.
    if (inRun(m_session.run, row[CatalogueField::Picture])) {
        message(AddFaceTexts::alreadyAdded(name));
        emptyNameBox();
        return;
    }
    // All the files are looked for before the tabs are filled. One missing file empties the name
    // box, which resets the dialog, so a face is not left half shown for this reason.
    for (int column = CatalogueField::Picture; column <= CatalogueField::LastPart; ++column) {
        if (!fileExists(row[size_t(column)])) {
            message(AddFaceTexts::FilesMissing);
            emptyNameBox();
            return;
        }
    }
    c.guideLabel->setCaption(AddFaceTexts::chosenText(name));
    c.searchHintLabel->setVisible(false);
    // A listed face needs no registration. ＯＫ recognises this case by the list index, which the
    // new-face path does not have.
    c.newButton->setEnabled(false);
    c.tabs->setVisible(true);
    // Every box is filled before a picture that will not load is reported,
    // so that the player sees the whole face and can mend that one box.
    int failed = -1;
    for (int i = 0; i < 6; ++i) {
        const QString path = row[size_t(CatalogueField::Picture + i)];
        c.pathBoxes[size_t(i)]->setText(path);
        // A failed load clears the preview, or the former picture would stand beside the new path.
        // Only the first failure is kept: if tabs 2 and 4 fail, failed stays 2, and the right
        // eye's tab is the one brought forward.
        if (!c.previews[size_t(i)]->loadPicture(path)) {
            clearPreview(i);
            if (failed < 0)
                failed = i;
        }
    }
    if (failed >= 0)
        pictureFailed(failed);
}

// ---- the tabs' buttons and boxes ----

void AddFaceDialog::onNewClicked()
{
    // A chosen entry already has its tabs filled, and opening them as a new face would mix the two
    // cases.
    if (c.nameCombo->listIndex() >= 0)
        return;
    if (c.nameCombo->text().isEmpty()) {
        message(AddFaceTexts::NoName, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (!nameAccepted(c.nameCombo->text()))
        return;
    // The disabled button marks a new face in progress, which ＯＫ reads later. Any edit of the name
    // enables it again through resetDialog().
    c.newButton->setEnabled(false);
    c.searchHintLabel->setVisible(true);
    c.tabs->setVisible(true);
    c.guideLabel->setCaption(AddFaceTexts::NewFaceInstruction);
}

bool AddFaceDialog::nameAccepted(const QString &name)
{
    // Said here, before the six files are given: mending the name later
    // would reset the dialog and lose them. The dialog stays as it is.
    QString refusal;
    if (blankFaceName(name)) {
        refusal = AddFaceTexts::NameBlank;
    } else {
        // The record is tried with six empty paths, so at this point only the name can add text
        // that the catalogue has to hold. registerNew() repeats the test with the real paths.
        const CatalogueResult storable = m_session.catalogue.canStore(newRecord(name, SixPaths()));
        if (!storable.ok()) {
            qWarning().noquote() << storable.detail;
            refusal = storable.message;
        }
    }
    if (refusal.isEmpty())
        return true;
    message(refusal, MsgButtons::Ok, MsgIcon::Error);
    c.nameCombo->setFocus();
    return false;
}

void AddFaceDialog::onBrowseClicked(int index)
{
    // The chosen file goes to the tab now shown; index only decides whether the size test for the
    // complete face is made.
    currentTab = c.tabs->tab();
    c.fileDialog->ShowOpen(this);
    c.pathBoxes[size_t(currentTab)]->setText(c.fileDialog->FileName);
    if (index == 0) {
        // The complete face is loaded into a separate image first, so that its size is known
        // before it reaches the preview. One that is too large resets the dialog and is not shown.
        if (!c.sizeCheckImage->loadPicture(c.pathBoxes[0]->text())) {
            pictureFailed(currentTab);
            return;
        }
        if (tooLarge(c.sizeCheckImage->gameSize())) {
            message(AddFaceTexts::tooLarge());
            emptyNameBox();
            for (int i = 0; i < 6; ++i) {
                clearPreview(i);
                c.pathBoxes[size_t(i)]->setText(QString());
            }
            c.newButton->setEnabled(true);
            c.guideLabel->setCaption(AddFaceTexts::openingText());
            c.tabs->setVisible(false);
            return;
        }
    }
    if (!c.previews[size_t(currentTab)]->loadPicture(c.pathBoxes[size_t(currentTab)]->text()))
        pictureFailed(currentTab);
}

// The tab now shown decides which box is read, so the index from the signal goes unused.
void AddFaceDialog::onViewClicked(int)
{
    currentTab = c.tabs->tab();
    typedPaths[size_t(currentTab)] = c.pathBoxes[size_t(currentTab)]->text();
    if (!c.previews[size_t(currentTab)]->loadPicture(typedPaths[size_t(currentTab)]))
        pictureFailed(currentTab);
}

void AddFaceDialog::onPathEdited(int)
{
    currentTab = c.tabs->tab();
    typedPaths[size_t(currentTab)] = c.pathBoxes[size_t(currentTab)]->text();
}

void AddFaceDialog::pictureFailed(int tab)
{
    message(AddFaceTexts::noPicture(c.pathBoxes[size_t(tab)]->text()));
    // The tab is brought forward before its box takes the focus, because the box may be on a
    // hidden page. ＯＫ, for one, can fail on a tab other than the current one.
    c.tabs->setTab(tab);
    c.pathBoxes[size_t(tab)]->takeFocus();
}

// ---- ＯＫ, 閉じる, ヘルプ ----

void AddFaceDialog::onOkClicked()
{
    // The boxes are read afresh, since a path may have been typed without being viewed. The first
    // picture that fails ends the attempt before the run or the catalogue is touched.
    for (loopIndex = 0; loopIndex <= 5; ++loopIndex) {
        if (!c.previews[size_t(loopIndex)]->loadPicture(c.pathBoxes[size_t(loopIndex)]->text())) {
            pictureFailed(loopIndex);
            return;
        }
    }
    // The enabled state of the new button has to be intact here: it is one of the two facts the
    // choice rests on.
    switch (okStep(c.nameCombo->listIndex() >= 0, c.newButton->isEnabled())) {
    case OkStep::AddCatalogued: addCatalogued(); break;
    case OkStep::RegisterNew: registerNew(); break;
    case OkStep::Nothing: break;
    }
}

AddFaceRules::SixPaths AddFaceDialog::boxPaths() const
{
    SixPaths paths;
    for (size_t i = 0; i < paths.size(); ++i)
        paths[i] = c.pathBoxes[i]->text();
    return paths;
}

void AddFaceDialog::addCatalogued()
{
    const int16_t r = rowOfEntry(m_listedCount, c.nameCombo->listIndex());
    // The paths come from the boxes, not from the catalogue row, so a path mended in its box is
    // the one this run uses. A negative result means that no face was added, and the dialog stays
    // open as it is.
    if (FaceSlot::add(m_platform, m_session.run, boxPaths(), recordNoFor(r, chosenRow()[CatalogueField::FirstTarget]), this) < 0)
        return;
    m_faceAdded = true;
    accept();
}

void AddFaceDialog::registerNew()
{
    const SixPaths paths = boxPaths();
    // A new face needs all six files; one empty box is enough to stop before the name is asked
    // about.
    for (const QString &path : paths) {
        if (path.isEmpty()) {
            message(AddFaceTexts::NotAllFiles);
            return;
        }
    }
    const QString name = c.nameCombo->text();
    const CatalogueRow record = newRecord(name, paths);
    // Refused before the question, and before anything is written: a text
    // the file cannot hold, a full catalogue, or no slot left in the run.
    const CatalogueResult storable = m_session.catalogue.canStore(record);
    if (!storable.ok()) {
        qWarning().noquote() << storable.detail;
        message(storable.message, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (!FaceSlot::roomForAnother(m_platform, m_session.run, this))
        return;
    if (message(AddFaceTexts::confirmNew(name), MsgButtons::OkCancel, MsgIcon::Question) != MsgResult::Ok) {
        // Declining keeps the boxes and previews but enables the new button, and that changes what
        // the next ＯＫ passes to okStep().
        c.newButton->setEnabled(true);
        return;
    }
    FaceRegistration::Request request;
    request.name = name;
    // The number offered is ignored: the record handed over is the very one canStore() has just
    // tested. It is captured by reference, which holds because record is declared before request
    // and outlives it.
    request.record = [&record](int) { return record; };
    // The slot is added from within the callback, not after the call, so registerFace() decides
    // whether and when the run receives the face. The 0 takes the place of the record number that
    // addCatalogued() works out for a listed face.
    const FaceRegistration::Outcome outcome = FaceRegistration::registerFace(
        m_session.catalogue, request, [&](int16_t) { addSlot(m_session.run, paths, 0); });
    // This refusal and the next return without accept(), so the dialog stays open and the entries
    // can be corrected.
    if (outcome.nameInUse) {
        message(AddFaceTexts::NameInUse);
        return;
    }
    if (!outcome.result.ok()) {
        // Nothing is registered: the run keeps its faces and the file its bytes.
        qWarning().noquote() << outcome.result.detail;
        message(outcome.result.message, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // Set only once the face is in, and before accept() ends the dialog, so that the flag is right
    // when exec() returns.
    m_faceAdded = true;
    accept();
}

void AddFaceDialog::onCloseClicked()
{
    reject();
}

void AddFaceDialog::onHelpClicked()
{
    CommonDialog *help = c.helpDialog;
    // Joined without adding a separator, so one of the two parts has to bring it.
    help->HelpFile = appFolder + DataFiles::Help;
    help->HelpContext = 2;
    help->HelpCommand = 1;
    help->ShowHelp(this);
}

void AddFaceDialog::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape leaves the dialog open.
    if (event->matches(QKeySequence::Cancel)) {
        // QDialog would answer Escape with reject(). Accepting the event ends it here and keeps it
        // from passing on to the parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

MsgResult AddFaceDialog::message(const QString &text, MsgButtons buttons, MsgIcon icon)
{
    // The dialog itself is the parent, so the message appears over it and not over the game's
    // window.
    return m_platform.messageBox.show(this, text, buttons, icon);
}

void AddFaceDialog::message(const QString &text)
{
    message(text, MsgButtons::Ok, MsgIcon::None);
}
