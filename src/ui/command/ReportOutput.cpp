// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/ReportOutput.h"

#include "ui/command/TextForms.h"

#include <algorithm>
#include <map>

namespace {

// Turns rows of task times into a table of projects, tasks and periods, and writes that table as
// aligned text, CSV or JSON. BuildReport adds each duration to its task, its project and the grand
// total, so the three writers do no summing of their own. Times stay in milliseconds until they
// are written. A period index past the end adds to the total alone, which is how reports without
// grouping work.
void Add(ReportLine& line, std::size_t period, std::int64_t ms)
{
    if (period < line.periodsMs.size())
        line.periodsMs[period] += ms;
    line.totalMs += ms;
}

// Columns on a terminal: East Asian wide characters take two.
std::size_t DisplayWidth(const std::string& text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character tells its length. The mask then keeps its payload
        // bits: for three bytes 0xFF >> 4 leaves the low four, and each following byte adds six
        // more.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // The bound on i + k keeps a character cut off at the end of the text from being read past
        // it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF)
            || (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF)
            || (code >= 0xFF00 && code <= 0xFF60) || (code >= 0xFFE0 && code <= 0xFFE6) || code >= 0x20000;
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

// A stored name on one line of the table.
std::string OneLine(std::string name)
{
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 characters would be
    // negative there and be replaced by spaces too.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return name;
}

std::string PadRight(const std::string& text, std::size_t width)
{
    const std::size_t shown = DisplayWidth(text);
    return text + std::string(width > shown ? width - shown : 0, ' ');
}

// Counts bytes, not columns; ReportText widens `width` to make up for the difference.
std::string PadLeft(const std::string& text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

struct TextRow {
    std::string name;
    std::vector<std::string> cells;
};

// Gives one cell per period plus the total, the same number as the heading has. ReportText indexes
// its widths by that. A period without time stays blank, while the total is always written.
TextRow RowOf(const std::string& name, const ReportLine& line)
{
    TextRow row{ OneLine(name), {} };
    for (const std::int64_t ms : line.periodsMs)
        row.cells.push_back(ms > 0 ? DurationText(ms) : std::string());
    row.cells.push_back(DurationText(line.totalMs));
    return row;
}

std::string JsonPeriods(const std::vector<std::int64_t>& periodsMs)
{
    std::string json = "[";
    for (std::size_t i = 0; i < periodsMs.size(); ++i) {
        json += i ? "," : "";
        // Whole seconds, cut off rather than rounded. Two periods of 1500 ms each are written as 1
        // and 1 while their total of 3000 ms gives 3, so the periods need not add up to the total.
        json += std::to_string(periodsMs[i] / 1000);
    }
    return json + "]";
}

// Returns the members without the braces around them, so that ReportJson can append the task list
// to a project before closing it.
std::string JsonLine(const char* nameKey, const ReportLine& line, bool grouped)
{
    std::string json = "\"";
    json += nameKey;
    json += "\":";
    json += JsonString(line.name);
    json += ",\"seconds\":";
    json += std::to_string(line.totalMs / 1000);
    if (grouped) {
        json += ",\"periods\":";
        json += JsonPeriods(line.periodsMs);
    }
    return json;
}

// The quotes are part of the result because the missing grouping must come out as a bare JSON
// null, not as a string.
const char* GroupingName(Grouping grouping)
{
    switch (grouping) {
    case Grouping::Day:
        return "\"day\"";
    case Grouping::Week:
        return "\"week\"";
    case Grouping::Month:
        return "\"month\"";
    case Grouping::None:
        break;
    }
    return "null";
}

} // namespace

// Needs rows of the same project next to each other, and within it rows of the same task. A code
// is compared with the previous row's only, so a project that comes back later would get a second
// entry.
ReportTable BuildReport(const std::vector<TaskTotalRow>& rows, CivilDay from, CivilDay to, Grouping grouping)
{
    ReportTable table{ from, to, grouping, {}, {}, {} };
    std::map<std::string, std::size_t> periodIndex;
    // Columns are made for the whole span, including periods without rows. The map leads from a
    // period's ISO start date to its column, so row.periodStart must be in the form IsoText gives.
    if (grouping != Grouping::None)
        for (CivilDay start = PeriodStart(from, grouping); start <= to; start = NextPeriod(start, grouping)) {
            periodIndex[IsoText(start)] = table.periods.size();
            table.periods.push_back(PeriodLabel(start, grouping));
        }
    const std::vector<std::int64_t> empty(table.periods.size(), 0);
    table.total = { {}, empty, 0 };
    int lastProject = -1;
    int lastTask = -1;
    for (const TaskTotalRow& row : rows) {
        if (table.projects.empty() || row.projectCode != lastProject) {
            table.projects.push_back({ { row.project, empty, 0 }, {} });
            lastProject = row.projectCode;
            // Forgets the last task, so that a new project opens its own task line even if its
            // first row has the same task code as the row before.
            lastTask = -1;
        }
        ReportProject& project = table.projects.back();
        if (row.taskCode != lastTask) {
            project.tasks.push_back({ row.task, empty, 0 });
            lastTask = row.taskCode;
        }
        const auto found = periodIndex.find(row.periodStart);
        // With no matching column the index is one past the last. Add then leaves the periods
        // alone but still counts the time in the totals.
        const std::size_t period = found != periodIndex.end() ? found->second : empty.size();
        Add(project.tasks.back(), period, row.durationMs);
        Add(project.sum, period, row.durationMs);
        Add(table.total, period, row.durationMs);
    }
    return table;
}

// Builds all rows first, since a column's width is known only when its longest cell is.
std::string ReportText(const ReportTable& table, const CommandTexts& texts)
{
    const std::string totalName = texts.Get("MSG_TOTAL", "Total");
    std::vector<TextRow> rows;
    TextRow heading{ texts.Get("MSG_TOTALS_NAME", "Project / Task"), table.periods };
    heading.cells.push_back(totalName);
    for (const ReportProject& project : table.projects) {
        rows.push_back(RowOf(project.sum.name, project.sum));
        for (const ReportLine& task : project.tasks)
            rows.push_back(RowOf("  " + task.name, task));
    }
    rows.push_back(RowOf(totalName, table.total));

    std::size_t nameWidth = DisplayWidth(heading.name);
    std::vector<std::size_t> widths;
    for (const std::string& cell : heading.cells)
        widths.push_back(DisplayWidth(cell));
    for (const TextRow& row : rows) {
        nameWidth = std::max(nameWidth, DisplayWidth(row.name));
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            widths[i] = std::max(widths[i], row.cells[i].size());
    }
    const auto line = [&](const TextRow& row) {
        std::string text = PadRight(row.name, nameWidth);
        // PadLeft counts bytes, so the bytes beyond the shown columns are added. For a column 5
        // wide, a heading of 2 bytes shown in 1 column asks for 5 + 2 - 1 = 6, gets 4 spaces and
        // fills 5 columns.
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            text += "  " + PadLeft(row.cells[i], widths[i] + row.cells[i].size() - DisplayWidth(row.cells[i]));
        // Cuts the spaces that blank cells leave at the end. For a line of nothing but spaces npos
        // + 1 wraps to 0 and gives an empty line.
        return text.substr(0, text.find_last_not_of(' ') + 1) + '\n';
    };
    std::string text = FillIn(texts.Get("MSG_CLI_REPORT_SPAN", "%1 to %2"), { IsoText(table.from), IsoText(table.to) })
        + "\n\n" + line(heading);
    for (const TextRow& row : rows)
        text += line(row);
    return text;
}

// Without grouping each task gives one record; with grouping, one for each period in which it has
// time. Project sums and the grand total are not written.
std::string ReportCsv(const ReportTable& table)
{
    const bool grouped = table.grouping != Grouping::None;
    std::string csv = grouped ? "project,task,period,seconds,duration\r\n" : "project,task,seconds,duration\r\n";
    for (const ReportProject& project : table.projects)
        for (const ReportLine& task : project.tasks) {
            const std::string names = CsvField(project.sum.name) + ',' + CsvField(task.name) + ',';
            const auto write = [&](const std::string& period, std::int64_t ms) {
                csv += names + (grouped ? CsvField(period) + ',' : std::string()) + std::to_string(ms / 1000) + ','
                    + DurationText(ms) + "\r\n";
            };
            if (!grouped)
                write({}, task.totalMs);
            // Does nothing without grouping, as the tasks then have no periods.
            for (std::size_t i = 0; i < task.periodsMs.size(); ++i)
                if (task.periodsMs[i] > 0)
                    write(table.periods[i], task.periodsMs[i]);
        }
    return csv;
}

std::string ReportJson(const ReportTable& table)
{
    const bool grouped = table.grouping != Grouping::None;
    std::string json = "{\"from\":" + JsonString(IsoText(table.from)) + ",\"to\":" + JsonString(IsoText(table.to))
        + ",\"by\":" + GroupingName(table.grouping);
    if (grouped) {
        json += ",\"periods\":[";
        for (std::size_t i = 0; i < table.periods.size(); ++i) {
            json += i ? "," : "";
            json += JsonString(table.periods[i]);
        }
        json += "]";
    }
    json += ",\"projects\":[";
    for (std::size_t p = 0; p < table.projects.size(); ++p) {
        const ReportProject& project = table.projects[p];
        // JsonLine leaves the object open, the tasks go in as its last member, and "]}" closes
        // both.
        json += std::string(p ? "," : "") + "{" + JsonLine("project", project.sum, grouped) + ",\"tasks\":[";
        for (std::size_t t = 0; t < project.tasks.size(); ++t)
            json += std::string(t ? "," : "") + "{" + JsonLine("task", project.tasks[t], grouped) + "}";
        json += "]}";
    }
    json += "],\"total_seconds\":" + std::to_string(table.total.totalMs / 1000);
    if (grouped)
        json += ",\"total_periods\":" + JsonPeriods(table.total.periodsMs);
    return json + "}\n";
}
