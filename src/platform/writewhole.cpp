/*
 * Puts a byte array in a file's place by way of a temporary file. writeWhole() resolves the path
 * to the file that may be written, and writeResolved(), which has one version for Unix and one for
 * other platforms, fills a neighbouring file, closes it and renames it over the target.
 * probeFolder() runs the same steps on a throwaway name, and removeLeftovers() relies on the
 * naming that temporaryName() sets. The fault hook is the only state kept between calls.
 */
#include "platform/writewhole.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#endif

namespace WholeFile {

namespace {

// Read without a lock by every write, so it may be changed only while no other thread is writing.
FaultHook faultHook;

int injected(Step step)
{
    return faultHook ? faultHook(step) : 0;
}

const char *stepName(Step step)
{
    switch (step) {
    case Step::Open: return "creating the temporary file";
    case Step::Write: return "writing";
    case Step::Sync: return "flushing to disk";
    case Step::Close: return "closing";
    case Step::Rename: return "replacing the old file";
    }
    return "writing";
}

Failure failureOf(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return Failure::NoSpace;
    case EACCES:
    case EPERM:
        return Failure::NoPermission;
    case ENOENT:
    case ENOTDIR:
        return Failure::NotFound;
    case EROFS:
        return Failure::ReadOnly;
    case EISDIR:
        return Failure::NotAFile;
    default:
        return Failure::Other;
    }
}

// Takes the error as a number instead of reading errno here, because building the strings may
// itself change errno.
WriteResult failed(const QString &path, Step step, int error)
{
    return { failureOf(error), path,
             QStringLiteral("%1: %2").arg(QLatin1String(stepName(step)), QString::fromLocal8Bit(std::strerror(error))) };
}

// The file sits in the target's own folder, since a rename replaces a file in one step only within
// one file system. A target "a.txt" and the number 42 give ".a.txt.voduz-part-000042";
// removeLeftovers() counts on the padding to six digits.
QString temporaryName(const QString &target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + TemporaryMarker
                               + QString::number(QRandomGenerator::global()->generate() % 1000000u).rightJustified(6, u'0'));
}

// Where the bytes go: the path itself, or the regular file a link leads to
// in the link's own folder. Empty with the reason when the target may not be written.
QString resolveTarget(const QString &path, QString *why)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // A link may lead anywhere (even to the system's own files): only
        // one that stays in its folder is followed.
        const QString resolved = info.canonicalFilePath();
        // Both sides are canonical before they are compared, so a folder that is itself reached
        // through a link still counts as the link's own.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (resolved.isEmpty()) {
            *why = QStringLiteral("a symbolic link to nothing");
            return QString();
        }
        if (QFileInfo(resolved).absolutePath() != folder) {
            *why = QStringLiteral("a symbolic link leading out of its folder, to %1").arg(resolved);
            return QString();
        }
        if (!QFileInfo(resolved).isFile()) {
            *why = QStringLiteral("a symbolic link to something that is not a regular file");
            return QString();
        }
        return resolved;
    }
    if (info.exists() && !info.isFile()) {
        *why = QStringLiteral("not a regular file but a folder, pipe, device or socket");
        return QString();
    }
    return path;
}

#if defined(Q_OS_UNIX)

// Tries again only while the random name is taken, at most 100 times; another error ends the loop
// at once. On return *temporary holds the name last tried.
int openTemporary(const QString &target, QString *temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName(target);
        // O_EXCL makes the open fail when the name exists, even as a symbolic link, so a file
        // already there is not written over. The umask narrows the mode 0666.
        const int fd = ::open(QFile::encodeName(*temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

WriteResult writeResolved(const QString &path, const QString &target, const QByteArray &bytes)
{
    QString temporary;
    if (const int e = injected(Step::Open))
        return failed(path, Step::Open, e);
    const int fd = openTemporary(target, &temporary);
    if (fd < 0)
        return failed(path, Step::Open, errno);
    const QByteArray tempName = QFile::encodeName(temporary);
    // The caller's errno is copied into error before close() and unlink() run, as either could
    // overwrite it. The flag open says whether fd still has to be closed.
    const auto abandon = [&](Step step, int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(tempName.constData());
        return failed(path, step, error);
    };

    // The replaced file keeps who may read it.
    struct stat old;
    // Done before the first byte is written, so that the contents do not lie under the default
    // mode first. For a new file stat() fails and the mode from openTemporary() stays.
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);

    qsizetype done = 0;
    // write() may take fewer bytes than it is offered: of 10000 it may take 4096, and the next
    // turn then offers the remaining 5904. The hook is asked once a turn, so empty bytes bring no
    // Write step at all.
    while (done < bytes.size()) {
        if (const int e = injected(Step::Write))
            return abandon(Step::Write, e, true);
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(Step::Write, errno, true);
        }
        // No progress and no error number: trying again could go on for ever, so this is reported
        // as a full disk.
        if (n == 0)
            return abandon(Step::Write, ENOSPC, true);
        done += n;
    }
    if (const int e = injected(Step::Sync))
        return abandon(Step::Sync, e, true);
    // Has to come before the rename: otherwise a crash could leave the target's name on a file
    // whose bytes never reached the disk.
    if (::fsync(fd) != 0)
        return abandon(Step::Sync, errno, true);
    if (const int e = injected(Step::Close))
        return abandon(Step::Close, e, true);
    // The descriptor is not closed a second time, since after a failed close() its number may
    // already belong to another file.
    if (::close(fd) != 0)
        return abandon(Step::Close, errno, false);
    if (const int e = injected(Step::Rename))
        return abandon(Step::Rename, e, false);
    if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0)
        return abandon(Step::Rename, errno, false);
    // The new name itself reaches the disk; a failure here loses nothing
    // that a crash a moment earlier would not have lost.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return { Failure::None, path, QString() };
}

#else

// Elsewhere: Qt's file with its errors checked, then a replacing rename.
WriteResult writeResolved(const QString &path, const QString &target, const QByteArray &bytes)
{
    // These reasons arrive as text and not as an errno, so the failure is Other; in this function
    // only injected errors are sorted by failureOf().
    const auto fail = [&](Step step, const QString &reason, const QString &temporary) {
        if (!temporary.isEmpty())
            QFile::remove(temporary);
        return WriteResult { Failure::Other, path, QStringLiteral("%1: %2").arg(QLatin1String(stepName(step)), reason) };
    };
    if (const int e = injected(Step::Open))
        return failed(path, Step::Open, e);
    QFile file(temporaryName(target));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(Step::Open, file.errorString(), QString());
    const QString temporary = file.fileName();
    if (const int e = injected(Step::Write)) {
        file.close();
        QFile::remove(temporary);
        return failed(path, Step::Write, e);
    }
    if (file.write(bytes) != bytes.size())
        return fail(Step::Write, file.errorString(), temporary);
    if (const int e = injected(Step::Sync)) {
        file.close();
        QFile::remove(temporary);
        return failed(path, Step::Sync, e);
    }
    if (!file.flush())
        return fail(Step::Sync, file.errorString(), temporary);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(Step::Close, file.errorString(), temporary);
    if (const int e = injected(Step::Rename)) {
        QFile::remove(temporary);
        return failed(path, Step::Rename, e);
    }
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename() refuses to do.
    std::filesystem::rename(std::filesystem::path(temporary.toStdWString()),
                            std::filesystem::path(target.toStdWString()), error);
    if (error)
        return fail(Step::Rename, QString::fromStdString(error.message()), temporary);
    return { Failure::None, path, QString() };
}

#endif

} // namespace

WriteResult writeWhole(const QString &path, const QByteArray &bytes)
{
    QString why;
    const QString target = resolveTarget(path, &why);
    if (target.isEmpty())
        return { Failure::NotAFile, path, why };
    // Checked ahead of the write, so that a missing folder is reported as NotFound on every
    // platform.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return failed(path, Step::Open, ENOENT);
    return writeResolved(path, target, bytes);
}

WriteResult checkTarget(const QString &path)
{
    QString why;
    if (resolveTarget(path, &why).isEmpty())
        return { Failure::NotAFile, path, why };
    return { Failure::None, path, QString() };
}

// Goes straight to writeResolved() with a random name as the target, so the rename is tried as
// well, and the result's path names the folder.
WriteResult probeFolder(const QString &folder)
{
    const QString probe = QDir(folder).filePath(QStringLiteral("voduz-probe"));
    const QString temporary = temporaryName(probe);
    // A full disk may still take an empty file: a few bytes must reach it.
    const WriteResult result = writeResolved(folder, temporary, QByteArray(512, '\0'));
    QFile::remove(temporary);
    return result;
}

int removeLeftovers(const QString &folder, const std::function<bool(const QString &target)> &writtenByGame)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList({ QLatin1Char('*') + TemporaryMarker + QLatin1Char('*') },
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        // Ours only: ".<name>.voduz-part-" and six digits.
        const qsizetype at = name.lastIndexOf(TemporaryMarker);
        // The last marker counts, because the target's own name may hold one too.
        // ".a.txt.voduz-part-000042" gives 6 for at, "000042" for the digits and "a.txt" as the
        // name to ask writtenByGame about.
        const QStringView digits = QStringView(name).sliced(at + TemporaryMarker.size());
        if (!name.startsWith(u'.') || digits.size() != 6
            || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        // The marker alone proves nothing: a file of the player's may carry it.
        if (!writtenByGame || !writtenByGame(name.sliced(1, at - 1)))
            continue;
        // A file written this very minute may be another copy of the game's,
        // still at work in a shared folder.
        const QFileInfo info(dir.filePath(name));
        // A time in the future gives a negative age, which is also below 60, so such a file stays.
        if (info.lastModified().secsTo(QDateTime::currentDateTime()) < 60)
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

void setFaultHookForTesting(FaultHook hook)
{
    faultHook = std::move(hook);
}

}
