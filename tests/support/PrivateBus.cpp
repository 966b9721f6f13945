// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
// QtDBus hands back the existing connection when a name is used again, so WaitForService and Call
// share one connection under this name.
const QString kOwnConnection = QStringLiteral("private-bus-fixture");
constexpr int kStartMs = 20000;

bool ImportsDBusMock(const QString& python)
{
    QProcess probe;
    probe.start(python, { QStringLiteral("-c"), QStringLiteral("import dbusmock") });
    // waitForFinished is also false when the program could not be started, so a bad path counts as
    // no dbusmock.
    return probe.waitForFinished(kStartMs) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// Debian's python3-dbusmock is for Debian's Python; the first python3 on the PATH may be another.
QString PythonWithDBusMock()
{
    const QStringList candidates{ QStandardPaths::findExecutable(QStringLiteral("python3")),
        QStringLiteral("/usr/bin/python3") };
    for (const QString& python : candidates) {
        if (!python.isEmpty() && ImportsDBusMock(python))
            return python;
    }
    return {};
}

void End(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks first and kills only after five seconds, so that a child has the chance to shut down by
    // itself.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

PrivateBus::~PrivateBus()
{
    StopMocks();
    QDBusConnection::disconnectFromBus(kOwnConnection);
    End(m_daemon);
}

QString PrivateBus::Start()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return QStringLiteral("dbus-daemon is not installed");
    m_python = PythonWithDBusMock();
    if (m_python.isEmpty())
        return QStringLiteral("python3-dbusmock is not installed");
    // Without forking, the daemon stays the child that End() can stop; its address arrives as a
    // line on standard output.
    m_daemon.start(
        daemon, { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    if (!m_daemon.waitForReadyRead(kStartMs))
        return QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    return m_address.isEmpty() ? QStringLiteral("dbus-daemon gave no address") : QString();
}

bool PrivateBus::StartMock(const QString& service, const QStringList& arguments)
{
    auto mock = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    mock->setProcessEnvironment(environment);
    mock->setStandardOutputFile(QProcess::nullDevice());
    mock->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mock->start(m_python, QStringList{ QStringLiteral("-m"), QStringLiteral("dbusmock") } + arguments);
    QProcess& started = *mock;
    m_mocks.push_back(std::move(mock));
    return started.waitForStarted(kStartMs) && WaitForService(service, started);
}

bool PrivateBus::WaitForService(const QString& service, const QProcess& mock)
{
    QDBusConnectionInterface* names = Connect(kOwnConnection).interface();
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired() && mock.state() == QProcess::Running) {
        if (names->isServiceRegistered(service))
            return true;
        // Runs the event loop between checks, which also lets QProcess notice that the child has
        // ended.
        QTest::qWait(20);
    }
    return false;
}

void PrivateBus::StopMocks()
{
    for (const std::unique_ptr<QProcess>& mock : m_mocks)
        End(*mock);
    m_mocks.clear();
}

QDBusConnection PrivateBus::Connect(const QString& name) const
{
    return QDBusConnection::connectToBus(m_address, name);
}

QDBusMessage PrivateBus::Call(const QString& service, const QString& path, const QString& interface,
    const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    // Blocks the calling thread until the reply comes; a timeout is returned as an error reply.
    return Connect(kOwnConnection).call(call, QDBus::Block, kStartMs);
}

QDBusMessage PrivateBus::Emit(const QString& service, const QString& path, const QString& interface,
    const QString& name, const QString& signature, const QVariantList& arguments)
{
    QVariantList wrapped;
    for (const QVariant& argument : arguments)
        wrapped << QVariant::fromValue(QDBusVariant(argument));
    return Call(service, path, kMockInterface, QStringLiteral("EmitSignal"),
        { interface, name, signature, QVariant::fromValue(wrapped) });
}
