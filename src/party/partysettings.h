#pragma once

#include <QStringList>

// How the last party was set up, kept in the player's settings for the next
// one: the names in turn order and the harder blind. A setting that cannot
// be read gives the plain default, and a failure to write loses nothing
// but the convenience.
struct PartyOptions
{
    // Every player's parts start from shuffled places in the tray.
    bool shuffledTray = false;
    // A curtain hides the face during the blind attempt; its frame shows.
    bool curtain = false;
    bool operator==(const PartyOptions &) const = default;
};

namespace PartySettings {

QStringList lastNames();
void setLastNames(const QStringList &names);

PartyOptions options();
void setOptions(const PartyOptions &options);

}
