#include "ui/app/SessionEnd.h"

#include "ui/app/VelorinApplication.h"
#include "ui/app/uMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>

SessionEnd::SessionEnd(VelorinApplication& app, TfrmMain& frmMain, const QDBusConnection& bus)
    : m_frmMain(frmMain)
    , m_inhibitor(bus)
{
    setObjectName(QStringLiteral("SessionEnd"));
    connect(&m_signals, &TerminationSignals::Received, this, &SessionEnd::EndBySignal);
    connect(&app, &VelorinApplication::QuitRequested, this, [this] { m_frmMain.WMQueryEndSession(); });
    connect(&m_inhibitor, &ShutdownInhibitor::ShutdownStarting, this, [this] { m_frmMain.WMQueryEndSession(); });
    connect(&m_inhibitor, &ShutdownInhibitor::ShutdownCancelled, this, [this] { m_frmMain.SessionEndCancelled(); });
    // The header's task box is shown exactly while a task is timed.
    m_frmMain.panTaskName->installEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frmMain.panTaskName) {
        if (event->type() == QEvent::ShowToParent)
            m_inhibitor.SetTimingActive(true);
        else if (event->type() == QEvent::HideToParent)
            m_inhibitor.SetTimingActive(false);
    }
    return QObject::eventFilter(watched, event);
}

void SessionEnd::EndBySignal()
{
    m_frmMain.WMQueryEndSession();
    // exit() ends every running loop, a modal dialog's too, and refuses new ones.
    QCoreApplication::exit(0);
}
