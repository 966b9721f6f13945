// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A system-wide lock by name that the operating system releases when the process ends,
// however it ends, so that a killed program can be started again at once.
class InstanceLock {
public:
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process holds the lock; false when another process does.
    bool TryAcquire();

    // Where the lock lives: $VELORIN_LOCK_DIR, else the user's runtime folder, else the temp folder.
    static QString LockDirectory();

private:
    QString m_path;
    int m_fd = -1;
};
