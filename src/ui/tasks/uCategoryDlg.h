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

    TfrmCategoryDlg(AppContext& context, QWidget* parent);

    // Inputs, set before the dialog is shown.
    int Mode = AddMode;
    int CategoryCode = 0;
    QString CategoryName;
    QString FontColorText;

    void btApplyClick();
    void btCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ApplyLanguage();
    void FormShow();
    QString Lookup(const char* key) const;

    AppContext& m_context;
    QLabel* panTitle = nullptr;
    QLabel* lblCategoryName = nullptr;
    QLineEdit* edCategory = nullptr;
    QLabel* lblFontColor = nullptr;
    ColorPicker* cbFontColor = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btClose = nullptr;
};
