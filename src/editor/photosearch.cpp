#include "editor/photosearch.h"

#include "platform/appfolder.h"
#include "vision/photofit.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace {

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

struct PhotoSearch::LazyFinder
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

PhotoSearch::PhotoSearch(QObject *parent)
    : QObject(parent)
{
    setCascadeFolder(FaceFinder::systemCascadeFolder());
    m_pool = new QThreadPool(this);
    // A few searches given up on may still be ending a stage.
    m_pool->setMaxThreadCount(8);
}

PhotoSearch::~PhotoSearch()
{
    // The pool waits for its searches as it goes: they stop at once.
    if (m_stop)
        m_stop->store(true);
}

void PhotoSearch::setCascadeFolder(const QString &folder)
{
    m_cascadeFolder = folder;
    m_finder = std::make_shared<LazyFinder>(folder);
    m_finderUnavailable = false;
}

void PhotoSearch::setFinder(std::unique_ptr<FaceFinder> finder)
{
    m_finder = std::make_shared<LazyFinder>(std::move(finder));
    m_finderUnavailable = false;
}

bool PhotoSearch::partsCanBeFound() const
{
    if (m_finderUnavailable)
        return false;
    return m_finder->given || (FaceFinder::installed() && FaceFinder::cascadesPresent(m_cascadeFolder));
}

void PhotoSearch::stop()
{
    ++m_search;
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
    m_running = false;
    m_fitting = false;
}

bool PhotoSearch::search(const QImage &picture)
{
    // A picture shown as it is needs no search when nothing can be found.
    if (!partsCanBeFound())
        return false;
    start(picture, QString(), QColor());
    return true;
}

void PhotoSearch::fit(const QString &path, const QColor &surround)
{
    start(QImage(), path, surround);
}

QImage PhotoSearch::fillHoles(const QImage &picture, const std::vector<QRect> &holes) const
{
    return m_finder->get().fillHoles(picture, holes);
}

void PhotoSearch::start(const QImage &picture, const QString &photoPath, const QColor &surround)
{
    stop();
    const int search = m_search;
    m_running = true;
    m_fitting = !photoPath.isEmpty();
    m_stop = std::make_shared<std::atomic_bool>(false);
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, search]() {
        watcher->deleteLater();
        done(search, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(
        m_pool, [finder = m_finder, stop = m_stop, picture, photoPath, surround, findParts = partsCanBeFound()]() {
            return PhotoSearch::run(*finder, picture, photoPath, surround, findParts, *stop);
        }));
}

PhotoSearch::Outcome PhotoSearch::run(LazyFinder &finder, const QImage &given, const QString &photoPath,
                                      const QColor &surround, bool findParts, const std::atomic_bool &stop)
{
    // Whatever goes wrong on the worker ends as an empty outcome, which the
    // handler reports as a picture that cannot be used: an exception left
    // in the future would end the game when the outcome is taken.
    try {
        Outcome outcome;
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
        // The faces on the canvas picture, each with its parts.
        const auto withParts = [&](const std::vector<QRect> &faces) {
            for (const QRect &face : faces) {
                PartProposals parts = finding->findParts(outcome.canvas, face, &stop);
                if (stop.load())
                    return;
                if (parts.found())
                    outcome.faces.push_back(parts);
            }
        };
        if (!fit) {
            outcome.canvas = picture;
            outcome.photoArea = picture.rect();
            if (finding)
                withParts(finding->findFaces(picture, &stop));
            return outcome;
        }
        const std::vector<QRect> faces = finding ? finding->findFaces(picture, &stop) : std::vector<QRect>();
        if (stop.load())
            return Outcome();
        // Several people are fitted together, so that the player can choose
        // whose face to play.
        const QImage fitted = PhotoFit::fit(picture, faces);
        outcome.photoArea = PhotoFit::centredArea(fitted.size());
        outcome.canvas = PhotoFit::centred(fitted, surround);
        if (!finding)
            return outcome;
        if (faces.empty()) {
            // A face too small to be found in the whole photo may be found
            // once the photo is fitted.
            withParts(finding->findFaces(outcome.canvas, &stop));
            return outcome;
        }
        // Where the faces found in the photo lie on the canvas.
        const QRect crop = PhotoFit::cropFor(picture.size(), faces);
        std::vector<QRect> onCanvas;
        for (const QRect &face : faces)
            onCanvas.push_back(PhotoFit::inFitted(face, crop, fitted.size()).translated(outcome.photoArea.topLeft()));
        withParts(onCanvas);
        return outcome;
    } catch (const std::exception &e) {
        qWarning("The search for a face failed: %s", e.what());
    } catch (...) {
        qWarning("The search for a face failed");
    }
    return Outcome();
}

void PhotoSearch::done(int search, Outcome outcome)
{
    // A later search, or a stop, has overtaken this one.
    if (search != m_search)
        return;
    // Even a search that failed on the worker was a fit.
    outcome.fitted = m_fitting;
    stop();
    if (outcome.finderUnavailable)
        m_finderUnavailable = true;
    emit finished(outcome);
}
