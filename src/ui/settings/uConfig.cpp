// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/uConfig.h"

#include "core/AppContext.h"
#include "core/platform/Autostart.h"
#include "core/settings/SetupFile.h"
#include "core/settings/uTranslation.h"
#include "ui/settings/AwaySettingsBox.h"
#include "ui/widgets/DialogParts.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/Logo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Runs the preferences dialog between the shared settings and its controls. The constructor builds
// it with English texts, translates them and then fixes the size. Each time the program shows the
// dialog, FormShow loads the current settings into the controls; Apply copies them back, updates
// the autostart entry and writes the settings file. The away time section does its own part
// through Load and Store.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    // Only a starting state: FormShow sets the real one when the dialog is shown.
    box->setChecked(true);
    return box;
}

} // namespace

TfrmConfig::TfrmConfig(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmConfig"));
    SetDialogFont(this, 12);
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowIcon(VelorinIcon());

    panTitle = MakeTitleBand(this);
    panTitle->setText(QStringLiteral("Preferences"));
    ckAutoStart = MakeCheckBox(this, "ckAutoStart", QStringLiteral("Run at Windows startup"));
    ckStopWatch = MakeCheckBox(this, "ckStopWatch", QStringLiteral("Show the stopwatch when the program is minimized"));
    ckKeepTrayIcon = MakeCheckBox(this, "ckKeepTrayIcon", QStringLiteral("Keep the tray icon shown"));
    // Takes its texts from the context while it is built, so ApplyLanguage has nothing to do for
    // it.
    awaySettings = new AwaySettingsBox(context, this);
    btApply = MakeDialogButton(this, "btApply", QStringLiteral("Apply"));
    btApply->setDefault(true);
    btClose = MakeDialogButton(this, "btClose", QStringLiteral("Cancel"));
    connect(btApply, &QPushButton::clicked, this, &TfrmConfig::btApplyClick);
    connect(btClose, &QPushButton::clicked, this, &TfrmConfig::btCloseClick);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(32, 18, 10, 10);
    fields->setSpacing(14);
    fields->addWidget(ckAutoStart);
    fields->addWidget(ckStopWatch);
    fields->addWidget(ckKeepTrayIcon);
    fields->addSpacing(4);
    fields->addWidget(awaySettings);
    StackDialog(this, panTitle, fields, btApply, btClose);

    // Translating comes before measuring, because FitToContents fixes the size for the texts
    // present at that moment.
    FormCreate();
    FitToContents();
}

void TfrmConfig::FitToContents()
{
    // Wider only when translated texts need it; as high as the wrapped note needs at that width.
    const int width = std::max(366, sizeHint().width());
    // With a word-wrapped label in the layout, the height in sizeHint need not match the width
    // chosen above, so the layout is asked for the height at exactly that width.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    // 366 and 179 are lower limits: a hint 340 wide gives 366, one 410 wide gives 410, and a
    // needed height of 150 becomes 179.
    setFixedSize(width, std::max(179, height));
}

void TfrmConfig::FormCreate()
{
    ApplyLanguage();
}

void TfrmConfig::ApplyLanguage()
{
    // Without a loaded translation the English texts from the constructor stay.
    if (!m_context.Translation->Loaded())
        return;
    setWindowTitle(m_context.Text("MSG_PREFERENCES"));
    panTitle->setText(m_context.Text("MSG_PREFERENCES"));
    ckAutoStart->setText(m_context.Text("MSG_RUN_WINDOW_START"));
    ckStopWatch->setText(m_context.Text("MSG_SHOW_STOPWATCH_MINIMIZED"));
    // The fallback is the caption the box already has, so a missing text leaves it unchanged.
    ckKeepTrayIcon->setText(m_context.TextOr("MSG_KEEP_TRAY_ICON", ckKeepTrayIcon->text()));
    btApply->setText(m_context.Text("MSG_APPLY"));
    btClose->setText(m_context.Text("MSG_CANCEL"));
}

void TfrmConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when the window is restored
    // from minimized. Reloading then would throw away ticks not yet applied.
    if (!event->spontaneous())
        FormShow();
}

// Discards what an earlier, cancelled showing left in the controls. The autostart tick is taken
// from the entry itself, not from the stored AutoStart setting.
void TfrmConfig::FormShow()
{
    // What the desktop will do at logon, also after a switch-off in its own settings.
    ckAutoStart->setChecked(Autostart::EntryState() == Autostart::State::On);
    ckStopWatch->setChecked(m_context.SetupInfo->StopWatch);
    ckKeepTrayIcon->setChecked(m_context.SetupInfo->KeepTrayIcon);
    awaySettings->Load(*m_context.SetupInfo);
}

void TfrmConfig::btApplyClick()
{
    // A reference, so the assignments below change the program's live settings at once. They come
    // first because the autostart step and the write both work from this object.
    TSetupInfo& setup = *m_context.SetupInfo;
    setup.AutoStart = ckAutoStart->isChecked();
    setup.StopWatch = ckStopWatch->isChecked();
    setup.KeepTrayIcon = ckKeepTrayIcon->isChecked();
    awaySettings->Store(setup);
    ApplyAutoStart(setup, m_context.AppPath);
    // The dialog closes only after a successful write; otherwise it stays open with the ticks in
    // place, and Apply can be pressed again.
    if (Guarded([&] { WriteSetup(setup, SetupFilePath(m_context.Folders.SetupRoot)); }))
        accept();
}

void TfrmConfig::btCloseClick()
{
    reject();
}
