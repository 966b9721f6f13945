// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/EntrySearch.h"
#include "ui/models/RowTable.h"

// The entries a search of the history found, newest first: the day, the task and project, the
// start and end times of the day, and the duration with all its hours. A header click sorts the
// times and durations by their values, not by their texts.
class SearchResultsModel : public RowTable<FoundEntry> {
    Q_OBJECT
public:
    enum Column { Date, Task, Project, Start, End, Duration, ColumnCount };

    explicit SearchResultsModel(QObject* parent = nullptr);

    void SetEntries(QVector<FoundEntry> entries);
    void Clear() { SetEntries({}); }

protected:
    QVariant CellData(int row, int col, int role) const override;

private:
    QVariant Text(const FoundEntry& entry, int col) const;
    static QVariant SortKey(const FoundEntry& entry, int col);

    QString m_dateFormat;
    QString m_timeFormat;
};
