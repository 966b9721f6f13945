// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportText.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <stdexcept>
#include <utility>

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
    // The file the line is in, when the source is a folder of several; else empty.
    QString file{};
};

// A line or record that could not be read, and why.
struct UnreadableLine {
    int line = 0;
    ImportText reason;
    // The file the line is in, when the source is a folder of several; else empty.
    QString file{};
};

struct ImportSource {
    QString file;
    QVector<ImportRecord> records;
    QVector<UnreadableLine> unreadable;
    // What the source holds that a time entry has no place for; counted so the preview can say so.
    int droppedTags = 0;
    int droppedDescriptions = 0;
};

// A file that cannot be imported at all. The reason names the file.
class ImportError : public std::runtime_error {
public:
    enum class Kind { Unreadable, Empty, OtherKind, Damaged, NotSupported };

    ImportError(Kind kind, ImportText reason)
        : std::runtime_error(reason.English().toStdString())
        , m_kind(kind)
        , m_reason(std::move(reason))
    { }
    Kind ErrorKind() const { return m_kind; }
    const ImportText& Reason() const { return m_reason; }
    // In English.
    QString Message() const { return QString::fromStdString(what()); }

private:
    Kind m_kind;
    ImportText m_reason;
};
