// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/StoreTestKit.h"

#include "core/store/uDataBase.h"

#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two projects; T1 under P1, T2 under P2, and Tm which was timed under P1 (entry em1), then moved
// to P2 and timed again (entry em2).
struct DeleteFixture {
    // Maps from the short keys used in the test tables to row codes. A key occurs in one map only,
    // which lets CodeOf search all three.
    QMap<QString, int> projects, tasks, entries;

    // The codes of projects and tasks are written out by hand, counting on a new store to number
    // them from 1 in the order of the inserts. The order of the last steps matters too: em1 is
    // written before Tm moves and keeps project 1, em2 after it with project 2.
    explicit DeleteFixture(TVelorinDataBase& db)
    {
        const QDateTime start(QDate(2026, 12, 17), QTime(9, 0));
        const QDateTime end = start.addSecs(600);
        db.InsertCategory(u"Alpha"_s, u"clBlack"_s);
        db.InsertCategory(u"Beta"_s, u"clBlack"_s);
        projects = { { u"P1"_s, 1 }, { u"P2"_s, 2 } };
        db.InsertTaskList(u"One"_s, 1);
        db.InsertTaskList(u"Two"_s, 2);
        db.InsertTaskList(u"Moved"_s, 1);
        tasks = { { u"T1"_s, 1 }, { u"T2"_s, 2 }, { u"Tm"_s, 3 } };
        entries[u"e1"_s] = db.InsertTaskLog(1, 1, start, end);
        entries[u"e2"_s] = db.InsertTaskLog(2, 2, start, end);
        entries[u"em1"_s] = db.InsertTaskLog(3, 1, start, end);
        db.UpdateTaskList(3, u"Moved"_s, 2);
        entries[u"em2"_s] = db.InsertTaskLog(3, 2, start, end);
    }

    // Looks in projects, then tasks, then entries, and falls back to 999, a code no row of the
    // fixture has. That is how the target "none" becomes an unknown code.
    int CodeOf(const QString& key) const { return projects.value(key, tasks.value(key, entries.value(key, 999))); }

    // The fixture's keys whose rows are still stored, e.g. "P2 T2 Tm e2 em2".
    QString Remaining(TVelorinDataBase& db) const
    {
        QStringList keys;
        keys << Present(db, u"Category.DAT"_s, projects) << Present(db, u"TaskList.DAT"_s, tasks)
             << Present(db, u"TaskLog.DAT"_s, entries);
        return keys.join(u' ');
    }

    // Goes through the map, not the table, so keys come out sorted whatever order the rows are
    // read in. Rows that are not part of the fixture are left out.
    static QStringList Present(TVelorinDataBase& db, const QString& table, const QMap<QString, int>& codes)
    {
        const QVariantList stored = ColumnOf(db, u"Select Code From \"%1\""_s.arg(table));
        QStringList keys;
        for (auto it = codes.begin(); it != codes.end(); ++it)
            if (stored.contains(it.value()))
                keys << it.key();
        return keys;
    }
};

// Has to match the output of Remaining exactly: projects, tasks, entries, each group sorted by
// key, which puts e2 before em1.
const QString kEverything = u"P1 P2 T1 T2 Tm e1 e2 em1 em2"_s;

void RunDelete(TVelorinDataBase& db, const QString& operation, int code)
{
    if (operation == u"project")
        db.DeleteCategory(code);
    else if (operation == u"task")
        db.DeleteTaskList(code);
    else
        db.DeleteTaskLog(code);
}

// Union All keeps equal names, where a plain Union would merge them. A project and a task both
// named "Before" have to come back as two.
QStringList StoredNames(TVelorinDataBase& db)
{
    QStringList names;
    for (const QVariant& name : ColumnOf(db,
             u"Select CategoryName From \"Category.DAT\" Union All "
             u"Select TaskName From \"TaskList.DAT\""_s))
        names << name.toString();
    return names;
}

} // namespace

class ProjectOpsTest : public QObject {
    Q_OBJECT

private slots:
    void deletesTakeTheirDependants_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("remaining");

        // T1 and e1 go with P1, and so does em1, which was written under P1 although its task Tm
        // is now in P2. Tm itself stays, with em2.
        QTest::newRow("project: its tasks, their entries and entries written under it")
            << u"project"_s << u"P1"_s << u"P2 T2 Tm e2 em2"_s;
        // Here em1 goes for the other reason: its project P1 stays, but its task Tm is deleted
        // with P2.
        QTest::newRow("project: a moved-in task takes its earlier entries along")
            << u"project"_s << u"P2"_s << u"P1 T1 e1"_s;
        QTest::newRow("task: its entries go, its project stays") << u"task"_s << u"Tm"_s << u"P1 P2 T1 T2 e1 e2"_s;
        QTest::newRow("entry: only that entry") << u"entry"_s << u"em1"_s << u"P1 P2 T1 T2 Tm e1 e2 em2"_s;
        QTest::newRow("unknown project code") << u"project"_s << u"none"_s << kEverything;
        QTest::newRow("unknown task code") << u"task"_s << u"none"_s << kEverything;
        QTest::newRow("unknown entry code") << u"entry"_s << u"none"_s << kEverything;
    }

    void deletesTakeTheirDependants()
    {
        QFETCH(QString, operation);
        QFETCH(QString, target);
        QFETCH(QString, remaining);
        StoreUnderTest store;
        const DeleteFixture fixture(store.db());

        RunDelete(store.db(), operation, fixture.CodeOf(target));

        QCOMPARE(fixture.Remaining(store.db()), remaining);
    }

    void failingDeleteLeavesEverything_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("failingTable");
        QTest::addColumn<QString>("failingEntry");

        QTest::newRow("project: deleting its tasks fails") << u"project"_s << u"P1"_s << u"TaskList.DAT"_s << QString();
        // The trigger fires for the row of em1 alone, so other rows are already deleted when the
        // fault comes, and all of them have to return.
        QTest::newRow("project: the last entry fails after three statements ran")
            << u"project"_s << u"P1"_s << u"TaskLog.DAT"_s << u"em1"_s;
        QTest::newRow("task: deleting its entries fails") << u"task"_s << u"Tm"_s << u"TaskLog.DAT"_s << QString();
        QTest::newRow("entry") << u"entry"_s << u"e1"_s << u"TaskLog.DAT"_s << QString();
    }

    void failingDeleteLeavesEverything()
    {
        QFETCH(QString, operation);
        QFETCH(QString, target);
        QFETCH(QString, failingTable);
        QFETCH(QString, failingEntry);
        StoreUnderTest store;
        const DeleteFixture fixture(store.db());
        const QString when
            = failingEntry.isEmpty() ? QString() : u" WHEN OLD.Code=%1"_s.arg(fixture.CodeOf(failingEntry));
        // RAISE(ABORT) undoes only the statement that failed and keeps the transaction with what
        // earlier statements did. The fixture comes back whole only if the delete rolls back the
        // transaction itself. For em1, the third entry, the condition reads WHEN OLD.Code=3;
        // without a failing entry, any delete from the table fails.
        QVERIFY(ExecSql(store.db(),
            u"CREATE TRIGGER Injected BEFORE DELETE ON \"%1\"%2 "
            u"BEGIN SELECT RAISE(ABORT, 'injected fault'); END"_s.arg(failingTable, when)));

        const QString error = StoreErrorOf([&] { RunDelete(store.db(), operation, fixture.CodeOf(target)); });

        QVERIFY2(error.contains(u"injected fault"_s), qPrintable(error));
        QCOMPARE(fixture.Remaining(store.db()), kEverything);
        // Nothing was left open: once the fault is gone the same delete goes through.
        QVERIFY(ExecSql(store.db(), u"DROP TRIGGER Injected"_s));
        RunDelete(store.db(), operation, fixture.CodeOf(target));
        QVERIFY(fixture.Remaining(store.db()) != kEverything);
    }

    void namesAreStoredAsTyped()
    {
        // The name has quotes, a statement end, a comment mark, a bound-parameter name and an
        // arg() marker. It would come back changed, or break the statement, if it were pasted into
        // the SQL text instead of bound as a value.
        const QString name = u"O'Brien \"quoted\"; DROP TABLE \"TaskList.DAT\"; -- Select * Where 1=1 :Code %1 한국"_s;
        StoreUnderTest store;
        store.db().InsertCategory(name, u"$00FF8000"_s);
        store.db().InsertTaskList(name, 1);
        // Reads below come from the file through a new session, not from anything the first one
        // still held.
        store.Reopen();

        QCOMPARE(store.db().CategoriesBySortOrder().value(0).name, name);
        QCOMPARE(store.db().CategoryFontColors(), (QHash<int, QString>{ { 1, u"$00FF8000"_s } }));
        QCOMPARE(store.db().GetTaskName(1), name);
        // A code without a task gives an empty name, not an error.
        QCOMPARE(store.db().GetTaskName(2), QString());
    }

    void longNamesAreRefused_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        const QString emoji = u"\U0001F600"_s;
        for (const QString& operation : { u"add project"_s, u"edit project"_s, u"add task"_s, u"edit task"_s }) {
            // op points into the buffer of opText, so the array has to be a named variable that
            // lives as long as the rows are being added.
            const QByteArray opText = operation.toUtf8();
            const char* op = opText.constData();
            QTest::addRow("%s, 255 letters", op) << operation << QString(255, u'n') << true;
            QTest::addRow("%s, 256 letters", op) << operation << QString(256, u'n') << false;
            // 255 emoji are 510 UTF-16 units and 1020 bytes in UTF-8, yet they fit: the limit is
            // on characters.
            QTest::addRow("%s, 255 emoji", op) << operation << emoji.repeated(255) << true;
            QTest::addRow("%s, 256 emoji", op) << operation << emoji.repeated(256) << false;
        }
    }

    void longNamesAreRefused()
    {
        QFETCH(QString, operation);
        QFETCH(QString, name);
        QFETCH(bool, fits);
        StoreUnderTest store;
        // Gives the edit operations a project and a task with code 1 to change, and the refused
        // cases known names to compare with.
        store.db().InsertCategory(u"Before"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"Before"_s, 1);

        const QString error = StoreErrorOf([&] {
            if (operation == u"add project")
                store.db().InsertCategory(name, u"clBlack"_s);
            else if (operation == u"edit project")
                store.db().UpdateCategory(1, name, u"clBlack"_s);
            else if (operation == u"add task")
                store.db().InsertTaskList(name, 1);
            else
                store.db().UpdateTaskList(1, name, 1);
        });

        if (fits) {
            QCOMPARE(error, QString());
            QVERIFY(StoredNames(store.db()).contains(name));
        } else {
            // The store refuses a name over the limit and does not shorten it; the message has to
            // state the limit, and the earlier names have to be unchanged.
            QVERIFY2(error.contains(u"too long"_s) && error.contains(u"255"_s), qPrintable(error));
            QCOMPARE(StoredNames(store.db()), QStringList({ u"Before"_s, u"Before"_s }));
        }
    }

    // Other SQLite readers refuse text with half a surrogate pair in it (bytes ED A0 BD ...);
    // what the store writes is whole characters on one line.
    void namesAreStoredAsOneLineOfWholeCharacters()
    {
        StoreUnderTest store;
        const QString emoji = u"\U0001F600"_s;
        // The tab and the CR LF each become one blank, the NUL is dropped while the blank after it
        // stays, and the half emoji at the end is dropped: "Tab here and NUL".
        store.db().InsertCategory(u"Tab\there\r\nand\0 NUL"_s + emoji.left(1), u"clBlack"_s);
        store.db().InsertTaskList(emoji.repeated(255), 1);
        store.db().UpdateCategory(1, store.db().CategoriesInTableOrder().value(0).name + emoji, u"clBlack"_s);

        QCOMPARE(store.db().CategoriesInTableOrder().value(0).name, u"Tab here and NUL"_s + emoji);
        // The cast to BLOB makes length count bytes. A whole emoji takes four bytes in UTF-8,
        // while its two halves written one by one would take three each, six in all.
        QCOMPARE(ColumnOf(store.db(), u"Select length(CAST(TaskName AS BLOB)) From \"TaskList.DAT\""_s),
            QVariantList{ 255 * 4 });
        // 16 bytes of ASCII and four for the emoji make 20.
        QCOMPARE(ColumnOf(store.db(), u"Select length(CAST(CategoryName AS BLOB)) From \"Category.DAT\""_s),
            QVariantList{ (u"Tab here and NUL"_s + emoji).toUtf8().size() });
    }

    void tickStateIsStored()
    {
        StoreUnderTest store;
        store.db().InsertCategory(u"A"_s, u"clBlack"_s);
        store.db().InsertCategory(u"B"_s, u"clBlack"_s);

        store.db().SetCategorySelected(u"2"_s, false);
        // The session is closed and opened again, so the tick read back is the one in the file.
        // Project 1 is checked as well, to show that only the given code was changed.
        store.Reopen();
        QCOMPARE(store.db().CategoriesInTableOrder().value(0).selected, true);
        QCOMPARE(store.db().CategoriesInTableOrder().value(1).selected, false);

        store.db().SetCategorySelected(u"2"_s, true);
        QCOMPARE(store.db().CategoriesInTableOrder().value(1).selected, true);
    }

    void tickWithACodeThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString();
        QTest::newRow("word") << u"one"_s;
        QTest::newRow("fraction") << u"1.5"_s;
        QTest::newRow("trailing letters") << u"1x"_s;
        // This is 2 to the power 32, plus 1. Cut to 32 bits it would be 1, the code of the project
        // made in the test, which would then be unticked by mistake.
        QTest::newRow("beyond 32 bits") << u"4294967297"_s;
    }

    void tickWithACodeThatIsNoNumberIsRefused()
    {
        QFETCH(QString, code);
        StoreUnderTest store;
        store.db().InsertCategory(u"A"_s, u"clBlack"_s);

        QVERIFY(!StoreErrorOf([&] { store.db().SetCategorySelected(code, false); }).isEmpty());
        // A new project starts out ticked, so a refused call has to leave it so.
        QCOMPARE(store.db().CategoriesInTableOrder().value(0).selected, true);
    }
};

QTEST_GUILESS_MAIN(ProjectOpsTest)
#include "ProjectOpsTest.moc"
