#pragma once

#include <stdexcept>
#include <string>

#include <QString>

// A failure of the database or of a file the store needs. Its message is the engine's own text,
// shown to the user as it stands.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString())
    { }

    QString Message() const { return QString::fromStdString(what()); }
};
