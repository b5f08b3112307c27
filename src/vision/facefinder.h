#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// Where the face and its parts sit in a picture, in the picture's pixels.
struct PartProposals
{
    // The face itself; nothing when no face was found (a drawing, a pet).
    std::optional<QRect> face;
    // In part order: right eye (the one on the picture's left, as the
    // player sees the face), left eye, nose, mouth. Empty without a face.
    std::array<QRect, 4> parts {};

    bool found() const { return face.has_value(); }
};

// Finds a face and its eyes, nose and mouth with the Haar cascades that the
// system's computer vision data ships. Window-free and safe to call from a
// worker thread; one search runs at a time.
class FaceFinder
{
public:
    // The folder the system keeps its Haar cascades in.
    static QString systemCascadeFolder();
    // The face and eye cascades are files in `folder` (not yet read).
    static bool cascadesPresent(const QString &folder);

    // Reads the cascades from `folder`; a missing or unreadable face or eye
    // cascade leaves the finder unavailable.
    explicit FaceFinder(const QString &folder = systemCascadeFolder());
    ~FaceFinder();
    FaceFinder(const FaceFinder &) = delete;
    FaceFinder &operator=(const FaceFinder &) = delete;

    // The cascades it needs were read: parts can be looked for.
    bool available() const;

    // The largest face of the picture. A large photo is scaled down first:
    // a face is found as well in 640 pixels as in 4000, and far sooner.
    std::optional<QRect> findFace(const QImage &picture) const;

    // The face and the four parts, each proposal holding its part and none
    // reaching into another's. Eyes and mouth the detectors miss (and the
    // nose, which no cascade finds) are placed from the face's proportions
    // and the parts that were found. A face already found (in the photo
    // this picture was fitted from) is not looked for again.
    PartProposals findParts(const QImage &picture, const std::optional<QRect> &knownFace) const;

    PartProposals findParts(const QImage &picture) const { return findParts(picture, std::nullopt); }

private:
    // Faces no smaller than the shorter side over `fraction`.
    std::optional<QRect> searchFace(const QImage &picture, int fraction) const;
    struct Cascades;
    std::unique_ptr<Cascades> m;
};
