// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/history/uTaskLogDlg.h"

#include "core/AppContext.h"
#include "core/formats/DateTimeText.h"
#include "core/platform/Clock.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "core/tracking/EntryRules.h"
#include "ui/widgets/DateTimeFields.h"
#include "ui/widgets/DialogParts.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/NameEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// Lets the user enter or correct one time entry and writes it to the database. The constructor
// builds and connects the widgets, while the content comes from m_input on each show event,
// through FormShow. OK runs btApplyClick, which checks the fields with CheckInput, reads them with
// ReadStart and ReadEnd, and inserts or updates depending on the mode. Database reads and writes
// go through Guarded, and the dialog is accepted only when the guarded write reports success.
constexpr qint64 kTenMinutesMs = 10 * 60 * 1000;
// The fields show whole seconds. A time left as shown keeps the entry's own milliseconds, so that
// a piece ending its day at 23:59:59.999 keeps that end when only its task is corrected.
QDateTime KeptIfUnchanged(const QDateTime& read, const QDateTime& given)
{
    // With a given end of 23:59:59.999 the field shows 23:59:59; reading 23:59:59 back matches the
    // cut value, so the .999 is returned. An invalid given time, the default in Input, yields what
    // was read.
    return given.isValid() && WholeSecond(given) == read ? given : read;
}

} // namespace

// BuildLayout must run before the connects and FormCreate, since both use the widgets it creates.
TfrmTaskLogDlg::TfrmTaskLogDlg(AppContext& context, const Input& input, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_input(input)
{
    setObjectName(QStringLiteral("frmTaskLogDlg"));
    SetDialogFont(this, 12);
    setWindowTitle(QStringLiteral("Add Task History"));
    BuildLayout();
    connect(btApply, &QPushButton::clicked, this, &TfrmTaskLogDlg::btApplyClick);
    connect(btClose, &QPushButton::clicked, this, &TfrmTaskLogDlg::btCloseClick);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // FormShow has to fill the task list itself.
    connect(cbCategoryName, &QComboBox::activated, this, &TfrmTaskLogDlg::cbCategoryNameChange);
    FormCreate();
}

void TfrmTaskLogDlg::BuildLayout()
{
    panTitle = MakeTitleBand(this);
    panTitle->setText(QStringLiteral("Add Task History"));
    lblCategoryName = MakeFieldLabel(this, "lblCategoryName", QStringLiteral("Project Name"));
    lblTaskName = MakeFieldLabel(this, "lblTaskName", QStringLiteral("Task Name"));
    lblStartTime = MakeFieldLabel(this, "lblStartTime", QStringLiteral("Start Time"));
    lblEndTime = MakeFieldLabel(this, "lblEndTime", QStringLiteral("Stop Time"));
    cbCategoryName = new QComboBox(this);
    cbCategoryName->setObjectName(QStringLiteral("cbCategoryName"));
    cbTaskName = new QComboBox(this);
    cbTaskName->setObjectName(QStringLiteral("cbTaskName"));
    dpStartDate = MakeDateField(this, "dpStartDate");
    dpStartTime = MakeTimeField(this, "dpStartTime");
    dpEndDate = MakeDateField(this, "dpEndDate");
    dpEndTime = MakeTimeField(this, "dpEndTime");
    lblNote = MakeFieldLabel(this, "lblNote", QStringLiteral("Note"));
    edNote = new QLineEdit(this);
    edNote->setObjectName(QStringLiteral("edNote"));
    // The translated message is looked up here, while the label is made; ApplyLanguage does not
    // set it again.
    QLabel* lblNoteCut = KeepToNameRule(edNote,
        m_context.TextOr("MSG_NOTE_CUT", QStringLiteral("The note was cut to 500 characters.")),
        TVelorinDataBase::MaxNoteLength, "lblNoteCut");
    btApply = MakeDialogButton(this, "btApply", QStringLiteral("Add"));
    btApply->setDefault(true);
    btClose = MakeDialogButton(this, "btClose", QStringLiteral("Cancel"));

    auto* fields = MakeFieldGrid();
    fields->addWidget(lblCategoryName, 0, 0);
    fields->addWidget(cbCategoryName, 0, 1, 1, 2);
    fields->addWidget(lblTaskName, 1, 0);
    fields->addWidget(cbTaskName, 1, 1, 1, 2);
    fields->addWidget(lblStartTime, 2, 0);
    fields->addWidget(dpStartDate, 2, 1);
    fields->addWidget(dpStartTime, 2, 2);
    fields->addWidget(lblEndTime, 3, 0);
    fields->addWidget(dpEndDate, 3, 1);
    fields->addWidget(dpEndTime, 3, 2);
    fields->addWidget(lblNote, 4, 0);
    fields->addWidget(edNote, 4, 1, 1, 2);
    fields->addWidget(lblNoteCut, 5, 1, 1, 2);
    fields->setColumnMinimumWidth(1, 120);
    fields->setColumnMinimumWidth(2, 120);

    StackDialog(this, panTitle, fields, btApply, btClose);
    // Keeps the window at the layout's size hint, so it cannot be resized by hand and grows with
    // longer translated labels.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Each call places the second widget after the first, so the chain is built from front to
    // back. The stop row is walked time first, then date, unlike its left-to-right placing in the
    // grid.
    setTabOrder(btApply, btClose);
    setTabOrder(btClose, cbCategoryName);
    setTabOrder(cbCategoryName, cbTaskName);
    setTabOrder(cbTaskName, dpStartDate);
    setTabOrder(dpStartDate, dpStartTime);
    setTabOrder(dpStartTime, dpEndTime);
    setTabOrder(dpEndTime, dpEndDate);
    setTabOrder(dpEndDate, edNote);
}

void TfrmTaskLogDlg::FormCreate()
{
    ApplyLanguage();
}

void TfrmTaskLogDlg::ApplyLanguage()
{
    // Without a loaded translation the English texts set by BuildLayout stay.
    if (!m_context.Translation->Loaded())
        return;
    setWindowTitle(m_context.Text("MSG_ADD_TASK_HISTORY"));
    panTitle->setText(m_context.Text("MSG_ADD_TASK_HISTORY"));
    lblCategoryName->setText(m_context.Text("MSG_PROJECT_NAME"));
    lblTaskName->setText(m_context.Text("MSG_TASK_NAME"));
    lblStartTime->setText(m_context.Text("MSG_START_TIME"));
    lblEndTime->setText(m_context.Text("MSG_END_TIME"));
    lblNote->setText(m_context.TextOr("MSG_NOTE", QStringLiteral("Note")));
    btApply->setText(m_context.Text("MSG_ADD"));
    btClose->setText(m_context.Text("MSG_CANCEL"));
}

void TfrmTaskLogDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// The order matters: the project list must be filled before IndexOfCategory can find the code in
// it, and the tasks are loaded explicitly because selecting the project in code does not trigger
// cbCategoryNameChange.
void TfrmTaskLogDlg::FormShow()
{
    Guarded([this] { FillCategories(); });
    const QString caption
        = m_context.Text(m_input.Mode == AddMode ? "MSG_ADD_TASK_HISTORY" : "MSG_MODIFY_TASK_HISTORY");
    setWindowTitle(caption);
    panTitle->setText(caption);
    // Both modes confirm with OK, replacing the Add caption set earlier.
    btApply->setText(m_context.Text("MSG_OK"));
    if (m_input.Mode == AddMode)
        ShowDefaultTimes();
    else
        ShowTimes(m_input.StartTime, m_input.EndTime);
    edNote->setText(m_input.Note);
    cbCategoryName->setCurrentIndex(IndexOfCategory(m_input.CategoryCode));
    Guarded([this] { FillTasks(m_input.CategoryCode); });
    btApply->setFocus();
}

// The last ten minutes; before 00:10 the day's first moment, so that the default entry is valid.
// On an earlier day given by the caller, the same time of that day.
void TfrmTaskLogDlg::ShowDefaultTimes()
{
    // The clock is read once, so that date and time belong to the same instant.
    const QDateTime now = WholeSecond(Clock::Now());
    // A missing day, today or a day in the future all give today.
    const QDate day = m_input.Day.isValid() && m_input.Day < now.date() ? m_input.Day : now.date();
    const QDateTime end(day, now.time());
    QDateTime start = end.addMSecs(-kTenMinutesMs);
    // At 00:04:00, ten minutes back is 23:54:00 of the day before, so the start becomes 00:00:00
    // and the entry stays on one day.
    if (start.date() != day)
        start = QDateTime(day, QTime(0, 0));
    ShowTimes(start, end);
}

// The times are cut to whole seconds in the same way as in KeptIfUnchanged; its comparison
// recognises an untouched field only while both use WholeSecond.
void TfrmTaskLogDlg::ShowTimes(const QDateTime& start, const QDateTime& end)
{
    dpStartDate->setDate(start.date());
    dpStartTime->setTime(WholeSecond(start).time());
    dpEndDate->setDate(end.date());
    dpEndTime->setTime(WholeSecond(end).time());
}

void TfrmTaskLogDlg::FillCategories()
{
    // Cleared first because every show fills the list again. The code is kept as item data, which
    // IndexOfCategory searches and btApplyClick reads.
    cbCategoryName->clear();
    for (const CategoryRow& row : m_context.DataBase->CategoriesInTableOrder())
        cbCategoryName->addItem(row.name, row.code);
}

void TfrmTaskLogDlg::FillTasks(int projectCode)
{
    cbTaskName->clear();
    for (const TaskRow& row : m_context.DataBase->TasksOfCategory(projectCode))
        cbTaskName->addItem(row.name, row.code);
    // When the entry's task is not among this project's tasks, the index is -1: no task is
    // selected, and CheckInput asks for one. Going back to the original project selects the
    // original task again.
    cbTaskName->setCurrentIndex(IndexOfTask(m_input.TaskCode));
}

// Gives -1 when no item holds the code; setCurrentIndex then leaves the box without a selection.
int TfrmTaskLogDlg::IndexOfCategory(int code) const
{
    return cbCategoryName->findData(code);
}

int TfrmTaskLogDlg::IndexOfTask(int code) const
{
    return cbTaskName->findData(code);
}

void TfrmTaskLogDlg::cbCategoryNameChange()
{
    Guarded([this] { FillTasks(cbCategoryName->currentData().toInt()); });
}

// Joins the two fields into one time, keeping the given start's milliseconds when neither field
// has changed its value.
QDateTime TfrmTaskLogDlg::ReadStart() const
{
    return KeptIfUnchanged(QDateTime(dpStartDate->date(), dpStartTime->time()), m_input.StartTime);
}

QDateTime TfrmTaskLogDlg::ReadEnd() const
{
    return KeptIfUnchanged(QDateTime(dpEndDate->date(), dpEndTime->time()), m_input.EndTime);
}

// The result is false in every case, so that CheckInput can report a broken rule and fail in one
// statement.
bool TfrmTaskLogDlg::Refuse(const char* key, QWidget* focus)
{
    ShowInformation(this, m_context.Text(key));
    focus->setFocus();
    return false;
}

// The task is checked before the times, and only one message is shown per attempt. Each broken
// time rule puts the focus on the start time, even when the end may be the one to correct.
bool TfrmTaskLogDlg::CheckInput()
{
    if (cbTaskName->currentIndex() < 0)
        return Refuse("MSG_ENTER_TASK_NAME", cbTaskName);
    switch (BrokenEntryRule(ReadStart(), ReadEnd())) {
    case EntryRule::StartBeforeEnd:
        return Refuse("MSG_BE_EARLIER_THEN_END_TIME", dpStartTime);
    case EntryRule::NotInTheFuture:
        return Refuse("MSG_CANNOT_BE_LATER_THEN_CURRENT", dpStartTime);
    case EntryRule::UnderADay:
        return Refuse("MSG_CANNOT_BE_LONGER_THEN_24HOUR", dpStartTime);
    case EntryRule::None:
        break;
    }
    return true;
}

void TfrmTaskLogDlg::btApplyClick()
{
    if (!CheckInput())
        return;
    const int categoryCode = cbCategoryName->currentData().toInt();
    const int taskCode = cbTaskName->currentData().toInt();
    const QDateTime start = ReadStart();
    const QDateTime end = ReadEnd();
    const QString note = edNote->text();
    // An error during the write leaves written false and the dialog open with the user's input
    // still in the fields. In modify mode the row is found by the TaskLogCode from m_input, which
    // the user cannot change here.
    const bool written = Guarded([&] {
        if (m_input.Mode == AddMode)
            m_context.DataBase->InsertTaskLog(taskCode, categoryCode, start, end, note);
        else
            m_context.DataBase->UpdateTaskLog(m_input.TaskLogCode, taskCode, categoryCode, start, end, note);
    });
    if (written)
        accept();
}

void TfrmTaskLogDlg::btCloseClick()
{
    // Nothing needs undoing, since btApplyClick is the only place here that writes.
    reject();
}
