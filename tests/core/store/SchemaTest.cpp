// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/StoreTestKit.h"

#include "core/store/StoreError.h"
#include "core/store/uDataBase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Column names and order here match the list that freshFolderGetsFoldersAndTables expects, so a
// layout change has to be made in both places. Fixtures built from this text already hold each
// column, which leaves the upgrade no column to add to them.
const QString kCurrentCategory = QStringLiteral(
    "CREATE TABLE \"Category.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, Selected BOOLEAN, "
    "CategoryName VARCHAR(255) NOT NULL, SortOrder INT DEFAULT 0, FontColor CHAR(9) DEFAULT 'clBlack', "
    "BackColor CHAR(9) DEFAULT 'clWhite')");
const QString kCurrentTaskList = QStringLiteral(
    "CREATE TABLE \"TaskList.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, TaskName VARCHAR(255) NOT NULL, "
    "CategoryCode INT NOT NULL, SortOrder INT DEFAULT 0)");

// Writes a database file as an older version of the program left it, before the store opens it.
bool WriteFixture(const QString& path, const QStringList& statements)
{
    // The raw connection gets a name of its own because Qt keeps connections in one registry by
    // name, and adding a name already in use replaces the earlier connection.
    const QString name = UniqueConnectionName();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // SQLite creates a missing file but not a missing folder, so the folder in the path has to
        // exist before this call.
        ok = db.open();
        QSqlQuery query(db);
        // The && stops at the first failure: once ok is false no later statement is executed, and
        // the caller gets false for the whole fixture.
        for (const QString& sql : statements)
            ok = ok && query.exec(sql);
    }
    // The handle and the query have to be gone before the connection is removed, otherwise Qt
    // warns that it is still in use; the inner block above exists to end their lifetimes first.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Asks SQLite for the columns in table order, so comparisons against the result check position as
// well as name. A table that doesn't exist gives an empty list, not an error. The name is pasted
// between single quotes, so it may contain dots but no quote.
QStringList ColumnNames(TVelorinDataBase& db, const QString& table)
{
    QStringList names;
    for (const QVariant& name : ColumnOf(db, QStringLiteral("Select name From pragma_table_info('%1')").arg(table)))
        names << name.toString();
    return names;
}

// Joins each row into one text, oldest code first. In SQL, || with a NULL operand gives NULL, so a
// single column left NULL by an upgrade turns the whole row into an empty string and the
// comparison fails.
QStringList CategoryTexts(TVelorinDataBase& db)
{
    QStringList rows;
    for (const QVariant& row : ColumnOf(db,
             QStringLiteral("Select CategoryName||','||Selected||','||SortOrder||','||FontColor||','||"
                            "BackColor From \"Category.DAT\" Order By Code")))
        rows << row.toString();
    return rows;
}

// Same joining as CategoryTexts, but CategoryCode is left out, so tests using this don't notice a
// changed project code.
QStringList TaskTexts(TVelorinDataBase& db)
{
    QStringList rows;
    for (const QVariant& row :
        ColumnOf(db, QStringLiteral("Select TaskName||','||SortOrder From \"TaskList.DAT\" Order By Code")))
        rows << row.toString();
    return rows;
}

} // namespace

// Tests the table layouts from both ends: what a new folder gets, and what UpgradeTables makes of
// files written in earlier layouts. Older files are written by raw SQL through WriteFixture, then
// opened through the store and compared as column names and joined row texts. Qt Test runs each
// private slot as a test and feeds a slot from the one of the same name ending in _data. The class
// has no fields, so the tests pass nothing to each other.
class SchemaTest : public QObject {
    Q_OBJECT

private slots:
    void freshFolderGetsFoldersAndTables()
    {
        QTemporaryDir bare;
        // Declared after the folder so that it is destroyed first, and the database is let go
        // before the folder is deleted. UpgradeTables isn't called here: opening alone has to
        // produce the folders and tables.
        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(bare.path());

        for (const char* folder : { "DATA", "SETUP", "TEMP" })
            QVERIFY2(QDir(bare.filePath(QLatin1String(folder))).exists(), folder);
        QVERIFY(QFile::exists(bare.filePath(QStringLiteral("DATA/Velorin.db"))));
        QCOMPARE(ColumnNames(db, QStringLiteral("Category.DAT")),
            QStringList(
                { u"Code"_s, u"Selected"_s, u"CategoryName"_s, u"SortOrder"_s, u"FontColor"_s, u"BackColor"_s }));
        QCOMPARE(ColumnNames(db, QStringLiteral("TaskList.DAT")),
            QStringList({ u"Code"_s, u"TaskName"_s, u"CategoryCode"_s, u"SortOrder"_s }));
        QCOMPARE(ColumnNames(db, QStringLiteral("TaskLog.DAT")),
            QStringList({ u"Code"_s, u"TaskCode"_s, u"CategoryCode"_s, u"StartTime"_s, u"EndTime"_s, u"StartInstant"_s,
                u"EndInstant"_s, u"Note"_s }));
    }

    void insertsTakeTheDefaults()
    {
        StoreUnderTest store;
        // Only a name and a font colour are passed, so the tick of 1, the order of 0 and clWhite
        // in the expected text have to come from the store or the table.
        store.db().InsertCategory(QStringLiteral("Project"), QStringLiteral("clRed"));
        store.db().InsertTaskList(QStringLiteral("Task"), 1);

        QCOMPARE(CategoryTexts(store.db()), QStringList({ u"Project,1,0,clRed,clWhite"_s }));
        QCOMPARE(TaskTexts(store.db()), QStringList({ u"Task,0"_s }));
    }

    // On a real disk: a durable store's rows outlive the session that wrote them.
    void codesAreNeverReused()
    {
        StoreUnderTest store(TempAppFolder::Medium::Disk);
        const QDateTime moment(QDate(2026, 12, 17), QTime(10, 0));
        store.db().InsertTaskLog(1, 1, moment, moment);
        const int last = store.db().InsertTaskLog(1, 1, moment, moment);
        store.db().InsertCategory(QStringLiteral("A"), QStringLiteral("clBlack"));
        store.db().InsertCategory(QStringLiteral("B"), QStringLiteral("clBlack"));
        // Deletes the highest code in each table, the one case where a plain SQLite integer key
        // would hand out the same number again. Entries 1 and 2 lose 2, and the next must be 3;
        // the projects go the same way.
        store.db().DeleteTaskLog(last);
        store.db().DeleteCategory(2);
        // Reopening makes sure the next code comes from what the file remembers and not from the
        // state of the connection that did the deleting.
        store.Reopen();

        QCOMPARE(store.db().InsertTaskLog(1, 1, moment, moment), last + 1);
        store.db().InsertCategory(QStringLiteral("C"), QStringLiteral("clBlack"));
        QCOMPARE(store.db().CategoriesInTableOrder().last().code, 3);
    }

    // Each row gives the statements that build the old file, then the project and task texts
    // expected after the upgrade. A fixture that leaves out one of the two tables expects an empty
    // list for it, because the table must exist afterwards without rows.
    void upgradeBringsOlderLayoutsUp_data()
    {
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<QStringList>("categoriesAfter");
        QTest::addColumn<QStringList>("tasksAfter");

        QTest::newRow("projects with code, tick and name only")
            << QStringList{ u"CREATE TABLE \"Category.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, "
                            u"Selected BOOLEAN, CategoryName VARCHAR(255) NOT NULL)"_s,
                   u"INSERT INTO \"Category.DAT\" (Selected, CategoryName) VALUES (1, 'Old')"_s }
            << QStringList{ u"Old,1,0,clBlack,clWhite"_s } << QStringList{};
        // The tick of 0 and the order of 7 differ from what a new project gets (1 and 0), so an
        // upgrade that reset existing values while adding the colours would show.
        QTest::newRow("projects with an order but no colours")
            << QStringList{ u"CREATE TABLE \"Category.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, "
                            u"Selected BOOLEAN, CategoryName VARCHAR(255) NOT NULL, SortOrder INT DEFAULT 0)"_s,
                   u"INSERT INTO \"Category.DAT\" (Selected, CategoryName, SortOrder) VALUES (0, 'Ordered', 7)"_s }
            << QStringList{ u"Ordered,0,7,clBlack,clWhite"_s } << QStringList{};
        QTest::newRow("tasks without an order")
            << QStringList{ u"CREATE TABLE \"TaskList.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, "
                            u"TaskName VARCHAR(255) NOT NULL, CategoryCode INT NOT NULL)"_s,
                   u"INSERT INTO \"TaskList.DAT\" (TaskName, CategoryCode) VALUES ('Old', 1)"_s }
            << QStringList{} << QStringList{ u"Old,0"_s };
        // Order 5, both colours and the task's order 3 all differ from the column defaults, so
        // rewriting a table that is already current would be noticed.
        QTest::newRow("already current") << QStringList{ kCurrentCategory, kCurrentTaskList,
            u"INSERT INTO \"Category.DAT\" (Selected, CategoryName, SortOrder, FontColor, BackColor) "
            u"VALUES (1, 'Current', 5, 'clRed', 'clNavy')"_s,
            u"INSERT INTO \"TaskList.DAT\" (TaskName, CategoryCode, SortOrder) VALUES ('Current', 1, 3)"_s }
                                         << QStringList{ u"Current,1,5,clRed,clNavy"_s }
                                         << QStringList{ u"Current,3"_s };
    }

    void upgradeBringsOlderLayoutsUp()
    {
        QFETCH(QStringList, fixture);
        QFETCH(QStringList, categoriesAfter);
        QFETCH(QStringList, tasksAfter);
        TempAppFolder app;
        // The file has to be written before OpenSession, which would otherwise start from an empty
        // folder and create current tables.
        QVERIFY(WriteFixture(app.File(QStringLiteral("DATA/Velorin.db")), fixture));

        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(app.Path());
        db.Session().UpgradeTables();
        db.Session().UpgradeTables(); // a second run finds nothing to do

        QCOMPARE(ColumnNames(db, QStringLiteral("Category.DAT")),
            QStringList(
                { u"Code"_s, u"Selected"_s, u"CategoryName"_s, u"SortOrder"_s, u"FontColor"_s, u"BackColor"_s }));
        QCOMPARE(ColumnNames(db, QStringLiteral("TaskList.DAT")),
            QStringList({ u"Code"_s, u"TaskName"_s, u"CategoryCode"_s, u"SortOrder"_s }));
        QCOMPARE(CategoryTexts(db), categoriesAfter);
        QCOMPARE(TaskTexts(db), tasksAfter);
        // The store's own reads and writes work on the upgraded tables.
        db.InsertCategory(QStringLiteral("New"), QStringLiteral("clRed"));
        QCOMPARE(CategoryTexts(db).last(), QStringLiteral("New,1,0,clRed,clWhite"));
        // Counts the project just added on top of the fixture's: 1 + 1 = 2 for the first row, 0 +
        // 1 = 1 for the row that has only tasks.
        QCOMPARE(db.CategoriesInTableOrder().size(), categoriesAfter.size() + 1);
    }

    // The overview's sums and the export read the instants; an index of an earlier version, without
    // them, is built again so that those reads still never touch a table row.
    void indexesOfEarlierVersionsAreRebuiltToCoverTheInstants()
    {
        TempAppFolder app;
        QVERIFY(WriteFixture(app.File(QStringLiteral("DATA/Velorin.db")),
            { u"CREATE TABLE \"TaskLog.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, TaskCode INT NOT NULL, "
              u"CategoryCode INT NOT NULL, StartTime DATETIME NOT NULL, EndTime DATETIME NOT NULL)"_s,
                u"CREATE INDEX \"TaskLog.DAT.TaskSpan\" ON \"TaskLog.DAT\" (TaskCode, StartTime, EndTime)"_s,
                u"CREATE INDEX \"TaskLog.DAT.StartTime\" ON \"TaskLog.DAT\" (StartTime)"_s }));
        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(app.Path());
        db.Session().UpgradeTables();

        // The old StartTime index must be gone. TaskSpan keeps its name, so this list can't tell
        // whether it was rebuilt; the query plans below do. The integer primary key needs no index
        // of its own and adds nothing here.
        QCOMPARE(ColumnOf(db, u"SELECT name FROM sqlite_master WHERE type='index' ORDER BY name"_s),
            QVariantList({ u"TaskLog.DAT.NoInstants"_s, u"TaskLog.DAT.Notes"_s, u"TaskLog.DAT.Span"_s,
                u"TaskLog.DAT.TaskSpan"_s }));
        for (const QString& read :
            { u"SELECT SUM(EndInstant - StartInstant) FROM \"TaskLog.DAT\" WHERE TaskCode=1 AND StartTime "
              u"BETWEEN '2026-01-01' AND '2026-12-31'"_s,
                u"SELECT TaskCode, CategoryCode, StartTime, EndTime, StartInstant, EndInstant, Code "
                u"FROM \"TaskLog.DAT\" WHERE StartTime BETWEEN '2026-01-01' AND '2026-12-31' ORDER BY StartTime, Code"_s,
                // The export's notes come from the index of the entries that have one.
                u"SELECT Code, Note FROM \"TaskLog.DAT\" WHERE Note <> '' "
                u"AND StartTime BETWEEN '2026-01-01' AND '2026-12-31'"_s }) {
            QSqlQuery query(db.Session().Database());
            QVERIFY(query.exec(u"EXPLAIN QUERY PLAN "_s + read));
            QStringList steps;
            // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step.
            while (query.next())
                steps << query.value(3).toString();
            // SQLite says COVERING only when every column a query needs is in the index. Code
            // never spoils that, since each index entry carries the row's integer key. Adding a
            // column to one of these reads means adding it to the index too.
            QVERIFY2(steps.join(u" | "_s).contains(u"COVERING INDEX"_s), qPrintable(steps.join(u" | "_s)));
        }
    }

    // Every start looks for entries without instants; an older version of the program, which
    // writes none, may have added some since. The look reads only those entries.
    void entriesAddedWithoutInstantsAreFoundByTheirIndex()
    {
        StoreUnderTest store;
        store.db().Session().UpgradeTables();
        store.db().InsertTaskLog(
            1, 1, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        // Raw SQL goes round the store and names no instant columns, so both stay NULL in this
        // row, while the store's own insert above fills them.
        QVERIFY(ExecSql(store.db(),
            u"INSERT INTO \"TaskLog.DAT\" (TaskCode, CategoryCode, StartTime, EndTime) "
            u"VALUES (1, 1, '2026-03-03 09:00:00.000', '2026-03-03 09:30:00.000')"_s));
        QSqlQuery plan(store.db().Session().Database());
        QVERIFY(plan.exec(u"EXPLAIN QUERY PLAN SELECT Code, StartTime, EndTime FROM \"TaskLog.DAT\" "
                          u"WHERE StartInstant IS NULL OR EndInstant IS NULL"_s));
        QVERIFY(plan.next());
        // The phrase is matched exactly: a plan reading USING COVERING INDEX would fail here as
        // well as one that scans the table.
        QVERIFY2(plan.value(3).toString().contains(u"USING INDEX TaskLog.DAT.NoInstants"_s),
            qPrintable(plan.value(3).toString()));
        // Ends the active statement so that it no longer holds a read on the database when the
        // store is reopened.
        plan.finish();

        store.Reopen();
        store.db().Session().UpgradeTables();
        // Instants are in milliseconds, so one hour gives 3600 and half an hour 1800. Had the
        // upgrade left the second row's instants NULL, its difference would be NULL too.
        QCOMPARE(
            ColumnOf(store.db(), u"SELECT (EndInstant - StartInstant) / 1000 FROM \"TaskLog.DAT\" ORDER BY Code"_s),
            QVariantList({ 3600, 1800 }));
    }

    // Time entries of the layouts before notes, with and without instants: the upgrade adds the
    // column and keeps every row as it was; the store then writes and reads notes, and what an
    // older program writes (without naming the column) still goes in and keeps a note it leaves.
    void entriesWithoutTheNoteColumnGetIt_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("first layout")
            << u"CREATE TABLE \"TaskLog.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, TaskCode INT NOT NULL, "
               u"CategoryCode INT NOT NULL, StartTime DATETIME NOT NULL, EndTime DATETIME NOT NULL)"_s;
        QTest::newRow("with instants")
            << u"CREATE TABLE \"TaskLog.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, TaskCode INT NOT NULL, "
               u"CategoryCode INT NOT NULL, StartTime DATETIME NOT NULL, EndTime DATETIME NOT NULL, "
               u"StartInstant INTEGER, EndInstant INTEGER)"_s;
    }

    void entriesWithoutTheNoteColumnGetIt()
    {
        QFETCH(QString, layout);
        TempAppFolder app;
        // One arg call replaces all three %1 marks: arg(2) gives task 2 on 2026-03-02 from 9 to
        // 10. The literal 0 before the mark limits it to single digits.
        const QString oldInsert = u"INSERT INTO \"TaskLog.DAT\" (TaskCode, CategoryCode, StartTime, EndTime) "
                                  u"VALUES (%1, 1, '2026-03-0%1 09:00:00.000', '2026-03-0%1 10:00:00.000')"_s;
        QVERIFY(WriteFixture(app.File(QStringLiteral("DATA/Velorin.db")),
            { kCurrentCategory, kCurrentTaskList, layout, oldInsert.arg(1), oldInsert.arg(2) }));
        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(app.Path());
        db.Session().UpgradeTables();

        QCOMPARE(ColumnNames(db, QStringLiteral("TaskLog.DAT")).last(), u"Note"_s);
        // Coalesce keeps a missing note from turning the whole joined text into NULL, and tells a
        // NULL note apart from an empty one.
        const QString entries = u"Select Code||' '||TaskCode||' '||StartTime||' '||EndTime||' '||"
                                u"Coalesce(Note, 'NULL') From \"TaskLog.DAT\" Order By Code"_s;
        QCOMPARE(ColumnOf(db, entries),
            QVariantList({ u"1 1 2026-03-01 09:00:00.000 2026-03-01 10:00:00.000 NULL"_s,
                u"2 2 2026-03-02 09:00:00.000 2026-03-02 10:00:00.000 NULL"_s }));
        // The times are the ones entry 1 already has, so only the note changes.
        db.UpdateTaskLog(
            1, 1, 1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), u"noted"_s);
        QVERIFY(ExecSql(db, oldInsert.arg(3)));
        // Changes entry 1 without naming Note; the text "noted" has to survive, which the first
        // expected item, 4:noted, checks.
        QVERIFY(
            ExecSql(db, u"UPDATE \"TaskLog.DAT\" SET TaskCode=4, EndTime='2026-03-01 11:00:00.000' WHERE Code=1"_s));
        QStringList notes;
        // The rows arrive latest start first, and prepending turns them round, so the expected
        // list runs from 1 to 3 March. Notes that were never set read as empty text.
        for (const TaskLogRow& row : db.TaskLogsStartingFrom(QDateTime(QDate(2026, 3, 1), QTime(0, 0))))
            notes.prepend(QString::number(row.taskCode) + u':' + row.note);
        QCOMPARE(notes, QStringList({ u"4:noted"_s, u"2:"_s, u"3:"_s }));
    }

    void readOnlyFileReadsButRefusesWrites()
    {
        if (geteuid() == 0)
            QSKIP("root writes to read-only files; the locked-database case covers the refused write");
        StoreUnderTest store;
        store.db().InsertCategory(QStringLiteral("Kept"), QStringLiteral("clBlack"));
        // File permissions are checked when a file is opened, so a connection left open would keep
        // its write access after the change below.
        store.Close();
        const QString file = store.app().File(QStringLiteral("DATA/Velorin.db"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(store.app().Path());
        QCOMPARE(db.CategoriesBySortOrder().size(), 1);
        // The word comes from SQLite's own message about writing to a readonly database, so the
        // test ties the refusal to the file's permissions and not to some other error.
        QVERIFY(StoreErrorOf([&] {
            db.InsertCategory(QStringLiteral("New"), QStringLiteral("clBlack"));
        }).contains(QStringLiteral("readonly")));
        QCOMPARE(db.CategoriesBySortOrder().size(), 1);
    }

    void lockedDatabaseReadsButRefusesWrites()
    {
        StoreUnderTest store(TempAppFolder::Medium::Memory, 100);
        store.db().InsertCategory(QStringLiteral("Kept"), QStringLiteral("clBlack"));

        const QString other = UniqueConnectionName();
        {
            QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
            writer.setDatabaseName(store.db().Session().DatabasePath());
            QVERIFY(writer.open());
            QSqlQuery lock(writer);
            // IMMEDIATE takes the write lock at once while still letting others read. A plain
            // BEGIN would take no lock before its first statement, and the store's insert would go
            // through.
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));

            QCOMPARE(store.db().CategoriesBySortOrder().size(), 1);
            const QString error
                = StoreErrorOf([&] { store.db().InsertCategory(QStringLiteral("New"), QStringLiteral("clBlack")); });
            QVERIFY2(error.contains(QStringLiteral("locked")), qPrintable(error));
            // Nothing was written under the lock, so the rollback only frees it.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(other);

        QCOMPARE(store.db().CategoriesBySortOrder().size(), 1);
        // The insert refused above now succeeds on the same connection, which shows that the
        // failure left no transaction open behind it.
        store.db().InsertCategory(QStringLiteral("New"), QStringLiteral("clBlack"));
        QCOMPARE(store.db().CategoriesBySortOrder().size(), 2);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(SchemaTest)
#include "SchemaTest.moc"
