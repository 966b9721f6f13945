#pragma once

#include <QString>

#include <memory>

class TVelorinDataBase;

// A real failure of every write to the time entries, injected into an open store and lifted again:
// a trigger that aborts (a full disk), the connection made read-only, or another connection
// holding the database's write lock (past the store's busy timeout).
class StoreFault {
public:
    enum class Kind { Trigger, ReadOnly, Lock };
    StoreFault(TVelorinDataBase& db, Kind kind);
    ~StoreFault();
    StoreFault(const StoreFault&) = delete;
    StoreFault& operator=(const StoreFault&) = delete;

    // The failure ends; writes succeed again.
    void Lift();
    // A word the engine's message holds for this failure.
    QString MessagePart() const;

private:
    TVelorinDataBase& m_db;
    Kind m_kind;
    QString m_lockConnection;
    bool m_active = true;
};
