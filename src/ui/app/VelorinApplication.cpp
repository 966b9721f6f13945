// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/VelorinApplication.h"

#include "VelorinConfig.h"
#include "ui/app/TimingTrace.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/Theme.h"

VelorinApplication::VelorinApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velorin"));
    // The name of the installed .desktop file, so that the desktop matches windows to it.
    setDesktopFileName(QStringLiteral(VELORIN_DESKTOP_ID));
    setQuitOnLastWindowClosed(true);
    Theme::PinLightLook(*this);
}

bool VelorinApplication::event(QEvent* event)
{
    // The signal goes out before the base class handles the event, so directly connected slots run
    // while the windows are still open.
    if (event->type() == QEvent::Quit)
        emit QuitRequested();
    return QApplication::event(event);
}

bool VelorinApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // Deliver calls the lambda before it returns, so the captured references stay valid and an
        // exception from a handler still reaches the catch below. The stamps due after the
        // delivery are then skipped.
        if (TimingTrace::Enabled())
            return TimingTrace::Deliver(receiver, event, [&] { return QApplication::notify(receiver, event); });
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromStdString(error.what()));
    }
    // Reached only after a caught error: the event counts as not handled, and the event loop goes
    // on.
    return false;
}
