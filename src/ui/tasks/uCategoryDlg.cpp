// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/uCategoryDlg.h"

#include "core/AppContext.h"
#include "core/formats/ColorText.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "ui/widgets/ColorPicker.h"
#include "ui/widgets/DialogParts.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/NameEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

// Collects a project's name and font colour and writes them to the store. The constructor builds
// the widgets with English texts and FormCreate puts the translations over them; each show by the
// program then runs FormShow, which sets title and fields for the mode. btApplyClick inserts or
// updates the project and closes the dialog only when the write succeeded, while Cancel leaves the
// store untouched.
TfrmCategoryDlg::TfrmCategoryDlg(AppContext& context, const Input& input, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_input(input)
{
    setObjectName(QStringLiteral("frmCategoryDlg"));
    SetDialogFont(this, 12);
    setWindowTitle(QStringLiteral("Add Project"));

    panTitle = MakeTitleBand(this);
    panTitle->setText(QStringLiteral("Add Project"));
    lblCategoryName = MakeFieldLabel(this, "lblCategoryName", QStringLiteral("Project Name"));
    edCategory = new QLineEdit(this);
    edCategory->setObjectName(QStringLiteral("edCategory"));
    QLabel* lblNameCut = KeepToNameRule(
        edCategory, m_context.TextOr("MSG_NAME_CUT", QStringLiteral("The name was cut to 255 characters.")));
    edCategory->setFixedWidth(243);
    lblFontColor = MakeFieldLabel(this, "lblFontColor", QStringLiteral("Font Color"));
    cbFontColor = new ColorPicker(this);
    btApply = MakeDialogButton(this, "btApply", QStringLiteral("Add"));
    btApply->setAutoDefault(true);
    btApply->setDefault(true);
    btClose = MakeDialogButton(this, "btClose", QStringLiteral("Cancel"));
    btClose->setAutoDefault(true); // Enter on a focused Cancel cancels, as the user expects
    connect(btApply, &QPushButton::clicked, this, &TfrmCategoryDlg::btApplyClick);
    connect(btClose, &QPushButton::clicked, this, &TfrmCategoryDlg::btCloseClick);

    auto* fields = MakeFieldGrid();
    fields->addWidget(lblCategoryName, 0, 0);
    fields->addWidget(edCategory, 0, 1);
    fields->addWidget(lblNameCut, 1, 1);
    fields->addWidget(lblFontColor, 2, 0);
    fields->addWidget(cbFontColor, 2, 1, Qt::AlignLeft);

    StackDialog(this, panTitle, fields, btApply, btClose);

    // Tab goes from the name to the two buttons and only then to the colour, so a name can be
    // typed and confirmed without passing the picker.
    setTabOrder(edCategory, btApply);
    setTabOrder(btApply, btClose);
    setTabOrder(btClose, cbFontColor);
    // Has to come before the size is fixed, because sizeHint must measure the translated texts.
    FormCreate();
    // Wider only when translated labels need it.
    setFixedSize(QSize(368, 184).expandedTo(sizeHint()));
}

void TfrmCategoryDlg::FormCreate()
{
    ApplyLanguage();
}

void TfrmCategoryDlg::ApplyLanguage()
{
    // Without a translation the field labels and Cancel keep the constructor's texts; FormShow
    // still replaces the title and the caption of btApply.
    if (!m_context.Translation->Loaded())
        return;
    setWindowTitle(m_context.Text("MSG_ADD_PROJECT"));
    panTitle->setText(m_context.Text("MSG_ADD_PROJECT"));
    lblCategoryName->setText(m_context.Text("MSG_PROJECT_NAME"));
    lblFontColor->setText(m_context.Text("MSG_FONT_COLOR"));
    btApply->setText(m_context.Text("MSG_ADD"));
    btClose->setText(m_context.Text("MSG_CANCEL"));
}

void TfrmCategoryDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from minimised is shown again by the system; what was typed stays.
    if (!event->spontaneous())
        FormShow();
}

void TfrmCategoryDlg::FormShow()
{
    const QString caption = m_context.Text(m_input.Mode == AddMode ? "MSG_ADD_PROJECT" : "MSG_MODIFY_PROJECT");
    setWindowTitle(caption);
    panTitle->setText(caption);
    btApply->setText(m_context.Text("MSG_OK"));
    // Adding clears the name but leaves the picker's colour alone; modifying loads both from
    // m_input.
    if (m_input.Mode == AddMode) {
        edCategory->clear();
    } else {
        edCategory->setText(m_input.CategoryName);
        cbFontColor->SetColor(ColorFromText(m_input.FontColorText));
    }
    edCategory->setFocus();
}

void TfrmCategoryDlg::btApplyClick()
{
    // Trimming serves this test only: a name of nothing but blanks is refused, while blanks around
    // a real name are passed on to the store.
    if (edCategory->text().trimmed().isEmpty()) {
        ShowInformation(this, m_context.Text("MSG_ENTER_ADD_PROJECT_NAME"));
        edCategory->setFocus();
        return;
    }
    const QString name = edCategory->text();
    const QString color = ColorToText(cbFontColor->Color());
    // When the write fails, written is false and the dialog stays open with its fields intact, so
    // the user can try again or cancel.
    const bool written = Guarded([&] {
        // A new project has no code to pass; an update finds its project by the code given in
        // m_input.
        if (m_input.Mode == AddMode)
            m_context.DataBase->InsertCategory(name, color);
        else
            m_context.DataBase->UpdateCategory(m_input.CategoryCode, name, color);
    });
    if (written)
        accept();
}

void TfrmCategoryDlg::btCloseClick()
{
    reject();
}
