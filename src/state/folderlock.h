#pragma once

#include "platform/writewhole.h"

#include <QLockFile>
#include <QString>

// A lock file beside a file that several copies of the game may rewrite in
// one shared folder (the catalogue, the party results). Whoever holds it
// reads the file again, changes it and writes it whole before letting go,
// so that no copy writes over what another has just written.
class FolderLock
{
public:
    explicit FolderLock(const QString &lockPath);

    // Takes the lock, waiting up to waitMs for another copy of the game to
    // let go. A lock whose copy of the game has stopped is taken over, and so
    // is a symbolic link in the lock's place that leads nowhere: no copy of
    // the game makes one, and none could ever remove it.
    bool tryLock(int waitMs);

    // Why tryLock failed, in English: who holds the lock, or why the folder
    // cannot hold one.
    QString reason() const { return m_reason; }
    // Another copy of the game holds the lock (else the lock file could not be made).
    bool heldByOther() const { return m_heldByOther; }
    // Why no file can be made in the folder, when that is why.
    WholeFile::Failure folderFailure() const { return m_folderFailure; }
    QString path() const { return m_path; }

private:
    QString m_path;
    QLockFile m_lock;
    QString m_reason;
    bool m_heldByOther = false;
    WholeFile::Failure m_folderFailure = WholeFile::Failure::Other;
};
