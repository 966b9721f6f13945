// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class TfrmMain;
class TfrmStopWatch;

// The tray module: created after the main window, it puts the program into the notification area
// when the main window is minimised. The icon's menu lists the tasks (picking one starts it) and
// offers Restore, Preferences, the stopwatch switch and Exit; while a task is timed, a Stop item
// heads it. The menu follows the timing session, whoever started or stopped. A double-click brings
// the window back. Where the desktop has no tray, minimising stays an ordinary minimise; when the
// tray goes away while the window is in it, the window comes back. With the setting to keep the
// icon, it stays in the tray while the window is open too, and a click on it brings the window to
// the front.
class TDM : public QObject {
    Q_OBJECT
public:
    using TrayCheck = std::function<bool()>;
    explicit TDM(TfrmMain& frmMain, TrayCheck trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable);
    ~TDM() override;

    void TrayIconMinimizeApp();
    void TrayIconRestoreApp();
    void BalloonKillTimerTimer();
    // While the window is in the tray: brings it back when the tray is gone.
    void TrayWatchTimerTimer();
    // The icon shown or not while the window is open, as the settings say.
    void FollowSetup();
    void pRestoreClick();
    void pConfigClick();
    void pExitClick();
    void pStopClick();
    void StopWatchItemClick(bool checked);
    void TrayTaskClick(QAction* item);

    void RebuildTrayMenu();
    // Opens a new stopwatch (when none is open) or closes the open one.
    void ShowStopWatch(bool show);
    // Gives the check mark to the task item tagged with the code, if there is one; 0 takes it away.
    void CheckTrayTask(int taskCode);

    // The tick's step for the icon: it turns through its frames, one per tick, while the main
    // window is off the screen; otherwise it shows the program's icon.
    void AnimateTrayIcon(bool on);
    bool Animated() const { return m_animated; }

    QSystemTrayIcon* TrayIcon = nullptr;
    std::unique_ptr<QMenu> TrayPopupMenu;
    QTimer BalloonKillTimer;
    // Waits for the tray to give a new icon its place before the balloon points at it.
    QTimer BalloonWaitTimer;
    // Runs only while the window is in the tray; Qt tells nothing when the tray goes.
    QTimer TrayWatchTimer;
    // The open stopwatch, emptied whenever it closes, by any path.
    QPointer<TfrmStopWatch> frmStopWatch;

private:
    void SetUpTimers();
    // The Stop item, kept across rebuilds, follows the timing session.
    void BuildStopItem();
    bool MainWindowOnScreen() const;
    // The window was put into the tray and not brought back yet.
    bool InTray() const { return TrayWatchTimer.isActive(); }
    bool KeepIcon() const;
    void IconActivated(QSystemTrayIcon::ActivationReason reason);
    void ShowBalloonWhenPlaced();
    void RestoreMainWindow();
    QAction* AddFixedItem(const char* name, const char* key, const QString& builtIn);
    // The check mark and the Stop item as the timing session stands now.
    void ShowTimingInMenu();

    TfrmMain& m_frmMain;
    TrayCheck m_trayAvailable;
    QActionGroup* m_taskGroup = nullptr;
    QAction* StopWatchItem = nullptr;
    // Kept across rebuilds, put at the menu's top only while a task is timed.
    QAction* pStop = nullptr;
    QAction* m_stopSeparator = nullptr;
    QIcon m_programIcon;
    QList<QIcon> m_frames;
    bool m_animated = false;
    int m_balloonWaits = 0;
    int m_frame = 0;
};
