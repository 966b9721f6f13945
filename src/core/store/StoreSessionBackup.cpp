// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Clock.h"
#include "core/store/Backup.h"
#include "core/store/StoreError.h"
#include "core/store/StoreSession.h"

#include <QDir>

// The session's backups: the day's copy, taken once a day, and the restore of the newest copy.

bool StoreSession::BackupTakenOn(const QDate& day) const
{
    for (const QString& copy : Backup::Copies(DatabasePath()))
        if (Backup::TakenAt(copy).date() == day)
            return true;
    return false;
}

void StoreSession::BackUpIfDue()
{
    const QDateTime now = Clock::Now();
    const QDate today = now.date();
    if (BackupTakenOn(today))
        return;
    const bool checkedToday = m_checkedOn == today;
    m_checkedOn = QDate();
    try {
        // A damaged file is not copied: it would push a sound copy out of the seven kept.
        if (!checkedToday)
            RequireIntact();
        Backup::Take(DatabasePath(), now);
    } catch (const StoreError& error) {
        throw StoreError(QStringLiteral("Today's backup of the database %1 failed: %2")
                             .arg(QDir::toNativeSeparators(DatabasePath()), error.Message()),
            error.ErrorKind());
    }
}

QString StoreSession::NewestBackup() const
{
    return Backup::Newest(DatabasePath());
}

QString StoreSession::RestoreNewestBackup()
{
    CloseSession();
    const QString newest = NewestBackup();
    if (newest.isEmpty())
        throw StoreError(QStringLiteral("There is no backup of %1 in %2")
                             .arg(QDir::toNativeSeparators(DatabasePath()),
                                 QDir::toNativeSeparators(Backup::FolderOf(DatabasePath()))));
    return Backup::Restore(DatabasePath(), newest, Clock::Now());
}
