// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class TImageButton;
class TTranslationList;
class TaskListModel;
class TimingSession;
struct TRunningTask;

// Where a window at `window` goes when it comes within `distance` pixels of an edge of `area`:
// flush against that edge; otherwise where it is.
QPoint SnapToEdges(const QRect& window, const QRect& area, int distance);

// The stopwatch: a small shaped window that floats above the others while the main window is in
// the tray. It shows the chosen task and the running time, picks a task from a popup of the task
// grid's rows (also from the keyboard, on its task label) and has a start and a stop button. It
// times nothing itself: every start and stop goes through the task panel's Start and Stop cells,
// and every start, from wherever it came, names its task here. It frees itself when closed.
class TfrmStopWatch : public QWidget {
    Q_OBJECT
public:
    TfrmStopWatch(TimingSession& timing, const TaskListModel& tasks, const TTranslationList& translation,
        QWidget* parent = nullptr);

    // The task the window remembers: the task label's tag (0 when none is chosen).
    int TaskTag() const { return m_taskTag; }

    void SetButtonsIdle();
    void SetButtonsRunning();
    void FillTaskMenu();
    void TaskMenuItemClick(QAction* item);
    void btStartWatchClick();
    void btStopWatchClick();

signals:
    // A task was started (or kept) from this window: the tray menu checks the running task.
    void TaskPicked(int runningTaskCode);
    // The window is closing, by whatever path; it is freed next.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildButtons(qreal ratio);
    void ApplyLanguage();
    void FormShow();
    void ShowTask(const QString& name, const QString& hint, int tag);
    void SetTaskCaption(const QString& name);
    void ShowStartedTask(const TRunningTask& running);
    // The buttons as the timing state is after a command (a failed start leaves nothing timed).
    void SetButtonsFromTiming();
    // The disabled button is not drawn: the two share the face as one switch.
    void ShowOnlyButton(TImageButton* shown, TImageButton* hidden);
    void StartTaggedTask();
    bool MainImageMouseDown(QMouseEvent* event);
    bool MainImageMouseMove(QMouseEvent* event);
    bool lblTaskNameMouseDown(QMouseEvent* event);
    void OpenTaskMenu(const QPoint& at);
    // Space, Enter, Down or F4 on the task label: below it, an item already chosen.
    void OpenTaskMenuFromKeyboard();
    void SnapToScreenEdges();
    // The key's text, or the built-in English text when no language file was read.
    QString TextOr(const char* key, const QString& builtIn) const;

    TimingSession& m_timing;
    const TaskListModel& m_tasks;
    const TTranslationList& m_translation;
    int m_taskTag = 0;
    // Set while the window follows the mouse itself, where the window system cannot move it.
    std::optional<QPoint> m_dragOffset;
    QTimer m_snapTimer;

    QLabel* MainImage = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblTaskName = nullptr;
    TImageButton* btStartWatch = nullptr;
    TImageButton* btStopWatch = nullptr;
    QMenu* PopupStopWatch = nullptr;
    QActionGroup* m_taskGroup = nullptr;
};
