// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/InstanceLock.h"

#include "core/platform/AppFolders.h"

#include <QDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Lets one holder at a time own a lock file, by an flock on an open descriptor. Construction only
// settles the path; TryAcquire opens and locks the file, and the destructor closes the descriptor,
// which releases the lock. The file stays on disk, so its mere existence does not mean the lock is
// held.
InstanceLock::InstanceLock(const QString& name)
    : InstanceLock(AtPath{}, LockDirectory() + QLatin1Char('/') + name + QStringLiteral(".lock"))
{ }

InstanceLock::InstanceLock(AtPath, const QString& path)
    : m_path(path)
{ }

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceLock InstanceLock::InFolder(const QString& folder, const QString& name)
{
    CreateFolder(folder); // a folder that cannot be made leaves the lock unavailable
    return InstanceLock(AtPath{}, folder + QLatin1Char('/') + name + QStringLiteral(".lock"));
}

InstanceLock::Outcome InstanceLock::TryAcquire()
{
    // Opening the file again would make a second, competing lock, and this holder would be told
    // Held.
    if (m_fd >= 0)
        return Outcome::Taken;
    const QByteArray path = QFile::encodeName(m_path);
    // Without O_CLOEXEC a program started from here could inherit the descriptor and keep the lock
    // alive.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); // a lock file left in a read-only folder
    if (fd < 0)
        return Outcome::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read errno before close, which may overwrite it.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Outcome::Held : Outcome::Unavailable;
    }
    m_fd = fd;
    return Outcome::Taken;
}

QString InstanceLock::LockDirectory()
{
    const QString fromEnv = qEnvironmentVariable("VELORIN_LOCK_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Instances exclude each other only when they arrive at the same directory.
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
}
