// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to the file at path through a save-file: an existing file is replaced only
// once the new one is complete, so a failing write leaves it exactly as it was. Throws FileError
// naming the path and the reason.
void SaveExportFile(const QString& path, const QByteArray& bytes);

// Where the save dialog opens: the folder of the last export while it is there, else the user's
// documents folder, else the home folder. Never the process's working folder.
QString ExportStartFolder(const QString& lastExportFolder);
