// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

// SQLite's quick check of the database file, read by a read-only connection of its own in a
// thread of its own, so that reading the whole file holds up neither the window nor the session's
// connection. The verdict comes back to the thread that made this object, as a queued signal.
// Destroying the object stops a check under way and waits for its thread.
class BackgroundCheck : public QObject {
    Q_OBJECT
public:
    explicit BackgroundCheck(QObject* parent = nullptr);
    ~BackgroundCheck() override;
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;

    // Checks the file once; later calls are ignored.
    void Start(const QString& databasePath);

signals:
    // damage: what the check found wrong, naming the file; empty when the file passed, or when it
    // could not be read for another reason (a lock held past the wait, a missing file), which the
    // session's own commands then meet.
    void Finished(const QString& damage);

private:
    void Run(const QString& databasePath);

    std::atomic<bool> m_stop{ false };
    std::thread m_thread;
};
