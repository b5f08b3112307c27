#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

class QWidget;
struct Platform;

// Reveal cards as picture files.
namespace CardFiles {

// A file name for a card, safe on every file system: 採点の内訳, the player
// (or the face), and the date, as 採点の内訳_たろう_20241224-201500.png.
QString suggestedName(const QString &player, const QString &faceName, const QDateTime &date);

// Where the save dialog starts: the user's Pictures folder, or the home
// folder when there is none.
QString suggestedPath(const QString &player, const QString &faceName, const QDateTime &date);

// The same for the card of a whole party: みんなのカード, the face, the date.
QString suggestedGroupName(const QString &faceName, const QDateTime &date);
QString suggestedGroupPath(const QString &faceName, const QDateTime &date);

// The same for any picture the game saves for the players: stem, the
// player (or the face), the date, and the suffix, as
// リプレイ_たろう_20241224-201500.gif.
QString suggestedPathFor(const QString &stem, const QString &who, const QDateTime &date, const QString &suffix);

// Writes the card as a PNG file through a temporary file, so that a failure
// leaves an existing file as it was; false with the reason on failure. A
// path without the .png ending gets it.
bool savePng(const QImage &card, const QString &path, QString *savedAs, QString *error);

// The save dialog over `parent`, opened at `suggested`, then savePng. A
// failure is reported in a message box over `parent`.
struct SaveChosen
{
    enum class Outcome { Cancelled, Saved, Failed };
    Outcome outcome = Outcome::Cancelled;
    QString savedAs;
};
SaveChosen saveChosen(Platform &platform, QWidget *parent, const QImage &card, const QString &suggested);

}
