#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// One player's score on a face at a party, and when it was played.
struct PartyResult
{
    QString player;
    int16_t score = 0;
    QDateTime date;

    friend bool operator==(const PartyResult &a, const PartyResult &b)
    {
        return a.player == b.player && a.score == b.score && a.date == b.date;
    }
};
