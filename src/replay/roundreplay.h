#pragma once

#include "rules/playmodel.h"
#include "rules/roundrecording.h"
#include "rules/unveilresult.h"

#include <QDateTime>
#include <QString>
#include <optional>

// A round's blind attempt kept for watching again: the recording, the face
// it was played on (its pictures are shared, not copied), and the score
// when it had one. A party keeps one a player for the evening.
struct RoundReplay
{
    RoundRecording recording;
    PlayModel::Face face;
    std::optional<UnveilResult> result;
    QString player;
    QString faceName;
    QDateTime date;
};
