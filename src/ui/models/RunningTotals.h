// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/Durations.h"

#include <QtGlobal>

#include <algorithm>

// A column of totals drawn as bars against the longest, of which one row may be running: its
// total is its stored one plus the time since its start. The longest of the other rows is found
// once per change of the rows, so that a tick looks at the running row alone.
class RunningTotals {
public:
    // After the rows changed: storedOf(row) gives each row's stored total; runningRow is -1 for none.
    template <class StoredOf> void Measure(int rowCount, int runningRow, StoredOf storedOf)
    {
        m_runningRow = runningRow;
        m_othersLongestMs = 0;
        for (int row = 0; row < rowCount; ++row) {
            if (row != runningRow)
                m_othersLongestMs = std::max(m_othersLongestMs, qint64(storedOf(row)));
        }
        m_runningStoredMs = runningRow >= 0 ? storedOf(runningRow) : 0;
    }
    // The running row's time since its start. True when the longest total changed with it: then
    // every bar changes.
    bool SetElapsed(qint64 elapsedMs)
    {
        const qint64 before = LongestMs();
        m_elapsedMs = elapsedMs;
        return LongestMs() != before;
    }

    int RunningRow() const { return m_runningRow; }
    qint64 TotalMs(int row, qint64 storedMs) const { return storedMs + (row == m_runningRow ? m_elapsedMs : 0); }
    qint64 LongestMs() const
    {
        return std::max(m_othersLongestMs, m_runningRow >= 0 ? m_runningStoredMs + m_elapsedMs : 0);
    }
    int Percent(int row, qint64 storedMs) const { return BarPercent(TotalMs(row, storedMs), LongestMs()); }

private:
    int m_runningRow = -1;
    qint64 m_elapsedMs = 0;
    qint64 m_runningStoredMs = 0;
    qint64 m_othersLongestMs = 0;
};
