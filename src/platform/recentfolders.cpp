/*
 * Keeps one folder for each kind of file dialog in the user's INI settings, which are opened anew
 * for each read or write.
 */
#include "platform/recentfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString key(RecentFolders::Kind kind)
{
    return kind == RecentFolders::Cards ? QStringLiteral("folders/cards") : QStringLiteral("folders/pictures");
}

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("voduz"), QStringLiteral("voduz"));
}

}

namespace RecentFolders {

QString last(Kind kind)
{
    const QString folder = settings().value(key(kind)).toString();
    // A folder deleted since then counts as none, though its entry stays stored.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return folder;
}

void remember(Kind kind, const QString &chosen)
{
    if (chosen.trimmed().isEmpty())
        return;
    // Drops the file name: "/home/cards/a.txt" is remembered as "/home/cards".
    const QString folder = QFileInfo(QDir::fromNativeSeparators(chosen)).absolutePath();
    QSettings s = settings();
    s.setValue(key(kind), folder);
}

}
