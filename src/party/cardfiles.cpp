#include "party/cardfiles.h"

#include "party/partytexts.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>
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
    out = out.trimmed();
    // Names that begin with a dot hide the file on some systems.
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out;
}

}

QString suggestedName(const QString &player, const QString &faceName, const QDateTime &date)
{
    QString name = PartyTexts::CardFileStem;
    const QString who = safeForFileName(player.isEmpty() ? faceName : player);
    if (!who.isEmpty())
        name += QLatin1Char('_') + who;
    if (date.isValid())
        name += QLatin1Char('_') + date.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return name + QStringLiteral(".png");
}

QString suggestedPath(const QString &player, const QString &faceName, const QDateTime &date)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir::toNativeSeparators(QDir(folder).filePath(suggestedName(player, faceName, date)));
}

bool savePng(const QImage &card, const QString &path, QString *savedAs, QString *error)
{
    QString target = path;
    if (!target.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        target += QStringLiteral(".png");
    if (savedAs)
        *savedAs = target;
    if (card.isNull()) {
        if (error)
            *error = QStringLiteral("no picture");
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(card)) {
        if (error)
            *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}
