// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// Keeps the main window's place, size and maximised state, its splitters and the history's
// column widths and hidden columns from one run to the next, in the state file beside the settings file. What
// it restores is fitted to the screens there are now.
class WindowMemory {
public:
    WindowMemory(QWidget& window, const QString& setupRoot);

    // Before the first show: the window's place, size and maximised state.
    void RestoreWindow();
    // Once the panels are built: the splitters and the history's columns, as soon as the event
    // loop has laid the panels out.
    void RestoreParts();
    // Errors are ignored: the next start then opens as the first did.
    void Save() const;

private:
    void ApplyParts();

    QWidget& m_window;
    QString m_path;
};
