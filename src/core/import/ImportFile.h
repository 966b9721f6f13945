// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The whole file's bytes. Throws ImportError naming the file: Unreadable with the system's
// reason when it cannot be read, Empty when it holds nothing.
QByteArray ReadWholeFile(const QString& path);
// The file's first bytes, with the same errors.
QByteArray ReadFileHead(const QString& path, qint64 bytes);

class StoreError;

// The store's failure to read another program's database, as an import's: a damaged file stays
// Damaged, any other failure makes the file Unreadable. The message keeps the file and reason.
[[noreturn]] void ThrowAsImportError(const StoreError& error);
