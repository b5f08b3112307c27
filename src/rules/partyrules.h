#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The rules of a party, free of windows: who may play, and who won.
namespace PartyRules {

constexpr int MinPlayers = 2;
constexpr int MaxPlayers = 8;
constexpr int MaxNameLength = 12;

struct Names
{
    QStringList names; // the players in turn order
    QString error;     // what to tell the players, empty when the names will do
    bool ok() const { return error.isEmpty(); }
};

// The names as typed into the rows, in row order: blanks and invisible
// characters around a name and empty rows are dropped, so are control
// characters and direction overrides; the rest must be 2 to 8 names of at
// most MaxNameLength characters that differ in what they show.
Names checkNames(const QStringList &typed);

struct Standing
{
    int place;     // 1 for the best; equal scores share a place
    int player;    // index in turn order
    int16_t score;
};

// Best score first, then in turn order among equal scores; places skip as
// many as share the place before (1, 2, 2, 4).
std::vector<Standing> rank(const std::vector<int16_t> &scores);

}
