#pragma once

#include <QString>
#include <vector>

class Session;

// A face a party can be played on: one with targets, so that every round
// has a score.
struct PartyFace
{
    int slot = 0;
    QString name;        // as the players know it
    QString key;         // the same face in every run: its results are kept under it
    QString previewPath; // the finished face
};

namespace PartyFaces {

// The faces of this run that can be scored, in slot order.
std::vector<PartyFace> available(const Session &session);

// The face in a slot, scorable or not.
PartyFace at(const Session &session, int slot);

}
