// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/EntrySearch.h"

#include "core/store/DbTime.h"
#include "core/store/StoreError.h"
#include "core/store/WallClock.h"

#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <memory>

// Names are matched here rather than by SQLite's LIKE, which folds the case of ASCII letters
// only and takes "%" and "_" as wildcards. The few tasks and projects are matched each time, and
// the entries are then found by their task codes: an entry is found by its task's name or by the
// name of its task's project, as the task panel shows them (an entry of a task moved to another
// project since keeps the code of the project it was written under, which the export shows).
//
// The newest entries are looked for first among the span's newest kWindow entries, newest first
// through the index on the start time: where the entries found are many, these hold the rows
// shown, and only the count and total need all of them. Otherwise the entries of the tasks found
// are sorted through the index on the task and start time, which reads only those.

namespace {

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// What an entry is found by: its task's or project's name, or its note. The notes are read
// from the index of the entries that have one, not from every entry.
#define VELORIN_ENTRY_MATCH                                                                                            \
    "(TaskCode In (Select value From json_each(:TaskCodes)) "                                                          \
    "Or Code In (Select Code From \"TaskLog.DAT\" Where Note <> '' And VelorinContains(Note, :Piece))) "
constexpr bool kOnlyNamesMatch = false;

constexpr int kWindow = 20000;

#define VELORIN_FOUND_COLUMNS "Code, TaskCode, CategoryCode, StartTime, EndTime, EndInstant - StartInstant "

// clang-format off
const char* const kNewestInWindow =
    "Select " VELORIN_FOUND_COLUMNS
    "From (Select * From \"TaskLog.DAT\" Where StartTime Between :First And :Last "
    "Order By StartTime Desc, Code Desc Limit :Window) "
    "Where " VELORIN_ENTRY_MATCH
    "Order By StartTime Desc, Code Desc Limit :Limit";

const char* const kNewest =
    "Select " VELORIN_FOUND_COLUMNS
    "From \"TaskLog.DAT\" Where Code In (Select Code From \"TaskLog.DAT\" "
    "Where StartTime Between :First And :Last And " VELORIN_ENTRY_MATCH
    "Order By StartTime Desc, Code Desc Limit :Limit) "
    "Order By StartTime Desc, Code Desc";

const char* const kCountAndTotal =
    "Select Count(*), Sum(EndInstant - StartInstant) From \"TaskLog.DAT\" "
    "Where StartTime Between :First And :Last And " VELORIN_ENTRY_MATCH;
// clang-format on

const QString kEarliest = QStringLiteral("0001-01-01 00:00:00.000");
const QString kLatest = QStringLiteral("9999-12-31 23:59:59.999");

[[noreturn]] void Fail(sqlite3* db)
{
    throw StoreError(QString::fromUtf8(sqlite3_errmsg(db)));
}

Statement Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        Fail(db);
    return Statement(raw);
}

void Bind(sqlite3* db, sqlite3_stmt* statement, const char* name, const QString& value)
{
    const int index = sqlite3_bind_parameter_index(statement, name);
    if (index == 0)
        return; // a statement without this value
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db);
}

// The next row; false after the last. A failure (a lock held past the wait, a damaged page, a
// stop asked for) throws.
bool Step(sqlite3* db, sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        Fail(db);
    return false;
}

QString TextColumn(sqlite3_stmt* statement, int col)
{
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(statement, col)), sqlite3_column_bytes(statement, col));
}

// VelorinContains(text, piece): 1 when the text holds the piece (NameContains), 0 otherwise or
// when the text is NULL.
void ContainsFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto text = [](sqlite3_value* value) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    };
    sqlite3_result_int(context, NameContains(text(values[0]), text(values[1])) ? 1 : 0);
}

void RegisterContains(sqlite3* db)
{
    if (sqlite3_create_function_v2(db, "VelorinContains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            ContainsFunction, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        Fail(db);
}

struct Names {
    QHash<int, QString> byCode;
    QStringList matchingCodes; // as JSON numbers
};

// Every name of the table with its code, and the codes of those holding the piece.
Names ReadNames(sqlite3* db, const char* sql, const QString& piece)
{
    const Statement statement = Prepare(db, sql);
    Bind(db, statement.get(), ":Piece", piece);
    Names names;
    while (Step(db, statement.get())) {
        const int code = sqlite3_column_int(statement.get(), 0);
        names.byCode.insert(code, TextColumn(statement.get(), 1));
        if (sqlite3_column_int(statement.get(), 2) != 0)
            names.matchingCodes << QString::number(code);
    }
    return names;
}

QString JsonList(const QStringList& numbers)
{
    return QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The entry's duration from its instants, real time across a change of the clocks; an entry
// without them falls back to its texts.
qint64 DurationOf(sqlite3_stmt* statement, const WallClock& start, const WallClock& end)
{
    if (sqlite3_column_type(statement, 5) == SQLITE_NULL)
        return WallClockMsTo(start, end);
    return std::max<qint64>(0, sqlite3_column_int64(statement, 5));
}

WallClock WallClockColumn(sqlite3_stmt* statement, int col)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, col));
    return StoredWallClock(QByteArrayView(text, text ? sqlite3_column_bytes(statement, col) : 0));
}

struct Tasks {
    QHash<int, QString> names;
    QHash<int, int> projectOf;
    QStringList matchingCodes; // as JSON numbers
};

// Every task with its name and project, and the codes of those whose name or project's name
// holds the piece.
Tasks ReadTasks(sqlite3* db, const QString& piece, const Names& projects)
{
    const Statement statement
        = Prepare(db, "Select Code, TaskName, CategoryCode, VelorinContains(TaskName, :Piece) From \"TaskList.DAT\"");
    Bind(db, statement.get(), ":Piece", piece);
    Tasks tasks;
    while (Step(db, statement.get())) {
        const int code = sqlite3_column_int(statement.get(), 0);
        const int project = sqlite3_column_int(statement.get(), 2);
        tasks.names.insert(code, TextColumn(statement.get(), 1));
        tasks.projectOf.insert(code, project);
        if (sqlite3_column_int(statement.get(), 3) != 0 || projects.matchingCodes.contains(QString::number(project)))
            tasks.matchingCodes << QString::number(code);
    }
    return tasks;
}

// The values every statement of a search takes; a statement without one of them skips it.
struct SearchValues {
    const EntrySearchQuery& query;
    QString taskCodes;
};

void Bind(sqlite3* db, sqlite3_stmt* statement, const SearchValues& values)
{
    const EntrySearchQuery& query = values.query;
    Bind(db, statement, ":First",
        query.firstDay.isValid() ? DbTime::ToText(DbTime::DayStart(query.firstDay)) : kEarliest);
    Bind(db, statement, ":Last",
        query.lastDay.isValid() ? DbTime::ToText(DbTime::DayLastSecond(query.lastDay)) : kLatest);
    Bind(db, statement, ":TaskCodes", values.taskCodes);
    Bind(db, statement, ":Piece", query.text);
    for (const auto& [name, number] : { std::pair{ ":Window", kWindow }, std::pair{ ":Limit", query.limit } }) {
        const int index = sqlite3_bind_parameter_index(statement, name);
        if (index != 0 && sqlite3_bind_int(statement, index, number) != SQLITE_OK)
            Fail(db);
    }
}

// The rows of a listing of VELORIN_FOUND_COLUMNS, counted and summed.
void ReadFound(
    sqlite3* db, sqlite3_stmt* statement, const Tasks& tasks, const Names& projects, EntrySearchResult& result)
{
    while (Step(db, statement)) {
        FoundEntry entry;
        entry.code = sqlite3_column_int(statement, 0);
        entry.taskCode = sqlite3_column_int(statement, 1);
        entry.categoryCode = tasks.projectOf.value(entry.taskCode, sqlite3_column_int(statement, 2));
        entry.start = WallClockColumn(statement, 3);
        entry.end = WallClockColumn(statement, 4);
        entry.durationMs = DurationOf(statement, entry.start, entry.end);
        entry.taskName = tasks.names.value(entry.taskCode);
        entry.projectName = projects.byCode.value(entry.categoryCode);
        ++result.count;
        result.totalMs += entry.durationMs;
        result.entries.append(std::move(entry));
    }
}

} // namespace

bool NameContains(QStringView name, QStringView piece)
{
    if (piece.isEmpty())
        return false;
    // Text typed and stored on this system is composed already; the check for that is quick.
    return name.toString()
        .normalized(QString::NormalizationForm_C)
        .contains(piece.toString().normalized(QString::NormalizationForm_C), Qt::CaseInsensitive);
}

EntrySearchResult SearchEntries(sqlite3* db, const EntrySearchQuery& query, const Listed& listed)
{
    RegisterContains(db);
    const Names projects = ReadNames(
        db, "Select Code, CategoryName, VelorinContains(CategoryName, :Piece) From \"Category.DAT\"", query.text);
    const Tasks tasks = ReadTasks(db, query.text, projects);
    EntrySearchResult result;
    if (kOnlyNamesMatch && tasks.matchingCodes.isEmpty())
        return result;

    const SearchValues values{ query, JsonList(tasks.matchingCodes) };
    const Statement window = Prepare(db, kNewestInWindow);
    Bind(db, window.get(), values);
    ReadFound(db, window.get(), tasks, projects, result);
    if (result.entries.size() < query.limit) {
        // Few of the newest entries are found: the entries found are few, and sorted whole.
        result = {};
        const Statement newest = Prepare(db, kNewest);
        Bind(db, newest.get(), values);
        ReadFound(db, newest.get(), tasks, projects, result);
        if (result.entries.size() < query.limit)
            return result; // every entry found is listed, and counted
    }
    result.counted = false;
    if (listed)
        listed(result);
    const Statement total = Prepare(db, kCountAndTotal);
    Bind(db, total.get(), values);
    if (Step(db, total.get())) {
        result.count = sqlite3_column_int(total.get(), 0);
        result.totalMs = sqlite3_column_int64(total.get(), 1);
    }
    result.counted = true;
    return result;
}
