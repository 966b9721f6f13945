// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/import/ImportTexts.h"

#include "core/AppContext.h"

#include <QDir>

namespace {

// Turns the import's formats, errors and plan results into the texts shown to the user. For each
// enum value a switch picks a KeyedText, a translation key paired with its English wording, and
// Say looks it up through the context with the English as fallback. The public functions then fill
// in counts, names, times and line numbers. Nothing is stored between calls.
struct KeyedText {
    const char* key;
    const char* english;
};

QString Say(const AppContext& context, const KeyedText& text)
{
    return context.TextOr(text.key, QString::fromUtf8(text.english));
}

KeyedText FormatText(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Hamster:
        return { "MSG_IMPORT_KIND_HAMSTER", "Hamster database" };
    case ImportFormat::Charm:
        return { "MSG_IMPORT_KIND_CHARM", "Charm database" };
    case ImportFormat::VelorinStore:
        return { "MSG_IMPORT_KIND_VELORIN", "Velorin database" };
    case ImportFormat::ICalendar:
        return { "MSG_IMPORT_KIND_ICALENDAR", "KTimeTracker calendar (iCalendar)" };
    case ImportFormat::Timewarrior:
        return { "MSG_IMPORT_KIND_TIMEWARRIOR", "Timewarrior data" };
    case ImportFormat::CsvExport:
        return { "MSG_IMPORT_KIND_CSV", "Velorin CSV export" };
    }
    // Reached only by a value outside the listed ones. The switch has no default, so a compiler
    // can warn when a new format is not handled.
    return { "", "" };
}

KeyedText ErrorText(ImportError::Kind kind)
{
    switch (kind) {
    case ImportError::Kind::Unreadable:
        return { "MSG_IMPORT_ERROR_UNREADABLE", "The file cannot be read." };
    case ImportError::Kind::Empty:
        return { "MSG_IMPORT_ERROR_EMPTY", "The file is empty." };
    case ImportError::Kind::OtherKind:
        return { "MSG_IMPORT_ERROR_OTHER_KIND",
            "It is not a file Velorin can import: neither another time tracker's data nor Velorin's CSV export." };
    case ImportError::Kind::Damaged:
        return { "MSG_IMPORT_ERROR_DAMAGED", "The file is damaged." };
    case ImportError::Kind::NotSupported:
        return { "MSG_IMPORT_ERROR_NOT_SUPPORTED", "Velorin cannot import this kind of file yet." };
    }
    return { "", "" };
}

// Each wording carries %1 for the count that PlanGroupText fills in, so a translation has to keep
// it too.
KeyedText GroupText(PlanKind kind)
{
    switch (kind) {
    case PlanKind::NewProject:
        return { "MSG_IMPORT_NEW_PROJECTS", "New projects: %1" };
    case PlanKind::NewTask:
        return { "MSG_IMPORT_NEW_TASKS", "New tasks: %1" };
    case PlanKind::NewEntry:
        return { "MSG_IMPORT_NEW_ENTRIES", "New time entries: %1" };
    case PlanKind::Duplicate:
        return { "MSG_IMPORT_DUPLICATES", "Already stored, skipped: %1" };
    case PlanKind::Overlap:
        return { "MSG_IMPORT_OVERLAPS", "Overlapping stored entries, imported all the same: %1" };
    case PlanKind::OpenEntry:
        return { "MSG_IMPORT_OPEN_ENTRIES", "Still being timed, skipped: %1" };
    case PlanKind::FutureTime:
        return { "MSG_IMPORT_FUTURE", "In the future, skipped: %1" };
    case PlanKind::EndBeforeStart:
        return { "MSG_IMPORT_END_BEFORE_START", "Ending before their start, skipped: %1" };
    case PlanKind::Unreadable:
        return { "MSG_IMPORT_UNREADABLE", "Unreadable lines, skipped: %1" };
    // Count has no heading of its own; it falls through to the bare "%1", which shows just the
    // number.
    case PlanKind::Count:
        break;
    }
    return { "", "%1" };
}

QString TimeText(const QDateTime& time)
{
    // An invalid time becomes "...", so an entry without a valid end reads "2026-11-06 14:00:00 -
    // ...". Valid times are converted to local time first.
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("...");
}

// "Project / Task"; a name the source left empty is left out.
QString NamesText(PlanKind kind, const PlanExample& example)
{
    if (kind == PlanKind::NewProject)
        return example.project;
    QStringList names{ example.project, example.task };
    // A null QString equals an empty one, so this removes both. An empty project with the task
    // "Design" gives "Design", not " / Design".
    names.removeAll(QString());
    return names.join(QStringLiteral(" / "));
}

} // namespace

QString ImportFormatName(const AppContext& context, ImportFormat format)
{
    return Say(context, FormatText(format));
}

QString ImportErrorReason(const AppContext& context, const ImportError& error)
{
    QString reason = Say(context, ErrorText(error.ErrorKind()));
    // Only these two kinds add the error's own reason, on a second line; for the others the
    // general sentence is the whole text.
    const bool hasOwnReason
        = error.ErrorKind() == ImportError::Kind::Unreadable || error.ErrorKind() == ImportError::Kind::Damaged;
    if (hasOwnReason)
        reason += QLatin1Char('\n') + ImportTextIn(context, error.Reason());
    return reason;
}

QString ImportTextIn(const AppContext& context, const ImportText& text)
{
    const QString english = QString::fromUtf8(text.english);
    // An empty key marks a text without a translation, which keeps its English wording. The key is
    // dereferenced, so it must not be a null pointer.
    return text.In(*text.key ? context.TextOr(text.key, english) : english);
}

QString PlanLineText(const AppContext& context, const PlanExample& example)
{
    if (example.file.isEmpty())
        return context.TextOr("MSG_IMPORT_LINE", QStringLiteral("line %1")).arg(example.line);
    return context.TextOr("MSG_IMPORT_FILE_LINE", QStringLiteral("%1, line %2")).arg(example.file).arg(example.line);
}

QString ImportFailedText(const AppContext& context, const QString& path, const QString& reason)
{
    // The reason is appended after arg has run, so a percent sign in it is not taken for a
    // placeholder.
    return context.TextOr("MSG_IMPORT_FAILED", QStringLiteral("Nothing was imported from %1."))
               .arg(QDir::toNativeSeparators(path))
        + QStringLiteral("\n\n") + reason;
}

QString PlanGroupText(const AppContext& context, PlanKind kind, int count)
{
    return Say(context, GroupText(kind)).arg(count);
}

QString PlanExampleText(const AppContext& context, PlanKind kind, const PlanExample& example)
{
    QStringList said{ NamesText(kind, example) };
    // Projects, tasks and unreadable lines have no time span to show; the remaining groups are
    // about entries.
    const bool isEntry = kind != PlanKind::NewProject && kind != PlanKind::NewTask && kind != PlanKind::Unreadable;
    if (isEntry)
        said << TimeText(example.start) + QStringLiteral(" - ") + TimeText(example.end);
    if (!example.reason.IsEmpty())
        said << ImportTextIn(context, example.reason);
    // Drops an empty names part, so that the text does not begin with a stray comma.
    said.removeAll(QString());
    const QString text = said.join(QStringLiteral(", "));
    return example.line > 0 ? PlanLineText(context, example) + QStringLiteral(": ") + text : text;
}
