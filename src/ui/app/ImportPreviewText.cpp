// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/ImportPreviewText.h"

#include "core/AppContext.h"
#include "core/import/ImportPlan.h"
#include "ui/import/ImportTexts.h"

#include <QDir>

namespace {

// Turns an import plan into plain text for the command line: the preview of what an import would
// do, and the closing line after the write. ImportPreviewText walks kCountLines and lets AddGroup
// append each kind's count and examples, then adds the dropped tags and descriptions. Both public
// functions only build strings that end in a newline, so the caller can print them as they stand.
struct CountLine {
    PlanKind kind;
    const char* key;
    const char* english;
};

// The order here is the order of the printed lines. A kind without a row is left out of the
// preview.
constexpr CountLine kCountLines[] = {
    { PlanKind::NewProject, "MSG_IMPORT_CMD_NEW_PROJECTS", "New projects: %1" },
    { PlanKind::NewTask, "MSG_IMPORT_CMD_NEW_TASKS", "New tasks: %1" },
    { PlanKind::NewEntry, "MSG_IMPORT_CMD_NEW_ENTRIES", "New entries: %1" },
    { PlanKind::Duplicate, "MSG_IMPORT_CMD_DUPLICATES", "Duplicates, skipped: %1" },
    { PlanKind::Overlap, "MSG_IMPORT_CMD_OVERLAPS", "Overlapping a stored entry, imported all the same: %1" },
    { PlanKind::OpenEntry, "MSG_IMPORT_CMD_OPEN_ENTRIES", "Open entries, skipped: %1" },
    { PlanKind::Unreadable, "MSG_IMPORT_CMD_UNREADABLE", "Unreadable lines, skipped: %1" },
    { PlanKind::FutureTime, "MSG_IMPORT_CMD_FUTURE", "Times in the future, skipped: %1" },
    { PlanKind::EndBeforeStart, "MSG_IMPORT_CMD_END_BEFORE_START", "End before start, skipped: %1" },
};

// The count line is added even for a count of 0; examples and the rest line follow only where
// there are some.
void AddGroup(QString& out, const CountLine& line, const PlanGroup& group, const AppContext& context)
{
    out += context.TextOr(line.key, QLatin1String(line.english)).arg(group.count) + QLatin1Char('\n');
    for (const PlanExample& example : group.examples)
        out += QStringLiteral("    ") + PlanExampleText(context, line.kind, example) + QLatin1Char('\n');
    // The group may hold fewer examples than it counts: a count of 12 with 5 examples ends in "...
    // and 7 more".
    if (const qsizetype more = group.count - group.examples.size(); more > 0)
        out += QStringLiteral("    ")
            + context.TextOr("MSG_IMPORT_CMD_MORE", QStringLiteral("... and %1 more")).arg(more) + QLatin1Char('\n');
}

} // namespace

QString ImportPreviewText(const ImportPlan& plan, const AppContext& context)
{
    QString out = context.TextOr("MSG_IMPORT_CMD_PREVIEW", QStringLiteral("Import of %1"))
                      .arg(QDir::toNativeSeparators(plan.file))
        + QLatin1Char('\n');
    for (const CountLine& line : kCountLines)
        AddGroup(out, line, plan.Of(line.kind), context);
    if (plan.droppedTags > 0)
        out += context.TextOr("MSG_IMPORT_CMD_DROPPED_TAGS", QStringLiteral("Tags, dropped: %1")).arg(plan.droppedTags)
            + QLatin1Char('\n');
    if (plan.droppedDescriptions > 0)
        out += context.TextOr("MSG_IMPORT_CMD_DROPPED_DESCRIPTIONS", QStringLiteral("Descriptions, dropped: %1"))
                   .arg(plan.droppedDescriptions)
            + QLatin1Char('\n');
    return out;
}

// Each arg call fills the lowest place still open, so the order of the calls matters. The backup
// path goes in last: a % sign in it cannot catch a later value.
QString ImportDoneText(const ImportPlan& plan, const QString& backup, const AppContext& context)
{
    return context
               .TextOr("MSG_IMPORT_CMD_DONE",
                   QStringLiteral("Added %1 projects, %2 tasks and %3 entries. The backup taken before: %4"))
               .arg(plan.Count(PlanKind::NewProject))
               .arg(plan.Count(PlanKind::NewTask))
               .arg(plan.Count(PlanKind::NewEntry))
               .arg(QDir::toNativeSeparators(backup))
        + QLatin1Char('\n');
}
