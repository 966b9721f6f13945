// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader the store's long listings run on, straight over SQLite on the session's connection.
#include "core/store/BulkReader.h"
#include "core/store/DbTime.h"
#include "core/store/StoreError.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const char* const kTaskByName = "Select Code, TaskName, CategoryCode From \"TaskList.DAT\" Where TaskName=:Name";
const char* const kEntriesFrom = "Select Code, StartTime, StartInstant, EndInstant From \"TaskLog.DAT\" "
                                 "Where StartTime>=:From Order By Code";

} // namespace

class BulkReaderTest : public QObject {
    Q_OBJECT

private slots:
    // A bound text comes back byte for byte, and a 64-bit column keeps all its digits.
    void rowsAndTypes()
    {
        StoreUnderTest store;
        const QString name = u"Say \"hi\", 'there' 작업 기록"_s;
        store.db().InsertTaskList(u"Other"_s, 3);
        store.db().InsertTaskList(name, 7);
        store.db().InsertTaskLog(2, 7, At(2026, 12, 14, 9), At(2026, 12, 14, 10));

        BulkReader task(store.db().Session().Database(), kTaskByName);
        task.Bind(":Name", name);
        QVERIFY(task.Next());
        QCOMPARE(task.Int64(0), 2);
        QCOMPARE(task.Text(1), name);
        QCOMPARE(task.Utf8(1), name.toUtf8());
        QCOMPARE(task.Int64(2), 7);
        QVERIFY(!task.Next());

        BulkReader entry(store.db().Session().Database(), kEntriesFrom);
        entry.Bind(":From", DbTime::ToText(At(2026, 12, 14)));
        QVERIFY(entry.Next());
        QCOMPARE(entry.Utf8(1), QByteArrayView("2026-12-14 09:00:00.000"));
        QCOMPARE(entry.Int64(2), DbTime::Instant(At(2026, 12, 14, 9)));
        QCOMPARE(entry.Int64(3) - entry.Int64(2), 3'600'000);
    }

    void nulls()
    {
        StoreUnderTest store;
        store.db().InsertTaskLog(1, 1, At(2026, 12, 14, 9), At(2026, 12, 14, 10));
        QVERIFY(ExecSql(store.db(), u"Update \"TaskLog.DAT\" Set StartInstant=NULL"_s));

        BulkReader entry(store.db().Session().Database(),
            "Select StartInstant, EndInstant, NULL As NoText From \"TaskLog.DAT\" Where Code=:Code");
        entry.Bind(":Code", 1);
        QVERIFY(entry.Next());
        QVERIFY(entry.IsNull(0));
        QCOMPARE(entry.Int64(0), 0);
        QVERIFY(!entry.IsNull(1));
        QVERIFY(entry.IsNull(2));
        QVERIFY(entry.Text(2).isEmpty());
        QVERIFY(entry.Utf8(2).isEmpty());
    }

    void emptyResult()
    {
        StoreUnderTest store;
        store.db().InsertTaskLog(1, 1, At(2026, 12, 14, 9), At(2026, 12, 14, 10));

        BulkReader entries(store.db().Session().Database(), kEntriesFrom);
        entries.Bind(":From", DbTime::ToText(At(2026, 12, 15)));
        QVERIFY(!entries.Next());
        QVERIFY(!entries.Next());
    }

    // The reader runs on the store's own connection: it sees what that connection has written and
    // not yet committed, as every other statement of the store does.
    void seesTheConnectionsOwnTransaction()
    {
        StoreUnderTest store;
        QVERIFY(ExecSql(store.db(), u"BEGIN"_s));
        store.db().InsertTaskList(u"Uncommitted"_s, 1);

        BulkReader task(store.db().Session().Database(), kTaskByName);
        task.Bind(":Name", u"Uncommitted"_s);
        QVERIFY(task.Next());
        QVERIFY(ExecSql(store.db(), u"ROLLBACK"_s));
    }

    // Another program holding the file alone: the message says what was read, the file and the
    // engine's reason, and the failure is a lock to wait for.
    void lockedStore()
    {
        StoreUnderTest store(TempAppFolder::Medium::Memory, 50);
        store.db().InsertTaskLog(1, 1, At(2026, 12, 14, 9), At(2026, 12, 14, 10));
        SecondConnection other(store.db().Session().DatabasePath(), u"BEGIN EXCLUSIVE"_s);
        QVERIFY(other.Locked());

        std::optional<StoreError> failure;
        try {
            BulkReader entries(store.db().Session().Database(), kEntriesFrom);
            entries.Bind(":From", DbTime::ToText(At(2026, 12, 14)));
            while (entries.Next()) { }
        } catch (const StoreError& error) {
            failure = error;
        }
        QVERIFY(failure.has_value());
        QCOMPARE(failure->Message(),
            u"Could not read \"TaskLog.DAT\" in the database file %1.\nReason: database is locked"_s.arg(
                QDir::toNativeSeparators(store.db().Session().DatabasePath())));
        QCOMPARE(failure->ErrorKind(), StoreError::Kind::Locked);
    }

    void closedStore()
    {
        StoreUnderTest store;
        store.db().Session().CloseSession();
        QVERIFY(StoreErrorOf([&] {
            BulkReader(store.db().Session().Database(), kEntriesFrom);
        }).contains(u"is not open"_s));
    }
};

QTEST_GUILESS_MAIN(BulkReaderTest)
#include "BulkReaderTest.moc"
