// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

struct AppContext;
class AwaySettingsBox;
class QCheckBox;
class QLabel;
class QPushButton;

// The preferences: start at logon, open the stopwatch when the main window goes to the tray, keep
// the tray icon shown while the window is open, and the away time section (AwaySettingsBox). The
// first box shows what the desktop will do with the autostart entry. Apply takes them all into the
// settings, brings the autostart entry in line (switched on or removed) and writes setup.ini;
// Cancel, Escape and the close box change nothing. A setup.ini that cannot be written is reported
// and the dialog stays open.
class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    TfrmConfig(AppContext& context, QWidget* parent);

    void btApplyClick();
    void btCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ApplyLanguage();
    void FormShow();
    void FitToContents();

    AppContext& m_context;
    QLabel* panTitle = nullptr;
    QCheckBox* ckAutoStart = nullptr;
    QCheckBox* ckStopWatch = nullptr;
    QCheckBox* ckKeepTrayIcon = nullptr;
    AwaySettingsBox* awaySettings = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btClose = nullptr;
};
