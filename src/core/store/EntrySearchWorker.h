// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/EntrySearch.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

// Runs searches (SearchEntries) in a thread of its own, on a read-only connection of its own to
// the store's file, so that typing is never held up by a search, nor a search by the session's
// connection. Only the latest search counts: a new one stops the one under way, and the answer of
// a search that was overtaken never arrives. Answers come back to the thread that made this
// object, as queued calls. Destroying the object stops a search under way and waits for it.
class EntrySearchWorker : public QObject {
    Q_OBJECT
public:
    explicit EntrySearchWorker(QString databasePath, QObject* parent = nullptr);
    ~EntrySearchWorker() override;
    EntrySearchWorker(const EntrySearchWorker&) = delete;
    EntrySearchWorker& operator=(const EntrySearchWorker&) = delete;

    // Starts the search; returns its ticket, which its answer carries.
    int Search(const EntrySearchQuery& query);
    // Stops a search under way; the connection then hands back the pages it read.
    void Cancel();

signals:
    // Once with every answer; where counting takes longer, first with the entries listed only
    // (result.counted false).
    void Found(int ticket, const EntrySearchResult& result);
    // reason: the engine's words (a lock held past the wait, a damaged or missing file).
    void Failed(int ticket, const QString& reason);

private:
    struct Request {
        int ticket = 0;
        std::optional<EntrySearchQuery> query; // none: only hand back memory
    };
    void Run();
    void Serve(const Request& request);
    bool Open();
    void Answer(int ticket, std::optional<EntrySearchResult> result, const QString& reason);
    static int Overtaken(void* worker);

    const QString m_databasePath;
    sqlite3* m_db = nullptr; // the thread's own
    int m_serving = 0;
    std::atomic<int> m_latest{ 0 };
    std::atomic<bool> m_quit{ false };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_pending;
    std::thread m_thread;
};
