// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/EntrySearchWorker.h"

#include "core/store/StoreError.h"

#include <QFile>
#include <QMetaObject>

#include <sqlite3.h>

namespace {

// A commit of the session holds its lock for a moment only; a search waits that long at most.
constexpr int kLockWaitMs = 1500;
constexpr int kLockPollMs = 10;
// The file is read through a memory map: the pages are the system's file cache itself, not a
// second copy in the connection's cache.
constexpr const char* kSetUp = "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-2000; PRAGMA query_only=1";

} // namespace

EntrySearchWorker::EntrySearchWorker(QString databasePath, QObject* parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath))
{
    m_thread = std::thread([this] { Run(); });
}

EntrySearchWorker::~EntrySearchWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

int EntrySearchWorker::Search(const EntrySearchQuery& query)
{
    const int ticket = m_latest + 1;
    {
        const std::lock_guard lock(m_mutex);
        m_pending = Request{ ticket, query };
        m_latest = ticket;
    }
    m_wake.notify_one();
    return ticket;
}

void EntrySearchWorker::Cancel()
{
    const int ticket = m_latest + 1;
    {
        const std::lock_guard lock(m_mutex);
        m_pending = Request{ ticket, std::nullopt };
        m_latest = ticket;
    }
    m_wake.notify_one();
}

void EntrySearchWorker::Run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_pending; });
            if (m_quit)
                break;
            request = *std::exchange(m_pending, std::nullopt);
        }
        Serve(request);
    }
    sqlite3_close_v2(m_db);
}

void EntrySearchWorker::Serve(const Request& request)
{
    m_serving = request.ticket;
    if (!request.query) {
        if (m_db)
            sqlite3_db_release_memory(m_db);
        return;
    }
    if (!Open()) {
        const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        Answer(request.ticket, std::nullopt, reason);
        return;
    }
    try {
        const auto listed = [&](const EntrySearchResult& uncounted) { Answer(request.ticket, uncounted, {}); };
        Answer(request.ticket, SearchEntries(m_db, *request.query, listed), {});
    } catch (const StoreError& error) {
        if (!Overtaken(this))
            Answer(request.ticket, std::nullopt, error.Message());
    }
}

bool EntrySearchWorker::Open()
{
    if (m_db)
        return true;
    if (sqlite3_open_v2(QFile::encodeName(m_databasePath).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        return false;
    sqlite3_progress_handler(m_db, 1000, &EntrySearchWorker::Overtaken, this);
    sqlite3_busy_handler(
        m_db,
        [](void* worker, int attempts) {
            if (Overtaken(worker) || attempts * kLockPollMs >= kLockWaitMs)
                return 0;
            sqlite3_sleep(kLockPollMs);
            return 1;
        },
        this);
    return sqlite3_exec(m_db, kSetUp, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Asked by the engine every thousand steps: a newer search, a cancel or the end stops this one.
int EntrySearchWorker::Overtaken(void* worker)
{
    const auto* self = static_cast<const EntrySearchWorker*>(worker);
    return self->m_quit || self->m_latest != self->m_serving ? 1 : 0;
}

void EntrySearchWorker::Answer(int ticket, std::optional<EntrySearchResult> result, const QString& reason)
{
    // Queued to this object's thread; an object destroyed first takes the call with it. An answer
    // overtaken on its way is dropped there.
    QMetaObject::invokeMethod(
        this,
        [this, ticket, result = std::move(result), reason] {
            if (ticket != m_latest)
                return;
            if (result)
                emit Found(ticket, *result);
            else
                emit Failed(ticket, reason);
        },
        Qt::QueuedConnection);
}
