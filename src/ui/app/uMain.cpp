// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/uMain.h"

#include "VelorinConfig.h"
#include "core/settings/LanguageCode.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "core/tracking/SignOfLife.h"
#include "ui/app/AwayTime.h"
#include "ui/app/CrashRecordNotice.h"
#include "ui/app/FirstPlacement.h"
#include "ui/app/LazyOverview.h"
#include "ui/app/MainKeys.h"
#include "ui/app/ProgramEnd.h"
#include "ui/app/Startup.h"
#include "ui/app/UnexpectedEndQuestion.h"
#include "ui/app/WindowMemory.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"
#include "ui/tasks/uTaskList.h"
#include "ui/tracking/RunningHeader.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/Logo.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Theme.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QSessionManager>
#include <QTimer>

namespace {

// Builds the main window and steers it from construction to close. The constructor fills
// m_context, lays out the window, loads the language and opens the store; the two panels follow
// with the first show event, which also reads the settings. From then on ticks of the timing
// session go to the header and the panels, and store changes reload the panels. Closing runs
// through a question and the stopping of the timer, unless the desktop session is ending. The
// flags m_shown, m_showFailed and m_sessionEnding decide which of these steps may run.
const QString kTitle = QStringLiteral(VELORIN_VERSION_TEXT);

} // namespace

TfrmMain::TfrmMain(TVelorinDataBase& dataBase, const QString& appPath, QWidget* parent)
    : TfrmMain(dataBase, FoldersBeside(appPath), parent)
{ }

// The context takes plain pointers to dataBase and to the members m_timing and m_setupInfo, so
// dataBase must outlive the window.
TfrmMain::TfrmMain(TVelorinDataBase& dataBase, const AppFolders& folders, QWidget* parent)
    : QMainWindow(parent)
    , m_timing(dataBase)
{
    setObjectName(QStringLiteral("frmMain"));
    m_context.AppPath = folders.Program;
    m_context.Folders = folders;
    m_context.DataBase = &dataBase;
    m_context.Timing = &m_timing;
    m_context.Changes = &dataBase.Changes();
    m_context.SetupInfo = &m_setupInfo;

    setWindowIcon(VelorinIcon());
    setFont(Theme::ScaledFont(QStringLiteral("Tahoma"), 12));
    // The layout comes before the overview, the menu and the running header, which are all handed
    // parts of it.
    m_layout = BuildMainLayout(*this);
    new LazyOverview(m_context, m_layout);
    BuildMenu();

    m_signOfLife = new SignOfLife(m_timing, folders.TempRoot, this);
    new CrashRecordNotice(*m_signOfLife, m_context, *this);
    const MainHeader& header = m_layout.header;
    m_runningHeader = new RunningHeader({ header.panTaskName, header.lblTaskInProgress, header.lblTaskName,
                                            header.panDurationTime, header.lblDurationTime },
        m_timing, m_context, this);
    connect(&m_timing, &TimingSession::Ticked, this, &TfrmMain::ShowRunningTime);
    m_awayTime = new AwayTime(m_timing, m_context, AwayTime::DesktopIdleTime(), {}, this);

    PlaceFirstWindow(*this, QSize(Theme::Scaled(918), Theme::Scaled(676 - 30)));
    // The splitter shares a width, so the window must have its first size by now; the minimum size
    // hint stands in when that is the larger one.
    ShareSplitterWidth(m_layout, std::max(width(), minimumSizeHint().width()));

    // The X11 session manager may still call a logout off after this; the close without the
    // question comes with its quit (see SessionEnd).
    connect(
        qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { StopTimingForShutdown(false); });
    m_windowMemory = std::make_unique<WindowMemory>(*this, folders.SetupRoot);
    m_windowMemory->RestoreWindow();
    FormCreate();
}

// Defined here because the header only declares the types held by m_translation and
// m_windowMemory, and unique_ptr needs them complete to delete them.
TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildMenu()
{
    // No translation is set in the context yet; ApplyLanguage sets the texts again once a table is
    // loaded.
    m_menu = BuildMainMenu(*this);
    SetMainMenuTexts(m_menu, m_context);
    BindMainKeys(*this, *m_menu.mVelorin, *m_layout.pageTaskLog);
}

void TfrmMain::FormCreate()
{
    // The language goes first, so that m_context.Translation is set before the steps after it are
    // handed the context. Backups and the store check need an opened store and are left out
    // without one.
    LoadLanguage();
    ReportOversizedFiles(m_context);
    m_storeOpened = OpenStoreAtStartup(m_context);
    if (m_storeOpened) {
        KeepDailyBackups(m_context, this);
        CheckStoreAfterStart(m_context, this);
    }
}

void TfrmMain::LoadLanguage()
{
    m_context.LanguageCode = SystemLanguageCode();
    m_translation = std::make_unique<TTranslationList>(LanguageFileFor(m_context.AppPath, m_context.LanguageCode),
        AnsiEncodingForLanguageCode(m_context.LanguageCode));
    // The context borrows the table that m_translation owns; replacing the one means setting the
    // other again.
    m_context.Translation = m_translation.get();
    // The address depends on the language code alone, so it is set before ApplyLanguage, which
    // returns early when no table was loaded.
    m_menu.mGoUrl->setText(AddressItemText(HomeAddress(m_context.LanguageCode)));
    ApplyLanguage();
}

void TfrmMain::ApplyLanguage()
{
    if (!m_translation->Loaded())
        return;
    ApplyLayoutLanguage(m_layout, *m_translation);
    SetMainMenuTexts(m_menu, m_context);
}

void TfrmMain::ShowRunningTime(qint64 elapsedMs)
{
    if (!OnScreen())
        return;
    m_runningHeader->ShowRunningTime(elapsedMs);
    // The first showEvent catches up on the time before FormShow has built the panels, so both
    // pointers can still be null here.
    if (m_frmTaskList)
        m_frmTaskList->ShowRunningTime(elapsedMs);
    if (m_frmTaskLog)
        m_frmTaskLog->ShowRunningTime(elapsedMs);
}

void TfrmMain::CatchUpRunningTime()
{
    if (m_timing.TimerRunning() && OnScreen())
        ShowRunningTime(m_timing.ElapsedNow());
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    CatchUpRunningTime();
    if (m_shown)
        return;
    // Set before FormShow, so that another show event arriving during it cannot build the panels a
    // second time.
    m_shown = true;
    FormShow();
    // Shown minimised at the start (in the background): the tray takes the window now that the
    // panels it lists are filled.
    if (!m_showFailed && isMinimized())
        emit WindowMinimized();
}

void TfrmMain::FormShow()
{
    std::optional<TaskToTime> resumed;
    // The panels come first because the later steps work on them, and BuildPanels also upgrades
    // the tables before the lists are read. A task to resume is only noted here and started after
    // the whole step has succeeded.
    const bool ok = Guarded([this, &resumed] {
        BuildPanels();
        resumed = AskAboutUnexpectedEnd(m_context);
        m_frmTaskList->RefreshAll();
        m_frmTaskLog->LoadTaskLog();
        m_windowMemory->RestoreParts();
    });
    if (!ok) {
        // The flag also keeps showEvent from announcing a minimised window and RememberWindow from
        // saving. It is needed beside exit(), which has no effect while no event loop is running.
        m_showFailed = true;
        QCoreApplication::exit(1);
        return;
    }
    m_awayTime->ApplySettings(m_setupInfo);
    emit SetupApplied();
    // Guarded on its own: when the task cannot be started again, the show still counts as
    // successful.
    if (resumed)
        Guarded([&] { m_timing.Start(*resumed); });
    // Only a program that started names itself in the autostart entry.
    SyncAutoStart(m_setupInfo, m_context.AppPath, SetupFilePath(m_context.Folders.SetupRoot));
    // Filling the panels read pages the running program does not need: they go back once the
    // show is through.
    QTimer::singleShot(0, this, [this] { m_context.DataBase->Session().ReleaseCache(); });
    // The keys act on the tasks from the start. The panels were placed in a shown window: they
    // show, and can take the focus, once the event loop has run.
    QTimer::singleShot(0, m_frmTaskList->gridTaskList, [grid = m_frmTaskList->gridTaskList] { grid->setFocus(); });
}

void TfrmMain::BuildPanels()
{
    SetApplicationTitle(kTitle);
    setWindowTitle(kTitle);
    m_layout.header.lblHeader->setText(QLatin1Char(' ') + kTitle);

    // Deleting a panel also drops its connections; at the first call both pointers are null and
    // nothing happens.
    delete m_frmTaskList;
    delete m_frmTaskLog;
    m_frmTaskList = PlacePanel(m_layout.panTaskList, new TfrmTaskList(m_context, m_layout.panTaskList));
    m_frmTaskLog = PlacePanel(m_layout.panTaskLog, new TfrmTaskLog(m_context, m_layout.panTaskLog));
    ConnectPanels();

    // Assigned in place: m_context.SetupInfo points at this member, so the panels built above see
    // the new values.
    m_setupInfo = ReadSetup(SetupFilePath(m_context.Folders.SetupRoot));
    m_context.DataBase->Session().UpgradeTables();
}

void TfrmMain::ConnectPanels()
{
    // The panels are the receivers of the connections below, so these end with their panel and the
    // captured pointers are not used after it.
    TfrmTaskList* tasks = m_frmTaskList;
    TfrmTaskLog* history = m_frmTaskLog;
    // Each panel follows the timing session by itself.
    connect(tasks, &TfrmTaskList::TaskChoiceChanged, history, &TfrmTaskLog::SetTaskChoice);
    // Projects and tasks changed (deleted ones take their entries along): the history reloads.
    connect(m_context.Changes, &StoreChanges::TasksChanged, history,
        [history] { Guarded([history] { history->LoadTaskLog(); }); });
    // Entries changed by hand: the day totals of the task panel follow.
    connect(m_context.Changes, &StoreChanges::EntriesChanged, tasks,
        [tasks] { Guarded([tasks] { tasks->RefreshAll(); }); });
    // The signal tells later changes only; the choice that stands now is handed over once by hand.
    history->SetTaskChoice(tasks->CurrentChoice());
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Reacts to the step into the minimised state, not to other state changes while in it. Before
    // the first show nothing is sent, as showEvent does that itself after FormShow.
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
        if (m_shown)
            emit WindowMinimized();
    } else if (!isMinimized() && (change->oldState() & Qt::WindowMinimized))
        CatchUpRunningTime();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // With the session ending the question is skipped, since the left side already decides.
    if (m_sessionEnding || FormCloseQuery()) {
        RememberWindow();
        event->accept();
    } else
        event->ignore();
}

bool TfrmMain::FormCloseQuery()
{
    // The timer is stopped only after the user agreed to end; the second step can still keep the
    // window open.
    return AskToEndProgram(*m_translation) && StopTimingForShutdown(true);
}

void TfrmMain::WMQueryEndSession()
{
    // Set first, so that a close from here on passes without the question until
    // SessionEndCancelled takes it back.
    m_sessionEnding = true;
    StopTimingForShutdown(false);
    RememberWindow();
}

void TfrmMain::RememberWindow()
{
    // Without a complete first show the parts were perhaps never restored, and saving would
    // replace the remembered sizes with unsuitable ones.
    if (m_shown && !m_showFailed)
        m_windowMemory->Save();
}

bool TfrmMain::StopTimingForShutdown(bool canStay)
{
    // The leading :: names the free function; without it the lookup would stop at this member,
    // which takes a single argument.
    return ::StopTimingForShutdown(m_timing, *m_signOfLife, m_context, canStay);
}
