#pragma once

#include "platform/translatedtext.h"

#include <QString>
#include <array>
#include <cstddef>

// The four parts of a face in the game's part order, which every table of
// parts (targets, pictures, buttons, catalogue fields) follows.
namespace Parts {

constexpr size_t Count = 4;

// Their names as the player sees them, on buttons, tabs and the card.
inline std::array<TranslatedText, Count> Names { TranslatedText { "Parts", QT_TRANSLATE_NOOP("Parts", "右目") },
                                                TranslatedText { "Parts", QT_TRANSLATE_NOOP("Parts", "左目") },
                                                TranslatedText { "Parts", QT_TRANSLATE_NOOP("Parts", "鼻") },
                                                TranslatedText { "Parts", QT_TRANSLATE_NOOP("Parts", "口") } };

}
