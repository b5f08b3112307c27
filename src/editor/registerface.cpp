#include "editor/faceeditor.h"

#include "editor/editortexts.h"
#include "editor/facerecord.h"
#include "forms/buttoncontrol.h"
#include "forms/picturebox.h"
#include "forms/statusline.h"
#include "platform/messagebox.h"
#include "state/faceregistration.h"
#include "state/session.h"

#include <QDebug>

// The editor's OK: the cut face becomes a face of the game (its pictures,
// its record, its slot) or nothing of it stays, and the window goes back to
// the selection screen.

using namespace EditorTexts;

namespace {

size_t at(int i)
{
    return static_cast<size_t>(i);
}

}

void FaceEditor::registerFace()
{
    PartRecords &parts = m_session.parts;
    RunState &run = m_session.run;
    Catalogue &catalogue = m_session.catalogue;
    if (!m_cut.allPartsCut())
        return;

    const QString name = c.nameBox->text();
    if (catalogue.rowNamed(name) != 0) {
        showMessage(NameInUse);
        c.nameBox->setText(QString());
        return;
    }

    // Refusals that keep everything as it is: a part with no pixels to
    // save, or a name or path that the catalogue cannot hold.
    for (int i = 0; i < 4; ++i) {
        if (m_cut.region(i).isEmpty()) {
            showMessage(emptyPart(i));
            return;
        }
    }
    const QString folder = m_session.appFolder();
    const QString source = run.CreatedSourcePath;
    const CatalogueResult storable
        = catalogue.canStore(FaceRecord::build(name, source, folder, catalogue.RecordCount + 1, parts));
    if (!storable.ok()) {
        qWarning().noquote() << storable.detail;
        showMessage(storable.message);
        return;
    }

    c.status->sayForNow(Registering);

    FaceRegistration::Request request;
    request.name = name;
    for (int k = 0; k < FaceRecord::PictureCount; ++k)
        request.pictures.push_back(
            FaceRecord::bmpBytes(k == FaceRecord::BlankFace ? m_cut.blankFace() : m_cut.part(k)));
    request.picturePath = [&](int n, int k) { return FaceRecord::picturePath(folder, n, k); };
    request.record = [&](int n) { return FaceRecord::build(name, source, folder, n, parts); };
    // A photo fitted to the canvas is saved with the face, under the lock:
    // another copy registering the same photo meanwhile shares the file.
    if (!m_fittedPath.isEmpty() && source == m_fittedPath) {
        request.sourcePath = m_fittedPath;
        request.sourceBytes = m_fittedBytes;
    }
    const FaceRegistration::Outcome outcome
        = FaceRegistration::registerFace(catalogue, request, [&](int16_t) {
              if (run.createdFaceNumber == 0) {
                  run.FaceCount = static_cast<int16_t>(run.FaceCount + 1);
                  run.createdFaceNumber = run.FaceCount;
              }
              // Played from the canvas and the part boxes: the picture it
              // was cut from is its only file.
              run.fillSlot(run.createdFaceNumber - 1, { source, {}, {} });
          });
    if (outcome.nameInUse) {
        c.status->endSayingForNow();
        showMessage(NameInUse);
        c.nameBox->setText(QString());
        return;
    }
    if (!outcome.result.ok()) {
        // Nothing of the new face stays: no slot, no record, no pictures.
        c.status->endSayingForNow();
        qWarning().noquote() << outcome.result.detail;
        showMessage(lines(RegistrationFailed, outcome.result.message));
        return;
    }

    // Back to the selection screen; the canvas and the part boxes keep the
    // new face, which is played from them.
    for (int i = 0; i < 4; ++i) {
        c.partButtons[at(i)]->setVisible(false);
        c.partButtons[at(i)]->setBackColor(PartIdle);
        c.cutParts[at(i)]->setVisible(false);
    }
    for (ButtonControl *button : c.editorButtons)
        button->setVisible(false);
    c.canvas->setVisible(false);
    dropSearch();
    forgetProposals();
    c.nameBox->setText(QString());
    c.nameBox->setVisible(false);
    giveBackSelectionScreen();
    emit faceCreated();
    emit closed();
}
