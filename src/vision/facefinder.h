#pragma once

#include "vision/facesearch.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Finds a face and its eyes, nose and mouth with the Haar cascades that the
// system's computer vision data ships. Window-free and safe to call from a
// worker thread, by several searches at once. The first finder made opens
// the detector module (see FaceSearch), so make it on a worker.
class FaceFinder
{
public:
    // The folder the system keeps its Haar cascades in.
    static QString systemCascadeFolder();
    // The face and eye cascades are files in `folder` (not yet read).
    static bool cascadesPresent(const QString &folder);
    // The detector module is where the game looks for it (not yet opened).
    static bool installed();
    // Where a program in `programFolder` looks for the detector module:
    // beside itself (the game runs in place in the build tree), in the
    // build tree for a program built there (its tests), else where the
    // package installs it relative to the program's folder. A program
    // outside the build tree never opens a module from it.
    static QString modulePathFor(const QString &programFolder);

    // Reads the cascades from `folder`; a missing or unreadable face or eye
    // cascade, or a missing or broken module, leaves the finder unavailable
    // (the reason goes to standard error).
    explicit FaceFinder(const QString &folder = systemCascadeFolder());
    // The same with the detector module at `modulePath`.
    FaceFinder(const QString &folder, const QString &modulePath);
    // Searches with `search` itself.
    explicit FaceFinder(std::unique_ptr<FaceSearch> search);
    ~FaceFinder();
    FaceFinder(const FaceFinder &) = delete;
    FaceFinder &operator=(const FaceFinder &) = delete;

    // The cascades it needs were read: parts can be looked for.
    bool available() const;

    // The largest face of the picture. A large photo is scaled down first:
    // a face is found as well in 640 pixels as in 4000, and far sooner.
    // Once `stop` is set the search ends soon after, with nothing found.
    std::optional<QRect> findFace(const QImage &picture, const std::atomic_bool *stop = nullptr) const;

    // Every face of the picture worth playing, best first: faces showing
    // both eyes, then the largest. Patches that only pass for a face, and
    // faces far smaller than the largest (the background, a poster), are
    // left out. A small picture (one made to be cut as it is) is searched
    // for faces that fill a good part of it.
    std::vector<QRect> findFaces(const QImage &picture, const std::atomic_bool *stop = nullptr) const;

    // The face and the four parts, each proposal holding its part and none
    // reaching into another's. Eyes and mouth the detectors miss (and the
    // nose, which no cascade finds) are placed from the face's proportions
    // and the parts that were found. A face already found (in the photo
    // this picture was fitted from) is not looked for again.
    PartProposals findParts(const QImage &picture, const std::optional<QRect> &knownFace,
                            const std::atomic_bool *stop = nullptr) const;

    PartProposals findParts(const QImage &picture) const { return findParts(picture, std::nullopt); }

    // The photo with each hole (a part cut out of it) painted over from the
    // skin around it, so that the face left looks like a face without
    // features; null when the detector module could not be opened. Needs
    // the module only, not the cascades.
    QImage fillHoles(const QImage &picture, const std::vector<QRect> &holes) const;

private:
    std::unique_ptr<FaceSearch> m;
};
