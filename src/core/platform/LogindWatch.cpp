// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/LogindWatch.h"

#include "core/platform/PlatformLog.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <unistd.h>

namespace {

// Follows logind over D-Bus and passes on what it tells as Qt signals. The constructor subscribes
// to sleep at the manager, then FindSession picks a session whose LockedHint can be read,
// subscribes to it and takes the hint as the starting state. From then on Lock, Unlock and changes
// of the hint all go through SetLocked, which drops repeats. The calls block, each with its own
// time limit, so the waits of several slow answers add up.
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kUser = QStringLiteral("org.freedesktop.login1.User");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");
// logind answers at once; one that does not must not hold up the program's start.
constexpr int kCallTimeoutMs = 1000;

// Errors that mean nobody is there to ask, as opposed to a question logind could not answer.
bool NobodyAnswers(const QDBusError& error)
{
    // Any other error counts as an answer, for instance that this process belongs to no session,
    // and SessionCandidates then goes on to its next source.
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
        return true;
    default:
        return false;
    }
}

// The object path in the user's Display property, a structure of session id and path. The path "/"
// stands for no graphical session and gives an empty string, as does a value with another
// signature.
QString SessionOfDisplay(const QVariant& display)
{
    const QDBusArgument argument = display.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(so)"))
        return {};
    QString id;
    QDBusObjectPath path;
    // The fields of a structure can only be read in order, so the id is taken out although just
    // the path is used.
    argument.beginStructure();
    argument >> id >> path;
    argument.endStructure();
    return path.path() == QLatin1String("/") ? QString() : path.path();
}

} // namespace

LogindWatch::LogindWatch(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected()) {
        qCInfo(lcPlatform) << "no system bus: sleep and the session's lock are not heard";
        return;
    }
    // Sleep is announced by the manager and not by a session, so it is heard even when FindSession
    // finds none.
    m_bus.connect(
        kService, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), this, SLOT(OnPrepareForSleep(bool)));
    FindSession();
}

void LogindWatch::FindSession()
{
    const std::optional<QStringList> candidates = SessionCandidates();
    if (!candidates)
        return;
    // The order is the order of preference: the first session with a readable hint is watched and
    // the rest are not asked.
    for (const QString& path : *candidates) {
        const std::optional<bool> locked = ReadLockedHint(path);
        if (!locked)
            continue;
        // Must be set before WatchSession, which subscribes at this path; it is also what makes
        // SessionFound() true.
        m_sessionPath = path;
        WatchSession();
        // Set directly and not through SetLocked, so the starting state emits no LockChanged; it
        // is read with Locked().
        m_locked = *locked;
        qCDebug(lcPlatform) << "watching the lock of session" << path;
        return;
    }
    qCInfo(lcPlatform) << "this program's logind session was not found, its lock is not heard";
}

// This process's session; else the one the environment names (a program started by a user
// service is in no session); else the user's graphical session. A candidate counts once its
// LockedHint can be read. Nothing when logind does not answer at all.
std::optional<QStringList> LogindWatch::SessionCandidates() const
{
    QStringList paths;
    QDBusMessage byPid
        = QDBusMessage::createMethodCall(kService, kManagerPath, kManager, QStringLiteral("GetSessionByPID"));
    // QtDBus derives the argument's D-Bus type from the C++ type, and logind expects an unsigned
    // 32-bit number here; a plain int would not match the method.
    byPid << quint32(::getpid());
    const QDBusReply<QDBusObjectPath> ofProcess = m_bus.call(byPid, QDBus::Block, kCallTimeoutMs);
    if (ofProcess.isValid())
        paths << ofProcess.value().path();
    else if (NobodyAnswers(ofProcess.error())) {
        qCInfo(lcPlatform) << "logind does not answer, the session's lock is not heard:" << ofProcess.error().message();
        return std::nullopt;
    }

    // From here on a failed call only leaves its candidate out; the first call alone decides that
    // logind is not there.
    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    if (!sessionId.isEmpty()) {
        QDBusMessage byId
            = QDBusMessage::createMethodCall(kService, kManagerPath, kManager, QStringLiteral("GetSession"));
        byId << sessionId;
        const QDBusReply<QDBusObjectPath> named = m_bus.call(byId, QDBus::Block, kCallTimeoutMs);
        if (named.isValid())
            paths << named.value().path();
    }

    const std::optional<QVariant> display
        = ReadProperty(QStringLiteral("/org/freedesktop/login1/user/self"), kUser, QStringLiteral("Display"));
    if (display) {
        const QString path = SessionOfDisplay(*display);
        if (!path.isEmpty())
            paths << path;
    }
    // The sources can name the same session. The first copy stays, so the order holds and no
    // session is asked twice.
    paths.removeDuplicates();
    return paths;
}

// Properties.Get wraps the value in a D-Bus variant, which is taken off here. Every error, a
// timeout included, gives nothing.
std::optional<QVariant> LogindWatch::ReadProperty(
    const QString& path, const QString& interface, const QString& name) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("Get"));
    get << interface << name;
    const QDBusReply<QDBusVariant> reply = m_bus.call(get, QDBus::Block, kCallTimeoutMs);
    if (!reply.isValid())
        return std::nullopt;
    return reply.value().variant();
}

// The type is checked because toBool() would turn an unsuitable value into a plain false, which
// would read as "not locked".
std::optional<bool> LogindWatch::ReadLockedHint(const QString& path) const
{
    const std::optional<QVariant> hint = ReadProperty(path, kSession, kLockedHint);
    if (!hint || hint->metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return hint->toBool();
}

// PropertiesChanged belongs to the general properties interface and names the interface concerned
// in its first argument, which is why OnPropertiesChanged has to filter.
void LogindWatch::WatchSession()
{
    m_bus.connect(kService, m_sessionPath, kSession, QStringLiteral("Lock"), this, SLOT(OnLock()));
    m_bus.connect(kService, m_sessionPath, kSession, QStringLiteral("Unlock"), this, SLOT(OnUnlock()));
    m_bus.connect(kService, m_sessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
        SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList)));
}

// One lock can be told twice. With m_locked false, OnLock sets it to true and emits; a LockedHint
// of true that follows finds no difference and emits nothing. The field is set before the signal,
// so a slot that asks Locked() sees the new state.
void LogindWatch::SetLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    emit LockChanged(locked);
}

void LogindWatch::OnPrepareForSleep(bool starting)
{
    if (starting)
        emit SleepStarting();
    else
        emit SleepEnded();
}

void LogindWatch::OnLock()
{
    SetLocked(true);
}

void LogindWatch::OnUnlock()
{
    SetLocked(false);
}

void LogindWatch::OnPropertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
{
    if (interface != kSession)
        return;
    // A changed property comes with its value, an invalidated one with its name only and has to be
    // read again. If that read fails, the last known state stays.
    if (changed.contains(kLockedHint))
        SetLocked(changed.value(kLockedHint).toBool());
    else if (invalidated.contains(kLockedHint)) {
        if (const std::optional<bool> locked = ReadLockedHint(m_sessionPath))
            SetLocked(*locked);
    }
}
