#include "editor/faceeditor.h"

#include "editor/editortexts.h"
#include "editor/facerecord.h"
#include "editor/proposalframes.h"
#include "forms/buttoncontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"
#include "platform/appfolder.h"
#include "platform/writewhole.h"
#include "state/savefailure.h"
#include "state/session.h"
#include "vision/facefinder.h"
#include "vision/photofit.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

// The editor's help with photos: the face and its parts looked for on a
// worker, a large photo fitted to the canvas, and おまかせ's four cuts.

using namespace EditorTexts;

namespace {

size_t at(int i)
{
    return static_cast<size_t>(i);
}

// The photo's file whole, read in pieces so that a search given up on stops
// reading soon; nothing (the cause on standard error) when it cannot be
// read, is larger than a photo is, or the search was given up on.
std::optional<QByteArray> readPhoto(const QString &path, const std::atomic_bool &stop)
{
    QFile file(AppFolderPaths::resolveIgnoringCase(path));
    // Only a regular file: a pipe would keep the worker waiting for a writer.
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("%1 cannot be read (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    constexpr qint64 Piece = qint64(4) << 20;
    QByteArray bytes;
    while (!stop.load(std::memory_order_relaxed)) {
        const QByteArray piece = file.read(Piece);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                qWarning().noquote() << QStringLiteral("%1 cannot be read (%2)").arg(path, file.errorString());
                return std::nullopt;
            }
            return bytes;
        }
        // It may have grown since its size was asked.
        if (bytes.size() + piece.size() > PhotoFit::MaxFileBytes) {
            qWarning().noquote() << QStringLiteral("%1 is too large to be fitted").arg(path);
            return std::nullopt;
        }
        bytes += piece;
    }
    return std::nullopt;
}

}

struct FaceEditor::LazyFinder
{
    explicit LazyFinder(const QString &folder) : folder(folder) { }
    explicit LazyFinder(std::unique_ptr<FaceFinder> given) : finder(std::move(given)), given(true) { }
    const FaceFinder &get()
    {
        std::call_once(once, [this]() {
            if (!finder)
                finder = std::make_unique<FaceFinder>(folder);
        });
        return *finder;
    }
    const QString folder;
    std::once_flag once;
    std::unique_ptr<FaceFinder> finder;
    const bool given = false;
};

void FaceEditor::setCascadeFolder(const QString &folder)
{
    m_cascadeFolder = folder;
    m_finder = std::make_shared<LazyFinder>(folder);
    m_finderUnavailable = false;
    m_unavailableSaid = false;
}

void FaceEditor::setFinder(std::unique_ptr<FaceFinder> finder)
{
    m_finder = std::make_shared<LazyFinder>(std::move(finder));
    m_finderUnavailable = false;
    m_unavailableSaid = false;
}

bool FaceEditor::partsCanBeFound() const
{
    if (m_finderUnavailable)
        return false;
    // Checked without reading or opening them: that waits for the first
    // search.
    return m_finder->given || (FaceFinder::installed() && FaceFinder::cascadesPresent(m_cascadeFolder));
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
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
    if (m_searching)
        QApplication::restoreOverrideCursor();
    m_searching = false;
    m_fitting = false;
}

void FaceEditor::startSearch(const QImage &picture, const QString &photoPath, const QString &previousSource)
{
    const bool fit = !photoPath.isEmpty();
    // A picture shown as it is needs no search when nothing can be found.
    if (!fit && !partsCanBeFound())
        return;
    dropSearch();
    const int search = m_search;
    m_searching = true;
    m_fitting = fit;
    m_stop = std::make_shared<std::atomic_bool>(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto *watcher = new QFutureWatcher<SearchOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, search, previousSource]() {
        watcher->deleteLater();
        searchDone(search, previousSource, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(
        m_searches, [finder = m_finder, stop = m_stop, picture, photoPath, findParts = partsCanBeFound()]() {
            return FaceEditor::runSearch(*finder, picture, photoPath, findParts, *stop);
        }));
}

FaceEditor::SearchOutcome FaceEditor::runSearch(LazyFinder &finder, const QImage &given, const QString &photoPath,
                                                bool findParts, const std::atomic_bool &stop)
{
    // Whatever goes wrong on the worker ends as an empty outcome, which the
    // handler reports as a picture that cannot be used: an exception left
    // in the future would end the game when the outcome is taken.
    try {
        SearchOutcome outcome;
        const bool fit = !photoPath.isEmpty();
        QImage picture = given;
        if (fit) {
            // Named and decoded from the same bytes: a photo replaced while
            // the player was asked is named after the picture made from it.
            const std::optional<QByteArray> bytes = readPhoto(photoPath, stop);
            if (!bytes)
                return outcome;
            outcome.key = PhotoFit::contentKey(*bytes);
            picture = PhotoFit::decode(*bytes, PhotoFit::DecodeSide);
            if (picture.isNull()) {
                qWarning().noquote() << QStringLiteral("%1 is no picture that can be decoded").arg(photoPath);
                return outcome;
            }
        }
        const FaceFinder *finding = findParts ? &finder.get() : nullptr;
        if (finding && !finding->available()) {
            outcome.finderUnavailable = true;
            finding = nullptr;
        }
        if (!fit) {
            outcome.canvas = picture;
            if (finding)
                outcome.proposals = finding->findParts(picture, std::nullopt, &stop);
            return outcome;
        }
        const std::optional<QRect> face = finding ? finding->findFace(picture, &stop) : std::nullopt;
        if (stop.load())
            return SearchOutcome();
        outcome.canvas = PhotoFit::fit(picture, face);
        // The face found in the photo is where the fitted picture shows it.
        if (face)
            outcome.proposals = finding->findParts(
                outcome.canvas, PhotoFit::faceInFitted(picture.size(), *face, outcome.canvas.size()), &stop);
        else if (finding)
            outcome.proposals = finding->findParts(outcome.canvas, std::nullopt, &stop);
        return outcome;
    } catch (const std::exception &e) {
        qWarning("The search for a face failed: %s", e.what());
    } catch (...) {
        qWarning("The search for a face failed");
    }
    return SearchOutcome();
}

void FaceEditor::searchDone(int search, const QString &previousSource, const SearchOutcome &outcome)
{
    // A later load, a cancel or a registration has overtaken this search.
    if (search != m_search)
        return;
    const bool fitted = m_fitting;
    dropSearch();
    if (outcome.finderUnavailable)
        m_finderUnavailable = true;
    if (!isOpen()) {
        emit searchFinished();
        return;
    }
    if (fitted) {
        m_fittedBytes = FaceRecord::bmpBytes(outcome.canvas);
        if (outcome.canvas.isNull() || m_fittedBytes.isEmpty() || outcome.key.isEmpty()) {
            m_fittedBytes.clear();
            showFailure();
            emit searchFinished();
            return;
        }
        const QString fittedPath = PhotoFit::fittedPath(m_session.AppFolder(), outcome.key);
        if (m_session.catalogue.rowWithSource(fittedPath) != 0) {
            m_fittedBytes.clear();
            m_session.run.CreatedSourcePath = previousSource;
            showMessage(AlreadyRegistered);
            emit searchFinished();
            return;
        }
        m_fittedPath = fittedPath;
        m_session.run.CreatedSourcePath = fittedPath;
        c.PicFace->setPicture(outcome.canvas);
        say(ChoosePart);
    }
    m_proposals = outcome.proposals;
    if (m_finderUnavailable && !m_unavailableSaid && m_said == ChoosePart) {
        // Said once: every later picture is cut by hand without a word.
        m_unavailableSaid = true;
        say(lines(ChoosePart, FinderUnavailable));
    }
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
