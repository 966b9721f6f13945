// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/ImportFile.h"

#include "core/import/ImportRecord.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray ReadUpTo(const QString& path, qint64 atMost)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    const auto unreadable = [&] {
        return ImportError(ImportError::Kind::Unreadable,
            { "MSG_IMPORT_WHY_UNREADABLE", "%1 cannot be read: %2", { shown, file.errorString() } });
    };
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable();
    const QByteArray bytes = atMost < 0 ? file.readAll() : file.read(atMost);
    if (file.error() != QFileDevice::NoError)
        throw unreadable();
    if (bytes.trimmed().isEmpty())
        throw ImportError(ImportError::Kind::Empty, { "MSG_IMPORT_WHY_EMPTY", "%1 is empty.", { shown } });
    return bytes;
}

} // namespace

QByteArray ReadWholeFile(const QString& path)
{
    return ReadUpTo(path, -1);
}

QByteArray ReadFileHead(const QString& path, qint64 bytes)
{
    return ReadUpTo(path, bytes);
}

void ThrowAsImportError(const StoreError& error)
{
    // The store's sentence names the file and gives the engine's reason in its own words.
    throw ImportError(
        error.ErrorKind() == StoreError::Kind::Damaged ? ImportError::Kind::Damaged : ImportError::Kind::Unreadable,
        { "", "%1", { error.Message() } });
}
