// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "VelorinConfig.h"
#include "core/store/StoreRows.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include <optional>

class TDM;
class TfrmMain;
class TimingSession;
struct AppContext;
struct TRunningTask;

// The running program's service on the session bus, named after the desktop file's ID: other
// programs (the `velorin` command, a panel, a shortcut) start, stop and ask about the timed task
// through it. Starts and stops go through the timing session as a click does, with the same
// error box; the box opens only once the call has been answered, never holding the answer back.
// Started and Stopped follow the timing session, whoever started or stopped the task.
class ControlService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", VELORIN_DESKTOP_ID)
public:
    ControlService(TfrmMain& frmMain, TDM& tray);
    ~ControlService() override;

    static QString ServiceName();
    static QString ObjectPath();
    // Offers the service on the bus and takes its name. A bus that does not run, or a name that
    // another program holds, is logged, not shown. False when the service is not offered.
    bool Publish(const QDBusConnection& bus);

public slots:
    // Starts or switches to the task; an empty project means any project. Returns the names of
    // the task started, its project in startedProject.
    Q_SCRIPTABLE QString Start(const QString& task, const QString& project, QString& startedProject);
    // False when nothing was timed.
    Q_SCRIPTABLE bool Stop();
    // Stops the running task, or starts the last task timed; the state afterwards.
    Q_SCRIPTABLE bool Toggle(QString& task, QString& project);
    // startMs: the UTC instant in ms since the epoch; empty and 0 while nothing is timed.
    Q_SCRIPTABLE bool Status(QString& task, QString& project, qint64& startMs, qint64& elapsedMs);
    // The window to the front, back from the tray when it was there.
    Q_SCRIPTABLE void Show();

signals:
    Q_SCRIPTABLE void Started(const QString& task, const QString& project, qint64 startMs);
    Q_SCRIPTABLE void Stopped(const QString& task, const QString& project, qint64 startMs, qint64 endMs);

private:
    void FollowTiming();
    bool StartNamed(const NamedTask& task);
    std::optional<NamedTask> FindTask(const QString& task, const QString& project);
    // Runs a store command; a failure is answered with Error.Failed (and the window's error box).
    template <class Command> bool Answered(Command&& command);
    void Fail(const char* error, const QString& message);
    QString ProjectName(int categoryCode) const;
    QString Text(const char* key, const QString& builtIn) const;

    TfrmMain& m_frmMain;
    TDM& m_tray;
    AppContext& m_context;
    TimingSession& m_timing;
    QDBusConnection m_bus{ QString() };
    bool m_published = false;
};
