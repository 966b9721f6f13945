// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

// The application object. An error that escapes a handler is reported in the error box instead of
// ending the program.
class VelorinApplication : public QApplication {
    Q_OBJECT
public:
    VelorinApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // The application is asked to quit (the X11 session manager does so when the session ends),
    // before its windows are closed. The program's own Exit commands end the loop with exit()
    // and do not come here.
    void QuitRequested();

protected:
    bool event(QEvent* event) override;
};
