#include "editor/faceeditor.h"

#include "editor/editortexts.h"
#include "editor/facerecord.h"
#include "editor/proposalframes.h"
#include "forms/buttoncontrol.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "forms/selectionview.h"
#include "forms/statusline.h"
#include "platform/appfolder.h"
#include "platform/commondialog.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "platform/writewhole.h"
#include "rules/facename.h"
#include "state/faceregistration.h"
#include "state/savefailure.h"
#include "state/session.h"
#include "vision/photofit.h"

#include <QAction>
#include <QDebug>
#include <QFileInfo>
#include <QMainWindow>
#include <QStringList>

#include <array>

using namespace EditorTexts;

namespace {

size_t at(int i)
{
    return static_cast<size_t>(i);
}

// The face is cut in the colours the canvas and the part boxes show.
FaceCut::Colours boxColours(const EditorControls &c)
{
    FaceCut::Colours colours;
    colours.canvas = c.canvas->backColor();
    colours.frame = c.canvas->foreColor();
    for (size_t i = 0; i < 4; ++i)
        colours.part[i] = c.cutParts[i]->backColor();
    return colours;
}

}

FaceEditor::FaceEditor(const EditorControls &controls, Platform &platform, Session &session, QObject *parent)
    : QObject(parent)
    , c(controls)
    , m_platform(platform)
    , m_session(session)
    , m_cut(session.parts, boxColours(controls))
{
    m_photos = new PhotoSearch(this);
    connect(m_photos, &PhotoSearch::finished, this, &FaceEditor::searchDone);
    m_frames = new ProposalFrames(c.canvas);
    if (c.autoCutButton)
        connect(c.autoCutButton, &FormControl::clicked, this, &FaceEditor::onAutoCutClicked);
    connect(c.makeFaceAction, &QAction::triggered, this, &FaceEditor::onMakeFace);
    for (int i = 0; i < 4; ++i)
        connect(c.partButtons[at(i)], &FormControl::clicked, this, [this, i]() { onPartButtonClicked(i); });
    for (int i = 0; i < 3; ++i)
        connect(c.editorButtons[at(i)], &FormControl::clicked, this, [this, i]() { onEditorButtonClicked(i); });
    connect(c.nameBox, &TextBoxControl::changed, this, &FaceEditor::onNameEdited);
    connect(c.canvas, &FormControl::mouseDown, this, &FaceEditor::onCanvasMouseDown);
    connect(c.canvas, &FormControl::mouseMove, this, &FaceEditor::onCanvasMouseMove);
    connect(c.canvas, &FormControl::mouseUp, this, &FaceEditor::onCanvasMouseUp);
    // Once a new face is registered, the earlier one is gone for good.
    connect(this, &FaceEditor::faceCreated, this, [this]() { m_createdFace.reset(); });
}

FaceEditor::~FaceEditor() = default;

bool FaceEditor::isOpen() const
{
    return m_session.screens.showing(Screen::Editor);
}

void FaceEditor::showMessage(const QString &text)
{
    m_platform.messageBox.show(c.window, text, MsgButtons::Ok, MsgIcon::None);
}

void FaceEditor::say(const QString &text)
{
    c.status->say(text);
}

void FaceEditor::colourPartButtons(int current)
{
    for (int j = 0; j < 4; ++j)
        c.partButtons[at(j)]->setBackColor(j == current ? PartCurrent : PartIdle);
}

// ------------------------------------------------ the selection screen's controls
//
// The editor has the window to itself while it is open: these are the only
// places it touches another screen's controls.

void FaceEditor::leaveSelectionScreen()
{
    c.selection->leaveSelection();
}

void FaceEditor::giveBackSelectionScreen()
{
    c.selection->giveBackSelection();
    say(SelectionScreen);
    c.makeFaceAction->setEnabled(true);
}

// ------------------------------------------------ the face being cut, shown

void FaceEditor::showPicture(const QImage &picture)
{
    c.canvas->setPicture(picture);
    // The canvas keeps its size when it is emptied.
    m_cut.setPicture(picture, QSize(c.canvas->innerWidth(), c.canvas->innerHeight()));
    showCanvas();
}

void FaceEditor::showPhoto(const QImage &picture, const QRect &photo)
{
    c.canvas->setPicture(picture);
    m_cut.setPhoto(picture, photo, [photos = m_photos](const QImage &shown, const std::vector<QRect> &holes) {
        return photos->fillHoles(shown, holes);
    });
    showCanvas();
}

void FaceEditor::showCanvas()
{
    c.canvas->drawingForPixels() = m_cut.canvas();
    c.canvas->update();
}

void FaceEditor::showPart(int part)
{
    const CutRegion region = m_cut.region(part);
    PictureBox *box = c.cutParts[at(part)];
    box->setOuterSize(qMax(0, region.width()), qMax(0, region.height()));
    box->drawingForPixels() = m_cut.part(part);
    box->update();
}

void FaceEditor::updateOkButton()
{
    c.editorButtons[1]->setEnabled(m_cut.allPartsCut() && !c.nameBox->text().isEmpty());
}

bool FaceEditor::refuseBlankName()
{
    // With a part still to cut, OK does nothing at all.
    if (!m_cut.allPartsCut() || !blankFaceName(c.nameBox->text()))
        return false;
    showMessage(NameMissing);
    c.nameBox->setText(QString());
    c.nameBox->takeFocus();
    return true;
}

FaceEditor::BoxContent FaceEditor::keep(const PictureBox *box)
{
    return { box->gameSize(), box->picture(), box->drawing() };
}

void FaceEditor::restore(PictureBox *box, const BoxContent &content)
{
    box->setOuterSize(content.size.width(), content.size.height());
    box->setPicture(content.picture);
    box->drawingForPixels() = content.drawing;
    box->update();
}

void FaceEditor::onMakeFace()
{
    openEditor();
}

void FaceEditor::openEditor()
{
    const RunState &run = m_session.run;
    if (run.createdFaceNumber == 0 && run.FaceCount >= RunState::MaxFaces) {
        showMessage(NoMoreFaces);
        c.makeFaceAction->setEnabled(false);
        return;
    }
    if (run.createdFaceNumber != 0
        && m_platform.messageBox.show(c.window, ReplaceCreatedFace, MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
        return;

    m_createdFace.reset();
    if (run.createdFaceNumber != 0) {
        CreatedFace kept;
        kept.face = keep(c.canvas);
        for (size_t i = 0; i < 4; ++i)
            kept.parts[i] = keep(c.cutParts[i]);
        kept.records = m_session.parts;
        m_createdFace = std::move(kept);
    }
    // The part boxes are emptied below: no part stays cut, so neither the
    // name box nor OK can come back before four new cuts.
    m_cut.forgetCuts();

    leaveSelectionScreen();
    for (int i = 0; i < 4; ++i) {
        c.partButtons[at(i)]->setVisible(true);
        c.cutParts[at(i)]->clearDrawing();
        c.cutParts[at(i)]->setVisible(true);
    }
    for (ButtonControl *button : c.editorButtons)
        button->setVisible(true);
    // The canvas keeps its size: only its picture and drawing go.
    showPicture(QImage());
    c.canvas->setVisible(true);
    dropSearch();
    forgetProposals();
    say(Opened);
    c.editorButtons[0]->setEnabled(true);
    c.editorButtons[2]->setEnabled(true);
    c.editorButtons[1]->setEnabled(false);
    c.makeFaceAction->setEnabled(false);
    // Said now, not after a whole face has been cut.
    QString why;
    const QString warning = FaceRegistration::folderWarning(m_session.appFolder(), m_session.noPerUserFolder, &why);
    if (!warning.isEmpty()) {
        qWarning().noquote() << why;
        showMessage(warning);
    }
    emit opened();
}

void FaceEditor::onEditorButtonClicked(int index)
{
    switch (index) {
    case 0: loadPicture(); break;
    case 1:
        if (!refuseBlankName())
            registerFace();
        break;
    case 2: cancelEditor(); break;
    default: break;
    }
}

void FaceEditor::showFailure()
{
    showMessage(pictureMissing(m_session.run.CreatedSourcePath));
}

void FaceEditor::loadPicture()
{
    RunState &run = m_session.run;
    m_cut.forgetCuts();
    for (int i = 0; i < 4; ++i) {
        c.cutParts[at(i)]->clearDrawing();
        c.partButtons[at(i)]->setBackColor(PartIdle);
    }
    c.nameBox->setVisible(false);
    updateOkButton();
    showPicture(QImage());
    dropSearch();
    forgetProposals();
    m_fittedBytes.clear();
    m_fittedPath.clear();

    c.commonDialog->Filter = CommonDialog::pictureFilter();
    c.commonDialog->ShowOpen(c.window);
    const QString chosen = c.commonDialog->FileName;
    if (m_session.catalogue.rowWithSource(chosen) != 0) {
        showMessage(AlreadyRegistered);
        return;
    }
    const QString previous = run.CreatedSourcePath;
    run.CreatedSourcePath = chosen;
    if (run.CreatedSourcePath.isEmpty())
        return;

    // A photo's header tells its size: a large one is decoded on the worker,
    // and smaller, once the player has chosen to fit it. A picture whose
    // header does not say is decoded here to find out.
    std::optional<QImage> picture;
    const std::optional<QSize> declared = Picture::declaredSize(run.CreatedSourcePath);
    if (!declared) {
        // A missing file, one that is no picture, and one too large to
        // decode within the loader's memory limit all end here.
        picture = Picture::load(run.CreatedSourcePath);
        if (!picture || picture->isNull()) {
            showFailure();
            return;
        }
    }
    const QSize size = declared ? *declared : picture->size();
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        // Read whole to be fitted: a file larger than any photo is refused
        // before the player is asked.
        const qint64 bytes = QFileInfo(AppFolderPaths::resolveIgnoringCase(run.CreatedSourcePath)).size();
        if (bytes > PhotoFit::MaxFileBytes) {
            qWarning().noquote() << QStringLiteral("%1 is too large to be fitted (%2 bytes)").arg(run.CreatedSourcePath).arg(bytes);
            // It is there and may well be a picture: say what stops it.
            showMessage(pictureMissing(run.CreatedSourcePath, Picture::Failure::TooLarge));
            return;
        }
        if (m_platform.messageBox.show(c.window, FitLarge, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
            // Named after its bytes on the worker, from the bytes it is
            // fitted from: the same photo, wherever it lies now, is the face
            // registered from it.
            fitPhoto(run.CreatedSourcePath, previous);
            return;
        }
        c.canvas->setOuterSize(DesignCanvasSide, DesignCanvasSide);
        showPicture(QImage());
        showMessage(TooLarge);
        return;
    }
    if (!picture) {
        picture = Picture::load(run.CreatedSourcePath);
        if (!picture || picture->isNull()) {
            showFailure();
            return;
        }
    }
    showPicture(*picture);
    say(ChoosePart);
    searchPicture(*picture);
}

void FaceEditor::onPartButtonClicked(int index)
{
    if (index < 0 || index > 3)
        return;
    if (m_session.run.CreatedSourcePath.isEmpty() || m_photos->fitting())
        return;
    c.nameBox->setVisible(false);
    c.editorButtons[1]->setEnabled(false);
    say(DragAroundPart);
    if (m_cut.choosePart(index)) {
        // Cut again from scratch.
        showCanvas();
        c.cutParts[at(index)]->clearDrawing();
    }
    colourPartButtons(index);
}

void FaceEditor::onNameEdited()
{
    updateOkButton();
}

void FaceEditor::cancelEditor()
{
    for (int i = 0; i < 4; ++i) {
        c.partButtons[at(i)]->setVisible(false);
        c.partButtons[at(i)]->setBackColor(PartIdle);
        c.cutParts[at(i)]->setVisible(false);
        c.cutParts[at(i)]->clearDrawing();
    }
    for (ButtonControl *button : c.editorButtons)
        button->setVisible(false);
    c.nameBox->setVisible(false);
    dropSearch();
    forgetProposals();
    c.canvas->setOuterSize(DesignCanvasSide, DesignCanvasSide);
    showPicture(QImage());
    c.canvas->setVisible(false);
    if (m_createdFace) {
        // The face created earlier is played from these boxes and scored
        // against its own cut rectangles: both come back as they were.
        restore(c.canvas, m_createdFace->face);
        for (size_t i = 0; i < 4; ++i)
            restore(c.cutParts[i], m_createdFace->parts[i]);
        m_session.parts = m_createdFace->records;
        m_createdFace.reset();
    }
    giveBackSelectionScreen();
    emit closed();
}

void FaceEditor::onCanvasMouseDown(Qt::MouseButton, double x, double y)
{
    if (!isOpen() || m_photos->fitting())
        return;
    // The press goes on to the cut as any other: a click cuts nothing, and
    // a drag begun on a face is a part of that face.
    chooseFaceAt(x, y);
    if (m_cut.press(x, y))
        showCanvas();
}

void FaceEditor::onCanvasMouseMove(Qt::MouseButtons buttons, double x, double y)
{
    // The pointer may be anywhere on the screen while the button is held.
    if (!isOpen() || m_photos->fitting() || buttons != Qt::LeftButton)
        return;
    if (m_cut.drag(x, y))
        showCanvas();
}

void FaceEditor::onCanvasMouseUp(Qt::MouseButton button, double, double)
{
    if (!isOpen() || m_photos->fitting() || button != Qt::LeftButton)
        return;
    const int p = m_cut.currentPart();
    if (!m_cut.release())
        return;
    showPart(p);
    showCanvas();
    say(PartCut);
    if (m_cut.allPartsCut()) {
        say(AllPartsCut);
        c.nameBox->setVisible(true);
        c.nameBox->takeFocus();
        // A name kept from an earlier cut is ready to use at once.
        updateOkButton();
    }
}
