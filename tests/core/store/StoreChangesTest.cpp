// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the store says it changed: once, after the commit, for a command made by hand; nothing for
// a command that failed, and nothing for timing, which has signals of its own.
#include "core/store/StoreChanges.h"

#include "core/store/uDataBase.h"
#include "core/tracking/TimingSession.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Command = std::function<void(TVelorinDataBase&)>;

const QDateTime kNine = At(2026, 12, 17, 9, 0);

// Project 1 with task 1 and its entry 1.
void Seed(TVelorinDataBase& db)
{
    db.InsertCategory(u"Project"_s, u"clBlack"_s);
    db.InsertTaskList(u"Task"_s, 1);
    db.InsertTaskLog(1, 1, kNine, kNine.addSecs(600));
}

// Both signals of the store, and the commits made before each was emitted.
struct ChangeWatch {
    explicit ChangeWatch(TVelorinDataBase& db)
        : commits(db)
        , tasks(&db.Changes(), &StoreChanges::TasksChanged)
        , entries(&db.Changes(), &StoreChanges::EntriesChanged)
    {
        const auto note = [this] { commitsAtSignal << commits.Count(); };
        QObject::connect(&db.Changes(), &StoreChanges::TasksChanged, &context, note);
        QObject::connect(&db.Changes(), &StoreChanges::EntriesChanged, &context, note);
    }

    CommitCounter commits;
    QSignalSpy tasks;
    QSignalSpy entries;
    QObject context;
    QList<int> commitsAtSignal;
};

void FailOn(TVelorinDataBase& db, const char* event, const char* table)
{
    QVERIFY(ExecSql(db,
        u"Create Trigger fail_%1 Before %1 On \"%2\" Begin Select Raise(Abort, 'disk full'); End"_s.arg(
            QLatin1String(event), QLatin1String(table))));
}

} // namespace

Q_DECLARE_METATYPE(Command)

class StoreChangesTest : public QObject {
    Q_OBJECT

private slots:
    void commandSaysOnceAfterItsCommit_data();
    void commandSaysOnceAfterItsCommit();
    void failedCommandSaysNothing_data();
    void failedCommandSaysNothing();
    void timingSaysNothing();
};

void StoreChangesTest::commandSaysOnceAfterItsCommit_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("tasks"); // TasksChanged, or else EntriesChanged
    const auto row = [](const char* name, Command command, bool tasks) { QTest::newRow(name) << command << tasks; };
    row(
        "add a project", [](TVelorinDataBase& db) { db.InsertCategory(u"Second"_s, u"clBlack"_s); }, true);
    row(
        "rename a project", [](TVelorinDataBase& db) { db.UpdateCategory(1, u"Renamed"_s, u"clRed"_s); }, true);
    row(
        "untick a project", [](TVelorinDataBase& db) { db.SetCategorySelected(u"1"_s, false); }, true);
    row(
        "order one project", [](TVelorinDataBase& db) { db.SetCategorySortOrder(1, 2); }, true);
    row(
        "order the projects", [](TVelorinDataBase& db) { db.SetCategorySortOrders({ 1 }); }, true);
    row(
        "delete a project", [](TVelorinDataBase& db) { db.DeleteCategory(1); }, true);
    row(
        "add a task", [](TVelorinDataBase& db) { db.InsertTaskList(u"Second"_s, 1); }, true);
    row(
        "edit a task", [](TVelorinDataBase& db) { db.UpdateTaskList(1, u"Renamed"_s, 1); }, true);
    row(
        "order one task", [](TVelorinDataBase& db) { db.SetTaskListSortOrder(1, 2); }, true);
    row(
        "order the tasks", [](TVelorinDataBase& db) { db.SetTaskListSortOrders({ 1 }); }, true);
    row(
        "delete a task", [](TVelorinDataBase& db) { db.DeleteTaskList(1); }, true);
    row(
        "add an entry across midnight",
        [](TVelorinDataBase& db) { db.InsertTaskLog(1, 1, At(2026, 12, 16, 23), At(2026, 12, 17, 1)); }, false);
    row(
        "correct an entry", [](TVelorinDataBase& db) { db.UpdateTaskLog(1, 1, 1, kNine, kNine.addSecs(60)); }, false);
    row(
        "delete an entry", [](TVelorinDataBase& db) { db.DeleteTaskLog(1); }, false);
}

void StoreChangesTest::commandSaysOnceAfterItsCommit()
{
    QFETCH(Command, command);
    QFETCH(bool, tasks);
    StoreUnderTest store;
    Seed(store.db());
    ChangeWatch watch(store.db());

    command(store.db());
    QCOMPARE(watch.tasks.size(), tasks ? 1 : 0);
    QCOMPARE(watch.entries.size(), tasks ? 0 : 1);
    QCOMPARE(watch.commitsAtSignal.size(), 1);
    QCOMPARE_GT(watch.commitsAtSignal.first(), 0);
}

void StoreChangesTest::failedCommandSaysNothing_data()
{
    QTest::addColumn<QString>("fault"); // a lock held by another connection, or a failing trigger
    QTest::addColumn<Command>("command");
    const auto row = [](const char* name, const char* fault, Command command) {
        QTest::newRow(name) << QString::fromLatin1(fault) << command;
    };
    row("add a project while another writes", "lock",
        [](TVelorinDataBase& db) { db.InsertCategory(u"Second"_s, u"clBlack"_s); });
    row("order the tasks while another writes", "lock", [](TVelorinDataBase& db) { db.SetTaskListSortOrders({ 1 }); });
    row("delete an entry while another writes", "lock", [](TVelorinDataBase& db) { db.DeleteTaskLog(1); });
    // The project's row goes first; the entries' delete fails and the whole command rolls back.
    row("delete a project whose entries cannot go", "DELETE", [](TVelorinDataBase& db) { db.DeleteCategory(1); });
    // The first day's piece is written; the edited row's update fails and takes it back.
    row("correct an entry across midnight", "UPDATE",
        [](TVelorinDataBase& db) { db.UpdateTaskLog(1, 1, 1, At(2026, 12, 16, 23), At(2026, 12, 17, 1)); });
}

void StoreChangesTest::failedCommandSaysNothing()
{
    QFETCH(QString, fault);
    QFETCH(Command, command);
    StoreUnderTest store(TempAppFolder::Medium::Memory, 100);
    Seed(store.db());
    std::unique_ptr<SecondConnection> other;
    if (fault == u"lock"_s) {
        other = std::make_unique<SecondConnection>(store.db().Session().DatabasePath(), u"BEGIN IMMEDIATE"_s);
        QVERIFY(other->Locked());
    } else {
        FailOn(store.db(), qPrintable(fault), "TaskLog.DAT");
    }
    const QStringList entries = StoredEntries(store.db());
    ChangeWatch watch(store.db());

    QVERIFY(!StoreErrorOf([&] { command(store.db()); }).isEmpty());
    QCOMPARE(watch.tasks.size(), 0);
    QCOMPARE(watch.entries.size(), 0);
    other.reset();
    QCOMPARE(StoredEntries(store.db()), entries);
}

// A start, a switch and a stop write entries, and the history hears of them from the timing
// session: a store signal would reload it at every start.
void StoreChangesTest::timingSaysNothing()
{
    FakeClock clock(kNine);
    StoreUnderTest store;
    Seed(store.db());
    store.db().InsertTaskList(u"Other"_s, 1);
    TimingSession timing(store.db());
    ChangeWatch watch(store.db());

    timing.Start({ 1, 1, u"Task"_s });
    clock.Advance(60'000);
    timing.Start({ 2, 1, u"Other"_s });
    clock.Advance(60'000);
    timing.Stop();
    QCOMPARE(StoredEntries(store.db()).size(), 3);
    QCOMPARE(watch.tasks.size(), 0);
    QCOMPARE(watch.entries.size(), 0);
}

QTEST_GUILESS_MAIN(StoreChangesTest)
#include "StoreChangesTest.moc"
