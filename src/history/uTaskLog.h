#pragma once

#include <QWidget>

struct AppContext;

// The history panel: the time entries that started today, newest first.
class TfrmTaskLog : public QWidget {
    Q_OBJECT
public:
    TfrmTaskLog(AppContext& context, QWidget* parent);

    void LoadTaskLog();
    void UpdateButtons();

private:
    AppContext& m_context;
};
