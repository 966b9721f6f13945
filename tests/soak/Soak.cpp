// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Kill soak: runs the real main window in a child process that acts at random, kills it with
// SIGKILL at a random moment, and starts it again over the same folder, cycle after cycle. After
// every kill it checks the database (PRAGMA integrity_check, every committed row still there, no
// end before its start) and, for a kill while a task was timed, how much timed time the next
// start's offer could not keep. A last start that is not killed before its window is up lets the
// last kills be asked about. Prints the figures; exits 1 when a check failed, and a kill while
// timing that lost more than the sign of life's interval plus one tick, or that the next start
// never offered to keep, is a failed check.
//
//   velorin_soak [--cycles N] [--seed S] [--min-life-ms A] [--max-life-ms B] [--speed K]
//                [--wipe-sign-of-life]
#include "SoakChild.h"

#include "core/store/DbTime.h"
#include "core/tracking/SignOfLife.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

struct Row {
    QString start;
    QString end;
};

// A kill while a task was timed, on the program's clock.
struct TimedKill {
    qint64 killedAt = 0;
    qint64 startedAt = 0;
};

struct Figures {
    int cycles = 0;
    int killsWhileTiming = 0;
    int runsNotOffered = 0;
    int integrityFailures = 0;
    int rowsChecked = 0;
    int rowsLost = 0;
    int endsBeforeStarts = 0;
    int errorBoxes = 0;
    std::vector<double> lostSeconds;
};

class Soak {
public:
    Soak(const QString& self, quint32 seed, double speed, bool wipeSignOfLife)
        : m_self(self)
        , m_random(seed)
        , m_speed(speed)
        , m_wipeSignOfLife(wipeSignOfLife)
        , m_programNow(QDateTime::currentMSecsSinceEpoch())
    {
        m_journal = m_dir.filePath(QStringLiteral("journal.txt"));
    }

    // lifeMs: how long the child lives; 0: until its window is up (and it has asked its question).
    void Cycle(int lifeMs)
    {
        const qint64 realEpoch = QDateTime::currentMSecsSinceEpoch();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        QStringList args{ QStringLiteral("--child"), m_dir.path(), m_journal, QString::number(realEpoch),
            QString::number(m_programNow), QString::number(m_speed), QString::number(m_random.generate()) };
        if (m_wipeSignOfLife)
            args << QStringLiteral("wipe");
        const int readyBefore = ReadyLines();
        child.start(m_self, args);
        child.waitForStarted();
        if (lifeMs > 0)
            QThread::msleep(ulong(lifeMs));
        else
            WaitUntilReady(child, readyBefore);
        ::kill(pid_t(child.processId()), SIGKILL);
        const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
        child.waitForFinished(10000);
        const qint64 programKill = m_programNow + qint64((killedAt - realEpoch) * m_speed);

        ReadJournal(programKill);
        CheckDatabase();
        m_figures.cycles += lifeMs > 0;
        // The next start comes a few seconds later on the program's clock.
        m_programNow = programKill + 3000;
    }

    int RandomLifeMs(int minLifeMs, int maxLifeMs)
    {
        return minLifeMs + int(m_random.bounded(std::max(1, maxLifeMs - minLifeMs)));
    }

    const Figures& Result() const { return m_figures; }
    int Unanswered() const { return int(m_pendingKills.size()); }

private:
    int ReadyLines() const
    {
        QFile file(m_journal);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return int(file.readAll().split('\n').count("ready"));
    }

    void WaitUntilReady(QProcess& child, int readyBefore)
    {
        for (int waited = 0; waited < 30000 && child.state() == QProcess::Running; waited += 20) {
            if (ReadyLines() > readyBefore)
                return;
            QThread::msleep(20);
        }
    }

    // Reads what the child committed since the last kill; a task still timed at the kill is a
    // run whose time the next start should offer to keep.
    void ReadJournal(qint64 programKill)
    {
        QFile file(m_journal);
        file.open(QIODevice::ReadOnly);
        file.seek(m_journalRead);
        const QByteArray added = file.readAll();
        const qsizetype complete = added.lastIndexOf('\n') + 1;
        m_journalRead += complete;
        for (const QByteArray& line : added.left(complete).split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f[0] == "row" && f.size() == 4)
                m_rows.insert(f[1].toInt(), { Text(f[2]), Text(f[3]) });
            else if (f[0] == "start" && f.size() == 3)
                m_timed = f[1].toInt(), m_timedStart = f[2].toLongLong(), m_timedEntries.insert(m_timed, Text(f[2]));
            else if (f[0] == "stop" && f.size() == 3)
                m_timed = 0;
            else if (f[0] == "asked" && f.size() == 3)
                Answered(f[1].toInt(), f[2].toLongLong());
            else if (f[0] == "ready")
                m_notOffered.insert(m_pendingKills), m_pendingKills.clear();
            else if (f[0] == "box")
                ++m_figures.errorBoxes, std::fprintf(stderr, "error box: %s\n", line.constData());
        }
        if (m_timed != 0) {
            ++m_figures.killsWhileTiming;
            m_pendingKills.insert(m_timed, { programKill, m_timedStart });
            m_timed = 0; // killed: the next child starts with nothing timed
        }
    }

    void Answered(int code, qint64 lastSeen)
    {
        if (!m_pendingKills.contains(code))
            return;
        m_figures.lostSeconds.push_back(double(m_pendingKills.take(code).killedAt - lastSeen) / 1000.0);
    }

    // A window that came up without asking about a run killed while timed: unless the run's end
    // was stored before the kill (a stop the journal had not told yet), the whole run was lost.
    void CheckNotOffered(const QMap<int, Row>& stored)
    {
        for (auto it = m_notOffered.cbegin(); it != m_notOffered.cend(); ++it) {
            const auto found = stored.constFind(it.key());
            if (found != stored.cend() && found->end != found->start)
                continue;
            ++m_figures.runsNotOffered;
            m_figures.lostSeconds.push_back(double(it->killedAt - it->startedAt) / 1000.0);
        }
        m_notOffered.clear();
    }

    static QString Text(const QByteArray& ms)
    {
        return DbTime::ToText(QDateTime::fromMSecsSinceEpoch(ms.toLongLong()));
    }

    void CheckDatabase()
    {
        const QString name = QStringLiteral("soak%1").arg(m_figures.cycles);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir.filePath(QStringLiteral("DATA/Velorin.db")));
            if (db.open()) {
                QSqlQuery query(db);
                query.exec(QStringLiteral("PRAGMA integrity_check"));
                if (!query.next() || query.value(0).toString() != QLatin1String("ok"))
                    ++m_figures.integrityFailures;
                CheckRows(db);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    void CheckRows(QSqlDatabase& db)
    {
        QMap<int, Row> stored;
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT Code, StartTime, EndTime FROM \"TaskLog.DAT\"")))
            return; // a database killed before its tables were made
        int endsBeforeStarts = 0;
        while (query.next()) {
            const Row row{ query.value(1).toString(), query.value(2).toString() };
            stored.insert(query.value(0).toInt(), row);
            endsBeforeStarts += row.end < row.start;
        }
        m_figures.endsBeforeStarts = endsBeforeStarts;
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
            ++m_figures.rowsChecked;
            const auto found = stored.constFind(it.key());
            if (found == stored.cend() || found->start != it->start || found->end != it->end)
                ++m_figures.rowsLost;
        }
        for (auto it = m_timedEntries.cbegin(); it != m_timedEntries.cend(); ++it) {
            ++m_figures.rowsChecked;
            if (!stored.contains(it.key()))
                ++m_figures.rowsLost;
        }
        CheckNotOffered(stored);
    }

    QString m_self;
    QTemporaryDir m_dir;
    QString m_journal;
    qint64 m_journalRead = 0;
    QRandomGenerator m_random;
    double m_speed;
    bool m_wipeSignOfLife;
    qint64 m_programNow;
    int m_timed = 0;
    qint64 m_timedStart = 0;
    QMap<int, Row> m_rows;
    QMap<int, QString> m_timedEntries;
    QMap<int, TimedKill> m_pendingKills; // entry code -> its kill, not yet asked about
    QMap<int, TimedKill> m_notOffered; // a later window came up without asking
    Figures m_figures;
};

// The most a kill while timing may cost, on the program's clock: the sign of life is rewritten at
// the first tick at least its interval after the last write, and the ticks come a second apart on
// the real clock, which is `speed` seconds on the child's.
double LossLimitSeconds(double speed)
{
    return double(SignOfLife::kIntervalMs) / 1000.0 + std::max(1.0, speed);
}

void Print(const Figures& f, int unanswered, double speed)
{
    std::vector<double> lost = f.lostSeconds;
    std::sort(lost.begin(), lost.end());
    const auto at = [&](double q) { return lost.empty() ? 0.0 : lost[size_t(q * double(lost.size() - 1))]; };
    double sum = 0;
    for (double s : lost)
        sum += s;
    std::printf("cycles: %d (kill -9 at a random moment, program clock at %gx)\n", f.cycles, speed);
    std::printf("integrity_check failures: %d\n", f.integrityFailures);
    std::printf("committed-row checks after the kills: %d, rows lost or changed: %d\n", f.rowsChecked, f.rowsLost);
    std::printf("entries ending before they start: %d\n", f.endsBeforeStarts);
    std::printf("error boxes: %d\n", f.errorBoxes);
    std::printf("kills while timing: %d, time kept at the next start: %zu, never offered: %d, not yet asked: %d\n",
        f.killsWhileTiming, lost.size() - size_t(f.runsNotOffered), f.runsNotOffered, unanswered);
    std::printf("time lost per kill while timing (s): mean %.1f, median %.1f, p95 %.1f, max %.1f (limit %.1f)\n",
        lost.empty() ? 0.0 : sum / double(lost.size()), at(0.5), at(0.95), lost.empty() ? 0.0 : lost.back(),
        LossLimitSeconds(speed));
}

// Prints each failed check on a line of its own; true when there is none.
bool Passed(const Figures& f, double speed)
{
    const double maxLost = f.lostSeconds.empty() ? 0.0 : *std::max_element(f.lostSeconds.begin(), f.lostSeconds.end());
    int failed = 0;
    const auto check = [&failed](bool ok, const char* what, double figure) {
        if (!ok)
            ++failed, std::printf("FAIL: %s: %g\n", what, figure);
    };
    check(f.integrityFailures == 0, "integrity_check failures", f.integrityFailures);
    check(f.rowsLost == 0, "committed rows lost or changed", f.rowsLost);
    check(f.endsBeforeStarts == 0, "entries ending before they start", f.endsBeforeStarts);
    check(f.runsNotOffered == 0, "runs killed while timed that the next start never offered to keep", f.runsNotOffered);
    check(maxLost <= LossLimitSeconds(speed), "most time lost by a kill while timing (s)", maxLost);
    return failed == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if ((argc == 8 || argc == 9) && QByteArray(argv[1]) == "--child") {
        SoakChildArgs args{ QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
            QByteArray(argv[4]).toLongLong(), QByteArray(argv[5]).toLongLong(), QByteArray(argv[6]).toDouble(),
            QByteArray(argv[7]).toUInt(), argc == 9 && QByteArray(argv[8]) == "wipe" };
        return RunSoakChild(argc, argv, args);
    }
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        { { QStringLiteral("cycles"), QStringLiteral("Kill cycles."), QStringLiteral("n"), QStringLiteral("1000") },
            { QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("s"), QStringLiteral("1") },
            { QStringLiteral("min-life-ms"), QStringLiteral("Shortest life of a child."), QStringLiteral("ms"),
                QStringLiteral("100") },
            { QStringLiteral("max-life-ms"), QStringLiteral("Longest life of a child."), QStringLiteral("ms"),
                QStringLiteral("2500") },
            { QStringLiteral("speed"), QStringLiteral("How much faster the program's clock runs."), QStringLiteral("k"),
                QStringLiteral("29") },
            { QStringLiteral("wipe-sign-of-life"),
                QStringLiteral("Empty every sign of life the child writes, as a failed write once did (to check that "
                               "the soak fails then).") } });
    parser.addHelpOption();
    parser.process(app);
    const double speed = parser.value(QStringLiteral("speed")).toDouble();
    Soak soak(QCoreApplication::applicationFilePath(), parser.value(QStringLiteral("seed")).toUInt(), speed,
        parser.isSet(QStringLiteral("wipe-sign-of-life")));
    const int cycles = parser.value(QStringLiteral("cycles")).toInt();
    const int minLifeMs = parser.value(QStringLiteral("min-life-ms")).toInt();
    const int maxLifeMs = parser.value(QStringLiteral("max-life-ms")).toInt();
    for (int i = 0; i < cycles; ++i)
        soak.Cycle(soak.RandomLifeMs(minLifeMs, maxLifeMs));
    soak.Cycle(0);
    Print(soak.Result(), soak.Unanswered(), speed);
    return Passed(soak.Result(), speed) ? 0 : 1;
}
