/*
 * Names card pictures, proposes where to save them and writes them as PNG. The suggested names and
 * paths all come from one name builder, and the paths add a folder to it. saveChosen() runs the
 * dialog, passes the chosen path to savePng() and turns the result into an outcome. savePng()
 * encodes in memory before it touches the disk, and only saveChosen() shows a failure to the user.
 */
#include "party/cardfiles.h"

#include "party/partytexts.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "platform/savefilechooser.h"
#include "platform/writewhole.h"
#include "state/savefailure.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QImageWriter>
#include <QStandardPaths>

namespace CardFiles {

namespace {

// Characters that some file system refuses in a name, and controls.
QString safeForFileName(const QString &text)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    QString out;
    for (QChar c : text) {
        if (refused.contains(c) || c.category() == QChar::Other_Control)
            out += QLatin1Char('_');
        else
            out += c;
    }
    // Trimming comes before the dots go, so that a dot behind leading spaces is found too: "
    // .abc" becomes "abc". A name of dots alone ends up empty.
    out = out.trimmed();
    // Names that begin with a dot hide the file on some systems.
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out;
}

// Joins the parts with underscores and leaves out what is missing: an empty name or an invalid
// date adds no underscore either. For stem "card", "a/b" and no date the result is "card_a_b.png".
QString nameWith(const QString &stem, const QString &who, const QDateTime &date, const QString &suffix = QStringLiteral("png"))
{
    QString name = stem;
    const QString safe = safeForFileName(who);
    if (!safe.isEmpty())
        name += QLatin1Char('_') + safe;
    if (date.isValid())
        name += QLatin1Char('_') + date.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return name + QLatin1Char('.') + suffix;
}

// The Pictures location can be known without the folder existing, so both are checked; the folder
// is not created here.
QString inPictures(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

}

QString suggestedName(const QString &player, const QString &faceName, const QDateTime &date)
{
    return nameWith(PartyTexts::CardFileStem, player.isEmpty() ? faceName : player, date);
}

QString suggestedPath(const QString &player, const QString &faceName, const QDateTime &date)
{
    return inPictures(suggestedName(player, faceName, date));
}

QString suggestedGroupName(const QString &faceName, const QDateTime &date)
{
    return nameWith(PartyTexts::groupCardFileStem(), faceName, date);
}

QString suggestedGroupPath(const QString &faceName, const QDateTime &date)
{
    return inPictures(suggestedGroupName(faceName, date));
}

QString suggestedPathFor(const QString &stem, const QString &who, const QDateTime &date, const QString &suffix)
{
    return inPictures(nameWith(stem, who, date, suffix));
}

bool savePng(const QImage &card, const QString &path, QString *savedAs, QString *error)
{
    QString target = path;
    // The test ignores case, so "a.PNG" stays as it is, while "a.jpg" becomes "a.jpg.png".
    if (!target.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        target += QStringLiteral(".png");
    // Set before anything can fail, because saveChosen() names this file in its error message as
    // well.
    if (savedAs)
        *savedAs = target;
    if (card.isNull()) {
        qWarning().noquote() << "Could not save the card" << target << ": no picture";
        if (error)
            *error = SaveFailure::reason(WholeFile::Failure::Other);
        return false;
    }
    // Made in memory first: the file is written only when the whole PNG
    // exists, and it is on disk whole or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(card)) {
        qWarning().noquote() << "Could not encode the card as PNG:" << writer.errorString();
        if (error)
            *error = SaveFailure::reason(WholeFile::Failure::Other);
        return false;
    }
    const WholeFile::WriteResult written = WholeFile::writeWhole(target, bytes);
    if (!written.ok()) {
        qWarning().noquote() << "Could not save the card" << target << ":" << written.detail;
        if (error)
            *error = SaveFailure::reason(written.failure);
        return false;
    }
    return true;
}

SaveChosen saveChosen(Platform &platform, QWidget *parent, const QImage &card, const QString &suggested)
{
    using namespace PartyTexts;
    const std::optional<QString> chosen
        = platform.saveFileChooser.chooseSaveFile(parent, suggested, { PngFilter }, QStringLiteral("png"));
    // A closed dialog and a blank name both count as cancelled, with no message. The trimming
    // serves only this test; the path is used as chosen.
    if (!chosen || chosen->trimmed().isEmpty())
        return {};
    SaveChosen result;
    QString error;
    const bool written = savePng(card, *chosen, &result.savedAs, &error);
    result.outcome = written ? SaveChosen::Outcome::Saved : SaveChosen::Outcome::Failed;
    if (!written)
        platform.messageBox.show(parent, lines(SaveFailed, result.savedAs, error), MsgButtons::Ok, MsgIcon::Error);
    return result;
}

}
