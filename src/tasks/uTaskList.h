#pragma once

#include <QWidget>

struct AppContext;

// The project and task panel on the left of the main window.
class TfrmTaskList : public QWidget {
    Q_OBJECT
public:
    TfrmTaskList(AppContext& context, QWidget* parent);

    void RefreshAll();
    // Ends the running task's entry and returns to idle; the caller has stopped the tick.
    void StopRunningTask();

private:
    AppContext& m_context;
};
