#pragma once

#include <QColor>

// The colours every card is printed in, so that a player's card and the
// party's card look like one set.
namespace CardColours {

inline const QColor Paper(255, 250, 236);
inline const QColor Band(0, 96, 48);
inline const QColor Ink(40, 40, 40);
inline const QColor Berry(200, 30, 40);
inline const QColor Gold(230, 180, 40);

}
