#include "core/platform/Autostart.h"

#include <QDir>
#include <QSaveFile>

namespace {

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
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Velorin\n"
                          "Comment=Time tracker\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(QuoteExecArgument(launcherPath));
}

void Autostart::Apply(bool enabled, const QString& appPath)
{
    const QString path = EntryPath();
    if (!enabled) {
        QFile::remove(path);
        return;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(EntryText(LauncherPath(appPath)).toUtf8());
    file.commit();
}
