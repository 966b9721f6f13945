// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/StoreReader.h"

#include <sqlite3.h>

#include <string_view>

namespace {

// A prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            Fail();
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(m_statement, index, value); }
    void Bind(int index, const std::string& value)
    {
        sqlite3_bind_text(m_statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
    }

    bool Step()
    {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            Fail();
        return result == SQLITE_ROW;
    }

    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text, std::size_t(sqlite3_column_bytes(m_statement, column))) : std::string();
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    [[noreturn]] void Fail() const { throw StoreFailure(sqlite3_errmsg(m_db)); }

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// The engine's date modifier from one period's first day to the next's.
std::string PeriodStep(Grouping grouping)
{
    switch (grouping) {
    case Grouping::Week:
        return "+7 days";
    case Grouping::Month:
        return "+1 month";
    case Grouping::Day:
    case Grouping::None:
        break;
    }
    return "+1 day";
}

// Each task's time is one range of the index on (TaskCode, StartTime, StartInstant, EndInstant);
// a date alone sorts before every time of its day, so "StartTime < the next day" ends a span at
// its last millisecond. As the overview's totals, which this mirrors.
constexpr const char* kSpanTotals
    = "With T As MATERIALIZED (Select B.Code, B.TaskName, C.Code As CategoryCode, C.CategoryName, "
      "C.SortOrder As ProjectOrder, B.SortOrder As TaskOrder, "
      "(Select SUM(A.EndInstant - A.StartInstant) From \"TaskLog.DAT\" A Where A.TaskCode=B.Code "
      "And A.StartTime >= ?1 And A.StartTime < ?2) As DurationTime "
      "From \"TaskList.DAT\" B Join \"Category.DAT\" C On C.Code=B.CategoryCode) "
      "Select CategoryCode, CategoryName, Code, TaskName, '', DurationTime From T "
      "Where DurationTime Is Not Null Order By ProjectOrder, CategoryCode, TaskOrder, Code";

constexpr const char* kPeriodTotals
    = "With Recursive P(First, Next) As ("
      "Select ?1, date(?1, ?2) Union All Select Next, date(Next, ?2) From P Where Next <= ?3), "
      "T As MATERIALIZED (Select B.Code, B.TaskName, C.Code As CategoryCode, C.CategoryName, "
      "C.SortOrder As ProjectOrder, B.SortOrder As TaskOrder, P.First As Period, "
      "(Select SUM(A.EndInstant - A.StartInstant) From \"TaskLog.DAT\" A Where A.TaskCode=B.Code "
      "And A.StartTime >= max(P.First, ?4) And A.StartTime < min(P.Next, ?5)) As DurationTime "
      "From \"TaskList.DAT\" B Join \"Category.DAT\" C On C.Code=B.CategoryCode, P) "
      "Select CategoryCode, CategoryName, Code, TaskName, Period, DurationTime From T "
      "Where DurationTime Is Not Null Order By ProjectOrder, CategoryCode, TaskOrder, Code, Period";

} // namespace

StoreReader::StoreReader(const std::string& path)
{
    const int result = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(result);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreFailure(reason);
    }
    // The window's commit holds the file for a moment; a read waits for it rather than fail.
    sqlite3_busy_timeout(m_db, 3000);
    // Reading the schema here finds a file that is not a database, or lacks the tables. A
    // constructor that throws runs no destructor: the connection is closed here.
    try {
        Statement(m_db, "Select Count(*) From \"TaskLog.DAT\" Where 0").Step();
    } catch (const StoreFailure&) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

StoreReader::~StoreReader()
{
    sqlite3_close(m_db);
}

std::optional<OpenEntry> StoreReader::FindOpenEntry(int entryCode, int taskCode, std::int64_t startMs)
{
    Statement query(m_db,
        "Select B.TaskName, Coalesce(C.CategoryName, '') From \"TaskLog.DAT\" A "
        "Join \"TaskList.DAT\" B On B.Code=A.TaskCode Left Join \"Category.DAT\" C On C.Code=B.CategoryCode "
        "Where A.Code=?1 And A.TaskCode=?2 And A.StartInstant=?3 And A.EndInstant=A.StartInstant");
    query.Bind(1, std::int64_t(entryCode));
    query.Bind(2, std::int64_t(taskCode));
    query.Bind(3, startMs);
    if (!query.Step())
        return std::nullopt;
    return OpenEntry{ query.Text(0), query.Text(1), startMs };
}

std::vector<TaskName> StoreReader::Tasks()
{
    Statement query(m_db,
        "Select B.TaskName, C.CategoryName From \"TaskList.DAT\" B Join \"Category.DAT\" C On C.Code=B.CategoryCode "
        "Order By C.SortOrder, C.Code, B.SortOrder, B.Code");
    std::vector<TaskName> tasks;
    while (query.Step())
        tasks.push_back({ query.Text(0), query.Text(1) });
    return tasks;
}

std::vector<TaskTotalRow> StoreReader::Totals(const CivilDay& first, const CivilDay& last, Grouping grouping)
{
    const std::string dayAfter = IsoText(AddDays(last, 1));
    const bool grouped = grouping != Grouping::None;
    Statement query(m_db, grouped ? kPeriodTotals : kSpanTotals);
    if (grouped) {
        query.Bind(1, IsoText(PeriodStart(first, grouping)));
        query.Bind(2, PeriodStep(grouping));
        query.Bind(3, IsoText(last));
        query.Bind(4, IsoText(first));
        query.Bind(5, dayAfter);
    } else {
        query.Bind(1, IsoText(first));
        query.Bind(2, dayAfter);
    }
    std::vector<TaskTotalRow> rows;
    while (query.Step())
        rows.push_back({ int(query.Integer(0)), query.Text(1), int(query.Integer(2)), query.Text(3), query.Text(4),
            query.Integer(5) });
    return rows;
}
