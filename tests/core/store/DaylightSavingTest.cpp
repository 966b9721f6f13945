// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Durations are real elapsed time across both changes of the clocks, in Berlin's zone: the store
// keeps each moment's instant beside its local-time text and sums the instants.
#include "core/store/DbTime.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"
#include "support/TempAppFolder.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// A moment given in UTC, as the local clock reads it (with its own offset).
QDateTime Utc(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Qt::UTC).toLocalTime();
}

qint64 UtcMs(int month, int day, int hour, int minute, int second = 0)
{
    return Utc(month, day, hour, minute, second).toMSecsSinceEpoch();
}

struct StoredRow {
    QString start, end;
    qint64 startInstant = 0, endInstant = 0;
};

StoredRow OnlyRow(TVelorinDataBase& db)
{
    QSqlQuery query(db.Session().Database());
    query.exec(u"SELECT StartTime, EndTime, StartInstant, EndInstant FROM \"TaskLog.DAT\""_s);
    query.next();
    return { query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong(),
        query.value(3).toLongLong() };
}

} // namespace

class DaylightSavingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(Utc(10, 25, 0, 30).offsetFromUtc(), 7200); }

    // October 25th 2026: 03:00 summer time becomes 02:00 winter time. March 29th 2026: 02:00
    // winter time becomes 03:00 summer time.
    void runAcrossAChange_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<qint64>("durationMs");

        // The end text would read an hour before its start: it is kept at the start instead.
        QTest::newRow("22 s across the change to winter time")
            << Utc(10, 25, 0, 59, 48) << Utc(10, 25, 1, 0, 10) << u"2026-10-25 02:59:48.000"_s
            << u"2026-10-25 02:59:48.000"_s << qint64(22'000);
        QTest::newRow("the repeated hour, once in each")
            << Utc(10, 25, 0, 30) << Utc(10, 25, 1, 30) << u"2026-10-25 02:30:00.000"_s << u"2026-10-25 02:30:00.000"_s
            << qint64(3'600'000);
        QTest::newRow("20 s across the change to summer time")
            << Utc(3, 29, 0, 59, 50) << Utc(3, 29, 1, 0, 10) << u"2026-03-29 01:59:50.000"_s
            << u"2026-03-29 03:00:10.000"_s << qint64(20'000);
        QTest::newRow("a whole night across the change to summer time")
            << Utc(3, 28, 22, 0) << Utc(3, 29, 5, 0) << u"2026-03-28 23:00:00.000"_s << u"2026-03-29 07:00:00.000"_s
            << qint64(7 * 3'600'000 - 1); // the split loses the last millisecond before midnight
    }

    // Timed: the entry is written at the start and ended by the stop, as the running task does.
    void runAcrossAChange()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        QFETCH(qint64, durationMs);
        StoreUnderTest store;
        store.db().InsertCategory(u"Project"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"Task"_s, 1);
        const int code = store.db().InsertTaskLog(1, 1, start, start);
        store.db().EndTaskLogAt(code, RunningEntry{ start, 1, 1 }, end);

        const QVector<TaskLogRow> rows = store.db().TaskLogsStartingFrom(start.addDays(-1));
        qint64 listed = 0;
        for (const TaskLogRow& row : rows) {
            QVERIFY(row.end >= row.start);
            listed += row.start.msecsTo(row.end);
        }
        QCOMPARE(listed, durationMs);
        QCOMPARE(store.db().TaskDurations(start.addDays(-1), end.addDays(1)).value(1), durationMs);
        qint64 exported = 0;
        for (const ExportRow& row : store.db().ExportRows(start.date().addDays(-1), end.date().addDays(1)))
            exported += row.durationMs;
        QCOMPARE(exported, durationMs);
        const QVariantList starts = ColumnOf(store.db(), u"SELECT StartTime FROM \"TaskLog.DAT\" ORDER BY Code"_s);
        const QVariantList ends = ColumnOf(store.db(), u"SELECT EndTime FROM \"TaskLog.DAT\" ORDER BY Code"_s);
        QCOMPARE(starts.first().toString(), startText);
        QCOMPARE(ends.last().toString(), endText);
        for (qsizetype i = 0; i < starts.size(); ++i)
            QVERIFY(ends[i].toString() >= starts[i].toString());
        if (rows.size() == 1) {
            // Edited by hand to the same span, the entry keeps the same time.
            store.db().UpdateTaskLog(rows.first().code, 1, 1, start, end);
            QCOMPARE(store.db().TaskDurations(start.addDays(-1), end.addDays(1)).value(1), durationMs);
        }
    }

    // The day total of the change to winter time: an hour of work before it and a run across it.
    void dayTotalOfTheChangeToWinterTime()
    {
        StoreUnderTest store;
        store.db().InsertTaskLog(1, 1, Utc(10, 24, 22, 0), Utc(10, 24, 23, 0));
        store.db().InsertTaskLog(1, 1, Utc(10, 25, 0, 59, 48), Utc(10, 25, 1, 0, 10));
        QCOMPARE(store.db().TaskDurations(At(2026, 10, 25), At(2026, 10, 25, 23, 59, 59)).value(1), qint64(3'622'000));
    }

    // Entries written before the instants existed get them from their texts at the upgrade.
    void upgradeFillsTheInstants_data()
    {
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<qint64>("startInstant");
        QTest::addColumn<qint64>("endInstant");
        QTest::addColumn<QString>("endTextAfter");

        QTest::newRow("an ordinary day") << u"2026-12-17 09:00:00.000"_s << u"2026-12-17 10:00:00.000"_s
                                         << UtcMs(12, 17, 8, 0) << UtcMs(12, 17, 9, 0) << u"2026-12-17 10:00:00.000"_s;
        QTest::newRow("the repeated hour takes its first occurrence")
            << u"2026-10-25 02:30:00.000"_s << u"2026-10-25 02:45:00.000"_s << UtcMs(10, 25, 0, 30)
            << UtcMs(10, 25, 0, 45) << u"2026-10-25 02:45:00.000"_s;
        QTest::newRow("an end stored an hour back is the second occurrence")
            << u"2026-10-25 02:59:48.000"_s << u"2026-10-25 02:00:10.000"_s << UtcMs(10, 25, 0, 59, 48)
            << UtcMs(10, 25, 1, 0, 10) << u"2026-10-25 02:59:48.000"_s;
        QTest::newRow("across the skipped hour")
            << u"2026-03-29 01:59:50.000"_s << u"2026-03-29 03:00:10.000"_s << UtcMs(3, 29, 0, 59, 50)
            << UtcMs(3, 29, 1, 0, 10) << u"2026-03-29 03:00:10.000"_s;
        QTest::newRow("an end earlier than its start, no change near")
            << u"2026-12-17 10:00:00.000"_s << u"2026-12-17 09:00:00.000"_s << UtcMs(12, 17, 9, 0)
            << UtcMs(12, 17, 9, 0) << u"2026-12-17 10:00:00.000"_s;
    }

    void upgradeFillsTheInstants()
    {
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        QFETCH(qint64, startInstant);
        QFETCH(qint64, endInstant);
        QFETCH(QString, endTextAfter);
        TempAppFolder app;
        {
            const QString name = UniqueConnectionName();
            {
                QSqlDatabase old = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
                old.setDatabaseName(app.File(u"DATA/Velorin.db"_s));
                QVERIFY(old.open());
                QSqlQuery query(old);
                QVERIFY(query.exec(u"CREATE TABLE \"TaskLog.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "TaskCode INT NOT NULL, CategoryCode INT NOT NULL, StartTime DATETIME NOT NULL, "
                                   "EndTime DATETIME NOT NULL)"_s));
                query.prepare(u"INSERT INTO \"TaskLog.DAT\" (TaskCode, CategoryCode, StartTime, EndTime) "
                              "VALUES (1, 1, :S, :E)"_s);
                query.bindValue(u":S"_s, startText);
                query.bindValue(u":E"_s, endText);
                QVERIFY(query.exec());
            }
            QSqlDatabase::removeDatabase(name);
        }
        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(app.Path());
        db.Session().UpgradeTables();
        db.Session().UpgradeTables(); // nothing left to fill

        const StoredRow row = OnlyRow(db);
        QCOMPARE(row.start, startText);
        QCOMPARE(row.end, endTextAfter);
        QCOMPARE(row.startInstant, startInstant);
        QCOMPARE(row.endInstant, endInstant);
        QCOMPARE(db.TaskDurations(At(2026, 1, 1), At(2026, 12, 31, 23, 59, 59)).value(1), endInstant - startInstant);
    }
};

int main(int argc, char** argv)
{
    // Before anything reads the time zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    DaylightSavingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DaylightSavingTest.moc"
