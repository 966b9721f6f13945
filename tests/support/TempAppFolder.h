// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh app folder for one test: DATA, SETUP and TEMP, and LANGUAGE with the shipped files
// unless told otherwise. Removed when the test ends.
class TempAppFolder {
public:
    enum class Languages { Shipped, None };
    // Memory puts the folder on a RAM file system where there is one (/dev/shm): fresh databases
    // then cost no disk syncs. Disk keeps it in the system's temporary folder.
    enum class Medium { Memory, Disk };
    explicit TempAppFolder(Languages languages = Languages::Shipped, Medium medium = Medium::Memory);

    QString Path() const { return m_dir.path(); }
    QString File(const QString& relative) const { return m_dir.filePath(relative); }
    // Writes a file below the folder (creating its folder), as UTF-8 unless bytes are given.
    void Write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};
