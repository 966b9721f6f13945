// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

struct AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a task under a project or modifies one (its name, or moves it to another project).
// Returns Accepted after it has written to the store.
class TfrmTaskListDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { AddMode = 1, ModifyMode = 2 };

    // What the dialog works on, given when it is created.
    struct Input {
        int Mode = AddMode;
        int TaskCode = 0;
        QString TaskName;
        int CategoryCode = 0;
    };

    TfrmTaskListDlg(AppContext& context, const Input& input, QWidget* parent);

    void btApplyClick();
    void btCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ApplyLanguage();
    void FormShow();
    void FillCategories();

    AppContext& m_context;
    const Input m_input;
    QLabel* panTitle = nullptr;
    QLabel* lblCategoryName = nullptr;
    QComboBox* cbCategoryName = nullptr;
    QLabel* lblTaskName = nullptr;
    QLineEdit* edTaskName = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btClose = nullptr;
};
