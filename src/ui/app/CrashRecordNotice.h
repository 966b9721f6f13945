// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

class QMessageBox;
class QWidget;
class SignOfLife;
struct AppContext;

// Tells the user that the running task's crash record cannot be written, so that a crash would
// now cost more than the last half minute. The box does not block: the window, the tick and the
// timing go on while it is open. SignOfLife says it once per spell of failures; a box still open
// is not shown twice.
class CrashRecordNotice : public QObject {
    Q_OBJECT
public:
    CrashRecordNotice(const SignOfLife& signOfLife, const AppContext& context, QWidget& window);

private:
    void Show(const QString& path, const QString& reason);

    const AppContext& m_context;
    QWidget& m_window;
    QPointer<QMessageBox> m_box;
};
