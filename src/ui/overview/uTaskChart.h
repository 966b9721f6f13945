// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

struct AppContext;
class DayChart;
class PieChart;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class TotalsView;

// The overview panel: a span of days, a pie of the span's time per task, one task's time per
// day, and the span's entries exported to a CSV file. The charts show what the last Search found
// and do not follow later changes to the entries.
class TfrmTaskChart : public QWidget {
    Q_OBJECT
public:
    TfrmTaskChart(AppContext& context, QWidget* parent);

    // Captions and the default span (this week's Monday to today); the charts stay empty until
    // the first Search.
    void InitOverview();
    // Charts the days of the task at position index of the task list and selects it there.
    void ShowTaskHistory(int index);

    void btSearchClick();
    void btSearchTaskNameClick();
    void chartTaskListClickSeries(int sliceIndex);
    void btZoomIn1Click();
    void btZoomOut1Click();
    void btZoomIn2Click();
    void btZoomOut2Click();
    void btExportExcelClick();
    // The file the user names in the save dialog, or an empty text when the dialog is cancelled.
    QString AskExportFileName();
    // Where the save dialog opens: the last export's folder (setup.ini, key ExportFolder), else the
    // user's documents.
    QString ExportFolder() const;

    // The "Totals" page: the span's time per project and task by the chosen period, filled by
    // Search and by a change of the period, exported to CSV and copied as tab-separated text.
    void ShowTotals();
    void btTotalsExportClick();
    void btTotalsCopyClick();

    QDateEdit* dpDate1 = nullptr;
    QDateEdit* dpDate2 = nullptr;
    QComboBox* cbTaskName = nullptr;
    PieChart* chartTaskList = nullptr;
    DayChart* chartTaskLog = nullptr;
    QTabWidget* tabOverview = nullptr; // the charts and the totals
    TotalsView* panTotals = nullptr;

private:
    void BuildLayout();
    QWidget* BuildSpanBar();
    QWidget* BuildTaskBar();
    void RememberExportFolder(const QString& exportedFile);
    void ConnectHandlers();
    void ApplyLanguage();
    QWidget* BuildViews(QWidget* charts);
    void ApplyTotalsLanguage();
    void ClearTaskHistory();

    AppContext& m_context;
    QLabel* lblTimeSpan = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btSearch = nullptr;
    QPushButton* btExportExcel = nullptr;
    QToolButton* btZoomIn1 = nullptr;
    QToolButton* btZoomOut1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* lblTaskName = nullptr;
    QPushButton* btSearchTaskName = nullptr;
    QToolButton* btZoomIn2 = nullptr;
    QToolButton* btZoomOut2 = nullptr;
};
