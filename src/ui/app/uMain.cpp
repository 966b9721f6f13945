// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/uMain.h"

#include "VelorinConfig.h"
#include "core/formats/DateTimeText.h"
#include "core/platform/UrlOpener.h"
#include "core/settings/LanguageCode.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "core/tracking/SignOfLife.h"
#include "ui/app/CrashRecordNotice.h"
#include "ui/app/FirstPlacement.h"
#include "ui/app/MainHeader.h"
#include "ui/app/MainKeys.h"
#include "ui/app/Startup.h"
#include "ui/app/WindowMemory.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"
#include "ui/overview/uTaskChart.h"
#include "ui/settings/uConfig.h"
#include "ui/tasks/uTaskList.h"
#include "ui/tracking/RunningHeader.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/Logo.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/uAbout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral(VELORIN_VERSION_TEXT);

// A white host with a 7-pixel white border inside a flat frame.
QFrame* HostPanel(const char* name, QWidget* parent)
{
    auto* host = new QFrame(parent);
    host->setObjectName(QLatin1String(name));
    host->setStyleSheet(
        Theme::Style("QFrame#%1 { background: @paper; border: 1px solid @frameLine; }").arg(QLatin1String(name)));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(8, 8, 8, 8);
    return host;
}

// Places a panel in its host so that it fills it.
template <class Panel> Panel* PlacePanel(QFrame* host, Panel* panel)
{
    host->layout()->addWidget(panel);
    return panel;
}

QString MenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The web site's item: the address as it is, the first letter of its host as the item's key
// ("https" would share the Help item's).
QString AddressItemText(const QString& address)
{
    QString text = MenuText(address);
    const QString host = QUrl(address).host();
    const qsizetype at = host.isEmpty() ? -1 : text.indexOf(host);
    if (at >= 0)
        text.insert(at, QLatin1Char('&'));
    return text;
}

} // namespace

TfrmMain::TfrmMain(TVelorinDataBase& dataBase, const QString& appPath, QWidget* parent)
    : TfrmMain(dataBase, FoldersBeside(appPath), parent)
{ }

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
    BuildLayout();
    BuildMenu();

    m_signOfLife = new SignOfLife(m_timing, folders.TempRoot, this);
    new CrashRecordNotice(*m_signOfLife, m_context, *this);
    m_runningHeader = new RunningHeader(
        { panTaskName, lblTaskInProgress, lblTaskName, panDurationTime, lblDurationTime }, m_timing, m_context, this);
    connect(&m_timing, &TimingSession::Ticked, this, &TfrmMain::ShowRunningTime);

    PlaceFirstWindow(*this, QSize(Theme::Scaled(918), Theme::Scaled(676 - 30)));
    // The panels share the width the window got as they share the designed 918 pixels.
    const int shared = std::max(width(), minimumSizeHint().width());
    Splitter1->setSizes({ shared * 355 / 918, shared * 563 / 918 });

    // The X11 session manager may still call a logout off after this; the close without the
    // question comes with its quit (see SessionEnd).
    connect(
        qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { StopTimingForShutdown(false); });
    m_windowMemory = std::make_unique<WindowMemory>(*this, folders.SetupRoot);
    m_windowMemory->RestoreWindow();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("panMain"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const MainHeader header = BuildMainHeader(central);
    lblHeader = header.lblHeader;
    lblTaskInProgress = header.lblTaskInProgress;
    lblTaskName = header.lblTaskName;
    lblDuration = header.lblDuration;
    lblDurationTime = header.lblDurationTime;
    panTaskName = header.panTaskName;
    panDurationTime = header.panDurationTime;
    column->addWidget(header.panHeader);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    column->addWidget(Splitter1, 1);

    panTaskList = HostPanel("panTaskList", Splitter1);
    Splitter1->addWidget(panTaskList);

    auto* right = HostPanel("RzPanel3", Splitter1);
    Splitter1->addWidget(right);
    pageTaskLog = new QTabWidget(right);
    pageTaskLog->setObjectName(QStringLiteral("pageTaskLog"));
    pageTaskLog->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The desktop may give tab bars a font of their own; the captions keep the window's.
    pageTaskLog->tabBar()->setFont(font());
    pageTaskLog->setStyleSheet(Theme::Style(
        "QTabBar::tab { height: %1px; padding: 0 @px(14); border: 1px solid @frameLine; border-bottom: none;"
        " border-top-left-radius: 5px; border-top-right-radius: 5px; background: @tabFace; margin-right: 2px; }"
        "QTabBar::tab:hover { background: @selection; }"
        "QTabBar::tab:selected { background: @paper; border-top: 3px solid @tabMark; }")
                                   .arg(Theme::LineHeight(font(), 20)));
    right->layout()->setContentsMargins(8, 8, 8, 8);
    right->layout()->addWidget(pageTaskLog);

    tabTaskHistory = new QWidget(pageTaskLog);
    tabTaskHistory->setObjectName(QStringLiteral("tabTaskHistory"));
    panTaskLog = HostPanel("panTaskLog", tabTaskHistory);
    panTaskLog->setStyleSheet(Theme::Style("QFrame#panTaskLog { background: @paper; border: none; }"));
    (new QVBoxLayout(tabTaskHistory))->addWidget(panTaskLog);
    tabTaskHistory->layout()->setContentsMargins(0, 0, 0, 0);

    tabTaskChart = new QWidget(pageTaskLog);
    tabTaskChart->setObjectName(QStringLiteral("tabTaskChart"));
    panTaskChart = HostPanel("panTaskChart", nullptr);
    panTaskChart->setStyleSheet(Theme::Style("QFrame#panTaskChart { background: @paper; border: none; }"));
    // The overview's bars need more width than a small screen at a large scale has: it scrolls
    // rather than widening the window past the screen.
    auto* chartScroll = new QScrollArea(tabTaskChart);
    chartScroll->setObjectName(QStringLiteral("scrollTaskChart"));
    chartScroll->setFrameShape(QFrame::NoFrame);
    chartScroll->setWidgetResizable(true);
    chartScroll->setWidget(panTaskChart);
    (new QVBoxLayout(tabTaskChart))->addWidget(chartScroll);
    tabTaskChart->layout()->setContentsMargins(0, 0, 0, 0);

    pageTaskLog->addTab(tabTaskHistory, QStringLiteral("Task History"));
    pageTaskLog->addTab(tabTaskChart, QStringLiteral("Overview"));
    pageTaskLog->setCurrentIndex(0);
    connect(pageTaskLog, &QTabWidget::currentChanged, this, &TfrmMain::BuildOverviewOnFirstShow);

    Splitter1->setStretchFactor(1, 1);
    setCentralWidget(central);
}

void TfrmMain::BuildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Velorin"));
    menu->setObjectName(QStringLiteral("mVelorin"));
    auto addItem = [&](const char* name, const QString& text, void (TfrmMain::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mConfig = addItem("mConfig", QString(), &TfrmMain::mConfigClick);
    menu->addSeparator();
    mHelp = addItem("mHelp", QString(), &TfrmMain::mHelpClick);
    menu->addSeparator();
    mGoUrl = addItem("mGoUrl", QString(), &TfrmMain::mGoUrlClick);
    menu->addSeparator();
    About1 = addItem("About1", QStringLiteral("About"), &TfrmMain::About1Click);
    menu->addSeparator();
    mExit = addItem("mExit", QString(), &TfrmMain::mExitClick);
    SetMenuTexts();
    BindMainKeys(*this, *menu, *pageTaskLog);
}

// The menu's own texts carry their keys ("&"), so they are not the dialogs' titles.
void TfrmMain::SetMenuTexts()
{
    mConfig->setText(m_context.TextOr("MSG_MENU_PREFERENCES", QStringLiteral("&Preferences...")));
    mHelp->setText(WithKeys(m_context.TextOr("MSG_MENU_HELP", QStringLiteral("&Help")), HelpKeys()));
    About1->setText(m_context.TextOr("MSG_MENU_ABOUT", QStringLiteral("&About")));
    mExit->setText(WithKeys(m_context.TextOr("MSG_MENU_EXIT", QStringLiteral("E&xit")), CloseKeys()));
}

void TfrmMain::FormCreate()
{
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
    m_context.Translation = m_translation.get();
    mGoUrl->setText(AddressItemText(HomeAddress(m_context.LanguageCode)));
    ApplyLanguage();
}

void TfrmMain::ApplyLanguage()
{
    const TTranslationList& tr = *m_translation;
    if (!tr.Loaded())
        return;
    lblTaskInProgress->setText(tr.Lookup(QStringLiteral("MSG_TASK_IN_PROCESS")));
    lblDuration->setText(tr.Lookup(QStringLiteral("MSG_DURATION")));
    pageTaskLog->setTabText(0, tr.Lookup(QStringLiteral("MSG_TASK_HISTORY")));
    pageTaskLog->setTabText(1, tr.Lookup(QStringLiteral("MSG_TASK_CHART")));
    SetMenuTexts();
}

void TfrmMain::ShowRunningTime(qint64 elapsedMs)
{
    if (!OnScreen())
        return;
    m_runningHeader->ShowRunningTime(elapsedMs);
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
    m_shown = true;
    FormShow();
}

void TfrmMain::FormShow()
{
    const bool ok = Guarded([this] {
        BuildPanels();
        AskAboutUnexpectedEnd();
        m_frmTaskList->RefreshAll();
        m_frmTaskLog->LoadTaskLog();
        m_windowMemory->RestoreParts();
    });
    if (!ok) {
        m_showFailed = true;
        QCoreApplication::exit(1);
        return;
    }
    // Only a program that started names itself in the autostart entry.
    SyncAutoStart(m_setupInfo, m_context.AppPath, SetupFilePath(m_context.Folders.SetupRoot));
    // Filling the panels read pages the running program does not need: they go back once the
    // show is through.
    QTimer::singleShot(0, this, [this] { m_context.DataBase->Session().ReleaseCache(); });
    // The keys act on the tasks from the start. The panels were placed in a shown window: they
    // show, and can take the focus, once the event loop has run.
    QTimer::singleShot(0, m_frmTaskList->gridTaskList, [grid = m_frmTaskList->gridTaskList] { grid->setFocus(); });
}

// The last run was timed when the program stopped unexpectedly: offer once to keep its time up
// to the last sign of life. When that end cannot be stored, the offer comes again next time.
void TfrmMain::AskAboutUnexpectedEnd()
{
    const std::optional<LastSignOfLife> record = FindUnexpectedEnd(*m_context.DataBase, m_context.Folders.TempRoot);
    if (!record)
        return;
    const QString lastSeen = DateTimeToText(record->LastSeen);
    const QString text = m_context
                             .TextOr("MSG_STOPPED_UNEXPECTEDLY",
                                 QStringLiteral("%1 was being timed from %2 when Velorin stopped unexpectedly, last "
                                                "seen at %3. Keep the time until %3?"))
                             .arg(record->TaskName, DateTimeToText(record->StartTime), lastSeen);
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(QStringLiteral("unexpectedEndQuestion"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes && !Guarded([&] { KeepTimeUntilLastSeen(*m_context.DataBase, *record); }))
        return;
    ForgetUnexpectedEnd(m_context.Folders.TempRoot);
}

void TfrmMain::BuildPanels()
{
    SetApplicationTitle(kTitle);
    setWindowTitle(kTitle);
    lblHeader->setText(QLatin1Char(' ') + kTitle);

    delete m_frmTaskList;
    delete m_frmTaskLog;
    m_frmTaskList = PlacePanel(panTaskList, new TfrmTaskList(m_context, panTaskList));
    m_frmTaskLog = PlacePanel(panTaskLog, new TfrmTaskLog(m_context, panTaskLog));
    ConnectPanels();

    m_setupInfo = ReadSetup(SetupFilePath(m_context.Folders.SetupRoot));
    m_context.DataBase->Session().UpgradeTables();
}

// The overview is built when its tab is first shown: most starts never open it.
void TfrmMain::BuildOverviewOnFirstShow(int tabIndex)
{
    if (m_frmTaskChart || pageTaskLog->widget(tabIndex) != tabTaskChart)
        return;
    Guarded([this] {
        m_frmTaskChart = PlacePanel(panTaskChart, new TfrmTaskChart(m_context, panTaskChart));
        m_frmTaskChart->InitOverview();
    });
    // The new panel's least width is known once its layout has run.
    QTimer::singleShot(0, this, &TfrmMain::KeepOverviewWidth);
}

// The overview keeps the width its bars need while half the screen holds it, as the tab did
// before it could scroll; only past that does it scroll.
void TfrmMain::KeepOverviewWidth()
{
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("scrollTaskChart"));
    const int room = screen()->availableGeometry().width() / 2;
    scroll->setMinimumWidth(std::min(panTaskChart->minimumSizeHint().width(), room));
}

void TfrmMain::ConnectPanels()
{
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
    history->SetTaskChoice(tasks->CurrentChoice());
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized))
        emit WindowMinimized();
    else if (!isMinimized() && (change->oldState() & Qt::WindowMinimized))
        CatchUpRunningTime();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (m_sessionEnding || FormCloseQuery()) {
        RememberWindow();
        event->accept();
    } else
        event->ignore();
}

bool TfrmMain::FormCloseQuery()
{
    const TTranslationList& tr = *m_translation;
    QMessageBox box(QMessageBox::Warning, tr.Lookup(QStringLiteral("MSG_CLOSE_CONFIRM_WINDOW")),
        tr.Lookup(QStringLiteral("MSG_TERMINATE_APPLICATION")), QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(QStringLiteral("closeQuestion"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return false;
    return StopTimingForShutdown(true);
}

void TfrmMain::WMQueryEndSession()
{
    m_sessionEnding = true;
    StopTimingForShutdown(false);
    RememberWindow();
}

void TfrmMain::RememberWindow()
{
    if (m_shown && !m_showFailed)
        m_windowMemory->Save();
}

bool TfrmMain::StopTimingForShutdown(bool canStay)
{
    for (;;) {
        QString reason;
        // A lock held by another program may be gone a moment later: one more try before asking.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                m_timing.Stop();
                return true;
            } catch (const std::exception& error) {
                reason = QString::fromUtf8(error.what());
            }
        }
        const QMessageBox::StandardButton answer = AskTimeNotSaved(reason, canStay);
        if (answer == QMessageBox::Discard) {
            // The entry keeps its start as its end; the next start offers the time up to now.
            m_signOfLife->WriteNow();
            return true;
        }
        if (answer != QMessageBox::Retry)
            return false;
    }
}

QMessageBox::StandardButton TfrmMain::AskTimeNotSaved(const QString& reason, bool canStay)
{
    const QString text = m_context.TextOr("MSG_TIME_NOT_SAVED",
        QStringLiteral("The time of %1 cannot be saved:\n%2\n\nRetry, or discard it and quit? "
                       "Velorin will offer to keep the time at the next start."));
    QMessageBox::StandardButtons buttons = QMessageBox::Retry | QMessageBox::Discard;
    if (canStay)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Critical, kTitle, text.arg(m_timing.RunningTask().TaskName, reason), buttons);
    box.setObjectName(QStringLiteral("timeNotSaved"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(canStay ? QMessageBox::Cancel : QMessageBox::Retry);
    return QMessageBox::StandardButton(box.exec());
}

void TfrmMain::mConfigClick()
{
    TfrmConfig frmConfig(m_context, this);
    frmConfig.exec();
}

void TfrmMain::mHelpClick()
{
    UrlOpener::Open(QUrl(HelpAddress(m_context.LanguageCode)));
}

void TfrmMain::mGoUrlClick()
{
    UrlOpener::Open(QUrl(HomeAddress(m_context.LanguageCode)));
}

void TfrmMain::About1Click()
{
    TfrmAbout frmAbout(*m_translation, this);
    frmAbout.exec();
}

void TfrmMain::mExitClick()
{
    // Ends the loop without closing the window, so no question is asked; the running task's end is
    // stored first, as at the end of a session, and a failure to store it is told before the end.
    StopTimingForShutdown(false);
    RememberWindow();
    QCoreApplication::exit(0);
}
