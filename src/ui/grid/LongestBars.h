// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <algorithm>
#include <optional>

// A column of bars, each measured against the longest total, as it was last drawn in full. Every
// second the running row's total grows; while the longest stays as it was, only that row's bar
// changes and the others need not be looked at.
class LongestBars {
public:
    LongestBars() = default;
    LongestBars(int runningRow, int rowCount)
        : m_runningRow(runningRow)
        , m_rowCount(rowCount)
    { }

    // Call for each row of a full drawing, the running row (if any) among them.
    void Add(qint64 totalMs, bool running, qint64 storedMs)
    {
        if (running)
            m_runningStoredMs = storedMs;
        else
            m_othersLongestMs = std::max(m_othersLongestMs, totalMs);
        m_longestMs = std::max(m_longestMs, totalMs);
    }
    int RunningRow() const { return m_runningRow; }
    qint64 LongestMs() const { return m_longestMs; }

    // The running row's total after elapsedMs when only its bar changes: a row was running, the
    // grid still has the rows it had and the longest stays as it was. Otherwise nothing: draw
    // them all again.
    std::optional<qint64> RunningOnly(int rowCount, qint64 elapsedMs) const
    {
        const qint64 total = m_runningStoredMs + elapsedMs;
        if (m_runningRow < 1 || rowCount != m_rowCount || std::max(m_othersLongestMs, total) != m_longestMs)
            return std::nullopt;
        return total;
    }

private:
    int m_runningRow = -1;
    int m_rowCount = 0;
    qint64 m_runningStoredMs = 0;
    qint64 m_othersLongestMs = 0;
    qint64 m_longestMs = 0;
};
