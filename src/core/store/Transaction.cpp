// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/Transaction.h"

#include "core/store/StoreError.h"
#include "core/store/StoreLog.h"

#include <QSqlError>

// Begins a transaction when constructed and ends it in Commit, or else in the destructor, which
// notes the rollback at debug level.
Q_LOGGING_CATEGORY(lcStore, "velorin.store", QtWarningMsg)

Transaction::Transaction(QSqlDatabase& db)
    : m_db(db)
{
    if (!m_db.transaction())
        throw StoreError(m_db.lastError().text());
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    qCDebug(lcStore) << "transaction rolled back";
    m_db.rollback();
}

void Transaction::Commit()
{
    if (!m_db.commit())
        throw StoreError(m_db.lastError().text());
    // Cleared only after the commit succeeded, so one that threw is still rolled back.
    m_open = false;
}
