// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

struct AppContext;
class QFrame;
class QLabel;
class TimingSession;
struct TRunningTask;

// The main window's header boxes for the running task: its name and its running time, shown
// while a task is timed and hidden otherwise. After a failed stop the name's caption says so
// until the task is stopped or another one starts. The running time comes from the main window,
// which skips it while the window cannot be seen.
class RunningHeader : public QObject {
    Q_OBJECT
public:
    struct Boxes {
        QFrame* panTaskName = nullptr;
        QLabel* lblTaskInProgress = nullptr;
        QLabel* lblTaskName = nullptr;
        QFrame* panDurationTime = nullptr;
        QLabel* lblDurationTime = nullptr;
    };

    RunningHeader(const Boxes& boxes, const TimingSession& timing, const AppContext& context, QObject* parent);

    void ShowRunningHeader(const TRunningTask& running);
    void HideRunningHeader();
    void ShowRunningTime(qint64 elapsedMs);
    void ShowStopFailed(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowName();
    void RestoreCaption();
    void FitTimeLength(qsizetype length);

    Boxes m_boxes;
    const AppContext& m_context;
    QString m_taskName;
    QString m_caption; // the caption a failed stop replaced; empty otherwise
    QString m_captionStyle;
    int m_designedBoxWidth = 0;
    qsizetype m_timeLength = 0; // the length of time text the boxes are sized for
};
