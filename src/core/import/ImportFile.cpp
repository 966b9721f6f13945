// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/ImportFile.h"

#include "core/import/ImportRecord.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(ImportError::Kind::Unreadable,
            QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ImportError(ImportError::Kind::Unreadable,
            QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    if (bytes.trimmed().isEmpty())
        throw ImportError(ImportError::Kind::Empty, QStringLiteral("%1 is empty.").arg(QDir::toNativeSeparators(path)));
    return bytes;
}

void ThrowAsImportError(const StoreError& error)
{
    throw ImportError(
        error.ErrorKind() == StoreError::Kind::Damaged ? ImportError::Kind::Damaged : ImportError::Kind::Unreadable,
        error.Message());
}
