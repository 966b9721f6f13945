// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a failed statement reports: what was being done, the file, and the engine's reason once.
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QTest>

#include <functional>

// Each row locks the database through a second connection, runs one store call against it and
// compares the whole error message with the expected one. A row carries the statement that takes
// the lock, the call as a function, and the opening words of the message. The project and task are
// inserted before the lock is taken, since those writes would be refused too.
class StoreErrorTest : public QObject {
    Q_OBJECT

private slots:
    void lockedDatabase_data();
    void lockedDatabase();
};

void StoreErrorTest::lockedDatabase_data()
{
    QTest::addColumn<QString>("begin");
    // The rows wrap their lambdas in this exact type because a row's value must match its column's
    // type, and each lambda has a type of its own.
    QTest::addColumn<std::function<void(TVelorinDataBase&)>>("action");
    QTest::addColumn<QString>("doing");

    QTest::newRow("a new entry while another writes")
        << "BEGIN IMMEDIATE" << std::function<void(TVelorinDataBase&)>([](TVelorinDataBase& db) {
               db.InsertTaskLog(1, 1, At(2026, 11, 24, 9), At(2026, 11, 24, 10));
           })
        << R"(Could not write to "TaskLog.DAT")";
    QTest::newRow("a renamed project while another writes")
        << "BEGIN IMMEDIATE" << std::function<void(TVelorinDataBase&)>([](TVelorinDataBase& db) {
               db.UpdateCategory(1, QStringLiteral("Renamed"), QStringLiteral("clBlack"));
           })
        << R"(Could not write to "Category.DAT")";
    // IMMEDIATE holds off other writers but still lets readers in, so a failing read needs
    // EXCLUSIVE.
    QTest::newRow("a day total while another holds the file alone")
        << "BEGIN EXCLUSIVE" << std::function<void(TVelorinDataBase&)>([](TVelorinDataBase& db) {
               db.TaskDurations(At(2026, 11, 24), At(2026, 11, 24, 23, 59, 59)).value(1);
           })
        << R"(Could not read "TaskLog.DAT")";
    // The export's names and entries are read past Qt's driver, with the same report.
    QTest::newRow("the export while another holds the file alone")
        << "BEGIN EXCLUSIVE" << std::function<void(TVelorinDataBase&)>([](TVelorinDataBase& db) {
               db.ExportRows(QDate(2026, 11, 1), QDate(2026, 11, 30));
           })
        << R"(Could not read "TaskList.DAT")";
    // A stop looks for its entry before it writes the end: the lock keeps the write out.
    QTest::newRow("a stop while another holds the file alone")
        << "BEGIN EXCLUSIVE"
        << std::function<void(TVelorinDataBase&)>([](TVelorinDataBase& db) { db.RunningEntryExists(1); })
        << R"(Could not write to "TaskLog.DAT")";
}

void StoreErrorTest::lockedDatabase()
{
    QFETCH(QString, begin);
    QFETCH(std::function<void(TVelorinDataBase&)>, action);
    QFETCH(QString, doing);
    StoreUnderTest store;
    store.db().InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
    store.db().InsertTaskList(QStringLiteral("Write"), 1);

    SecondConnection other(store.db().Session().DatabasePath(), begin);
    // Without the lock the action would succeed, and the comparison below would fail for the wrong
    // reason.
    QVERIFY(other.Locked());
    const QString error = StoreErrorOf([&] { action(store.db()); });

    // The full text is compared, so a reason given twice fails as well.
    const QString expected = QStringLiteral("%1 in the database file %2.\nReason: database is locked")
                                 .arg(doing, QDir::toNativeSeparators(store.db().Session().DatabasePath()));
    QCOMPARE(error, expected);
}

QTEST_GUILESS_MAIN(StoreErrorTest)
#include "StoreErrorTest.moc"
