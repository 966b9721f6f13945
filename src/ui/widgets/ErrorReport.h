// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>
#include <optional>

// The one place where a failed command is reported: a critical message box with the engine's or
// the file's message. The command stops where it failed; the program keeps running.
void ShowErrorBox(const QString& message);

// The text the error box shows for a failure's message.
QString ErrorBoxText(const QString& message);
// The error box, opened once the event loop runs again.
void ShowErrorBoxLater(const QString& message);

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

// Runs a command for a caller that must answer before a box may open (a call from another
// program): an exception ends it, its text is returned at once, and the error box reports it once
// the event loop runs again. Nothing when the command succeeded.
template <class Command> std::optional<QString> GuardedAnswerFirst(Command&& command)
{
    try {
        command();
        return std::nullopt;
    } catch (const std::exception& error) {
        const QString text = ErrorBoxText(QString::fromStdString(error.what()));
        ShowErrorBoxLater(text);
        return text;
    }
}
