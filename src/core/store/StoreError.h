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
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString())
    { }

    // doing: what failed, as a sentence without its full stop ("Could not write to "TaskLog.DAT"").
    // file: the database file, or empty.
    StoreError(const QSqlError& error, const QString& doing, const QString& file)
        : StoreError(Compose(error, doing, file))
    { }

    QString Message() const { return QString::fromStdString(what()); }

    // The engine's own words. Qt's driver adds a second text of its own ("Unable to fetch row"),
    // which is used only when the engine gave none.
    static QString Reason(const QSqlError& error)
    {
        const QString engine = error.databaseText().trimmed();
        return engine.isEmpty() ? error.driverText().trimmed() : engine;
    }

private:
    static QString Compose(const QSqlError& error, const QString& doing, const QString& file)
    {
        QString message = doing;
        if (!file.isEmpty())
            message += QStringLiteral(" in the database file %1").arg(QDir::toNativeSeparators(file));
        return message + QStringLiteral(".\nReason: %1").arg(Reason(error));
    }
};
