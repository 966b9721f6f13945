// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/ControlService.h"

#include "core/AppContext.h"
#include "core/store/uDataBase.h"
#include "core/tracking/TaskMatch.h"
#include "core/tracking/TimingSession.h"
#include "ui/app/TDM.h"
#include "ui/app/TimingTrace.h"
#include "ui/app/uMain.h"
#include "ui/widgets/ErrorReport.h"

#include <QDBusConnectionInterface>
#include <QLoggingCategory>

// Warnings and above show by default; the info line about a missing session bus needs the
// category's info level switched on.
Q_LOGGING_CATEGORY(lcControl, "velorin.control", QtWarningMsg)

namespace {

// These are endings only: Fail puts the service name in front to make the full D-Bus error name.
const char* const kNoSuchTask = ".Error.NoSuchTask";
const char* const kAmbiguous = ".Error.Ambiguous";
const char* const kNoLastTask = ".Error.NoLastTask";
const char* const kFailed = ".Error.Failed";

// One path to a line, with no line break after the last, so callers add their own break before the
// list.
QString PathLines(const QVector<NamedTask>& tasks)
{
    QStringList lines;
    for (const NamedTask& task : tasks)
        lines << TaskPathText(task);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Listening begins before Publish is called; until then m_published keeps the handlers from
// emitting anything. The window, its context and its timing session are held by reference and must
// outlive the service.
ControlService::ControlService(TfrmMain& frmMain, TDM& tray)
    : m_frmMain(frmMain)
    , m_tray(tray)
    , m_context(frmMain.Context())
    , m_timing(frmMain.Timing())
{
    setObjectName(QStringLiteral("controlService"));
    FollowTiming();
}

ControlService::~ControlService()
{
    // Without a successful Publish there is no name or object to take back.
    if (!m_published)
        return;
    m_bus.unregisterService(ServiceName());
    m_bus.unregisterObject(ObjectPath());
}

QString ControlService::ServiceName()
{
    return QStringLiteral(VELORIN_DESKTOP_ID);
}

QString ControlService::ObjectPath()
{
    // Dots become slashes, as in "org.example.App" to "/org/example/App". ServiceName returns a
    // fresh string, so the replacement changes only that copy.
    return QLatin1Char('/') + ServiceName().replace(QLatin1Char('.'), QLatin1Char('/'));
}

bool ControlService::Publish(const QDBusConnection& bus)
{
    if (!bus.isConnected()) {
        qCInfo(lcControl) << "No session bus runs: the control service is not offered.";
        return false;
    }
    m_bus = bus;
    // The object goes up before the name is taken, so a caller that sees the name also finds the
    // object. Only members marked Q_SCRIPTABLE are exported.
    if (!m_bus.registerObject(
            ObjectPath(), this, QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals)) {
        qCWarning(lcControl) << "The control service's object could not be offered:" << m_bus.lastError().message();
        return false;
    }
    if (!m_bus.registerService(ServiceName())) {
        qCWarning(lcControl) << "The bus name" << ServiceName()
                             << "could not be taken (another program holds it?):" << m_bus.lastError().message();
        // Publishing is all or nothing: without the name the object is withdrawn too, and
        // m_published stays false.
        m_bus.unregisterObject(ObjectPath());
        return false;
    }
    m_published = true;
    return true;
}

void ControlService::FollowTiming()
{
    // Naming the project reads the store: not done for a bus that nobody can listen on.
    connect(&m_timing, &TimingSession::Started, this, [this](const TRunningTask& running) {
        if (m_published)
            emit Started(running.TaskName, ProjectName(running.CategoryCode), running.StartTime.toMSecsSinceEpoch());
    });
    connect(&m_timing, &TimingSession::Stopped, this, [this](const TRunningTask& stopped, const QDateTime& end) {
        if (m_published)
            emit Stopped(stopped.TaskName, ProjectName(stopped.CategoryCode), stopped.StartTime.toMSecsSinceEpoch(),
                end.toMSecsSinceEpoch());
    });
}

QString ControlService::Start(const QString& task, const QString& project, QString& startedProject)
{
    TimingTrace::NoteRequest();
    const std::optional<NamedTask> found = FindTask(task, project);
    // Either step has already sent its error reply when it fails, and that reply takes the place
    // of the empty return value.
    if (!found || !StartNamed(*found))
        return {};
    startedProject = found->categoryName;
    return found->taskName;
}

bool ControlService::Stop()
{
    TimingTrace::NoteRequest();
    // An idle Stop is a plain false without an error; a failed one also returns false, but the
    // caller receives Error.Failed instead.
    if (!m_timing.TimerRunning())
        return false;
    return Answered([this] { m_timing.Stop(); });
}

bool ControlService::Toggle(QString& task, QString& project)
{
    TimingTrace::NoteRequest();
    if (m_timing.TimerRunning()) {
        // The result can be ignored: after a failed stop the task is still timed, but a D-Bus
        // caller gets the error reply and not this false.
        Answered([this] { m_timing.Stop(); });
        return false;
    }
    std::optional<NamedTask> last;
    // A store that cannot be read is answered as Error.Failed, and a store with no timed task as
    // Error.NoLastTask below, so callers can tell the two apart.
    if (!Answered([&] { last = m_context.DataBase->LastTimedTask(); }))
        return false;
    if (!last) {
        Fail(kNoLastTask,
            Text("MSG_CONTROL_NO_LAST_TASK",
                QStringLiteral("No task has been timed yet: there is no last task to start.")));
        return false;
    }
    if (!StartNamed(*last))
        return false;
    task = last->taskName;
    project = last->categoryName;
    return true;
}

bool ControlService::Status(QString& task, QString& project, qint64& startMs, qint64& elapsedMs)
{
    if (!m_timing.TimerRunning()) {
        startMs = elapsedMs = 0;
        return false;
    }
    const TRunningTask& running = m_timing.RunningTask();
    task = running.TaskName;
    project = ProjectName(running.CategoryCode);
    startMs = running.StartTime.toMSecsSinceEpoch();
    // Measured on the monotonic clock, so startMs plus elapsedMs can differ from the wall clock if
    // that was set during the run.
    elapsedMs = m_timing.ElapsedNow();
    return true;
}

void ControlService::Show()
{
    // Hidden means in the tray: the tray module takes it out again.
    if (!m_frmMain.isVisible()) {
        m_tray.pRestoreClick();
        return;
    }
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    m_frmMain.setWindowState(m_frmMain.windowState() & ~Qt::WindowMinimized);
    m_frmMain.show();
    m_frmMain.raise();
    m_frmMain.activateWindow();
}

bool ControlService::StartNamed(const NamedTask& task)
{
    // Starting the task that already runs changes nothing and still counts as success; with
    // another one running, this is a switch.
    return Answered([&] { m_timing.Start({ task.taskCode, task.categoryCode, task.taskName }); });
}

// Wherever this returns nullopt the error reply has been sent, so callers just return; a second
// Fail would answer the same call twice.
std::optional<NamedTask> ControlService::FindTask(const QString& task, const QString& project)
{
    QVector<NamedTask> tasks;
    if (!Answered([&] { tasks = m_context.DataBase->NamedTasks(); }))
        return std::nullopt;
    const TaskMatch match = MatchTask(tasks, task, project);
    switch (match.outcome) {
    case TaskMatch::Outcome::Found:
        // Relies on Found coming with at least one task, as first() may not be called on an empty
        // list.
        return match.tasks.first();
    case TaskMatch::Outcome::Ambiguous:
        // The paths are appended after arg() has run, so a "%1" inside a task's name is left as it
        // is.
        Fail(kAmbiguous,
            Text("MSG_CONTROL_AMBIGUOUS", QStringLiteral("Several tasks match \"%1\":")).arg(task) + QLatin1Char('\n')
                + PathLines(match.tasks));
        return std::nullopt;
    case TaskMatch::Outcome::NoMatch:
        break;
    }
    // The two-argument arg() fills both places in one pass: a task named "%2" is not replaced by
    // the project's name, as it would be with two chained calls.
    QString message = project.isEmpty()
        ? Text("MSG_CONTROL_NO_SUCH_TASK", QStringLiteral("No task is named \"%1\".")).arg(task)
        : Text(
            "MSG_CONTROL_NO_SUCH_TASK_IN_PROJECT", QStringLiteral("No task named \"%1\" is in a project named \"%2\"."))
              .arg(task, project);
    // A NoMatch can still carry tasks, which are then offered as near misses under the same error.
    if (!match.tasks.isEmpty())
        message += QLatin1Char('\n') + Text("MSG_CONTROL_CLOSEST_NAMES", QStringLiteral("The closest names:"))
            + QLatin1Char('\n') + PathLines(match.tasks);
    Fail(kNoSuchTask, message);
    return std::nullopt;
}

// An empty optional means that the command went through. Otherwise the failure's text becomes the
// reply, while the error box waits until the call has been answered.
template <class Command> bool ControlService::Answered(Command&& command)
{
    const std::optional<QString> failure = GuardedAnswerFirst(std::forward<Command>(command));
    if (failure)
        Fail(kFailed, *failure);
    return !failure;
}

void ControlService::Fail(const char* error, const QString& message)
{
    // Within the program these methods can be called directly; there is then no message to reply
    // to, and only the return value tells of the failure.
    if (calledFromDBus())
        sendErrorReply(ServiceName() + QLatin1String(error), message);
}

QString ControlService::ProjectName(int categoryCode) const
{
    // Read when asked: a project renamed while its task is timed is named as it is now.
    QString name;
    // Also runs inside the timing session's signals, when the start or stop has already been
    // stored. A failed read therefore costs only the name, which stays empty, and no exception
    // passes through the signal.
    try {
        for (const CategoryRow& row : m_context.DataBase->CategoriesInTableOrder())
            if (row.code == categoryCode)
                name = row.name;
    } catch (const std::exception& error) {
        qCWarning(lcControl) << "The project's name could not be read:" << error.what();
    }
    return name;
}

QString ControlService::Text(const char* key, const QString& builtIn) const
{
    // Callers fill "%1" and "%2" into the result, so a translated text needs the same placeholders
    // as the built-in one.
    return m_context.TextOr(key, builtIn);
}
