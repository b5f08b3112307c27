#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// One face of the album: where its pictures are and, when the game knows
// them, where its four parts belong on its blank face.
struct AlbumFace
{
    enum class Kind {
        Sample,    // one of the two faces that come with the game
        Created,   // the face made in the editor this run
        Catalogue, // a face of the catalogue
    };

    Kind kind = Kind::Catalogue;
    QString name;
    // Sample face 0 or 1; the catalogue row otherwise (0 for a created face
    // the catalogue no longer holds).
    int sample = -1;
    int16_t row = 0;
    // The finished face, the blank face and the parts (right eye, left eye,
    // nose, mouth).
    QString complete;
    QString blank;
    std::array<QString, 4> parts;
    // Each part's top-left on the blank face, in the blank picture's own
    // pixels; nothing for a face registered from picture files, which is
    // played without a score.
    std::optional<std::array<QPointF, 4>> targets;

    bool scorable() const { return targets.has_value(); }
};
