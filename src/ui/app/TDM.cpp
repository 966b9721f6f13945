// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/TDM.h"

#include "VelorinConfig.h"
#include "core/settings/SetupFile.h"
#include "core/settings/uTranslation.h"
#include "core/store/StoreChanges.h"
#include "core/tracking/TimingSession.h"
#include "ui/app/TrayToolTip.h"
#include "ui/app/uMain.h"
#include "ui/tasks/uTaskList.h"
#include "ui/tracking/TaskMenu.h"
#include "ui/tracking/TrayFrames.h"
#include "ui/tracking/uStopWatch.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/Logo.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>

namespace {

constexpr int kBalloonMs = 5000;
constexpr int kBalloonWaitMs = 50;
constexpr int kBalloonMaxWaits = 20;
constexpr int kTrayWatchMs = 1000;

QString MenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

TDM::TDM(TfrmMain& frmMain, TrayCheck trayAvailable)
    : TrayPopupMenu(std::make_unique<QMenu>())
    , m_frmMain(frmMain)
    , m_trayAvailable(std::move(trayAvailable))
    , m_programIcon(VelorinIcon())
{
    setObjectName(QStringLiteral("DM"));
    for (int frame = 0; frame < kTrayFrameCount; ++frame)
        m_frames.append(TrayIconFrame(frame));
    TrayPopupMenu->setObjectName(QStringLiteral("TrayPopupMenu"));
    TrayIcon = new QSystemTrayIcon(m_programIcon, this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    new TrayToolTip(*TrayIcon, frmMain.Timing(), frmMain.Away(), this);
    TrayIcon->setContextMenu(TrayPopupMenu.get());
    connect(TrayIcon, &QSystemTrayIcon::activated, this, &TDM::IconActivated);

    SetUpTimers();
    connect(&m_frmMain, &TfrmMain::WindowMinimized, this, &TDM::TrayIconMinimizeApp);
    TimingSession& timing = m_frmMain.Timing();
    connect(&timing, &TimingSession::Ticked, this, [this] { AnimateTrayIcon(!MainWindowOnScreen()); });
    connect(&timing, &TimingSession::Stopped, this, [this] { AnimateTrayIcon(false); });

    BuildStopItem();

    connect(&m_frmMain, &TfrmMain::SetupApplied, this, &TDM::FollowSetup);
    // Queued: the task panel reloads its rows first.
    connect(
        m_frmMain.Context().Changes, &StoreChanges::TasksChanged, this,
        [this] {
            if (TrayIcon->isVisible())
                RebuildTrayMenu();
        },
        Qt::QueuedConnection);
    // Made after the window's first show, the module has missed the settings' news.
    if (m_frmMain.TaskListPanel())
        FollowSetup();
}

void TDM::SetUpTimers()
{
    BalloonKillTimer.setObjectName(QStringLiteral("BalloonKillTimer"));
    BalloonKillTimer.setSingleShot(true);
    BalloonKillTimer.setInterval(kBalloonMs);
    connect(&BalloonKillTimer, &QTimer::timeout, this, &TDM::BalloonKillTimerTimer);
    BalloonWaitTimer.setInterval(kBalloonWaitMs);
    connect(&BalloonWaitTimer, &QTimer::timeout, this, &TDM::ShowBalloonWhenPlaced);
    TrayWatchTimer.setObjectName(QStringLiteral("TrayWatchTimer"));
    TrayWatchTimer.setInterval(kTrayWatchMs);
    connect(&TrayWatchTimer, &QTimer::timeout, this, &TDM::TrayWatchTimerTimer);
}

void TDM::BuildStopItem()
{
    pStop = new QAction(MenuText(m_frmMain.Context().TextOr("MSG_STOP", QStringLiteral("Stop"))), this);
    pStop->setObjectName(QStringLiteral("pStop"));
    connect(pStop, &QAction::triggered, this, &TDM::pStopClick);
    m_stopSeparator = new QAction(this);
    m_stopSeparator->setSeparator(true);
    connect(&m_frmMain.Timing(), &TimingSession::Started, this, &TDM::ShowTimingInMenu);
    connect(&m_frmMain.Timing(), &TimingSession::Stopped, this, &TDM::ShowTimingInMenu);
}

TDM::~TDM()
{
    delete frmStopWatch;
    // The icon refers to the menu: it goes first.
    delete TrayIcon;
}

void TDM::TrayIconMinimizeApp()
{
    // Without a tray the window must stay reachable: it is minimised as any other window.
    if (!m_trayAvailable())
        return;
    TrayIcon->show();
    // Hidden once the minimise has been handled: the taskbar button goes with the window.
    QTimer::singleShot(0, &m_frmMain, [this] {
        if (TrayIcon->isVisible())
            m_frmMain.hide();
    });
    TrayWatchTimer.start();
    const bool stopWatch = m_frmMain.Context().SetupInfo->StopWatch;
    // The balloon would cover the stopwatch's buttons: it comes only when the stopwatch does not.
    if (!stopWatch && QSystemTrayIcon::supportsMessages()) {
        m_balloonWaits = 0;
        BalloonWaitTimer.start();
    }
    RebuildTrayMenu();
    if (stopWatch)
        ShowStopWatch(true);
}

void TDM::IconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        pRestoreClick();
    else if (reason == QSystemTrayIcon::Trigger && !InTray())
        RestoreMainWindow();
}

bool TDM::KeepIcon() const
{
    return m_frmMain.Context().SetupInfo->KeepTrayIcon && m_trayAvailable();
}

void TDM::FollowSetup()
{
    if (InTray())
        return;
    if (!KeepIcon()) {
        TrayIcon->hide();
        return;
    }
    if (TrayIcon->isVisible())
        return;
    RebuildTrayMenu();
    TrayIcon->show();
}

void TDM::TrayWatchTimerTimer()
{
    // The desktop's tray went away (its panel ended or crashed): the hidden window would have no
    // way back, so it comes back now.
    if (!m_trayAvailable())
        pRestoreClick();
}

void TDM::ShowBalloonWhenPlaced()
{
    // An XEmbed tray places a new icon a moment after it is shown; until then the icon sits at the
    // screen's corner, and so would the balloon.
    const bool placed = TrayIcon->geometry().topLeft() != QPoint(0, 0);
    if (!placed && ++m_balloonWaits < kBalloonMaxWaits)
        return;
    BalloonWaitTimer.stop();
    if (!TrayIcon->isVisible())
        return;
    TrayIcon->showMessage(
        QStringLiteral("Velorin"), QStringLiteral(VELORIN_VERSION_TEXT), QSystemTrayIcon::Information, kBalloonMs);
    BalloonKillTimer.start();
}

void TDM::BalloonKillTimerTimer()
{
    BalloonKillTimer.stop();
    // Qt has no call to take a balloon away: the one it draws itself (on XEmbed trays) is closed
    // here; a notification server takes its own away at the time-out the message carried.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QBalloonTip"))
            window->close();
    }
}

void TDM::TrayIconRestoreApp()
{
    TrayWatchTimer.stop();
    BalloonWaitTimer.stop();
    if (!KeepIcon())
        TrayIcon->hide();
    AnimateTrayIcon(false);
}

void TDM::pRestoreClick()
{
    ShowStopWatch(false);
    RestoreMainWindow();
    TrayIconRestoreApp();
}

void TDM::RestoreMainWindow()
{
    m_frmMain.setWindowState(m_frmMain.windowState() & ~Qt::WindowMinimized);
    m_frmMain.show();
    m_frmMain.raise();
    m_frmMain.activateWindow();
}

void TDM::pConfigClick()
{
    m_frmMain.mConfigClick();
}

void TDM::pExitClick()
{
    // As the main menu's Exit: no question, and a running task's end is stored first.
    m_frmMain.mExitClick();
}

void TDM::pStopClick()
{
    // As the stopwatch's stop: a failure is reported and the task stays timed.
    if (m_frmMain.Timing().TimerRunning())
        Guarded([this] { m_frmMain.Timing().Stop(); });
}

void TDM::StopWatchItemClick(bool checked)
{
    ShowStopWatch(checked);
}

void TDM::TrayTaskClick(QAction* item)
{
    TfrmTaskList* tasks = m_frmMain.TaskListPanel();
    if (!tasks)
        return;
    StartListedTask(m_frmMain.Timing(), tasks->Tasks(), TaskItemCode(*item));
    // The click moved the check mark; a start that failed leaves it where the session is.
    ShowTimingInMenu();
}

QAction* TDM::AddFixedItem(const char* name, const char* key, const QString& builtIn)
{
    QAction* item = TrayPopupMenu->addAction(MenuText(m_frmMain.Context().TextOr(key, builtIn)));
    item->setObjectName(QLatin1String(name));
    return item;
}

void TDM::RebuildTrayMenu()
{
    TrayPopupMenu->clear();
    delete m_taskGroup;
    m_taskGroup = new QActionGroup(TrayPopupMenu.get());
    connect(m_taskGroup, &QActionGroup::triggered, this, &TDM::TrayTaskClick);

    QAction* first = TrayPopupMenu->addSeparator();
    connect(AddFixedItem("pRestore", "MSG_RESTORE_APPLICATION", QStringLiteral("Restore")), &QAction::triggered, this,
        &TDM::pRestoreClick);
    TrayPopupMenu->addSeparator();
    connect(AddFixedItem("pConfig", "MSG_PREFERENCES", QStringLiteral("Preferences")), &QAction::triggered, this,
        &TDM::pConfigClick);
    TrayPopupMenu->addSeparator();
    StopWatchItem = AddFixedItem("StopWatchItem", "MSG_SHOW_STOPWATCH", QStringLiteral("Show Stopwatch"));
    StopWatchItem->setCheckable(true);
    StopWatchItem->setChecked(m_frmMain.Context().SetupInfo->StopWatch);
    connect(StopWatchItem, &QAction::triggered, this, &TDM::StopWatchItemClick);
    TrayPopupMenu->addSeparator();
    connect(AddFixedItem("pExit", "MSG_EXIT", QStringLiteral("Exit")), &QAction::triggered, this, &TDM::pExitClick);

    if (TfrmTaskList* tasks = m_frmMain.TaskListPanel())
        InsertTaskItems(*TrayPopupMenu, first, *m_taskGroup, tasks->Tasks(), m_frmMain.Timing().RunningTask().TaskCode);
    ShowTimingInMenu();
}

void TDM::ShowTimingInMenu()
{
    // The session names the running task from its start on (even before its tick runs), and none
    // once it stopped.
    const int running = m_frmMain.Timing().RunningTask().TaskCode;
    if (running != 0)
        CheckTrayTask(running);
    else if (QAction* checked = m_taskGroup ? m_taskGroup->checkedAction() : nullptr)
        checked->setChecked(false);
    const bool shown = TrayPopupMenu->actions().contains(pStop);
    if (running != 0 && !shown && !TrayPopupMenu->actions().isEmpty()) {
        QAction* top = TrayPopupMenu->actions().constFirst();
        TrayPopupMenu->insertAction(top, pStop);
        TrayPopupMenu->insertAction(top, m_stopSeparator);
    } else if (running == 0 && shown) {
        TrayPopupMenu->removeAction(pStop);
        TrayPopupMenu->removeAction(m_stopSeparator);
    }
}

void TDM::CheckTrayTask(int taskCode)
{
    if (!m_taskGroup)
        return;
    for (QAction* item : m_taskGroup->actions()) {
        if (TaskItemCode(*item) == taskCode) {
            item->setChecked(true);
            return;
        }
    }
}

void TDM::ShowStopWatch(bool show)
{
    if (!show) {
        if (frmStopWatch)
            frmStopWatch->close();
        return;
    }
    TfrmTaskList* tasks = m_frmMain.TaskListPanel();
    if (frmStopWatch || !tasks)
        return;
    BalloonWaitTimer.stop();
    if (BalloonKillTimer.isActive())
        BalloonKillTimerTimer();
    auto* watch = new TfrmStopWatch(m_frmMain.Timing(), tasks->Tasks(), *m_frmMain.Context().Translation);
    frmStopWatch = watch;
    connect(watch, &TfrmStopWatch::TaskPicked, this, &TDM::CheckTrayTask);
    connect(watch, &TfrmStopWatch::Closed, this, [this, watch] {
        if (frmStopWatch == watch)
            frmStopWatch = nullptr;
        if (StopWatchItem)
            StopWatchItem->setChecked(false);
    });
    watch->show();
}

bool TDM::MainWindowOnScreen() const
{
    return m_frmMain.isVisible() && !m_frmMain.isMinimized();
}

void TDM::AnimateTrayIcon(bool on)
{
    on = on && TrayIcon->isVisible();
    if (on) {
        TrayIcon->setIcon(m_frames[m_frame]);
        m_frame = (m_frame + 1) % kTrayFrameCount;
    } else if (m_animated) {
        TrayIcon->setIcon(m_programIcon);
        m_frame = 0;
    }
    m_animated = on;
}
