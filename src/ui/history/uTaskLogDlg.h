// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QDialog>

struct AppContext;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// Adds a time entry by hand or corrects one: project, task, start and stop, and an optional note. The times must keep
// the rules (start before stop, nothing in the future, shorter than 24 hours); the store splits an
// entry that crosses midnight. Returns Accepted after it has written to the store.
class TfrmTaskLogDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { AddMode = 1, ModifyMode = 2 };

    // What the dialog works on, given when it is created.
    struct Input {
        int Mode = AddMode;
        int CategoryCode = 0;
        int TaskCode = 0;
        int TaskLogCode = 0;
        QDateTime StartTime;
        QDateTime EndTime;
        QString Note{};
        // Add mode: the day the new entry is on at first (the history's day); none is today.
        QDate Day = {};
    };

    TfrmTaskLogDlg(AppContext& context, const Input& input, QWidget* parent);

    void FillCategories();
    void FillTasks(int projectCode);
    int IndexOfCategory(int code) const;
    int IndexOfTask(int code) const;
    // Checks the input and reports the first rule it breaks; true when all rules hold.
    bool CheckInput();

    void cbCategoryNameChange();
    void btApplyClick();
    void btCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void FormCreate();
    void ApplyLanguage();
    void FormShow();
    void ShowDefaultTimes();
    void ShowTimes(const QDateTime& start, const QDateTime& end);
    QDateTime ReadStart() const;
    QDateTime ReadEnd() const;
    bool Refuse(const char* key, QWidget* focus);

    AppContext& m_context;
    const Input m_input;
    QLabel* panTitle = nullptr;
    QLabel* lblCategoryName = nullptr;
    QLabel* lblTaskName = nullptr;
    QLabel* lblStartTime = nullptr;
    QLabel* lblEndTime = nullptr;
    QComboBox* cbCategoryName = nullptr;
    QComboBox* cbTaskName = nullptr;
    QDateEdit* dpStartDate = nullptr;
    QTimeEdit* dpStartTime = nullptr;
    QDateEdit* dpEndDate = nullptr;
    QTimeEdit* dpEndTime = nullptr;
    QLabel* lblNote = nullptr;
    QLineEdit* edNote = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btClose = nullptr;
};
