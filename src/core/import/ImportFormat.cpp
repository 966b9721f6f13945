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
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Enough of the file to tell its kind: a header line and the first entry.
constexpr qint64 kHeadBytes = 64 * 1024;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray Head(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(ImportError::Kind::Unreadable,
            QStringLiteral("%1 cannot be read: %2").arg(Shown(path), file.errorString()));
    const QByteArray head = file.read(kHeadBytes);
    if (file.error() != QFileDevice::NoError)
        throw ImportError(ImportError::Kind::Unreadable,
            QStringLiteral("%1 cannot be read: %2").arg(Shown(path), file.errorString()));
    if (head.trimmed().isEmpty())
        throw ImportError(ImportError::Kind::Empty, QStringLiteral("%1 is empty.").arg(Shown(path)));
    return head;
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
        QStringLiteral("%1 is a database of another program, not a time tracker's that Velorin knows.")
            .arg(Shown(path)));
}

bool StartsAsICalendar(const QByteArray& head)
{
    QByteArray text = head.trimmed();
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.mid(3);
    return text.startsWith("BEGIN:VCALENDAR");
}

ImportError NotReadYet(const QString& path, const QString& what)
{
    return ImportError(ImportError::Kind::NotSupported,
        QStringLiteral("%1 is %2, which Velorin cannot import yet.").arg(Shown(path), what));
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
                QStringLiteral("%1 is a folder without Timewarrior data.").arg(Shown(path)));
        }
        return ImportFormat::Timewarrior;
    }
    const QByteArray head = Head(path);
    if (head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return SqliteFormat(path);
    if (StartsAsICalendar(head))
        return ImportFormat::ICalendar;
    if (LooksLikeTimewarrior(head))
        return ImportFormat::Timewarrior;
    if (LooksLikeCsvExport(head))
        return ImportFormat::CsvExport;
    throw ImportError(ImportError::Kind::OtherKind,
        QStringLiteral("%1 is not a file Velorin can import: neither another tracker's data nor a CSV export.")
            .arg(Shown(path)));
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
    throw NotReadYet(path, QStringLiteral("a file of an unknown kind"));
}
