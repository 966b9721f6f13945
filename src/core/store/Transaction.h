// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlDatabase>

// An open transaction that rolls back unless Commit() is reached, so an early return or an
// exception never leaves half a change behind.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& db); // throws StoreError when it cannot begin
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits; with synchronous=FULL the change is on disk when this returns. Throws StoreError.
    void Commit();

private:
    QSqlDatabase& m_db;
    bool m_open = true;
};
