#pragma once

#include <QFont>

namespace Fonts {

// The game's face name; resolved to the Japanese P Gothic installed here.
inline const char16_t *const GameFace = u"ＭＳ Ｐゴシック";

// Registers the substitution once per process.
void installSubstitutions();

// A font of the given point size as the game was laid out for: points at
// 96 dots per inch, so layouts keep their pixel sizes on every screen.
QFont gameFont(double points, bool bold = false, bool italic = false);

}
