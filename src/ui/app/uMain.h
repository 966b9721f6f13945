// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/AppContext.h"
#include "core/settings/SetupFile.h"
#include "core/tracking/TimingSession.h"
#include "ui/app/MainLayout.h"
#include "ui/app/MainMenu.h"

#include <QMainWindow>

#include <memory>

class AwayTime;
class RunningHeader;
class SignOfLife;
class TTranslationList;
class TVelorinDataBase;
class TfrmTaskList;
class TfrmTaskLog;
class WindowMemory;

// The main window: a header with the task being timed, the project and task panel on the left,
// the history and overview tabs on the right, the "Velorin" menu and the close question.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation step: language table, then the database session. An error there is
    // reported and the rest of the step is skipped.
    TfrmMain(TVelorinDataBase& dataBase, const AppFolders& folders, QWidget* parent = nullptr);
    // Every folder beside the program in appPath.
    TfrmMain(TVelorinDataBase& dataBase, const QString& appPath, QWidget* parent = nullptr);
    ~TfrmMain() override;

    AppContext& Context() { return m_context; }
    TimingSession& Timing() { return m_timing; }
    // The task panel, for the tray menu and the stopwatch; null until the first show built it.
    TfrmTaskList* TaskListPanel() const { return m_frmTaskList; }
    // The time away from the desktop and its question.
    AwayTime& Away() { return *m_awayTime; }

    // False when the database could not be opened and the user gave up; the program then ends
    // with exit code 1 before the window is shown.
    bool StoreOpened() const { return m_storeOpened; }
    // True when the first show failed; the program then ends with exit code 1.
    bool ShowFailed() const { return m_showFailed; }

    // The desktop session ends: stop a running task without asking, and let the session end.
    void WMQueryEndSession();
    // An announced end of the session was called off: the close box asks its question again.
    void SessionEndCancelled() { m_sessionEnding = false; }

public slots:
    void mConfigClick();
    void mImportClick();
    void mHelpClick();
    void mGoUrlClick();
    void About1Click();
    void mExitClick();

signals:
    // The window was minimised: the tray module takes over from here.
    void WindowMinimized();
    // The settings were read at the first show, or changed in the preferences.
    void SetupApplied();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void LoadLanguage();
    void ApplyLanguage();
    void FormShow();
    void BuildPanels();
    // The main window is the only place that knows the panels: it hands the timing session's and
    // the store's news to each of them, in the order they must reload.
    void ConnectPanels();
    void BuildMenu();
    bool FormCloseQuery();
    // See ProgramEnd: false only when the user chose to stay, the task still timed.
    bool StopTimingForShutdown(bool canStay);
    // The tick's time for the header and the two grids. A window that cannot be seen is not drawn
    // each second: it is brought up to date when it shows again.
    void ShowRunningTime(qint64 elapsedMs);
    void CatchUpRunningTime();
    bool OnScreen() const { return isVisible() && !isMinimized(); }
    // Keeps the window's place and sizes for the next start, once it has been shown.
    void RememberWindow();

    AppContext m_context;
    std::unique_ptr<TTranslationList> m_translation;
    TimingSession m_timing;
    TSetupInfo m_setupInfo;
    std::unique_ptr<WindowMemory> m_windowMemory;
    TfrmTaskList* m_frmTaskList = nullptr;
    TfrmTaskLog* m_frmTaskLog = nullptr;
    bool m_storeOpened = false;
    bool m_shown = false;
    bool m_showFailed = false;
    bool m_sessionEnding = false;

    MainLayout m_layout;
    MainMenu m_menu;
    RunningHeader* m_runningHeader = nullptr;
    SignOfLife* m_signOfLife = nullptr;
    AwayTime* m_awayTime = nullptr;
};
