#include "platform/appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace AppFolderPaths {

QString withoutTrailingSeparator(const QString &folder)
{
    // A root folder loses its separator too ("C:\" becomes "C:", "/" becomes
    // ""): every data file name brings its own leading separator.
    QString f = folder;
    if (f.endsWith(u'/') || f.endsWith(u'\\'))
        f.chop(1);
    return f;
}

QString applicationFolder()
{
    return withoutTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

QString resolveIgnoringCase(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    if (!dir.exists())
        return path;
    const QString wanted = info.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : entries) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return path;
}

}
