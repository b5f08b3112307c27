#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A file system of a few kilobytes, mounted for one test: a size-limited
// tmpfs. Only the administrator may mount one (CI runs tests as root);
// elsewhere available() is false and the test skips.
class SmallFileSystem
{
public:
    // readOnly: mounted read-only, as a CD or a locked-down share would be.
    explicit SmallFileSystem(int kilobytes, bool readOnly = false)
    {
        if (!m_dir.isValid() || !QFile::exists(QStringLiteral("/proc/self/mountinfo")))
            return;
        QProcess mount;
        mount.start(QStringLiteral("mount"), { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                               QStringLiteral("size=%1k%2").arg(kilobytes).arg(readOnly ? QStringLiteral(",ro") : QString()), QStringLiteral("tmpfs"),
                                               m_dir.path() });
        m_mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    ~SmallFileSystem()
    {
        if (!m_mounted)
            return;
        QProcess umount;
        umount.start(QStringLiteral("umount"), { m_dir.path() });
        umount.waitForFinished(10000);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool available() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Takes every byte still free, so that the next write fails; returns
    // whether the disk is now full.
    bool fill() const
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const QByteArray block(1024, 'f');
        for (int i = 0; i < 1 << 20; ++i) {
            if (filler.write(block) != block.size() || !filler.flush())
                break;
        }
        const QByteArray one(1, 'f');
        // Whatever part of a block is left.
        while (filler.write(one) == 1 && filler.flush()) { }
        return true;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
