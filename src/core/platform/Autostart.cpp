// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <optional>

namespace {

const QString kGroup = QStringLiteral("[Desktop Entry]");
const QString kEnabledKey = QStringLiteral("X-GNOME-Autostart-enabled");

// Quotes one argument of an Exec line as the desktop entry format asks.
QString QuoteExecArgument(const QString& arg)
{
    QString quoted;
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // A backslash of the quoting is itself escaped once more by the string escape rule of the format.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A plain string value of the format: backslashes and line breaks escaped.
QString EscapeValue(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return value;
}

struct Key {
    QString name;
    QString value;
};

// The keys the program owns, in the order a new entry lists them.
QList<Key> OwnKeys(const QString& launcherPath)
{
    return {
        { QStringLiteral("Type"), QStringLiteral("Application") },
        { QStringLiteral("Name"), QStringLiteral("Velorin") },
        { QStringLiteral("Comment"), QStringLiteral("Time tracker") },
        { QStringLiteral("Exec"), QuoteExecArgument(launcherPath) },
        { QStringLiteral("TryExec"), EscapeValue(launcherPath) },
        { QStringLiteral("Icon"), QStringLiteral("velorin") },
        { QStringLiteral("Terminal"), QStringLiteral("false") },
    };
}

QString KeyOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

const Key* FindKey(const QList<Key>& keys, const QString& name)
{
    for (const Key& key : keys)
        if (key.name == name)
            return &key;
    return nullptr;
}

QString LineOf(const Key& key)
{
    return key.name + QLatin1Char('=') + key.value;
}

std::optional<QString> ReadEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString Autostart::EntryPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/VelorinMain.desktop");
}

QString Autostart::LauncherPath(const QString& appPath)
{
    return appPath + QStringLiteral("/VelorinMain");
}

QString Autostart::EntryText(const QString& launcherPath)
{
    QString text = kGroup + QLatin1Char('\n');
    for (const Key& key : OwnKeys(launcherPath))
        text += LineOf(key) + QLatin1Char('\n');
    return text + kEnabledKey + QStringLiteral("=true\n");
}

QString Autostart::MergedEntryText(const QString& existing, const QString& launcherPath)
{
    QStringList lines = existing.split(QLatin1Char('\n'));
    if (lines.endsWith(QString()))
        lines.removeLast();
    qsizetype group = 0;
    while (group < lines.size() && lines[group].trimmed() != kGroup)
        ++group;
    if (group == lines.size())
        return EntryText(launcherPath);

    const QList<Key> own = OwnKeys(launcherPath);
    QStringList written;
    bool enabledSeen = false;
    qsizetype end = group + 1;
    QStringList merged = lines.mid(0, end);
    for (; end < lines.size() && !lines[end].startsWith(QLatin1Char('[')); ++end) {
        const QString key = KeyOf(lines[end]);
        enabledSeen = enabledSeen || key == kEnabledKey;
        const Key* ours = FindKey(own, key);
        if (!ours)
            merged << lines[end];
        else if (!written.contains(key))
            merged << LineOf(*ours);
        if (ours)
            written << key;
    }
    // Missing keys go after the group's last line that is not blank.
    qsizetype at = merged.size();
    while (at > group + 1 && merged[at - 1].trimmed().isEmpty())
        --at;
    QStringList missing;
    for (const Key& key : own)
        if (!written.contains(key.name))
            missing << LineOf(key);
    if (!enabledSeen)
        missing << kEnabledKey + QStringLiteral("=true");
    for (qsizetype i = 0; i < missing.size(); ++i)
        merged.insert(at + i, missing[i]);
    merged << lines.mid(end);
    return merged.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void Autostart::Apply(bool enabled, const QString& appPath)
{
    const QString path = EntryPath();
    if (!enabled) {
        QFile::remove(path);
        return;
    }
    const std::optional<QString> existing = ReadEntry(path);
    const QString text = MergedEntryText(existing.value_or(QString()), LauncherPath(appPath));
    // An unchanged entry is not written again: a synced write at every start costs time.
    if (existing == text)
        return;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text.toUtf8());
    file.commit();
}
