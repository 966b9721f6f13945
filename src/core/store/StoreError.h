#pragma once

#include <stdexcept>
#include <string>

#include <QString>

// A failure of the database or of a file the store needs. Its message is the engine's own text,
// shown to the user as it stands.
class StoreError : public std::runtime_error {
public:
    // What the user can do about it: wait for a lock to go, or restore a backup of a damaged file.
    enum class Kind { Other, Locked, Damaged };

    explicit StoreError(const QString& message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    { }

    QString Message() const { return QString::fromStdString(what()); }
    Kind ErrorKind() const { return m_kind; }

private:
    Kind m_kind;
};
