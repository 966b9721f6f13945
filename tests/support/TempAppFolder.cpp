// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds a throwaway app folder, in memory where /dev/shm is a writable folder and otherwise in
// the system's temporary path, then fills it with the expected subfolders and language files. The
// trailing XXXXXX is replaced by QTemporaryDir with characters that make the name unique, so tests
// running at once do not collide.
QString FolderTemplate(TempAppFolder::Medium medium)
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (medium == TempAppFolder::Medium::Memory && shm.isDir() && shm.isWritable())
        return QStringLiteral("/dev/shm/velorin-test-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/velorin-test-XXXXXX");
}

} // namespace

TempAppFolder::TempAppFolder(Languages languages, Medium medium)
    : m_dir(FolderTemplate(medium))
{
    QDir root(m_dir.path());
    for (const char* folder : { "DATA", "SETUP", "TEMP", "LANGUAGE" })
        root.mkpath(QLatin1String(folder));
    if (languages == Languages::Shipped) {
        for (const char* name : { "ENU.txt", "KOR.txt" }) {
            // VELORIN_SOURCE_DIR is a string literal set by the build, joined to the path at
            // compile time; the files come from the source tree, not from an installed copy.
            const QString source = QStringLiteral(VELORIN_SOURCE_DIR "/resources/LANGUAGE/") + QLatin1String(name);
            QFile::copy(source, root.filePath(QStringLiteral("LANGUAGE/") + QLatin1String(name)));
        }
    }
}

void TempAppFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString path = m_dir.filePath(relative);
    // Opening a file for writing does not create missing folders, so they are made first. An
    // existing file is replaced whole.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}
