// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main menu's commands.

#include "ui/app/uMain.h"

#include "core/platform/UrlOpener.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/uTranslation.h"
#include "ui/app/AwayTime.h"
#include "ui/import/ImportCommand.h"
#include "ui/settings/uConfig.h"
#include "ui/widgets/uAbout.h"

#include <QCoreApplication>
#include <QUrl>

void TfrmMain::mConfigClick()
{
    TfrmConfig frmConfig(m_context, this);
    if (frmConfig.exec() != QDialog::Accepted)
        return;
    m_awayTime->ApplySettings(m_setupInfo);
    emit SetupApplied();
}

// The import writes through the store, whose change signals reload the panels.
void TfrmMain::mImportClick()
{
    RunImport(m_context, this);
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
