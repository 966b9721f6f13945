#pragma once

#include "ui/app/AppContext.h"
#include "core/settings/SetupFile.h"
#include "core/tracking/RunningTask.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QSplitter;
class QTabWidget;
class QTimer;
class TTranslationList;
class TVelorinDataBase;

// The main window: a header with the task being timed, the project and task panel on the left,
// the history and overview tabs on the right, the "Velorin" menu and the close question.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation step: language table, then the database session. An error there is
    // reported and the rest of the step is skipped.
    TfrmMain(TVelorinDataBase& dataBase, const QString& appPath, QWidget* parent = nullptr);
    ~TfrmMain() override;

    AppContext& Context() { return m_context; }

    // True when the first show failed; the program then ends with exit code 1.
    bool ShowFailed() const { return m_showFailed; }

    // Header controls the running task writes to.
    QLabel* lblTaskName = nullptr;
    QLabel* lblDurationTime = nullptr;
    QFrame* panTaskName = nullptr;
    QFrame* panDurationTime = nullptr;
    QTimer* ThreadedTimer = nullptr;

    // Timing: writes the entry of a task that starts and puts its row on top of the history;
    // returns the entry's code.
    int StartTaskLog(int taskCode, int categoryCode);
    // Ends the running entry (split at midnight by the store) and folds the run into the panels.
    void StopTaskLog(int taskLogCode);
    // The one-second tick: recomputes the running duration from the clock and shows it.
    void ThreadedTimerTimer();

    // The desktop session ends: stop a running task without asking, and let the session end.
    void WMQueryEndSession();
    // An announced end of the session was called off: the close box asks its question again.
    void SessionEndCancelled() { m_sessionEnding = false; }

public slots:
    void mConfigClick();
    void mHelpClick();
    void mGoUrlClick();
    void About1Click();
    void mExitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void LoadLanguage();
    void ApplyLanguage();
    void FormShow();
    void BuildPanels();
    void BuildLayout();
    void BuildMenu();
    bool FormCloseQuery();
    // Stops the running task, if any: the tick first, then the entry's end. False when the stop
    // failed (it has been reported).
    bool StopTimingForShutdown();

    AppContext m_context;
    std::unique_ptr<TTranslationList> m_translation;
    TTracking m_tracking;
    TSetupInfo m_setupInfo;
    bool m_shown = false;
    bool m_showFailed = false;
    bool m_sessionEnding = false;

    QLabel* lblHeader = nullptr;
    QLabel* lblTaskInProgress = nullptr;
    QLabel* lblDuration = nullptr;
    QFrame* panTaskList = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* pageTaskLog = nullptr;
    QWidget* tabTaskHistory = nullptr;
    QWidget* tabTaskChart = nullptr;
    QFrame* panTaskLog = nullptr;
    QFrame* panTaskChart = nullptr;
    QAction* mConfig = nullptr;
    QAction* mHelp = nullptr;
    QAction* mGoUrl = nullptr;
    QAction* About1 = nullptr;
    QAction* mExit = nullptr;
};
