// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

struct AppContext;
class ColorPicker;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a project or modifies one: its name and the colour its tasks are listed in.
// Returns Accepted after it has written to the store.
class TfrmCategoryDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { AddMode = 1, ModifyMode = 2 };

    // What the dialog works on, given when it is created.
    struct Input {
        int Mode = AddMode;
        int CategoryCode = 0;
        QString CategoryName;
        QString FontColorText;
    };

    TfrmCategoryDlg(AppContext& context, const Input& input, QWidget* parent);

    void btApplyClick();
    void btCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ApplyLanguage();
    void FormShow();

    AppContext& m_context;
    const Input m_input;
    QLabel* panTitle = nullptr;
    QLabel* lblCategoryName = nullptr;
    QLineEdit* edCategory = nullptr;
    QLabel* lblFontColor = nullptr;
    ColorPicker* cbFontColor = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btClose = nullptr;
};
