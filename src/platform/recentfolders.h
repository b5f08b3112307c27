#pragma once

#include <QString>

// The folder of the player's last choice in a file dialog, one a kind, kept
// across runs in the game's settings, so that the next dialog of that kind
// opens where the player left off.
namespace RecentFolders {

enum Kind { Pictures, Cards };

// The folder remembered for `kind`, or nothing when none is, or it is gone.
QString last(Kind kind);
// Remembers the folder of the file `chosen`.
void remember(Kind kind, const QString &chosen);

}
