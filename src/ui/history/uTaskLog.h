#pragma once

#include <QDateTime>
#include <QWidget>

struct AppContext;
struct TaskLogRow;
class Grid;
class QPushButton;
class TitleBar;

// The history panel: the time entries that started today, newest first, with the running entry
// counting live; entries are added, corrected and deleted through the entry dialog.
class TfrmTaskLog : public QWidget {
    Q_OBJECT
public:
    TfrmTaskLog(AppContext& context, QWidget* parent);

    void LoadTaskLog();
    // The first row whose entry code is entryCode, or -1.
    int FindTaskLogRow(int entryCode) const;
    // Redraws every duration bar; the running row (0 or -1 for none) counts runningMs on top.
    void ShowDurations(int runningRow, qint64 runningMs);
    // Puts the row of a just-started entry directly under the header, its End shown as "-".
    void AddRunningTaskLog(int entryCode, int taskCode, int projectCode);
    // Gives the row of a just-stopped entry its end and its final duration.
    void EndRunningTaskLog(int entryCode);
    void UpdateButtons();
    int SelectedRow() const;

    void btAddTaskLogClick();
    void btEditTaskLogClick();
    void btDeleteTaskLogClick();

    Grid* gridTaskLog = nullptr;

private:
    void BuildLayout();
    void SetUpGrid();
    void ApplyLanguage();
    QString Lookup(const char* key) const;
    void FillRow(int row, const TaskLogRow& entry, const QString& taskName);
    void SetTime(int col, int row, const QDateTime& moment);
    void MarkRunning(int row);
    bool IsRunning(int row) const;
    // The row's start or end as its cell shows it, to the second.
    QDateTime TimeAt(int col, int row) const;
    // End minus start, as the row shows them.
    void SetStoredSeconds(int row);
    qint64 StoredMs(int row) const;
    void ShowDuration(int row, qint64 ms, qint64 longestMs, bool running);
    // After the dialog or a delete has changed the store.
    void ReloadAll();

    AppContext& m_context;
    TitleBar* panTitle = nullptr;
    QPushButton* btAddTaskLog = nullptr;
    QPushButton* btEditTaskLog = nullptr;
    QPushButton* btDeleteTaskLog = nullptr;
};
