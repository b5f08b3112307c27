#pragma once

#include <QString>
#include <array>
#include <cstddef>

// The four parts of a face in the game's part order, which every table of
// parts (targets, pictures, buttons, catalogue fields) follows.
namespace Parts {

constexpr size_t Count = 4;

// Their names as the player sees them, on buttons, tabs and the card.
inline const std::array<QString, Count> Names { QStringLiteral("右目"), QStringLiteral("左目"), QStringLiteral("鼻"),
                                                QStringLiteral("口") };

}
