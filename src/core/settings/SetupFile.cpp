// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/SetupFile.h"

#include "core/platform/Autostart.h"
#include "core/platform/FileError.h"
#include "core/settings/IniDocument.h"

#include <QDir>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <limits>

namespace {

// Reads and writes the "Setup" section of an INI file and keeps its autostart values in step with
// the desktop's entry. Reading goes through ReadTextFile and IniDocument to LeadingProfileInt,
// with defaults standing in for what is missing. Writing goes through UpdateSetupFile, which loads
// the file afresh, changes the given keys and replaces the file as a whole. SyncAutoStart joins
// the two: it compares the settings before and after its work and writes only when they differ.
const QString kSection = QStringLiteral("Setup");

// The text in the encoding the file has now: UTF-16 stays UTF-16 with its byte-order mark and
// byte order, anything else is written as UTF-8.
QByteArray EncodedLike(const QString& iniPath, const QString& text)
{
    if (!IsUtf16TextFile(iniPath))
        return text.toUtf8();
    QFile file(iniPath);
    // FE FF marks big-endian. If the file cannot be opened again here, the text is written as
    // little-endian.
    const bool bigEndian = file.open(QIODevice::ReadOnly) && file.read(2) == "\xFE\xFF";
    QStringEncoder encoder(
        bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// The digits at the start of text, in base 10 or 16.
QStringView LeadingDigits(QStringView text, int base)
{
    qsizetype end = 0;
    while (end < text.size()) {
        // Only ASCII digits count; a digit of another script ends the run, as a letter does. In
        // base 10, "12 min" gives "12".
        const QChar c = text[end];
        const bool hexLetter
            = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        const bool digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (base == 16 && hexLetter);
        if (!digit)
            break;
        ++end;
    }
    return text.left(end);
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Sets the values in section "Setup", keeping every other line of the file.
void UpdateSetupFile(const QString& iniPath, const QList<std::pair<QString, QString>>& values)
{
    // Stays empty when the file is missing or too large, so the new file then holds nothing but
    // the given values.
    IniDocument doc;
    // A file too large to be read is replaced, as if it were missing.
    if (QFile::exists(iniPath) && !IsOversizedTextFile(iniPath)) {
        // A file that exists but cannot be read stops the update: going on with an empty document
        // would replace the user's file and lose its other lines.
        const std::optional<QString> text = ReadTextFile(iniPath, QStringLiteral("windows-1252"));
        if (!text)
            throw FileError(QStringLiteral("Cannot read %1").arg(QDir::toNativeSeparators(iniPath)));
        doc = IniDocument::FromText(*text);
    }
    for (const auto& [key, value] : values)
        doc.SetValue(kSection, key, value);

    QSaveFile file(iniPath);
    // EncodedLike can still look at the old file here, because QSaveFile writes to a temporary
    // file and puts it in place only in commit(). The chain stops at the first failure, and
    // without a commit the old file stays as it was.
    const bool written
        = file.open(QIODevice::WriteOnly) && file.write(EncodedLike(iniPath, doc.ToText())) >= 0 && file.commit();
    if (!written)
        throw FileError(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(iniPath), file.errorString()));
}

} // namespace

QString SetupFilePath(const QString& appPath)
{
    return appPath + QStringLiteral("/SETUP/setup.ini");
}

std::optional<int> LeadingProfileInt(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    int base = 10;
    // "0x" counts as a prefix only when a hexadecimal digit follows: "0x1F" is 31, while "0xg"
    // stays in base 10 and gives 0 from its leading "0".
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        && !LeadingDigits(text.mid(2), 16).isEmpty()) {
        base = 16;
        text = text.mid(2);
    }
    const QStringView digits = LeadingDigits(text, base);
    if (digits.isEmpty())
        return std::nullopt;
    bool fits = false;
    const qlonglong magnitude = digits.toLongLong(&fits, base);
    // A number too long for an int still counts as a number, and any number but zero means true.
    constexpr qlonglong kMin = std::numeric_limits<int>::min();
    constexpr qlonglong kMax = std::numeric_limits<int>::max();
    // The text holds nothing but digits of this base, so the conversion can fail only because the
    // number exceeds 64 bits. The sign then picks the bound.
    if (!fits)
        return negative ? int(kMin) : int(kMax);
    // The magnitude is never negative, so negating it cannot overflow. "-3000000000" becomes
    // -2147483648, and "0xFFFFFFFF" becomes 2147483647, not -1.
    return int(std::clamp(negative ? -magnitude : magnitude, kMin, kMax));
}

int ReadProfileInt(const IniDocument& doc, const QString& section, const QString& key, int defaultValue)
{
    const std::optional<QString> value = doc.Value(section, key);
    if (!value)
        return defaultValue;
    return LeadingProfileInt(*value).value_or(defaultValue);
}

TSetupInfo ReadSetup(const QString& iniPath)
{
    TSetupInfo setup;
    const std::optional<QString> text = ReadTextFile(iniPath, QStringLiteral("windows-1252"));
    if (!text)
        return setup;
    const IniDocument doc = IniDocument::FromText(*text);
    // Any number but zero switches a flag on, so "2" and "-1" do too; "yes" has no leading number
    // and gives the default in the third argument.
    setup.AutoStart = ReadProfileInt(doc, kSection, QStringLiteral("AutoStart"), 1) != 0;
    setup.StopWatch = ReadProfileInt(doc, kSection, QStringLiteral("StopWatch"), 1) != 0;
    setup.AutoStartEntry = ReadProfileInt(doc, kSection, QStringLiteral("AutoStartEntry"), 0) != 0;
    setup.AskAboutAway = ReadProfileInt(doc, kSection, QStringLiteral("AskAboutAway"), 1) != 0;
    setup.AwayMinutes = std::clamp(ReadProfileInt(doc, kSection, QStringLiteral("AwayMinutes"), kDefaultAwayMinutes),
        kMinAwayMinutes, kMaxAwayMinutes);
    setup.SuspendLockAway = ReadProfileInt(doc, kSection, QStringLiteral("SuspendLockAway"), 1) != 0;
    setup.KeepTrayIcon = ReadProfileInt(doc, kSection, QStringLiteral("KeepTrayIcon"), 0) != 0;
    return setup;
}

void SyncAutoStart(TSetupInfo& setup, const QString& appPath, const QString& iniPath)
{
    const TSetupInfo read = setup;
    // A missing entry means a switch-off only if AutoStartEntry says that it was there before. On
    // a first run that flag is false, so Apply is called instead of autostart being turned off.
    if (setup.AutoStart && setup.AutoStartEntry && Autostart::EntryState() == Autostart::State::Missing)
        setup.AutoStart = false;
    else
        Autostart::Apply(setup.AutoStart, appPath);
    // Asked again rather than assumed, because Apply may have added or removed the entry, or
    // failed without a word.
    setup.AutoStartEntry = Autostart::EntryState() != Autostart::State::Missing;
    // A file too large to be read is left alone here: only the user's Apply replaces it.
    if (setup == read || IsOversizedTextFile(iniPath))
        return;
    try {
        WriteSetup(setup, iniPath);
    } catch (const FileError&) { }
}

// Changes only the entry and the struct; the caller has to pass the struct to WriteSetup for the
// choice to reach the file.
void ApplyAutoStart(TSetupInfo& setup, const QString& appPath)
{
    Autostart::Apply(setup.AutoStart, appPath, Autostart::Switch::On);
    setup.AutoStartEntry = Autostart::EntryState() != Autostart::State::Missing;
}

void WriteSetup(const TSetupInfo& setup, const QString& iniPath)
{
    // All values go in one call, so the file is replaced once and never holds only some of the new
    // settings.
    UpdateSetupFile(iniPath,
        { { QStringLiteral("AutoStart"), Flag(setup.AutoStart) },
            { QStringLiteral("StopWatch"), Flag(setup.StopWatch) },
            { QStringLiteral("AutoStartEntry"), Flag(setup.AutoStartEntry) },
            { QStringLiteral("AskAboutAway"), Flag(setup.AskAboutAway) },
            { QStringLiteral("AwayMinutes"), QString::number(setup.AwayMinutes) },
            { QStringLiteral("SuspendLockAway"), Flag(setup.SuspendLockAway) },
            { QStringLiteral("KeepTrayIcon"), Flag(setup.KeepTrayIcon) } });
}

std::optional<QString> ReadSetupValue(const QString& iniPath, const QString& key)
{
    const std::optional<QString> text = ReadTextFile(iniPath, QStringLiteral("windows-1252"));
    if (!text)
        return std::nullopt;
    return IniDocument::FromText(*text).Value(kSection, key);
}

void WriteSetupValue(const QString& iniPath, const QString& key, const QString& value)
{
    UpdateSetupFile(iniPath, { { key, value } });
}
