// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

struct AppContext;
struct TSetupInfo;
class QCheckBox;
class QLabel;
class QSpinBox;

// The preferences' away time section: whether to ask about time away while a task was timed,
// after how many minutes, and whether a sleep or a locked session counts as away. The minutes and
// the suspend box are disabled while the question is switched off. Where the desktop does not
// tell the idle time, a note says that only a sleep and a lock are noticed.
class AwaySettingsBox : public QWidget {
    Q_OBJECT
public:
    AwaySettingsBox(const AppContext& context, QWidget* parent);

    void Load(const TSetupInfo& setup);
    void Store(TSetupInfo& setup) const;

private:
    void FollowAskBox();

    QLabel* lblAwayTime = nullptr;
    QCheckBox* ckAskAboutAway = nullptr;
    QLabel* lblAwayMinutes = nullptr;
    QSpinBox* edAwayMinutes = nullptr;
    QCheckBox* ckSuspendLockAway = nullptr;
    QLabel* lblNoIdleTime = nullptr;
};
