// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/ImportPlan.h"

#include "core/import/StoredSpans.h"
#include "core/store/DbTime.h"
#include "core/store/MidnightSplit.h"
#include "core/store/NameRule.h"
#include "core/store/uDataBase.h"

#include <QHash>

namespace {

QString CleanName(const QString& name)
{
    return NameRule::Truncated(NameRule::SingleLine(name).trimmed());
}

QString CleanNote(const QString& note)
{
    return NameRule::Truncated(NameRule::SingleLine(note).trimmed(), NameRule::MaxNoteCharacters);
}

QString Folded(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

QString TaskKey(int project, const QString& name)
{
    return QString::number(project) + QChar(0x1F) + name;
}

// Finds or adds the batch's projects and tasks by name: exact first, then ignoring case.
class NameMatcher {
public:
    NameMatcher(TVelorinDataBase& db, ImportBatch& batch)
        : m_batch(batch)
    {
        for (const CategoryRow& project : db.ProjectNames()) {
            InsertFirst(m_storedProjects, project.name, project.code);
            InsertFirst(m_foldedProjects, Folded(project.name), project.code);
        }
        for (const TaskRow& task : db.TaskNames()) {
            InsertFirst(m_storedTasks, TaskKey(task.categoryCode, task.name), task.code);
            InsertFirst(m_foldedTasks, TaskKey(task.categoryCode, Folded(task.name)), task.code);
        }
    }

    // The project's index in the batch; isNew says whether it is to be added.
    int Project(const QString& name, bool& isNew)
    {
        isNew = false;
        if (const auto known = m_projects.constFind(Folded(name)); known != m_projects.cend())
            return *known;
        int code = m_storedProjects.value(name, m_foldedProjects.value(Folded(name)));
        isNew = code == 0;
        m_batch.projects.append({ code, name });
        return *m_projects.insert(Folded(name), int(m_batch.projects.size() - 1));
    }

    int Task(int project, const QString& name, bool& isNew)
    {
        isNew = false;
        const QString key = TaskKey(project, Folded(name));
        if (const auto known = m_tasks.constFind(key); known != m_tasks.cend())
            return *known;
        int code = 0;
        if (const int projectCode = m_batch.projects[project].code; projectCode != 0)
            code = m_storedTasks.value(
                TaskKey(projectCode, name), m_foldedTasks.value(TaskKey(projectCode, Folded(name))));
        isNew = code == 0;
        m_batch.tasks.append({ code, name, project });
        return *m_tasks.insert(key, int(m_batch.tasks.size() - 1));
    }

private:
    // Of two stored names that match alike, the older one (the lower code) is taken.
    static void InsertFirst(QHash<QString, int>& names, const QString& name, int code)
    {
        if (!names.contains(name))
            names.insert(name, code);
    }

    ImportBatch& m_batch;
    QHash<QString, int> m_storedProjects, m_foldedProjects, m_storedTasks, m_foldedTasks;
    // The batch's own, by folded name: a name met twice is one project or task.
    QHash<QString, int> m_projects, m_tasks;
};

class Planner {
public:
    Planner(TVelorinDataBase& db, ImportPlan& plan, const QDateTime& now)
        : m_plan(plan)
        , m_names(db, plan.batch)
        , m_spans(db.EntryKeys())
        , m_now(now)
    { }

    void Add(const ImportRecord& record)
    {
        PlanExample example{ .line = record.line,
            .project = CleanName(record.project),
            .task = CleanName(record.task),
            .start = record.start,
            .end = record.end,
            .file = record.file };
        if (!record.start.isValid())
            return Note(PlanKind::Unreadable, example, { "MSG_IMPORT_REASON_NO_START", "no start time" });
        if (!record.end.isValid())
            return Note(PlanKind::OpenEntry, example);
        if (example.project.isEmpty() || example.task.isEmpty())
            return Note(PlanKind::Unreadable, example, { "MSG_IMPORT_REASON_NO_NAME", "no project or task name" });
        if (record.end < record.start)
            return Note(PlanKind::EndBeforeStart, example);
        if (record.end > m_now)
            return Note(PlanKind::FutureTime, example);
        AddEntry(example, CleanNote(record.note));
    }

    void Note(PlanKind kind, PlanExample example, const ImportText& reason = {})
    {
        PlanGroup& group = m_plan.groups[std::size_t(kind)];
        ++group.count;
        if (group.examples.size() < PlanGroup::MaxExamples) {
            example.reason = reason;
            group.examples.append(example);
        }
    }

private:
    void AddEntry(const PlanExample& example, const QString& note)
    {
        bool newProject = false, newTask = false;
        const int project = m_names.Project(example.project, newProject);
        if (newProject)
            Note(PlanKind::NewProject, example);
        const int task = m_names.Task(project, example.task, newTask);
        if (newTask)
            Note(PlanKind::NewTask, example);

        // Keys of tasks still to be added are negative: they cannot match a stored entry.
        const int taskCode = m_plan.batch.tasks[task].code;
        const int taskKey = taskCode != 0 ? taskCode : -(task + 1);
        const QDateTime start = example.start.toLocalTime(), end = example.end.toLocalTime();
        if (!m_spans.AddUnlessStored(taskKey, SplitAtMidnight(start, end)))
            return Note(PlanKind::Duplicate, example);
        if (m_spans.OverlapsStored(DbTime::Instant(start), DbTime::Instant(end)))
            Note(PlanKind::Overlap, example);
        Note(PlanKind::NewEntry, example);
        m_plan.batch.entries.append({ task, start, end, note });
    }

    ImportPlan& m_plan;
    NameMatcher m_names;
    StoredSpans m_spans;
    QDateTime m_now;
};

} // namespace

ImportPlan MakeImportPlan(TVelorinDataBase& db, const ImportSource& source, const QDateTime& now)
{
    ImportPlan plan;
    plan.file = source.file;
    plan.droppedTags = source.droppedTags;
    plan.droppedDescriptions = source.droppedDescriptions;
    Planner planner(db, plan, now);
    for (const UnreadableLine& line : source.unreadable)
        planner.Note(PlanKind::Unreadable, { .line = line.line, .file = line.file }, line.reason);
    plan.batch.entries.reserve(source.records.size());
    for (const ImportRecord& record : source.records)
        planner.Add(record);
    return plan;
}

QString ApplyImportPlan(TVelorinDataBase& db, const ImportPlan& plan, const ImportProgress& progress)
{
    return db.WriteImport(plan.batch, progress);
}
