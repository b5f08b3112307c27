/*
 * Walks one turn index through the players: record() fills the current score once, handOver() then
 * moves on, and ranking() stays empty while a score is missing.
 */
#include "party/party.h"

Party::Party(const QStringList &players, int slot)
    : m_players(players)
    , m_slot(slot)
    , m_scores(size_t(players.size()))
{
}

std::optional<QString> Party::nextPlayer() const
{
    if (m_turn + 1 < playerCount())
        return m_players.at(m_turn + 1);
    return std::nullopt;
}

bool Party::record(int16_t score)
{
    // Emptiness is tested first: turnDone() indexes m_scores, which has no element 0 without
    // players.
    if (m_scores.empty() || turnDone())
        return false;
    m_scores[size_t(m_turn)] = score;
    return true;
}

bool Party::finished() const
{
    for (const auto &score : m_scores) {
        if (!score)
            return false;
    }
    return !m_scores.empty();
}

bool Party::handOver()
{
    if (m_scores.empty() || !turnDone() || !nextPlayer())
        return false;
    ++m_turn;
    return true;
}

std::vector<PartyRules::Standing> Party::ranking() const
{
    if (!finished())
        return {};
    std::vector<int16_t> scores;
    // Kept in player order, so a standing's index also finds the name.
    for (const auto &score : m_scores)
        scores.push_back(*score);
    return PartyRules::rank(scores);
}
