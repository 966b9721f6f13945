// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

#include <QDir>
#include <QSqlError>
#include <QString>

// A failure of the database or of a file the store needs. Its message says what was being done,
// with the file where one is involved, and then the engine's reason, once.
class StoreError : public std::runtime_error {
public:
    // What the user can do about it: wait for a lock to go, or restore a backup of a damaged file.
    enum class Kind { Other, Locked, Damaged };

    explicit StoreError(const QString& message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    { }

    // doing: what failed, as a sentence without its full stop ("Could not write to "TaskLog.DAT"").
    // file: the database file, or empty.
    StoreError(const QSqlError& error, const QString& doing, const QString& file)
        : StoreError(Compose(error, doing, file), KindOf(error))
    { }

    QString Message() const { return QString::fromStdString(what()); }
    Kind ErrorKind() const { return m_kind; }

    // The engine's own words. Qt's driver adds a second text of its own ("Unable to fetch row"),
    // which is used only when the engine gave none.
    static QString Reason(const QSqlError& error)
    {
        const QString engine = error.databaseText().trimmed();
        return engine.isEmpty() ? error.driverText().trimmed() : engine;
    }

private:
    // SQLite's codes: SQLITE_BUSY, SQLITE_LOCKED; SQLITE_CORRUPT, SQLITE_NOTADB.
    static Kind KindOf(const QSqlError& error)
    {
        switch (error.nativeErrorCode().toInt() & 0xFF) {
        case 5:
        case 6:
            return Kind::Locked;
        case 11:
        case 26:
            return Kind::Damaged;
        default:
            return Kind::Other;
        }
    }

    static QString Compose(const QSqlError& error, const QString& doing, const QString& file)
    {
        QString message = doing;
        if (!file.isEmpty())
            message += QStringLiteral(" in the database file %1").arg(QDir::toNativeSeparators(file));
        return message + QStringLiteral(".\nReason: %1").arg(Reason(error));
    }

    Kind m_kind;
};
