#pragma once

#include "vision/facefinder.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QThreadPool;

// The editor's search of a picture for a face and its parts, on a worker
// thread; a large photo is read, named after its bytes and fitted to the
// canvas there too. Only the latest search counts: a newer one, or stop(),
// tells the one in flight to stop, and its outcome is dropped whenever it
// comes.
class PhotoSearch : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        // The canvas picture: the one given, or the photo fitted and
        // centred on the canvas; null when the photo could not be read or
        // decoded.
        QImage canvas;
        // Where the photo lies on the canvas picture: all of it, unless the
        // photo was fitted.
        QRect photoArea;
        // Every face found and its parts, in the canvas picture's pixels,
        // best first (the face cut unless the player chooses another).
        std::vector<PartProposals> faces;
        // The search fitted a photo.
        bool fitted = false;
        // For a fitted photo, the key named by the very bytes the canvas was
        // decoded from.
        QString key;
        // The finder could not be made to work (its cause is on standard
        // error): nothing was looked for.
        bool finderUnavailable = false;
    };

    explicit PhotoSearch(QObject *parent = nullptr);
    ~PhotoSearch() override;

    // Where the face and part cascades are read from (the system's folder
    // unless told otherwise).
    void setCascadeFolder(const QString &folder);
    // Faces are looked for with `finder` instead.
    void setFinder(std::unique_ptr<FaceFinder> finder);
    // Parts can be looked for: checked without reading or opening the
    // cascades, which waits for the first search.
    bool partsCanBeFound() const;
    // The finder turned out broken: nothing more is looked for with it
    // until another is set.
    bool finderUnavailable() const { return m_finderUnavailable; }

    // Looks for the parts on `picture`; false, and nothing is started, when
    // they cannot be found.
    bool search(const QImage &picture);
    // Reads the photo at `path`, fits it to the canvas (centred, the rest
    // of the canvas in `surround`), and looks for its faces and their parts
    // when they can be found.
    void fit(const QString &path, const QColor &surround = Qt::white);
    // The photo on the canvas with its `holes` filled from the skin around
    // them, with the finder's module (opened now if no search has opened it
    // yet); null when the module cannot be had.
    QImage fillHoles(const QImage &picture, const std::vector<QRect> &holes) const;
    // The search in flight is told to stop, and its outcome, when it comes,
    // is dropped.
    void stop();
    bool running() const { return m_running; }
    // The search in flight is fitting a photo: until it ends, the canvas
    // has nothing to cut.
    bool fitting() const { return m_fitting; }

signals:
    // The latest search ended, found or not; a search stopped or overtaken
    // never says it.
    void finished(const PhotoSearch::Outcome &outcome);

private:
    struct LazyFinder;
    void start(const QImage &picture, const QString &photoPath, const QColor &surround);
    void done(int search, Outcome outcome);
    // The worker's part; never throws.
    static Outcome run(LazyFinder &finder, const QImage &given, const QString &photoPath, const QColor &surround,
                       bool findParts, const std::atomic_bool &stop);

    // The cascades, read on a worker the first time a search needs them:
    // the window's start-up never waits for them.
    QString m_cascadeFolder;
    std::shared_ptr<LazyFinder> m_finder;
    bool m_finderUnavailable = false;
    // The searches' own threads: a search given up on may still be ending
    // its stage while the next one starts.
    QThreadPool *m_pool = nullptr;
    int m_search = 0;
    // Set to tell the search in flight that its outcome is not wanted.
    std::shared_ptr<std::atomic_bool> m_stop;
    bool m_running = false;
    bool m_fitting = false;
};
