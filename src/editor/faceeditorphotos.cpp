#include "editor/faceeditor.h"

#include "editor/editortexts.h"
#include "editor/facerecord.h"
#include "editor/proposalframes.h"
#include "forms/buttoncontrol.h"
#include "forms/picturebox.h"
#include "forms/statusline.h"
#include "platform/textlines.h"
#include "state/session.h"
#include "vision/facefinder.h"
#include "vision/photofit.h"

#include <QApplication>

// The editor screen's side of photos, beside its cutting: the search on a
// worker, the fitted photo shown, the proposed frames and おまかせ.

using namespace EditorTexts;

namespace {

size_t at(int i)
{
    return static_cast<size_t>(i);
}

}

// ------------------------------------------------ photos
//
// The face and its parts are looked for on a worker, a large photo is
// fitted to the canvas there, and おまかせ makes the four cuts found.

void FaceEditor::setCascadeFolder(const QString &folder)
{
    m_photos->setCascadeFolder(folder);
    m_unavailableSaid = false;
}

void FaceEditor::setFinder(std::unique_ptr<FaceFinder> finder)
{
    m_photos->setFinder(std::move(finder));
    m_unavailableSaid = false;
}

void FaceEditor::forgetProposals()
{
    m_proposals = PartProposals();
    m_faces.clear();
    m_chosenFace = 0;
    m_frames->clear();
    if (c.autoCutButton)
        c.autoCutButton->setVisible(false);
}

void FaceEditor::dropSearch()
{
    if (m_photos->running())
        QApplication::restoreOverrideCursor();
    m_photos->stop();
}

void FaceEditor::searchPicture(const QImage &picture)
{
    dropSearch();
    if (m_photos->search(picture))
        QApplication::setOverrideCursor(Qt::BusyCursor);
}

void FaceEditor::fitPhoto(const QString &photoPath, const QString &previousSource)
{
    dropSearch();
    m_sourceBeforeFit = previousSource;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Named after its bytes on the worker, from the bytes it is fitted
    // from: the same photo, wherever it lies now, is the face registered
    // from it.
    m_photos->fit(photoPath, c.canvas->backColor());
}

void FaceEditor::searchDone(const PhotoSearch::Outcome &outcome)
{
    // The search has ended (a search overtaken never gets here).
    QApplication::restoreOverrideCursor();
    if (!isOpen()) {
        emit searchFinished();
        return;
    }
    if (outcome.fitted) {
        m_fittedBytes = FaceRecord::bmpBytes(outcome.canvas);
        if (outcome.canvas.isNull() || m_fittedBytes.isEmpty() || outcome.key.isEmpty()) {
            m_fittedBytes.clear();
            showFailure();
            emit searchFinished();
            return;
        }
        const QString fittedPath = PhotoFit::fittedPath(m_session.appFolder(), outcome.key);
        if (m_session.catalogue.rowWithSource(fittedPath) != 0) {
            m_fittedBytes.clear();
            m_session.run.CreatedSourcePath = m_sourceBeforeFit;
            showMessage(AlreadyRegistered);
            emit searchFinished();
            return;
        }
        m_fittedPath = fittedPath;
        m_session.run.CreatedSourcePath = fittedPath;
        showPhoto(outcome.canvas, outcome.photoArea);
        say(ChoosePart);
    }
    m_faces = outcome.faces;
    m_chosenFace = 0;
    m_proposals = m_faces.empty() ? PartProposals() : m_faces.front();
    if (m_photos->finderUnavailable() && !m_unavailableSaid && c.status->said() == ChoosePart) {
        // Said once: every later picture is cut by hand without a word.
        m_unavailableSaid = true;
        say(lines(ChoosePart, FinderUnavailable));
    }
    if (!m_photos->partsCanBeFound()) {
        emit searchFinished();
        return;
    }
    if (m_proposals.found()) {
        showProposals();
        if (c.autoCutButton) {
            c.autoCutButton->setVisible(true);
            c.autoCutButton->setEnabled(true);
        }
    } else if (c.status->said() == ChoosePart) {
        // Only while the load's guidance is still what the label says.
        say(lines(ChoosePart, NoFaceFound));
    }
    emit searchFinished();
}

void FaceEditor::showProposals()
{
    std::vector<QRect> faces;
    if (m_faces.size() > 1)
        for (const PartProposals &face : m_faces)
            faces.push_back(face.face.value_or(QRect()));
    m_frames->showFrames(m_proposals.parts, faces, m_chosenFace);
}

void FaceEditor::chooseFaceAt(double x, double y)
{
    if (m_faces.size() < 2 || !m_frames->showing())
        return;
    // Frames may overlap (a child on a lap): the smallest frame around the
    // press is the face meant.
    int pressed = -1;
    double pressedArea = 0;
    for (int i = 0; i < int(m_faces.size()); ++i) {
        const QRectF face(m_faces[at(i)].face.value_or(QRect()));
        const double area = face.width() * face.height();
        if (face.contains(x, y) && (pressed < 0 || area < pressedArea)) {
            pressed = i;
            pressedArea = area;
        }
    }
    if (pressed < 0 || pressed == m_chosenFace)
        return;
    m_chosenFace = pressed;
    m_proposals = m_faces[at(pressed)];
    showProposals();
}

void FaceEditor::onAutoCutClicked()
{
    if (!isOpen() || m_photos->fitting() || !m_proposals.found() || m_session.run.CreatedSourcePath.isEmpty())
        return;
    // Exactly the player's four cuts: a part button, a press at one corner,
    // a drag to the other, a release.
    const std::array<QRect, 4> parts = m_proposals.parts;
    for (int p = 0; p < 4; ++p) {
        const QRect &r = parts[at(p)];
        onPartButtonClicked(p);
        onCanvasMouseDown(Qt::LeftButton, r.left(), r.top());
        onCanvasMouseMove(Qt::LeftButton, r.left() + r.width(), r.top() + r.height());
        onCanvasMouseUp(Qt::LeftButton, r.left() + r.width(), r.top() + r.height());
    }
    m_frames->clear();
}
