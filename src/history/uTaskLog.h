#pragma once

#include <QWidget>

struct AppContext;
class Grid;
class QLabel;
class QPushButton;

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
    AppContext& m_context;
};
