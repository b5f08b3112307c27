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
#include "platform/appfolder.h"
#include "platform/commondialog.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "platform/writewhole.h"
#include "rules/checker.h"
#include "rules/cutregion.h"
#include "rules/facename.h"
#include "state/faceregistration.h"
#include "state/savefailure.h"
#include "state/session.h"
#include "vision/photofit.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMainWindow>
#include <QStringList>
#include <QThreadPool>

#include <array>

using namespace EditorTexts;

namespace {

size_t at(int i)
{
    return static_cast<size_t>(i);
}

}

FaceEditor::FaceEditor(const EditorControls &controls, Platform &platform, Session &session, QObject *parent)
    : QObject(parent)
    , c(controls)
    , m_platform(platform)
    , m_session(session)
{
    setCascadeFolder(FaceFinder::systemCascadeFolder());
    m_searches = new QThreadPool(this);
    // A few searches given up on may still be ending a stage.
    m_searches->setMaxThreadCount(8);
    m_frames = new ProposalFrames(c.PicFace);
    if (c.cmdOmakase)
        connect(c.cmdOmakase, &FormControl::clicked, this, &FaceEditor::cmdOmakase_Click);
    connect(c.MnuSakusei, &QAction::triggered, this, &FaceEditor::MnuSakusei_Click);
    for (int i = 0; i < 4; ++i)
        connect(c.Command1[at(i)], &FormControl::clicked, this, [this, i]() { Command1_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(c.Command2[at(i)], &FormControl::clicked, this, [this, i]() { Command2_Click(i); });
    connect(c.Text1, &TextBoxControl::changed, this, &FaceEditor::Text1_Change);
    connect(c.PicFace, &FormControl::mouseDown, this, &FaceEditor::PicFace_MouseDown);
    connect(c.PicFace, &FormControl::mouseMove, this, &FaceEditor::PicFace_MouseMove);
    connect(c.PicFace, &FormControl::mouseUp, this, &FaceEditor::PicFace_MouseUp);
    // Once a new face is registered, the earlier one is gone for good.
    connect(this, &FaceEditor::faceCreated, this, [this]() { m_createdFace.reset(); });
}

FaceEditor::~FaceEditor()
{
    // The searches' pool waits for them as it goes: they stop at once.
    if (m_stop)
        m_stop->store(true);
}

bool FaceEditor::isOpen() const
{
    return m_session.screens.showing(Screen::Editor);
}

void FaceEditor::showMessage(const QString &text)
{
    m_platform.messageBox.show(c.Form1, text, MsgButtons::Ok, MsgIcon::None);
}

void FaceEditor::say(const QString &text)
{
    m_said = text;
    c.Label1->setCaption(text);
}

void FaceEditor::colourPartButtons(int current)
{
    for (int j = 0; j < 4; ++j)
        c.Command1[at(j)]->setBackColor(j == current ? PartCurrent : PartIdle);
}

void FaceEditor::showSelectionControls()
{
    c.selection->giveBackSelection();
    say(SelectionScreen);
    c.MnuSakusei->setEnabled(true);
}

bool FaceEditor::allPartsCut() const
{
    const PartRecords &parts = m_session.parts;
    return parts.PartDone[0] && parts.PartDone[1] && parts.PartDone[2] && parts.PartDone[3];
}

void FaceEditor::updateOkButton()
{
    c.Command2[1]->setEnabled(allPartsCut() && !c.Text1->Text().isEmpty());
}

bool FaceEditor::refuseBlankName()
{
    // With a part still to cut, OK does nothing at all.
    if (!allPartsCut() || !blankFaceName(c.Text1->Text()))
        return false;
    showMessage(NameMissing);
    c.Text1->setText(QString());
    c.Text1->takeFocus();
    return true;
}

FaceEditor::BoxContent FaceEditor::keep(const PictureBox *box)
{
    return { box->size(), box->picture(), box->drawing() };
}

void FaceEditor::restore(PictureBox *box, const BoxContent &content)
{
    box->setOuterSize(content.size.width(), content.size.height());
    box->setPicture(content.picture);
    box->drawingForPixels() = content.drawing;
    box->update();
}

QSize FaceEditor::pictureSize() const
{
    return c.PicFace->picture().isNull() ? QSize(0, 0) : c.PicFace->picture().size();
}

QRgb FaceEditor::colourAt(double x, double y) const
{
    QSize area = pictureSize();
    if (area.isEmpty())
        area = c.PicFace->drawing().size();
    const QPoint pixel = nearestPixel(QPointF(x, y), area);
    return c.PicFace->Point(pixel.x(), pixel.y());
}

QRect FaceEditor::drawPatch(int part, int grow)
{
    const PartRecords &p = m_session.parts;
    const float g = static_cast<float>(grow);
    return FillChecker(c.PicFace->drawingForPixels(), p.RegionLeft[at(part)] - g, p.RegionTop[at(part)] - g,
                       p.RegionRight[at(part)] + g, p.RegionBottom[at(part)] + g, p.FillColorA[at(part)],
                       p.FillColorB[at(part)]);
}

void FaceEditor::MnuSakusei_Click()
{
    openEditor();
}

void FaceEditor::openEditor()
{
    const RunState &run = m_session.run;
    if (run.CreatedFaceNo == 0 && run.FaceCount >= RunState::MaxFaces) {
        showMessage(NoMoreFaces);
        c.MnuSakusei->setEnabled(false);
        return;
    }
    if (run.CreatedFaceNo != 0
        && m_platform.messageBox.show(c.Form1, ReplaceCreatedFace, MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
        return;

    m_createdFace.reset();
    if (run.CreatedFaceNo != 0) {
        CreatedFace kept;
        kept.face = keep(c.PicFace);
        for (size_t i = 0; i < 4; ++i)
            kept.parts[i] = keep(c.PicParts[i]);
        kept.records = m_session.parts;
        m_createdFace = std::move(kept);
    }
    // The part boxes are emptied below: no part stays cut, so neither the
    // name box nor OK can come back before four new cuts.
    m_session.parts.PartDone = {};

    c.selection->leaveSelection();
    for (int i = 0; i < 4; ++i) {
        c.Command1[at(i)]->setVisible(true);
        c.PicParts[at(i)]->Cls();
        c.PicParts[at(i)]->setVisible(true);
    }
    for (ButtonControl *button : c.Command2)
        button->setVisible(true);
    // The canvas keeps its size: only its picture and drawing go.
    c.PicFace->setPicture(QImage());
    c.PicFace->setVisible(true);
    dropSearch();
    forgetProposals();
    say(Opened);
    c.Command2[0]->setEnabled(true);
    c.Command2[2]->setEnabled(true);
    c.Command2[1]->setEnabled(false);
    c.MnuSakusei->setEnabled(false);
    // Said now, not after a whole face has been cut.
    QString why;
    const QString warning = FaceRegistration::folderWarning(m_session.AppFolder(), m_session.noPerUserFolder, &why);
    if (!warning.isEmpty()) {
        qWarning().noquote() << why;
        showMessage(warning);
    }
    emit opened();
}

void FaceEditor::Command2_Click(int index)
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
    PartRecords &parts = m_session.parts;
    RunState &run = m_session.run;
    for (int i = 0; i < 4; ++i) {
        c.PicParts[at(i)]->Cls();
        c.Command1[at(i)]->setBackColor(PartIdle);
        parts.PartDone[at(i)] = false;
    }
    c.Text1->setVisible(false);
    updateOkButton();
    c.PicFace->setPicture(QImage());
    dropSearch();
    forgetProposals();
    m_fittedBytes.clear();
    m_fittedPath.clear();

    c.CommonDialog1->Filter = CommonDialog::pictureFilter();
    c.CommonDialog1->ShowOpen(c.Form1);
    const QString chosen = c.CommonDialog1->FileName;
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
        if (m_platform.messageBox.show(c.Form1, FitLarge, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
            // Named after its bytes on the worker, from the bytes it is
            // fitted from: the same photo, wherever it lies now, is the face
            // registered from it.
            startSearch(QImage(), run.CreatedSourcePath, previous);
            return;
        }
        c.PicFace->setPicture(QImage());
        c.PicFace->setOuterSize(DesignCanvasSide, DesignCanvasSide);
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
    c.PicFace->setPicture(*picture);
    say(ChoosePart);
    startSearch(*picture);
}

void FaceEditor::Command1_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    PartRecords &parts = m_session.parts;
    if (m_session.run.CreatedSourcePath.isEmpty() || m_fitting)
        return;
    c.Text1->setVisible(false);
    c.Command2[1]->setEnabled(false);
    say(DragAroundPart);
    parts.CurPart = static_cast<int16_t>(index);
    if (parts.PartDone[at(index)]) {
        // Cut again from scratch: the other patches come back one pixel
        // larger, until the next cut redraws them all at their own size.
        c.PicFace->Cls();
        c.PicParts[at(index)]->Cls();
        parts.PartDone[at(index)] = false;
        for (int j = 0; j < 4; ++j)
            if (parts.PartDone[at(j)])
                drawPatch(j, 1);
        c.PicFace->update();
    }
    colourPartButtons(index);
    parts.PartChosen = true;
}

void FaceEditor::Text1_Change()
{
    updateOkButton();
}

void FaceEditor::cancelEditor()
{
    for (int i = 0; i < 4; ++i) {
        c.Command1[at(i)]->setVisible(false);
        c.Command1[at(i)]->setBackColor(PartIdle);
        c.PicParts[at(i)]->setVisible(false);
        c.PicParts[at(i)]->Cls();
    }
    for (ButtonControl *button : c.Command2)
        button->setVisible(false);
    c.Text1->setVisible(false);
    dropSearch();
    forgetProposals();
    c.PicFace->setPicture(QImage());
    c.PicFace->setOuterSize(DesignCanvasSide, DesignCanvasSide);
    c.PicFace->setVisible(false);
    if (m_createdFace) {
        // The face created earlier is played from these boxes and scored
        // against its own cut rectangles: both come back as they were.
        restore(c.PicFace, m_createdFace->face);
        for (size_t i = 0; i < 4; ++i)
            restore(c.PicParts[i], m_createdFace->parts[i]);
        m_session.parts = m_createdFace->records;
        m_createdFace.reset();
    }
    showSelectionControls();
    emit closed();
}

void FaceEditor::PicFace_MouseDown(Qt::MouseButton, double x, double y)
{
    if (!isOpen() || m_fitting)
        return;
    PartRecords &parts = m_session.parts;
    const int p = parts.CurPart;
    if (p < 0 || p > 3)
        return;
    if (!parts.PartDone[at(p)]) {
        parts.DragStartX[at(p)] = static_cast<float>(x);
        parts.DragStartY[at(p)] = static_cast<float>(y);
        parts.FillColorA[at(p)] = colourAt(x, y);
        m_dragged = false;
        return;
    }
    // A press on a cut part recolours its patch: colour A, then B, then A…
    if (parts.NextFillSlot == 1) {
        parts.FillColorA[at(p)] = colourAt(x, y);
        parts.NextFillSlot = 2;
    } else {
        parts.FillColorB[at(p)] = colourAt(x, y);
        parts.NextFillSlot = 1;
    }
    drawPatch(p, -1);
    c.PicFace->update();
}

void FaceEditor::PicFace_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    PartRecords &parts = m_session.parts;
    const int p = parts.CurPart;
    if (!isOpen() || m_fitting || !parts.PartChosen || buttons != Qt::LeftButton || p < 0 || p > 3 || parts.PartDone[at(p)])
        return;
    // The pointer may be anywhere on the screen while the button is held.
    parts.DragEndX[at(p)] = static_cast<float>(x);
    parts.DragEndY[at(p)] = static_cast<float>(y);
    c.PicFace->Cls();
    c.PicFace->dottedRect(qRound(parts.DragStartX[at(p)]), qRound(parts.DragStartY[at(p)]),
                          qRound(parts.DragEndX[at(p)]), qRound(parts.DragEndY[at(p)]));
    m_dragged = true;
}

void FaceEditor::PicFace_MouseUp(Qt::MouseButton button, double, double)
{
    PartRecords &parts = m_session.parts;
    const int p = parts.CurPart;
    if (!isOpen() || m_fitting || p < 0 || p > 3 || parts.PartDone[at(p)] || !parts.PartChosen
        || button != Qt::LeftButton)
        return;
    // Only a drag cuts: a click would otherwise reuse the corner of some
    // earlier drag.
    if (!m_dragged)
        return;
    m_dragged = false;

    // Read with the last frame still drawn, before anything is cleared.
    parts.FillColorB[at(p)] = colourAt(parts.DragEndX[at(p)], parts.DragEndY[at(p)]);

    const QSize picture = pictureSize();
    const CutRegion region = CutRegion::fromDrag(QPointF(parts.DragStartX[at(p)], parts.DragStartY[at(p)]),
                                                 QPointF(parts.DragEndX[at(p)], parts.DragEndY[at(p)]), picture);
    parts.RegionLeft[at(p)] = region.left;
    parts.RegionRight[at(p)] = region.right;
    parts.RegionTop[at(p)] = region.top;
    parts.RegionBottom[at(p)] = region.bottom;

    PictureBox *box = c.PicParts[at(p)];
    box->setOuterSize(qMax(0, region.width()), qMax(0, region.height()));
    box->Cls();
    c.PicFace->Cls();
    const QRect from = region.copyRect() & QRect(QPoint(0, 0), picture);
    if (!from.isEmpty())
        box->bitBltFrom(c.PicFace->drawing(), from, QPoint(0, 0));

    // The other parts' patches go over this one where they overlap.
    drawPatch(p, -1);
    for (int j = 0; j < 4; ++j)
        if (parts.PartDone[at(j)])
            drawPatch(j, -1);
    c.PicFace->update();

    parts.PartDone[at(p)] = true;
    parts.NextFillSlot = 1;
    say(PartCut);
    if (parts.PartDone[0] && parts.PartDone[1] && parts.PartDone[2] && parts.PartDone[3]) {
        say(AllPartsCut);
        c.Text1->setVisible(true);
        c.Text1->takeFocus();
        // A name kept from an earlier cut is ready to use at once.
        updateOkButton();
    }
}
