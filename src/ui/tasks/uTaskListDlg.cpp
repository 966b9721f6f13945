// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/uTaskListDlg.h"

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "ui/widgets/DialogParts.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/NameEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

// Lets the user name a task and pick its project, then writes the result to the store. The
// constructor builds the widgets with English texts, FormCreate swaps in translated ones if a
// translation is loaded, and the size is fixed after that because it depends on the label widths.
// A show caused by the program runs FormShow, which loads the projects and resets the fields from
// m_input. btApplyClick checks the fields and accepts after a successful write; btCloseClick
// rejects without touching the store.
TfrmTaskListDlg::TfrmTaskListDlg(AppContext& context, const Input& input, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_input(input)
{
    setObjectName(QStringLiteral("frmTaskListDlg"));
    SetDialogFont(this, 11);
    setWindowTitle(QStringLiteral("Add Task"));

    panTitle = MakeTitleBand(this);
    panTitle->setText(QStringLiteral("Add Task"));
    lblCategoryName = MakeFieldLabel(this, "lblCategoryName", QStringLiteral("Project Name"));
    cbCategoryName = new QComboBox(this);
    cbCategoryName->setObjectName(QStringLiteral("cbCategoryName"));
    cbCategoryName->setFixedWidth(243);
    lblTaskName = MakeFieldLabel(this, "lblTaskName", QStringLiteral("Task Name"));
    edTaskName = new QLineEdit(this);
    edTaskName->setObjectName(QStringLiteral("edTaskName"));
    QLabel* lblNameCut = KeepToNameRule(
        edTaskName, m_context.TextOr("MSG_NAME_CUT", QStringLiteral("The name was cut to 255 characters.")));
    edTaskName->setFixedWidth(243);
    btApply = MakeDialogButton(this, "btApply", QStringLiteral("Add"));
    btApply->setAutoDefault(true);
    btApply->setDefault(true);
    btClose = MakeDialogButton(this, "btClose", QStringLiteral("Cancel"));
    btClose->setAutoDefault(true); // Enter on a focused Cancel cancels, as the user expects
    connect(btApply, &QPushButton::clicked, this, &TfrmTaskListDlg::btApplyClick);
    connect(btClose, &QPushButton::clicked, this, &TfrmTaskListDlg::btCloseClick);

    auto* fields = MakeFieldGrid();
    fields->addWidget(lblCategoryName, 0, 0);
    fields->addWidget(cbCategoryName, 0, 1);
    fields->addWidget(lblTaskName, 1, 0);
    fields->addWidget(edTaskName, 1, 1);
    fields->addWidget(lblNameCut, 2, 1);

    StackDialog(this, panTitle, fields, btApply, btClose);

    // Tab runs from the name to Add, Cancel, the project and back to the name, which is where
    // FormShow puts the focus.
    setTabOrder(edTaskName, btApply);
    setTabOrder(btApply, btClose);
    setTabOrder(btClose, cbCategoryName);
    FormCreate();
    // Wider only when translated labels need it.
    setFixedSize(QSize(366, 180).expandedTo(sizeHint()));
}

void TfrmTaskListDlg::FormCreate()
{
    ApplyLanguage();
}

void TfrmTaskListDlg::ApplyLanguage()
{
    if (!m_context.Translation->Loaded())
        return;
    setWindowTitle(m_context.Text("MSG_ADD_TASK"));
    panTitle->setText(m_context.Text("MSG_ADD_TASK"));
    lblCategoryName->setText(m_context.Text("MSG_PROJECT_NAME"));
    lblTaskName->setText(m_context.Text("MSG_TASK_NAME"));
    btApply->setText(m_context.Text("MSG_ADD"));
    btClose->setText(m_context.Text("MSG_CANCEL"));
}

void TfrmTaskListDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from minimised is shown again by the system; what was typed stays.
    if (!event->spontaneous())
        FormShow();
}

void TfrmTaskListDlg::FormShow()
{
    // Must come before the project is selected below. If reading the projects fails, the list
    // stays empty, findData gives -1 and btApplyClick returns without writing.
    Guarded([this] { FillCategories(); });
    const QString caption = m_context.Text(m_input.Mode == AddMode ? "MSG_ADD_TASK" : "MSG_MODIFY_TASK");
    setWindowTitle(caption);
    panTitle->setText(caption);
    btApply->setText(m_context.Text("MSG_OK"));
    edTaskName->setText(m_input.Mode == AddMode ? QString() : m_input.TaskName);
    // Adding to an empty combo box selects its first item, so this also undoes that choice: an
    // unknown code gives -1, which leaves no project selected.
    cbCategoryName->setCurrentIndex(cbCategoryName->findData(m_input.CategoryCode));
    edTaskName->setFocus();
}

// Every project, ticked or not, in the table's own order.
void TfrmTaskListDlg::FillCategories()
{
    cbCategoryName->clear();
    // The code goes in as item data, so a project is found by its code and two equal names are
    // told apart.
    for (const CategoryRow& row : m_context.DataBase->CategoriesInTableOrder())
        cbCategoryName->addItem(row.name, row.code);
}

void TfrmTaskListDlg::btApplyClick()
{
    // A name of nothing but spaces counts as empty. The trimmed text serves this test alone: " a"
    // passes and is handed to the store with its space.
    if (edTaskName->text().trimmed().isEmpty()) {
        ShowInformation(this, m_context.Text("MSG_ENTER_ADD_TASK_NAME"));
        edTaskName->setFocus();
        return;
    }
    if (cbCategoryName->currentIndex() < 0)
        return; // the panel always preselects an existing project
    const QString name = edTaskName->text();
    const int categoryCode = cbCategoryName->currentData().toInt();
    const bool written = Guarded([&] {
        // A Mode other than AddMode ends in the update, so the caller must then have set TaskCode,
        // which is 0 by default.
        if (m_input.Mode == AddMode)
            m_context.DataBase->InsertTaskList(name, categoryCode);
        else
            m_context.DataBase->UpdateTaskList(m_input.TaskCode, name, categoryCode);
    });
    // After a failed write the dialog stays open with what was typed, so the user can try again or
    // cancel.
    if (written)
        accept();
}

void TfrmTaskListDlg::btCloseClick()
{
    reject();
}
