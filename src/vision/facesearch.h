#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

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

// The detector behind FaceFinder. It lives in a module of its own, opened
// the first time a face is looked for: the computer vision libraries it
// links (and the libraries they link) would otherwise be loaded and
// relocated before the game's first frame, for a feature most games never
// use.
//
// A search is given a flag that is set once nobody waits for it any more (a
// newer photo was chosen, the editor closed): it looks at the flag between
// its stages and gives up with nothing found, and it never makes a newer
// search wait for it. A null flag is never set.
class FaceSearch
{
public:
    virtual ~FaceSearch() = default;
    virtual bool available() const = 0;
    virtual std::optional<QRect> findFace(const QImage &picture, const std::atomic_bool *stop) const = 0;
    // Every face of the picture, the largest first.
    virtual std::vector<QRect> findFaces(const QImage &picture, const std::atomic_bool *stop) const = 0;
    virtual PartProposals findParts(const QImage &picture, const std::optional<QRect> &knownFace,
                                    const std::atomic_bool *stop) const = 0;
    // The picture with each of `holes` painted over from the pixels around
    // it; null when it cannot be done. Needs no cascades.
    virtual QImage fillHoles(const QImage &picture, const std::vector<QRect> &holes) const = 0;
};

// The one symbol the module exports: a detector reading its cascades from
// `folder`. The module is built from the same tree as the game, so the
// class crosses the boundary as it is.
using MakeFaceSearch = FaceSearch *(*)(const QString &folder);
inline constexpr char MakeFaceSearchSymbol[] = "voduz_make_face_search";
