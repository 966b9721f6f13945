// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/away/AwayWatch.h"
#include "core/away/IdleSource.h"
#include "core/away/SuspendSource.h"
#include "core/away/SwitchSource.h"
#include "core/platform/SessionBus.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <memory>

struct AppContext;
struct TSetupInfo;
class LogindWatch;
class ScreenSaverWatch;
class TfrmAwayQuestion;

// Where this desktop tells that the user is away, put to work for the away watch, and the
// question shown when they are back. The sources: the clocks for a sleep (always), logind for the
// moment of a sleep and the session's lock, the screen saver service, and the idle time when the
// desktop tells it (an empty reader: it does not).
class AwayTime : public QObject {
    Q_OBJECT
public:
    struct Buses {
        QDBusConnection system = QDBusConnection::systemBus();
        QDBusConnection session = RunningSessionBus();
    };

    AwayTime(TimingSession& timing, AppContext& context, IdleSource::Reader idleReader, const Buses& buses,
        QObject* parent = nullptr);
    ~AwayTime() override;

    // The desktop's idle time, read through whichever service it offers; empty when it offers none.
    static IdleSource::Reader DesktopIdleTime();

    AwayWatch& Watch() { return m_watch; }
    void ApplySettings(const TSetupInfo& setup);
    // The open question's window, if any.
    TfrmAwayQuestion* Question() const;
    // "away since 12:04" while the user is away and a task is timed; empty otherwise.
    QString AwaySinceText() const;

private:
    void ShowQuestion(const AwayQuestion& question);
    void CloseQuestion();
    void Answer(void (AwayWatch::*answer)());

    AppContext& m_context;
    AwayWatch m_watch;
    SuspendSource m_suspend;
    SwitchSource m_lock;
    SwitchSource m_screenSaver;
    std::unique_ptr<IdleSource> m_idle;
    LogindWatch* m_logind = nullptr;
    ScreenSaverWatch* m_screenSaverWatch = nullptr;
    QPointer<TfrmAwayQuestion> m_dialog;
};
