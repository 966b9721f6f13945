// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <stdexcept>

// What a reader of another tracker's data hands on: typed records, whatever the file looked like.

// One time entry as read. Times carry their zone: UTC where the source writes UTC, local time
// where it writes local time. An open entry (still being timed there) has no valid end.
struct ImportRecord {
    QString project;
    QString task;
    QDateTime start;
    QDateTime end;
    // The line or record number in the source, for the messages.
    int line = 0;
    // The entry's note, where the source keeps one of its own kind ({}: may be left out).
    QString note{};
};

// A line or record that could not be read, and why (in English; the preview may say it its way).
struct UnreadableLine {
    int line = 0;
    QString reason;
};

struct ImportSource {
    QString file;
    QVector<ImportRecord> records;
    QVector<UnreadableLine> unreadable;
    // What the source holds that a time entry has no place for; counted so the preview can say so.
    int droppedTags = 0;
    int droppedDescriptions = 0;
};

// A file that cannot be imported at all. The message names the file and the reason.
class ImportError : public std::runtime_error {
public:
    enum class Kind { Unreadable, Empty, OtherKind, Damaged, NotSupported };

    ImportError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    { }
    Kind ErrorKind() const { return m_kind; }
    QString Message() const { return QString::fromStdString(what()); }

private:
    Kind m_kind;
};
