// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/StoreTestKit.h"

#include "core/store/uDataBase.h"
#include "support/FakeClock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kEarly = At(2026, 12, 1);

// Every entry's note as "code:note", or "code:NULL" where none is stored, by code.
QStringList StoredNotes(TVelorinDataBase& db)
{
    QStringList notes;
    for (const QVariant& row :
        ColumnOf(db, u"Select Code || ':' || Coalesce(Note, 'NULL') From \"TaskLog.DAT\" Order By Code"_s))
        notes << row.toString();
    return notes;
}

QStringList ListedNotes(TVelorinDataBase& db)
{
    QStringList notes;
    for (const TaskLogRow& row : db.TaskLogsStartingFrom(kEarly))
        notes.prepend(QString::number(row.code) + u':' + row.note);
    return notes;
}

} // namespace

class EntryNotesTest : public QObject {
    Q_OBJECT

private slots:
    // Written, reopened, read back; each day's piece of an entry carries its note.
    void notesRoundTripAndFollowTheSplit()
    {
        StoreUnderTest store;
        store.db().InsertTaskLog(1, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 10), u"Design review, round 2"_s);
        store.db().InsertTaskLog(1, 1, At(2026, 12, 16, 23), At(2026, 12, 17, 1), u"Release 작업"_s);
        store.db().InsertTaskLog(1, 1, At(2026, 12, 17, 9), At(2026, 12, 17, 10));
        store.Reopen();

        QCOMPARE(ListedNotes(store.db()),
            QStringList({ u"1:Design review, round 2"_s, u"2:Release 작업"_s, u"3:Release 작업"_s, u"4:"_s }));
        QCOMPARE(StoredNotes(store.db()).last(), u"4:NULL"_s);
    }

    void editKeepsReplacesOrRemovesTheNote()
    {
        StoreUnderTest store;
        const int code = store.db().InsertTaskLog(1, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 10), u"first"_s);

        store.db().UpdateTaskLog(code, 2, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 11)); // no note given: kept
        QCOMPARE(StoredNotes(store.db()), QStringList({ u"1:first"_s }));
        // Moved across midnight: the new first day's piece carries the kept note.
        store.db().UpdateTaskLog(code, 2, 1, At(2026, 12, 15, 23), At(2026, 12, 16, 1));
        QCOMPARE(StoredNotes(store.db()), QStringList({ u"1:first"_s, u"2:first"_s }));
        store.db().UpdateTaskLog(code, 2, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 10), u"second"_s);
        QCOMPARE(StoredNotes(store.db()), QStringList({ u"1:second"_s, u"2:first"_s }));
        store.db().UpdateTaskLog(code, 2, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 10), u""_s);
        store.Reopen();
        QCOMPARE(StoredNotes(store.db()), QStringList({ u"1:NULL"_s, u"2:first"_s }));
    }

    // Timing writes no note; a run past midnight hands the running row's note (one another copy
    // of the program may have given it) to the new day's piece; the next task starts without.
    void timingCarriesTheRunningNoteToItsLaterPieces()
    {
        StoreUnderTest store;
        const RunningEntry running{ At(2026, 12, 16, 23), 1, 1 };
        const int code = store.db().StartTaskLog(1, 1, running.startTime);
        QVERIFY(ExecSql(store.db(), u"Update \"TaskLog.DAT\" Set Note='on call' Where Code=%1"_s.arg(code)));

        const SwitchedEntries next = store.db().SwitchTaskLog(code, running, At(2026, 12, 17, 0, 30), 2, 1);
        QCOMPARE(
            StoredNotes(store.db()), QStringList({ u"1:on call"_s, u"2:on call"_s, u"%1:NULL"_s.arg(next.newCode) }));
    }

    // Notes keep to the name rule: one line, no control characters, and here no blanks around.
    void notesAreCleaned_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("line breaks and tabs become blanks")
            << u"call\r\nwith\tBob\nand Ann"_s << u"call with Bob and Ann"_s;
        QTest::newRow("control characters go") << u"be\x07ll\x00"_s << u"bell"_s;
        QTest::newRow("blanks around go") << u"  padded  "_s << u"padded"_s;
        QTest::newRow("blanks only are no note") << u" \t \r\n "_s << u"NULL"_s;
        QTest::newRow("empty is no note") << QString() << u"NULL"_s;
        QTest::newRow("formula-like text is kept as typed") << u"=SUM(A1)"_s << u"=SUM(A1)"_s;
    }

    void notesAreCleaned()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        StoreUnderTest store;
        store.db().InsertTaskLog(1, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 10), typed);
        QCOMPARE(StoredNotes(store.db()), QStringList({ u"1:"_s + stored }));
    }

    // 500 characters counted as code points; one more is refused and writes nothing, also on an edit.
    void lengthLimit()
    {
        StoreUnderTest store;
        const QString emoji = u"😀"_s;
        const QString longest = emoji.repeated(TVelorinDataBase::MaxNoteLength);
        QCOMPARE(TVelorinDataBase::MaxNoteLength, 500);
        const int code = store.db().InsertTaskLog(1, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 10), longest);
        QCOMPARE(store.db().TaskLogsStartingFrom(kEarly).first().note, longest);

        const QString tooLong = u"x"_s.repeated(TVelorinDataBase::MaxNoteLength + 1);
        QCOMPARE(
            StoreErrorOf([&] { store.db().InsertTaskLog(1, 1, At(2026, 12, 16, 11), At(2026, 12, 16, 12), tooLong); }),
            u"The note is too long (max 500 characters)"_s);
        QVERIFY(!StoreErrorOf([&] {
            store.db().UpdateTaskLog(code, 1, 1, At(2026, 12, 16, 8), At(2026, 12, 16, 10), tooLong);
        }).isEmpty());
        const QVector<TaskLogRow> rows = store.db().TaskLogsStartingFrom(kEarly);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().start, At(2026, 12, 16, 9));
        QCOMPARE(rows.first().note, longest);
    }

    // The export reads each entry's note, and only its entries in the span.
    void exportRowsCarryTheNotes()
    {
        StoreUnderTest store;
        store.db().InsertCategory(u"P"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"T"_s, 1);
        store.db().InsertTaskLog(1, 1, At(2026, 12, 13, 9), At(2026, 12, 13, 10), u"before the span"_s);
        store.db().InsertTaskLog(1, 1, At(2026, 12, 14, 9), At(2026, 12, 14, 10), u"noted"_s);
        store.db().InsertTaskLog(1, 1, At(2026, 12, 15, 9), At(2026, 12, 15, 10));
        QStringList notes;
        for (const ExportRow& row : store.db().ExportRows(QDate(2026, 12, 14), QDate(2026, 12, 20)))
            notes << row.note;
        QCOMPARE(notes, QStringList({ u"noted"_s, QString() }));
    }
};

QTEST_GUILESS_MAIN(EntryNotesTest)
#include "EntryNotesTest.moc"
