// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/CrashRecordNotice.h"

#include "core/AppContext.h"
#include "core/tracking/SignOfLife.h"
#include "ui/widgets/MessageBoxes.h"

#include <QDir>
#include <QMessageBox>

// Turns a WriteFailed signal from SignOfLife into a warning box over the main window. The
// constructor makes the connection; each signal then runs Show, which opens a box unless one is
// still visible. The window is the Qt parent and deletes the notice, while the context is held by
// reference and must outlive it.
CrashRecordNotice::CrashRecordNotice(const SignOfLife& signOfLife, const AppContext& context, QWidget& window)
    : QObject(&window)
    , m_context(context)
    , m_window(window)
{
    setObjectName(QStringLiteral("CrashRecordNotice"));
    connect(&signOfLife, &SignOfLife::WriteFailed, this, &CrashRecordNotice::Show);
}

void CrashRecordNotice::Show(const QString& path, const QString& reason)
{
    if (m_box && m_box->isVisible())
        return;
    const QString text = m_context.TextOr("MSG_CRASH_RECORD_NOT_WRITTEN",
        QStringLiteral("Crash protection is off: %1 cannot be written:\n%2\n\nThe task is still timed, and a stop "
                       "still saves its time. Until the file can be written again (free some disk space), a crash "
                       "or a power cut loses the time since the file was last written."));
    // The two-argument arg fills both places in one pass, so a path that itself contains %2 stays
    // as it is.
    m_box = new QMessageBox(QMessageBox::Warning, ApplicationTitle(), text.arg(QDir::toNativeSeparators(path), reason),
        QMessageBox::Ok, &m_window);
    m_box->setObjectName(QStringLiteral("crashRecordNotWritten"));
    m_box->setTextFormat(Qt::PlainText);
    m_box->setWindowModality(Qt::NonModal);
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    m_box->show();
}
