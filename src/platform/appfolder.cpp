#include "platform/appfolder.h"

#include "platform/writewhole.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace AppFolderPaths {

namespace {

// A data file every copy of the game has: the blank face of the first
// screen. Its presence tells a folder of data files from any other folder.
const QString StartupFace = QStringLiteral("sample1-kao2.bmp");

// Where an installed game keeps its data, relative to its program.
const QString InstalledData = QStringLiteral("../share/voduz");

bool holdsData(const QString &folder)
{
    return QFileInfo::exists(resolveIgnoringCase(QDir(folder).filePath(StartupFace)));
}

QString copyOne(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(from, source.errorString());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(from, source.errorString());
    // Written whole or not at all: a copy cut short (a full disk, the game
    // stopped) never leaves a truncated data file that would count as
    // present at the next start.
    const WholeFile::WriteResult written = WholeFile::writeWhole(to, bytes);
    if (!written.ok())
        return QStringLiteral("%1: %2").arg(to, written.detail);
    return QString();
}

// The kinds of file the game reads from its folder: pictures, sounds, the
// music, the help, the catalogue and the results. Anything else beside the
// program (the program itself, its libraries) is no data of the player's.
bool isDataFile(const QString &name)
{
    static const QStringList kinds { QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("gif"),
                                     QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("ico"), QStringLiteral("wav"), QStringLiteral("mid"),
                                     QStringLiteral("hlp"), QStringLiteral("text"), QStringLiteral("json") };
    return kinds.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

}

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

ShippedData findShippedData(const QString &programFolder)
{
    if (holdsData(programFolder))
        return { programFolder, false };
    const QString installed = QDir::cleanPath(QDir(programFolder).filePath(InstalledData));
    if (holdsData(installed))
        return { QDir::toNativeSeparators(installed), true };
    return { programFolder, false };
}

bool isWritable(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".voduz-write-XXXXXX")));
    return probe.open();
}

QString perUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QStringList copyMissingFiles(const QString &shipped, const QString &target)
{
    QStringList problems;
    const QDir from(shipped);
    const QDir to(target);
    const QStringList names = from.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names) {
        if (!isDataFile(name) || QFileInfo::exists(resolveIgnoringCase(to.filePath(name))))
            continue;
        const QString problem = copyOne(from.filePath(name), to.filePath(name));
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}

ChosenFolder chooseApplicationFolder(const ShippedData &shipped, bool shippedWritable, const QString &perUser)
{
    ChosenFolder chosen;
    // An installed game never writes where its package put it, not even when
    // run by the administrator: the package manager owns that folder.
    if (!shipped.installed && shippedWritable) {
        chosen.folder = withoutTrailingSeparator(shipped.folder);
        return chosen;
    }
    if (perUser.isEmpty() || !QDir().mkpath(perUser) || !isWritable(perUser)) {
        chosen.folder = withoutTrailingSeparator(shipped.folder);
        chosen.noWritableFolder = true;
        chosen.problems << QStringLiteral("%1 cannot be written, and no per-user data folder could be made (%2); "
                                          "faces cannot be saved")
                               .arg(QDir::toNativeSeparators(shipped.folder),
                                    perUser.isEmpty() ? QStringLiteral("none known")
                                                      : QDir::toNativeSeparators(perUser));
        return chosen;
    }
    chosen.folder = withoutTrailingSeparator(QDir::toNativeSeparators(perUser));
    chosen.perUser = true;
    chosen.problems = copyMissingFiles(shipped.folder, perUser);
    return chosen;
}

ChosenFolder applicationFolderInUse()
{
    const ShippedData shipped = findShippedData(applicationFolder());
    // The installed game's folder is not probed: it is never written anyway.
    const bool writable = !shipped.installed && isWritable(shipped.folder);
    return chooseApplicationFolder(shipped, writable, perUserFolder());
}

}
