// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(const QString& folder, int kibibytes)
    : m_folder(folder)
{
    // Leaving early keeps m_mounted false, so the destructor unmounts nothing.
    if (::geteuid() != 0) {
        m_why = QStringLiteral("mounting a small file system needs root");
        return;
    }
    // 64 gives "size=64k".
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + 'k';
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_why = QStringLiteral("tmpfs cannot be mounted on %1: %2")
                    .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk()
{
    // A detaching unmount works even while a file there is still open, where a plain one would
    // fail as busy.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

QString SmallDisk::FillerPath() const
{
    return m_folder + QStringLiteral("/filler");
}

void SmallDisk::Fill()
{
    // Appending lets a second Fill() go on from the end of an existing filler.
    const int fd = ::open(QFile::encodeName(FillerPath()).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    // Whole pages first, then single bytes into whatever the last page leaves.
    static const char block[4096] = {};
    // The loop ends when write() returns -1 because no more fits.
    while (::write(fd, block, sizeof block) > 0) { }
    while (::write(fd, block, 1) > 0) { }
    ::close(fd);
}

void SmallDisk::Free()
{
    // Removing the filler gives its space back; with no filler there, nothing happens.
    QFile::remove(FillerPath());
}
