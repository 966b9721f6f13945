// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tracking/uStopWatch.h"

#include "core/settings/uTranslation.h"
#include "core/tracking/Durations.h"
#include "core/tracking/TimingSession.h"
#include "ui/models/TaskListModel.h"
#include "ui/tracking/StopWatchPictures.h"
#include "ui/tracking/TaskMenu.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/FittingLabel.h"
#include "ui/widgets/ImageButton.h"
#include "ui/widgets/Theme.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {

// Runs a small frameless window that shows the running time and lets the user pick, start and stop
// a task. Commands go to the timing session, and its signals come back to update the caption, the
// time and the buttons, so that a start made elsewhere shows here too. The remembered task tag
// links the menu to the start button: a pick sets it, and the button starts whatever it holds.
// Presses on the face and on the task label arrive through the event filter, and a finished move
// ends in a snap to nearby screen edges.
const QSize kClientSize(232, 57);
constexpr int kSnapDistance = 10;
const QString kSelectTask = QStringLiteral("Select a Task");

QFont FontOf(const QStringList& families, int pixels, bool bold = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Handles one axis. The low edge is tested first and wins when both are near. With size 232, high
// 1920 and distance 10, position 1680 ends at 1912, 8 short of the edge, so the result is 1688.
int SnapAxis(int position, int size, int low, int high, int distance)
{
    if (std::abs(position - low) <= distance)
        return low;
    if (std::abs(position + size - high) <= distance)
        return high - size;
    return position;
}

// The task label: Tab reaches it, and it shows the keyboard's focus as the buttons do.
class TaskCaption : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The label paints first, so that the focus mark lies over it.
        QLabel::paintEvent(event);
        PaintKeyboardFocus(*this);
    }
};

bool OpensTheTaskMenu(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Space:
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // needed.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_F4:
        return true;
    default:
        return false;
    }
}

} // namespace

QPoint SnapToEdges(const QRect& window, const QRect& area, int distance)
{
    // QRect::right() and bottom() name the last pixel inside, one less than the edge wanted here:
    // x 0 and width 1920 give 1919 there, but 1920 by this sum.
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    return { SnapAxis(window.x(), window.width(), area.x(), right, distance),
        SnapAxis(window.y(), window.height(), area.y(), bottom, distance) };
}

// The controls are built first, because the signal handlers and ApplyLanguage write into them. The
// session, the task list and the translation are kept as references and must outlive the window.
TfrmStopWatch::TfrmStopWatch(
    TimingSession& timing, const TaskListModel& tasks, const TTranslationList& translation, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_timing(timing)
    , m_tasks(tasks)
    , m_translation(translation)
{
    setObjectName(QStringLiteral("frmStopWatch"));
    // close() leads to deletion, so the window must be created with new, and nobody may use a
    // plain pointer to it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window is hidden while the stopwatch is open: closing it must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kClientSize);
    setFont(FontOf({ QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") }, 11));
    BuildControls();
    // Pixels of the key colour fall outside the mask and so outside the window's shape. The mask
    // counts in widget coordinates, hence ratio 1 here, whatever ratio the visible face is drawn
    // at.
    setMask(StopWatchFace(1, true).createMaskFromColor(kStopWatchKeyColor, Qt::MaskInColor));

    // Each start() restarts the wait, so a series of moves gives one timeout, 150 ms after the
    // last of them.
    m_snapTimer.setSingleShot(true);
    m_snapTimer.setInterval(150);
    connect(&m_snapTimer, &QTimer::timeout, this, &TfrmStopWatch::SnapToScreenEdges);
    connect(&m_timing, &TimingSession::Ticked, this, [this](qint64 ms) { lblTime->setText(DurationText(ms)); });
    // Whatever started the task (the grid, the tray menu, this window, a command), this window
    // names it and shows the Stop button; a stop keeps the task for the next Start.
    connect(&m_timing, &TimingSession::Started, this, &TfrmStopWatch::ShowStartedTask);
    connect(&m_timing, &TimingSession::Stopped, this, &TfrmStopWatch::SetButtonsIdle);
    ApplyLanguage();
}

void TfrmStopWatch::BuildControls()
{
    const qreal ratio = qApp->devicePixelRatio();
    MainImage = new QLabel(this);
    MainImage->setObjectName(QStringLiteral("MainImage"));
    MainImage->setGeometry(QRect(QPoint(0, 0), kClientSize));
    MainImage->setPixmap(StopWatchFace(ratio, false));
    // Lets eventFilter see the label's mouse events before the label does; dragging the window
    // depends on it.
    MainImage->installEventFilter(this);

    lblTime = new FittingLabel(QStringLiteral("00:00:00"), this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setGeometry(29, 25, 97, 25);
    lblTime->setAlignment(Qt::AlignCenter);
    lblTime->setFont(FontOf({ QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman") }, 21, true));
    lblTime->setStyleSheet(Theme::Style("color: @watchText;"));
    // The face under the time still moves the window.
    lblTime->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblTaskName = new TaskCaption(this);
    lblTaskName->setObjectName(QStringLiteral("lblTaskName"));
    lblTaskName->setTextFormat(Qt::PlainText);
    lblTaskName->setGeometry(18, 13, 116, 12);
    lblTaskName->setAlignment(Qt::AlignCenter);
    lblTaskName->setStyleSheet(Theme::Style("color: @watchText;"));
    lblTaskName->setCursor(Qt::PointingHandCursor);
    lblTaskName->setFocusPolicy(Qt::TabFocus);
    lblTaskName->installEventFilter(this);
    // Must follow setGeometry, since the caption is shortened to the label's width.
    ShowTask(kSelectTask, QString(), 0);
    BuildButtons(ratio);
}

void TfrmStopWatch::BuildButtons(qreal ratio)
{
    btStartWatch = new TImageButton(this);
    btStartWatch->setObjectName(QStringLiteral("btStartWatch"));
    btStartWatch->setGeometry(165, 20, 12, 18);
    btStartWatch->SetUpPict(StartWatchPicture(ratio, false));
    btStartWatch->SetDownPict(StartWatchPicture(ratio, true));
    connect(btStartWatch, &TImageButton::Clicked, this, &TfrmStopWatch::btStartWatchClick);

    btStopWatch = new TImageButton(this);
    btStopWatch->setObjectName(QStringLiteral("btStopWatch"));
    btStopWatch->setGeometry(199, 22, 12, 15);
    btStopWatch->SetUpPict(StopWatchPicture(ratio, false));
    btStopWatch->SetDownPict(StopWatchPicture(ratio, true));
    connect(btStopWatch, &TImageButton::Clicked, this, &TfrmStopWatch::btStopWatchClick);

    PopupStopWatch = new QMenu(this);
    PopupStopWatch->setObjectName(QStringLiteral("PopupStopWatch"));
    // Both buttons must exist by now, as each change of state touches the pair.
    SetButtonsIdle();
}

QString TfrmStopWatch::TextOr(const char* key, const QString& builtIn) const
{
    return m_translation.Loaded() ? m_translation.Lookup(QLatin1String(key)) : builtIn;
}

// Changes the caption alone: the tag stays 0 as BuildControls left it. With no language loaded,
// the built-in prompt from there remains.
void TfrmStopWatch::ApplyLanguage()
{
    if (m_translation.Loaded())
        SetTaskCaption(m_translation.Lookup(QStringLiteral("MSG_SELECT_TASK")));
}

// The hint goes into the tooltip in full, so a long task name that the caption cuts off can still
// be read there. The tag is what the start button will start.
void TfrmStopWatch::ShowTask(const QString& name, const QString& hint, int tag)
{
    SetTaskCaption(name);
    lblTaskName->setToolTip(hint);
    m_taskTag = tag;
}

void TfrmStopWatch::ShowStartedTask(const TRunningTask& running)
{
    // Puts the time to zero at once, so the last task's time does not stand until the next tick.
    lblTime->setText(DurationText(0));
    ShowTask(running.TaskName, running.TaskName, running.TaskCode);
    SetButtonsRunning();
}

void TfrmStopWatch::SetTaskCaption(const QString& name)
{
    lblTaskName->setText(lblTaskName->fontMetrics().elidedText(name, Qt::ElideRight, lblTaskName->width()));
}

void TfrmStopWatch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Running FormShow for them would move the window back to its corner and could drop
    // the chosen task.
    if (!event->spontaneous())
        FormShow();
}

void TfrmStopWatch::FormShow()
{
    if (const QScreen* area = screen()) {
        // The window goes to the bottom right corner of the work area: for 1920 by 1040 at 0,0
        // that is 1920 - 232 = 1688 and 1040 - 57 = 983.
        const QRect work = area->availableGeometry();
        move(work.x() + work.width() - width(), work.y() + work.height() - height());
    }
    // A task may have been started before this window connected to the session's signals, so the
    // state is read here instead of waiting for Started.
    if (m_timing.TimerRunning()) {
        const TRunningTask& running = m_timing.RunningTask();
        ShowTask(running.TaskName, running.TaskName, running.TaskCode);
        SetButtonsRunning();
    } else {
        // Tag 0 keeps the start button without effect until a task is picked.
        ShowTask(TextOr("MSG_SELECT_TASK", kSelectTask),
            TextOr("MSG_PLEASE_SELECT_TASK", QStringLiteral("Choose the task to time, then press Start.")), 0);
        SetButtonsIdle();
    }
}

void TfrmStopWatch::closeEvent(QCloseEvent* event)
{
    // From here on nothing writes into the window: it is freed as soon as the event loop runs.
    disconnect(&m_timing, nullptr, this, nullptr);
    PopupStopWatch->close();
    // Sent while the window is still whole, before the deferred deletion that follows an accepted
    // close.
    emit Closed();
    QWidget::closeEvent(event);
}

void TfrmStopWatch::SetButtonsIdle()
{
    ShowOnlyButton(btStartWatch, btStopWatch);
}

void TfrmStopWatch::SetButtonsRunning()
{
    ShowOnlyButton(btStopWatch, btStartWatch);
}

void TfrmStopWatch::ShowOnlyButton(TImageButton* shown, TImageButton* hidden)
{
    // Read before the button is disabled, because a disabled widget cannot keep the keyboard
    // focus.
    const bool hadFocus = hidden->hasFocus();
    shown->setCursor(Qt::PointingHandCursor);
    shown->SetEnabled(true);
    hidden->setCursor(Qt::ArrowCursor);
    hidden->SetEnabled(false);
    // The focus goes with the button that takes the other's place.
    if (hadFocus)
        shown->setFocus(Qt::OtherFocusReason);
}

void TfrmStopWatch::SetButtonsFromTiming()
{
    if (m_timing.TimerRunning())
        SetButtonsRunning();
    else
        SetButtonsIdle();
}

// Builds the menu anew from the current rows, and runs before each popup. clear() deletes the old
// actions, which belong to the menu, but not their group, so that is deleted separately; on the
// first call it is null, which delete accepts.
void TfrmStopWatch::FillTaskMenu()
{
    PopupStopWatch->clear();
    delete m_taskGroup;
    m_taskGroup = new QActionGroup(PopupStopWatch);
    connect(m_taskGroup, &QActionGroup::triggered, this, &TfrmStopWatch::TaskMenuItemClick);
    InsertTaskItems(*PopupStopWatch, nullptr, *m_taskGroup, m_tasks, m_timing.RunningTask().TaskCode);
}

// Sets the tag before the start, because StartTaggedTask reads the task from it. If the start
// fails, the pick stays in the label and the start button can try it again.
void TfrmStopWatch::TaskMenuItemClick(QAction* item)
{
    const QString name = TaskItemName(*item);
    ShowTask(name, name, TaskItemCode(*item));
    StartTaggedTask();
}

void TfrmStopWatch::btStartWatchClick()
{
    // The button does not start anything over a running task. Changing tasks while one is timed
    // goes through the menu, which has no such check.
    if (m_timing.TimerRunning() || m_taskTag == 0)
        return;
    StartTaggedTask();
}

// The signal carries the session's task code and not the tag, because after a failed start the two
// may differ.
void TfrmStopWatch::StartTaggedTask()
{
    // A task no longer listed cannot be started from here: nothing happens.
    if (StartListedTask(m_timing, m_tasks, m_taskTag))
        emit TaskPicked(m_timing.RunningTask().TaskCode);
    // The buttons follow the session's state and not the click, so a start that failed does not
    // show as running.
    SetButtonsFromTiming();
}

void TfrmStopWatch::btStopWatchClick()
{
    if (!m_timing.TimerRunning())
        return;
    Guarded([this] { m_timing.Stop(); });
    SetButtonsFromTiming();
}

bool TfrmStopWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Null for events that are not mouse events. The handlers are called only after the event type
    // has been checked, so they get a valid pointer.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (watched == MainImage && event->type() == QEvent::MouseButtonPress)
        return MainImageMouseDown(mouse);
    if (watched == MainImage && event->type() == QEvent::MouseMove)
        return MainImageMouseMove(mouse);
    // Matters only when the window follows the mouse itself. After a move by the window system the
    // offset is empty, and the snap comes from the timer.
    if (watched == MainImage && event->type() == QEvent::MouseButtonRelease && m_dragOffset) {
        m_dragOffset.reset();
        SnapToScreenEdges();
        return true;
    }
    if (watched == lblTaskName && event->type() == QEvent::MouseButtonPress)
        return lblTaskNameMouseDown(mouse);
    if (watched == lblTaskName && event->type() == QEvent::KeyPress
        && OpensTheTaskMenu(*static_cast<QKeyEvent*>(event))) {
        OpenTaskMenuFromKeyboard();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmStopWatch::MainImageMouseDown(QMouseEvent* event)
{
    // The window system moves the window as by its caption; where it cannot, the window follows
    // the mouse itself.
    QWindow* window = windowHandle();
    // The offset runs from the window's corner to the pointer: a press at 1700,1000 on a window at
    // 1688,983 stores 12,17. MainImageMouseMove subtracts it, so the grabbed point stays under the
    // pointer.
    if (!window || !window->startSystemMove())
        m_dragOffset = event->globalPosition().toPoint() - pos();
    return true;
}

bool TfrmStopWatch::MainImageMouseMove(QMouseEvent* event)
{
    // False lets the event go on to the label, as no drag of our own is under way.
    if (!m_dragOffset)
        return false;
    move(event->globalPosition().toPoint() - *m_dragOffset);
    return true;
}

bool TfrmStopWatch::lblTaskNameMouseDown(QMouseEvent* event)
{
    // Presses of other buttons are swallowed without opening the menu.
    if (event->button() != Qt::LeftButton)
        return true;
    OpenTaskMenu(event->globalPosition().toPoint());
    return true;
}

// Takes the point where the middle of the menu's top edge should be. The menu must be filled
// first, since its width depends on the items: with width 120 and x 800 it opens at 740.
void TfrmStopWatch::OpenTaskMenu(const QPoint& at)
{
    FillTaskMenu();
    PopupStopWatch->popup(at - QPoint(PopupStopWatch->sizeHint().width() / 2, 0));
}

void TfrmStopWatch::OpenTaskMenuFromKeyboard()
{
    OpenTaskMenu(lblTaskName->mapToGlobal(QPoint(lblTaskName->width() / 2, lblTaskName->height())));
    // The arrows start from the running task, or from the first.
    const QList<QAction*> items = m_taskGroup->actions();
    QAction* checked = m_taskGroup->checkedAction();
    // popup() returns without waiting for a choice, so the active item can be set after the menu
    // has opened.
    if (checked || !items.isEmpty())
        PopupStopWatch->setActiveAction(checked ? checked : items.first());
}

void TfrmStopWatch::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The window system's move gives no end: the window snaps once the moves have paused.
    if (isVisible() && !m_dragOffset)
        m_snapTimer.start();
}

void TfrmStopWatch::SnapToScreenEdges()
{
    const QScreen* area = screen();
    if (!area)
        return;
    const QPoint snapped = SnapToEdges(frameGeometry(), area->availableGeometry(), kSnapDistance);
    // Without this test the snapping would never rest: move() leads to moveEvent, which starts the
    // timer again, and the next snap then finds nothing to change.
    if (snapped != pos())
        move(snapped);
}
