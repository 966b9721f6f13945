// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Helpers of the store's own .cpp files: run a prepared statement or throw the engine's error.
namespace QueryExec {

void Run(QSqlQuery& query);

// The next row of a query that ran; false after the last one. A row that cannot be read (a
// damaged page met halfway through) throws, rather than ending the rows early.
bool Next(QSqlQuery& query);

// Runs the query and returns the first column of its first row, or an invalid value with no row.
QVariant FirstValue(QSqlQuery& query);
// FirstValue of a read made only to write next: its failure (another program's lock, say) is the
// write that could not be made, and says so with doing ("Could not write to ...").
QVariant FirstValueBeforeWrite(QSqlQuery& query, const QString& doing);

// What a failed statement was doing, from its first word and its first table in double quotes:
// "Could not read "TaskLog.DAT"", "Could not write to ...".
QString WhatFailed(const QString& sql);

} // namespace QueryExec
