#pragma once

#include "rules/partyrules.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// A party on one face: the players take one scored round each, in the
// order their names were given. Only the bookkeeping; the window's
// controller plays the rounds.
class Party
{
public:
    Party(const QStringList &players, int slot);

    const QStringList &players() const { return m_players; }
    int playerCount() const { return int(m_players.size()); }
    // The face slot every round is played on.
    int slot() const { return m_slot; }

    // The player whose turn it is (or who has just played), 0-based.
    int turn() const { return m_turn; }
    QString currentPlayer() const { return m_players.value(m_turn); }
    // Who plays after the current player, if anyone.
    std::optional<QString> nextPlayer() const;

    // The current player's round was scored. A turn counts once: false when
    // it already has its score.
    bool record(int16_t score);
    bool turnDone() const { return m_scores[size_t(m_turn)].has_value(); }
    // Every player has a score.
    bool finished() const;
    // The turn passes to the next player once the current one has a score;
    // false when it cannot.
    bool handOver();

    const std::vector<std::optional<int16_t>> &scores() const { return m_scores; }
    // Everyone's standing, once the party is finished; empty before.
    std::vector<PartyRules::Standing> ranking() const;

private:
    QStringList m_players;
    int m_slot;
    int m_turn = 0;
    std::vector<std::optional<int16_t>> m_scores;
};
