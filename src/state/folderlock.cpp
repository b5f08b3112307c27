#include "state/folderlock.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

FolderLock::FolderLock(const QString &lockPath)
    : m_path(lockPath)
    , m_lock(lockPath)
{
}

bool FolderLock::tryLock(int waitMs)
{
    // QLockFile cannot create its file through a link, nor read one from
    // it, nor date it: a link to nothing would stand as a lock held for ever.
    const QFileInfo info(m_path);
    if (info.isSymLink() && !info.exists()) {
        if (QFile::remove(m_path))
            qWarning().noquote() << "Removed" << m_path << "(a symbolic link to nothing in the lock's place)";
    }
    if (m_lock.tryLock(waitMs))
        return true;

    m_heldByOther = m_lock.error() == QLockFile::LockFailedError;
    qint64 pid = 0;
    QString host, app;
    if (m_heldByOther && m_lock.getLockInfo(&pid, &host, &app))
        m_reason = QStringLiteral("held by process %1 (%2) on %3").arg(pid).arg(app, host);
    else
        m_reason = m_heldByOther ? QStringLiteral("held by another process")
                   : m_lock.error() == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                                   : QStringLiteral("the folder cannot hold it");
    if (!m_heldByOther) {
        // Say why no file can be made there: a read-only folder or mount, a full disk.
        const WholeFile::WriteResult folder = WholeFile::probeFolder(QFileInfo(m_path).absolutePath());
        if (!folder.ok()) {
            m_reason += QStringLiteral("; ") + folder.detail;
            m_folderFailure = folder.failure;
        }
    }
    return false;
}
