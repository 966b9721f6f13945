// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace {

const QString kGroup = QStringLiteral("[Desktop Entry]");
const QString kEnabledKey = QStringLiteral("X-GNOME-Autostart-enabled");
const QString kHiddenKey = QStringLiteral("Hidden");
const QString kExecKey = QStringLiteral("Exec");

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
        { kEnabledKey, QStringLiteral("true") },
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

// Adds the keys of own that the group has not written after the group's last line that is not
// blank. The group starts at line group and runs to the end of lines.
void InsertMissingKeys(QStringList& lines, qsizetype group, const QList<Key>& own, const QStringList& written)
{
    qsizetype at = lines.size();
    while (at > group + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    for (const Key& key : own)
        if (!written.contains(key.name))
            lines.insert(at++, LineOf(key));
}

std::optional<QString> ReadEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// The value with the format's string escapes (\s, \n, \t, \r, \\) undone.
QString UnescapeValue(const QString& value)
{
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('s'))
            plain += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            plain += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            plain += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            plain += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            plain += QLatin1Char('\\');
        else
            plain += QLatin1Char('\\') + QString(next);
    }
    return plain;
}

// The same file, however it is named: a link, a relative part, or a program found on the PATH.
QString CanonicalProgram(const QString& name)
{
    const QString found = name.contains(QLatin1Char('/')) ? name : QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

// The value of the group's first key of this name, or nothing.
std::optional<QString> GroupValue(const QStringList& lines, qsizetype group, const QString& name)
{
    for (qsizetype i = group + 1; i < lines.size() && !lines[i].startsWith(QLatin1Char('[')); ++i)
        if (KeyOf(lines[i]) == name)
            return lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1).trimmed();
    return std::nullopt;
}

qsizetype GroupLine(const QStringList& lines)
{
    qsizetype group = 0;
    while (group < lines.size() && lines[group].trimmed() != kGroup)
        ++group;
    return group;
}

QStringList LinesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.endsWith(QString()))
        lines.removeLast();
    return lines;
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
    return text;
}

QStringList Autostart::ExecArguments(const QString& execValue)
{
    const QString exec = UnescapeValue(execValue);
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted && c == QLatin1Char('\\') && i + 1 < exec.size()) {
            current += exec[++i];
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

bool Autostart::ExecStartsLauncher(const QString& execValue, const QString& launcherPath)
{
    const QString launcher = QFileInfo(launcherPath).canonicalFilePath();
    for (const QString& argument : ExecArguments(execValue)) {
        if (argument == launcherPath)
            return true;
        if (!launcher.isEmpty() && CanonicalProgram(argument) == launcher)
            return true;
    }
    return false;
}

QString Autostart::MergedEntryText(const QString& existing, const QString& launcherPath, Switch how)
{
    const QStringList lines = LinesOf(existing);
    const qsizetype group = GroupLine(lines);
    if (group == lines.size())
        return EntryText(launcherPath);

    // Lines of ours that stay as the user left them: the switch-off, unless the user switches the
    // entry on here, and an Exec of the user's own (arguments, a wrapper) that still starts us.
    QStringList kept;
    if (how == Switch::KeepUsersChoice)
        kept << kEnabledKey;
    const std::optional<QString> exec = GroupValue(lines, group, kExecKey);
    if (exec && ExecStartsLauncher(*exec, launcherPath))
        kept << kExecKey;

    const QList<Key> own = OwnKeys(launcherPath);
    QStringList written;
    qsizetype end = group + 1;
    QStringList merged = lines.mid(0, end);
    for (; end < lines.size() && !lines[end].startsWith(QLatin1Char('[')); ++end) {
        const QString key = KeyOf(lines[end]);
        const Key* ours = FindKey(own, key);
        if (how == Switch::On && key == kHiddenKey)
            continue;
        if (!ours)
            merged << lines[end];
        else if (!written.contains(key))
            merged << (kept.contains(key) ? lines[end] : LineOf(*ours));
        if (ours)
            written << key;
    }
    InsertMissingKeys(merged, group, own, written);
    merged << lines.mid(end);
    return merged.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

Autostart::State Autostart::EntryState()
{
    const std::optional<QString> text = ReadEntry(EntryPath());
    if (!text)
        return State::Missing;
    const QStringList lines = LinesOf(*text);
    const qsizetype group = GroupLine(lines);
    const auto isTrue = [](const std::optional<QString>& value) { return value == QLatin1String("true"); };
    const auto isFalse = [](const std::optional<QString>& value) { return value == QLatin1String("false"); };
    if (group == lines.size() || isTrue(GroupValue(lines, group, kHiddenKey))
        || isFalse(GroupValue(lines, group, kEnabledKey)))
        return State::SwitchedOff;
    return State::On;
}

void Autostart::Apply(bool enabled, const QString& appPath, Switch how)
{
    const QString path = EntryPath();
    if (!enabled) {
        QFile::remove(path);
        return;
    }
    const std::optional<QString> existing = ReadEntry(path);
    const QString text = MergedEntryText(existing.value_or(QString()), LauncherPath(appPath), how);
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
