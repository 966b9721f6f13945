// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/ImportFormat.h"

#include "core/import/CharmReader.h"
#include "core/import/CsvExportReader.h"
#include "core/import/HamsterReader.h"
#include "core/import/ICalendarReader.h"
#include "core/import/ImportFile.h"
#include "core/import/TimewarriorReader.h"
#include "core/import/VelorinStoreReader.h"
#include "core/store/ForeignStore.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Enough of the file to tell its kind: a header line and the first entry.
constexpr qint64 kHeadBytes = 64 * 1024;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

ImportFormat SqliteFormat(const QString& path)
{
    QStringList tables;
    try {
        tables = ForeignStore(path).TableNames();
    } catch (const StoreError& error) {
        ThrowAsImportError(error);
    }
    const auto has = [&tables](std::initializer_list<const char*> names) {
        return std::all_of(names.begin(), names.end(),
            [&tables](const char* name) { return tables.contains(QLatin1String(name), Qt::CaseInsensitive); });
    };
    if (has({ "facts", "activities", "categories" }))
        return ImportFormat::Hamster;
    if (has({ "Category.DAT", "TaskList.DAT", "TaskLog.DAT" }))
        return ImportFormat::VelorinStore;
    if (has({ "Events", "Tasks", "Installations", "MetaData" }))
        return ImportFormat::Charm;
    throw ImportError(ImportError::Kind::OtherKind,
        { "MSG_IMPORT_WHY_OTHER_DATABASE",
            "%1 is a database of another program, not a time tracker's that Velorin knows.", { Shown(path) } });
}

bool StartsAsICalendar(const QByteArray& head)
{
    QByteArray text = head.trimmed();
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.mid(3);
    return text.startsWith("BEGIN:VCALENDAR");
}

} // namespace

ImportFormat RecogniseImportFormat(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        try {
            ReadTimewarrior(path);
        } catch (const ImportError& error) {
            if (error.ErrorKind() != ImportError::Kind::Empty)
                throw;
            throw ImportError(ImportError::Kind::OtherKind,
                { "MSG_IMPORT_WHY_NO_TIMEWARRIOR", "%1 is a folder without Timewarrior data.", { Shown(path) } });
        }
        return ImportFormat::Timewarrior;
    }
    const QByteArray head = ReadFileHead(path, kHeadBytes);
    if (head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return SqliteFormat(path);
    if (StartsAsICalendar(head))
        return ImportFormat::ICalendar;
    if (LooksLikeTimewarrior(head))
        return ImportFormat::Timewarrior;
    if (LooksLikeCsvExport(head))
        return ImportFormat::CsvExport;
    throw ImportError(ImportError::Kind::OtherKind,
        { "MSG_IMPORT_WHY_OTHER_FILE",
            "%1 is not a file Velorin can import: neither another tracker's data nor a CSV export.", { Shown(path) } });
}

ImportSource ReadImportFile(const QString& path, const ImportOptions& options)
{
    switch (RecogniseImportFormat(path)) {
    case ImportFormat::Hamster:
        return ReadHamster(path);
    case ImportFormat::VelorinStore:
        return ReadVelorinStore(path);
    case ImportFormat::Timewarrior:
        return ReadTimewarrior(path, TimewarriorOptions{ .projectFromTag = options.projectFromTag });
    case ImportFormat::CsvExport:
        return ReadCsvExport(path);
    case ImportFormat::Charm:
        return ReadCharm(path);
    case ImportFormat::ICalendar:
        return ReadICalendar(path);
    }
    throw ImportError(ImportError::Kind::NotSupported,
        { "MSG_IMPORT_WHY_NOT_SUPPORTED", "%1 is of a kind Velorin cannot import yet.", { Shown(path) } });
}
