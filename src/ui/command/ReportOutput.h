// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/command/Calendar.h"
#include "ui/command/StoreReader.h"
#include "ui/command/Texts.h"

#include <cstdint>
#include <string>
#include <vector>

// The totals of a span as `velorin report` shows them: per project and task, per period when
// grouped, with project subtotals and a total. Sums are kept in milliseconds.
struct ReportLine {
    std::string name;
    std::vector<std::int64_t> periodsMs; // one per period; empty without grouping
    std::int64_t totalMs = 0;
};

struct ReportProject {
    ReportLine sum;
    std::vector<ReportLine> tasks;
};

struct ReportTable {
    CivilDay from;
    CivilDay to;
    Grouping grouping = Grouping::None;
    std::vector<std::string> periods; // every period of the span, by its label
    std::vector<ReportProject> projects;
    ReportLine total;
};

// The rows come in the store's order: by project, then task, then period.
ReportTable BuildReport(const std::vector<TaskTotalRow>& rows, CivilDay from, CivilDay to, Grouping grouping);

std::string ReportText(const ReportTable& table, const CommandTexts& texts);
std::string ReportCsv(const ReportTable& table);
std::string ReportJson(const ReportTable& table);
