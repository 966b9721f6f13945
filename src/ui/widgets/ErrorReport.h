// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>

// The one place where a failed command is reported: a critical message box with the engine's or
// the file's message. The command stops where it failed; the program keeps running.
void ShowErrorBox(const QString& message);

// Runs a command; an exception ends it and is reported. Returns false when the command failed.
template <class Command> bool Guarded(Command&& command)
{
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromStdString(error.what()));
    }
    return false;
}
