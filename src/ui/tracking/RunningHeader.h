#pragma once

#include <QObject>
#include <QString>

class QFrame;
class QLabel;
class TimingSession;
struct TRunningTask;

// The main window's header boxes for the running task: its name and its running time, shown
// while a task is timed and hidden otherwise.
class RunningHeader : public QObject {
    Q_OBJECT
public:
    struct Boxes {
        QFrame* panTaskName = nullptr;
        QLabel* lblTaskName = nullptr;
        QFrame* panDurationTime = nullptr;
        QLabel* lblDurationTime = nullptr;
    };

    RunningHeader(const Boxes& boxes, const TimingSession& timing, QObject* parent);

    void ShowRunningHeader(const TRunningTask& running);
    void HideRunningHeader();
    void ShowRunningTime(qint64 elapsedMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowName();

    Boxes m_boxes;
    QString m_taskName;
};
