#include "editor/faceeditor.h"

#include "editor/editortexts.h"
#include "editor/facerecord.h"
#include "editor/proposalframes.h"
#include "forms/buttoncontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "platform/writewhole.h"
#include "state/savefailure.h"
#include "state/session.h"
#include "vision/facefinder.h"
#include "vision/photofit.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <array>
#include <memory>
#include <mutex>

// The editor's help with photos: the face and its parts looked for on a
// worker, a large photo fitted to the canvas, and おまかせ's four cuts.

using namespace EditorTexts;

namespace {

size_t at(int i)
{
    return static_cast<size_t>(i);
}

}

struct FaceEditor::LazyFinder
{
    explicit LazyFinder(const QString &folder) : folder(folder) { }
    const FaceFinder &get()
    {
        std::call_once(once, [this]() { finder = std::make_unique<FaceFinder>(folder); });
        return *finder;
    }
    const QString folder;
    std::once_flag once;
    std::unique_ptr<FaceFinder> finder;
};

void FaceEditor::setCascadeFolder(const QString &folder)
{
    m_cascadeFolder = folder;
    m_finder = std::make_shared<LazyFinder>(folder);
}

bool FaceEditor::partsCanBeFound() const
{
    // Checked without reading or opening them: that waits for the first
    // search.
    return FaceFinder::installed() && FaceFinder::cascadesPresent(m_cascadeFolder);
}

void FaceEditor::forgetProposals()
{
    m_proposals = PartProposals();
    m_frames->clear();
    if (c.cmdOmakase)
        c.cmdOmakase->setVisible(false);
}

void FaceEditor::dropSearch()
{
    ++m_search;
    if (m_searching)
        QApplication::restoreOverrideCursor();
    m_searching = false;
    m_fitting = false;
}

void FaceEditor::startSearch(const QImage &picture, const QString &fittedPath, const QString &photoPath)
{
    const bool fit = !fittedPath.isEmpty();
    // A picture shown as it is needs no search when nothing can be found.
    if (!fit && !partsCanBeFound())
        return;
    dropSearch();
    const int search = m_search;
    m_searching = true;
    m_fitting = fit;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const std::shared_ptr<LazyFinder> finder = m_finder;
    const bool findParts = partsCanBeFound();
    auto *watcher = new QFutureWatcher<SearchOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, search, fittedPath]() {
        watcher->deleteLater();
        searchDone(search, fittedPath, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([finder, given = picture, photoPath, fit, findParts]() {
        SearchOutcome outcome;
        // A photo not decoded yet is read no larger than fitting needs; a
        // photo that cannot be read gives no canvas, which the outcome's
        // handler reports.
        const QImage picture
            = given.isNull() ? Picture::loadWithin(photoPath, PhotoFit::DecodeSide).value_or(QImage()) : given;
        if (picture.isNull())
            return outcome;
        const FaceFinder *finding = findParts ? &finder->get() : nullptr;
        if (!fit) {
            outcome.canvas = picture;
            if (finding)
                outcome.proposals = finding->findParts(picture);
            return outcome;
        }
        const std::optional<QRect> face = finding ? finding->findFace(picture) : std::nullopt;
        outcome.canvas = PhotoFit::fit(picture, face);
        // The face found in the photo is where the fitted picture shows it.
        if (face)
            outcome.proposals = finding->findParts(outcome.canvas,
                                                   PhotoFit::faceInFitted(picture.size(), *face, outcome.canvas.size()));
        else if (finding)
            outcome.proposals = finding->findParts(outcome.canvas);
        return outcome;
    }));
}

void FaceEditor::searchDone(int search, const QString &fittedPath, const SearchOutcome &outcome)
{
    // A later load, a cancel or a registration has overtaken this search.
    if (search != m_search)
        return;
    const bool fitted = m_fitting;
    dropSearch();
    if (!isOpen()) {
        emit searchFinished();
        return;
    }
    if (fitted) {
        m_fittedBytes = FaceRecord::bmpBytes(outcome.canvas);
        if (outcome.canvas.isNull() || m_fittedBytes.isEmpty()) {
            m_fittedBytes.clear();
            showFailure();
            emit searchFinished();
            return;
        }
        m_fittedPath = fittedPath;
        m_session.run.CreatedSourcePath = fittedPath;
        c.PicFace->setPicture(outcome.canvas);
        say(ChoosePart);
    }
    m_proposals = outcome.proposals;
    if (!partsCanBeFound()) {
        emit searchFinished();
        return;
    }
    if (m_proposals.found()) {
        m_frames->showFrames(m_proposals.parts);
        if (c.cmdOmakase) {
            c.cmdOmakase->setVisible(true);
            c.cmdOmakase->setEnabled(true);
        }
    } else if (m_said == ChoosePart) {
        // Only while the load's guidance is still what the label says.
        say(lines(ChoosePart, NoFaceFound));
    }
    emit searchFinished();
}

void FaceEditor::cmdOmakase_Click()
{
    if (!isOpen() || m_fitting || !m_proposals.found() || m_session.run.CreatedSourcePath.isEmpty())
        return;
    // Exactly the player's four cuts: a part button, a press at one corner,
    // a drag to the other, a release.
    const std::array<QRect, 4> parts = m_proposals.parts;
    for (int p = 0; p < 4; ++p) {
        const QRect &r = parts[at(p)];
        Command1_Click(p);
        PicFace_MouseDown(Qt::LeftButton, r.left(), r.top());
        PicFace_MouseMove(Qt::LeftButton, r.left() + r.width(), r.top() + r.height());
        PicFace_MouseUp(Qt::LeftButton, r.left() + r.width(), r.top() + r.height());
    }
    m_frames->clear();
}
