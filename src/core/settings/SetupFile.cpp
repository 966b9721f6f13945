#include "core/settings/SetupFile.h"

#include "core/platform/Autostart.h"
#include "core/platform/FileError.h"
#include "core/settings/IniDocument.h"

#include <QDir>
#include <QSaveFile>
#include <QStringEncoder>

namespace {

const QString kSection = QStringLiteral("Setup");

// The text in the encoding the file has now: UTF-16 stays UTF-16 with its byte-order mark and
// byte order, anything else is written as UTF-8.
QByteArray EncodedLike(const QString& iniPath, const QString& text)
{
    if (!IsUtf16TextFile(iniPath))
        return text.toUtf8();
    QFile file(iniPath);
    const bool bigEndian = file.open(QIODevice::ReadOnly) && file.read(2) == "\xFE\xFF";
    QStringEncoder encoder(
        bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

} // namespace

QString SetupFilePath(const QString& appPath)
{
    return appPath + QStringLiteral("/SETUP/setup.ini");
}

int ReadProfileInt(const IniDocument& doc, const QString& section, const QString& key, int defaultValue)
{
    const std::optional<QString> value = doc.Value(section, key);
    if (!value)
        return defaultValue;
    bool ok = false;
    int number = 0;
    if (value->startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        number = value->mid(2).toInt(&ok, 16);
    else
        number = value->toInt(&ok, 10);
    return ok ? number : defaultValue;
}

TSetupInfo ReadSetup(const QString& iniPath)
{
    TSetupInfo setup;
    const std::optional<QString> text = ReadTextFile(iniPath, QStringLiteral("windows-1252"));
    if (!text)
        return setup;
    const IniDocument doc = IniDocument::FromText(*text);
    setup.AutoStart = ReadProfileInt(doc, kSection, QStringLiteral("AutoStart"), 1) != 0;
    setup.StopWatch = ReadProfileInt(doc, kSection, QStringLiteral("StopWatch"), 1) != 0;
    return setup;
}

void LoadSetup(TSetupInfo& setup, const QString& appPath)
{
    setup = ReadSetup(SetupFilePath(appPath));
    ApplyAutoStart(setup, appPath);
}

void ApplyAutoStart(const TSetupInfo& setup, const QString& appPath)
{
    Autostart::Apply(setup.AutoStart, appPath);
}

void WriteSetup(const TSetupInfo& setup, const QString& iniPath)
{
    IniDocument doc;
    // A file too large to be read is replaced, as if it were missing.
    if (QFile::exists(iniPath) && !IsOversizedTextFile(iniPath)) {
        const std::optional<QString> text = ReadTextFile(iniPath, QStringLiteral("windows-1252"));
        if (!text)
            throw FileError(QStringLiteral("Cannot read %1").arg(QDir::toNativeSeparators(iniPath)));
        doc = IniDocument::FromText(*text);
    }
    doc.SetValue(kSection, QStringLiteral("AutoStart"), setup.AutoStart ? QStringLiteral("1") : QStringLiteral("0"));
    doc.SetValue(kSection, QStringLiteral("StopWatch"), setup.StopWatch ? QStringLiteral("1") : QStringLiteral("0"));

    QSaveFile file(iniPath);
    const bool written
        = file.open(QIODevice::WriteOnly) && file.write(EncodedLike(iniPath, doc.ToText())) >= 0 && file.commit();
    if (!written)
        throw FileError(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(iniPath), file.errorString()));
}
