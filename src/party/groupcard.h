#pragma once

#include "party/revealcard.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

// One picture of the whole party, to keep or to send round: every player's
// face as they left it, with their name, score and place, under the game's
// name, the face's and the date.
class GroupCard
{
public:
    struct Player
    {
        int place;
        QString name;
        int16_t score;
        RevealCard card; // its scene is the face; a null card leaves an empty frame
    };

    GroupCard(const QString &faceName, const QDateTime &date, const std::vector<Player> &players);

    // The players in the order they are drawn: as given, the ranking's.
    const std::vector<Player> &players() const { return m_players; }
    // Where player i's face sits on the rendered card.
    QRect tileRect(int i) const;
    QImage render() const;

private:
    QSize size() const;
    int columns() const;

    QString m_faceName;
    QDateTime m_date;
    std::vector<Player> m_players;
};
