#include "core/platform/Autostart.h"
#include "core/platform/InstanceLock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void autostartEntryWrittenAndRemoved();
    void autostartQuotesTheLauncherPath();
    void autostartErrorsAreIgnored();
    void secondLockIsRefusedUntilReleased();

private:
    QTemporaryDir m_dir;
};

void PlatformTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    qputenv("VELORIN_LOCK_DIR", QFile::encodeName(m_dir.path()));
}

void PlatformTest::autostartEntryWrittenAndRemoved()
{
    const QString entry = m_dir.path() + QStringLiteral("/config/autostart/VelorinMain.desktop");
    QCOMPARE(Autostart::EntryPath(), entry);

    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY2(text.contains(QStringLiteral("\nExec=\"/opt/velorin/VelorinMain\"\n")), qPrintable(text));
    file.close();

    Autostart::Apply(false, QStringLiteral("/opt/velorin"));
    QVERIFY(!QFile::exists(entry));
    Autostart::Apply(false, QStringLiteral("/opt/velorin")); // nothing to remove: no error
}

void PlatformTest::autostartQuotesTheLauncherPath()
{
    // Inside quotes ", `, $ and \ are escaped, and the file format escapes each backslash once more.
    QCOMPARE(Autostart::EntryText(QStringLiteral("/home/a b/100% \"x\"/$y`z\\w/VelorinMain"))
                 .section(QLatin1Char('\n'), 4, 4),
        QStringLiteral("Exec=\"/home/a b/100%% \\\\\"x\\\\\"/\\\\$y\\\\`z\\\\\\\\w/VelorinMain\""));
}

void PlatformTest::autostartErrorsAreIgnored()
{
    QFile blocker(m_dir.path() + QStringLiteral("/blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName())); // a file where a folder should be
    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QVERIFY(!QFile::exists(Autostart::EntryPath()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
}

void PlatformTest::secondLockIsRefusedUntilReleased()
{
    auto first = std::make_unique<InstanceLock>(QStringLiteral("VelorinTest"));
    QVERIFY(first->TryAcquire());
    InstanceLock second(QStringLiteral("VelorinTest"));
    QVERIFY(!second.TryAcquire());
    first.reset();
    QVERIFY(second.TryAcquire());
}

QTEST_GUILESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
