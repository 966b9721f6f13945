// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A lock on a file that the operating system releases when the process ends, however it ends, so
// that a killed program can be started again at once.
class InstanceLock {
public:
    enum class Outcome {
        Taken, // this process holds the lock
        Held, // another process holds it
        Unavailable, // the lock file cannot be made or locked (a missing or read-only folder, a folder in its place)
    };

    // The user's lock of this name, in LockDirectory().
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock on a file of this name in the folder, which is made when it is missing.
    static InstanceLock InFolder(const QString& folder, const QString& name);

    Outcome TryAcquire();
    QString Path() const { return m_path; }

    // Where the user's lock lives: $VELORIN_LOCK_DIR, else the user's runtime folder, else the temp
    // folder.
    static QString LockDirectory();

private:
    struct AtPath { };
    InstanceLock(AtPath, const QString& path);

    QString m_path;
    int m_fd = -1;
};
