// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/AwaySettingsBox.h"

#include "core/AppContext.h"
#include "core/settings/SetupFile.h"
#include "ui/widgets/Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shows and edits the three away time settings. The constructor creates the controls with
// translated or English texts, lays them out and loads the default settings. From then on the
// owner calls Load to put settings into the controls and Store to read them back; nothing is
// written in between. FollowAskBox keeps the dependent controls enabled only while the question is
// ticked.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Left to itself a label guesses the format, and a translated text containing tags would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The controls that only matter while the question is on, indented under its box.
QVBoxLayout* IndentedColumn()
{
    // Made without a parent; the outer layout takes ownership when it is added there.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(Theme::Scaled(20), 0, 0, 0);
    column->setSpacing(Theme::Scaled(10));
    return column;
}

} // namespace

AwaySettingsBox::AwaySettingsBox(const AppContext& context, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AwaySettingsBox"));
    lblAwayTime = MakeLabel(this, "lblAwayTime", context.TextOr("MSG_AWAY_TIME", QStringLiteral("Away time")));
    // Changes a copy of the label's own font, so the family and size stay as they are.
    QFont heading = lblAwayTime->font();
    heading.setBold(true);
    lblAwayTime->setFont(heading);
    ckAskAboutAway = MakeCheckBox(
        this, "ckAskAboutAway", context.TextOr("MSG_ASK_ABOUT_AWAY", QStringLiteral("Ask about away time")));
    lblAwayMinutes = MakeLabel(this, "lblAwayMinutes",
        context.TextOr("MSG_AWAY_MINUTES", QStringLiteral("Ask after this many minutes away:")));
    edAwayMinutes = new QSpinBox(this);
    edAwayMinutes->setObjectName(QStringLiteral("edAwayMinutes"));
    // Set before the first Load, since a spin box forces each value into its range. A setting
    // above kMaxAwayMinutes is shown as kMaxAwayMinutes, and Store then hands back that limit.
    edAwayMinutes->setRange(kMinAwayMinutes, kMaxAwayMinutes);
    lblAwayMinutes->setBuddy(edAwayMinutes);
    ckSuspendLockAway = MakeCheckBox(this, "ckSuspendLockAway",
        context.TextOr("MSG_SUSPEND_LOCK_AWAY", QStringLiteral("Count suspend and screen lock as away")));
    lblNoIdleTime = MakeLabel(this, "lblNoIdleTime",
        context.TextOr("MSG_NO_IDLE_TIME",
            QStringLiteral("This desktop does not tell how long it has been idle; only suspend and screen lock "
                           "are noticed.")));
    // Makes the note's height depend on its width, which the surrounding dialog has to allow for
    // when it sets its size.
    lblNoIdleTime->setWordWrap(true);
    // Decided once, at construction. A hidden note takes no room in the column.
    lblNoIdleTime->setVisible(!context.IdleTimeKnown);
    connect(ckAskAboutAway, &QCheckBox::toggled, this, &AwaySettingsBox::FollowAskBox);

    auto* minutes = new QHBoxLayout;
    minutes->addWidget(lblAwayMinutes);
    minutes->addWidget(edAwayMinutes);
    minutes->addStretch(1);
    QVBoxLayout* dependent = IndentedColumn();
    dependent->addLayout(minutes);
    dependent->addWidget(ckSuspendLockAway);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::Scaled(10));
    column->addWidget(lblAwayTime);
    column->addWidget(ckAskAboutAway);
    column->addLayout(dependent);
    column->addWidget(lblNoIdleTime);
    // Comes last because Load touches controls and needs all of them made; it gives the box valid
    // contents before the owner loads the real settings.
    Load(TSetupInfo{});
}

void AwaySettingsBox::Load(const TSetupInfo& setup)
{
    ckAskAboutAway->setChecked(setup.AskAboutAway);
    edAwayMinutes->setValue(setup.AwayMinutes);
    ckSuspendLockAway->setChecked(setup.SuspendLockAway);
    // Called directly because toggled fires only on a change. A new check box is unticked, so
    // loading AskAboutAway as false sends no signal, and the minutes would otherwise stay enabled.
    FollowAskBox();
}

// Writes just these three fields and leaves the rest of setup alone. Disabled controls are read
// too, so the minutes survive while the question is switched off.
void AwaySettingsBox::Store(TSetupInfo& setup) const
{
    setup.AskAboutAway = ckAskAboutAway->isChecked();
    setup.AwayMinutes = edAwayMinutes->value();
    setup.SuspendLockAway = ckSuspendLockAway->isChecked();
}

// Changes only whether the controls can be used, not their values, so ticking the box again brings
// back the former choices.
void AwaySettingsBox::FollowAskBox()
{
    const bool asking = ckAskAboutAway->isChecked();
    lblAwayMinutes->setEnabled(asking);
    edAwayMinutes->setEnabled(asking);
    ckSuspendLockAway->setEnabled(asking);
}
