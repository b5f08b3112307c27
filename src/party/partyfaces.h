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
    // The key its results had while faces were known by name alone; empty
    // unless the catalogue gives that name to this face only, so that the
    // results under it can only be this face's.
    QString formerKey;
    QString previewPath; // the finished face
};

namespace PartyFaces {

// The faces of this run that can be scored, in slot order.
std::vector<PartyFace> available(const Session &session);

// The key of a catalogued face: its name and its finished picture, so that
// two rows of one name (a hand-edited file) keep results of their own.
QString catalogueKey(const QString &name, const QString &picture);

// The face in a slot, scorable or not.
PartyFace at(const Session &session, int slot);

}
