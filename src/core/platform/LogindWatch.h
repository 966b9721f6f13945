// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What logind tells of the user's session: the system going to sleep and coming back, and the
// session being locked and unlocked (its Lock and Unlock signals, and its LockedHint). Without a
// system bus or logind (containers, CI) it tells nothing and does no harm.
class LogindWatch : public QObject {
    Q_OBJECT
public:
    // bus: the system bus, or a test's own with a logind stand-in on it.
    explicit LogindWatch(const QDBusConnection& bus, QObject* parent = nullptr);

    // logind answered and this process's session was found.
    bool SessionFound() const { return !m_sessionPath.isEmpty(); }
    bool Locked() const { return m_locked; }

signals:
    void SleepStarting();
    void SleepEnded();
    // Emitted when the lock state changes, whichever of the signals or the hint told it.
    void LockChanged(bool locked);

private slots:
    void OnPrepareForSleep(bool starting);
    void OnLock();
    void OnUnlock();
    void OnPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void FindSession();
    std::optional<QStringList> SessionCandidates() const;
    std::optional<QVariant> ReadProperty(const QString& path, const QString& interface, const QString& name) const;
    std::optional<bool> ReadLockedHint(const QString& path) const;
    void WatchSession();
    void SetLocked(bool locked);

    QDBusConnection m_bus;
    QString m_sessionPath;
    bool m_locked = false;
};
