// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/NameRule.h"
#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"
#include "core/store/uDataBase.h"

#include <QSqlQuery>

// Projects ("Category.DAT") and tasks ("TaskList.DAT"). Writes of one statement commit on their
// own; the deletes take their dependants along in one transaction. Each command says that the
// projects or tasks changed once it has committed.

namespace {

// Names are stored as one line; the columns hold at most 255 characters (code points), and as
// SQLite would store more, the store refuses a longer name rather than cut it.
QString StoredName(const QString& name)
{
    // The text is folded to one line before it is counted, so the limit applies to what is stored,
    // not to what was typed.
    const QString singleLine = NameRule::SingleLine(name);
    if (NameRule::CharacterCount(singleLine) > TVelorinDataBase::MaxNameLength)
        throw StoreError(
            QStringLiteral("The name is too long (max %1 characters)").arg(TVelorinDataBase::MaxNameLength));
    return singleLine;
}

// Turns a code that arrives as text into a number. Empty text, letters and values outside int,
// such as "3000000000", make toInt clear ok and return 0. Without the throw, the caller would go
// on to update the row with Code 0.
int CodeFromText(const QString& code)
{
    bool ok = false;
    const int value = code.toInt(&ok);
    if (!ok)
        throw StoreError(QStringLiteral("\"%1\" is not a valid code").arg(code));
    return value;
}

} // namespace

// The statement must call its parameter :Code. This neither opens a transaction nor notifies, so a
// delete can run several such statements and announce them once, after its commit.
void TVelorinDataBase::RunWithCode(const QString& sql, int code)
{
    QSqlQuery& query = Prepared(sql);
    query.bindValue(QStringLiteral(":Code"), code);
    QueryExec::Run(query);
}

// A NULL column comes back as an empty string. TaskLogNote relies on this: BindNote turns the
// empty text back into NULL when the note is written again.
QString TVelorinDataBase::TextOfCode(const QString& sql, int code)
{
    QSqlQuery& query = Prepared(sql);
    query.bindValue(QStringLiteral(":Code"), code);
    return QueryExec::FirstValue(query).toString();
}

// StoredName runs first, so a name that is too long throws before anything is written or
// announced. A new project starts ticked, and as no SortOrder is given here, it has the table's
// default until one is written.
void TVelorinDataBase::InsertCategory(const QString& categoryName, const QString& fontColor)
{
    const QString name = StoredName(categoryName);
    QSqlQuery& query = Prepared(QStringLiteral(
        "Insert Into \"Category.DAT\" (Selected,CategoryName,FontColor) Values(True,:CategoryName,:FontColor)"));
    query.bindValue(QStringLiteral(":CategoryName"), name);
    query.bindValue(QStringLiteral(":FontColor"), fontColor);
    QueryExec::Run(query);
    m_changes.NotifyTasks();
}

// A code that matches no row changes nothing and raises no error; listeners are notified all the
// same.
void TVelorinDataBase::UpdateCategory(int code, const QString& categoryName, const QString& fontColor)
{
    const QString name = StoredName(categoryName);
    QSqlQuery& query = Prepared(QStringLiteral(
        "Update \"Category.DAT\" Set CategoryName=:CategoryName, FontColor=:FontColor Where Code=:Code"));
    query.bindValue(QStringLiteral(":CategoryName"), name);
    query.bindValue(QStringLiteral(":FontColor"), fontColor);
    query.bindValue(QStringLiteral(":Code"), code);
    QueryExec::Run(query);
    m_changes.NotifyTasks();
}

void TVelorinDataBase::SetCategorySelected(const QString& code, bool ticked)
{
    const int value = CodeFromText(code);
    RunWithCode(ticked ? QStringLiteral("Update \"Category.DAT\" Set Selected=True Where Code=:Code")
                       : QStringLiteral("Update \"Category.DAT\" Set Selected=False Where Code=:Code"),
        value);
    m_changes.NotifyTasks();
}

// Doesn't notify, so that SetCategorySortOrders can write a whole list and notify once.
void TVelorinDataBase::WriteCategorySortOrder(int categoryCode, int sortOrder)
{
    QSqlQuery& query = Prepared(QStringLiteral("Update \"Category.DAT\" Set SortOrder=:SortOrder Where Code=:Code"));
    query.bindValue(QStringLiteral(":SortOrder"), sortOrder);
    query.bindValue(QStringLiteral(":Code"), categoryCode);
    QueryExec::Run(query);
}

QHash<int, QString> TVelorinDataBase::CategoryFontColors()
{
    QSqlQuery& query = Prepared(QStringLiteral("Select Code, FontColor From \"Category.DAT\""));
    QueryExec::Run(query);
    QHash<int, QString> colors;
    while (QueryExec::Next(query))
        colors.insert(query.value(0).toInt(), query.value(1).toString());
    query.finish();
    return colors;
}

void TVelorinDataBase::DeleteCategory(int code)
{
    // Entries go by their own project code and also by their task, so that a task moved in from
    // another project leaves no entry behind, pointing at a task that no longer exists.
    Transaction transaction(Connection());
    RunWithCode(QStringLiteral("Delete From \"Category.DAT\" Where Code=:Code"), code);
    // Has to run before the tasks are deleted, as the subquery finds the entries through them. If
    // task 7 moved from project 2 to project 3, its older entries still carry project 2; deleting
    // project 3 reaches them only here.
    RunWithCode(QStringLiteral("Delete From \"TaskLog.DAT\" Where TaskCode In "
                               "(Select Code From \"TaskList.DAT\" Where CategoryCode=:Code)"),
        code);
    RunWithCode(QStringLiteral("Delete From \"TaskList.DAT\" Where CategoryCode=:Code"), code);
    // The opposite case: entries written under this project whose task has since moved elsewhere.
    // With task 7 now in project 3, deleting project 2 removes the entries it logged under 2,
    // while the task itself stays.
    RunWithCode(QStringLiteral("Delete From \"TaskLog.DAT\" Where CategoryCode=:Code"), code);
    transaction.Commit();
    m_changes.NotifyTasks();
}

void TVelorinDataBase::InsertTaskList(const QString& taskName, int categoryCode)
{
    const QString name = StoredName(taskName);
    QSqlQuery& query = Prepared(
        QStringLiteral("Insert Into \"TaskList.DAT\" (TaskName,CategoryCode) Values(:TaskName,:CategoryCode)"));
    query.bindValue(QStringLiteral(":TaskName"), name);
    query.bindValue(QStringLiteral(":CategoryCode"), categoryCode);
    QueryExec::Run(query);
    m_changes.NotifyTasks();
}

void TVelorinDataBase::UpdateTaskList(int taskCode, const QString& taskName, int categoryCode)
{
    // The task's entries keep the project code they were written with.
    const QString name = StoredName(taskName);
    // A move therefore shows at once in PeriodTotals, which takes the project from the task, while
    // the CategoryCode of older entries goes on naming the former project. DeleteCategory looks
    // for entries both ways for this reason.
    QSqlQuery& query = Prepared(QStringLiteral(
        "Update \"TaskList.DAT\" Set TaskName=:TaskName, CategoryCode=:CategoryCode Where Code=:TaskCode"));
    query.bindValue(QStringLiteral(":TaskName"), name);
    query.bindValue(QStringLiteral(":CategoryCode"), categoryCode);
    query.bindValue(QStringLiteral(":TaskCode"), taskCode);
    QueryExec::Run(query);
    m_changes.NotifyTasks();
}

void TVelorinDataBase::WriteTaskListSortOrder(int taskCode, int sortOrder)
{
    QSqlQuery& query
        = Prepared(QStringLiteral("Update \"TaskList.DAT\" Set SortOrder=:SortOrder Where Code=:TaskCode"));
    query.bindValue(QStringLiteral(":SortOrder"), sortOrder);
    query.bindValue(QStringLiteral(":TaskCode"), taskCode);
    QueryExec::Run(query);
}

QString TVelorinDataBase::GetTaskName(int code)
{
    return TextOfCode(QStringLiteral("Select TaskName From \"TaskList.DAT\" Where Code=:Code"), code);
}

void TVelorinDataBase::DeleteTaskList(int code)
{
    Transaction transaction(Connection());
    RunWithCode(QStringLiteral("Delete From \"TaskList.DAT\" Where Code=:Code"), code);
    // Matched by task alone, so entries go whichever project code they carry.
    RunWithCode(QStringLiteral("Delete From \"TaskLog.DAT\" Where TaskCode=:Code"), code);
    transaction.Commit();
    m_changes.NotifyTasks();
}

// A code's place in the list becomes its SortOrder, counted from 1: {5, 2, 9} gives project 5
// order 1, project 2 order 2 and project 9 order 3. Projects not listed keep their old number, and
// a code listed twice ends with its later place. The single transaction keeps a failure from
// leaving half of the new order.
void TVelorinDataBase::SetCategorySortOrders(const QVector<int>& codesInOrder)
{
    Transaction transaction(Connection());
    for (qsizetype i = 0; i < codesInOrder.size(); ++i)
        WriteCategorySortOrder(codesInOrder[i], int(i) + 1);
    transaction.Commit();
    m_changes.NotifyTasks();
}

// Numbers count from 1 in each list passed, so tasks of different projects may share one.
// PeriodTotals sorts by project first, then by this number, then by Code.
void TVelorinDataBase::SetTaskListSortOrders(const QVector<int>& codesInOrder)
{
    Transaction transaction(Connection());
    for (qsizetype i = 0; i < codesInOrder.size(); ++i)
        WriteTaskListSortOrder(codesInOrder[i], int(i) + 1);
    transaction.Commit();
    m_changes.NotifyTasks();
}

// Moves one project without renumbering the others, so two may end up with the same number;
// PeriodTotals then orders them by code.
void TVelorinDataBase::SetCategorySortOrder(int categoryCode, int sortOrder)
{
    WriteCategorySortOrder(categoryCode, sortOrder);
    m_changes.NotifyTasks();
}

void TVelorinDataBase::SetTaskListSortOrder(int taskCode, int sortOrder)
{
    WriteTaskListSortOrder(taskCode, sortOrder);
    m_changes.NotifyTasks();
}
