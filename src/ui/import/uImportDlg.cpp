// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/import/uImportDlg.h"

#include "core/AppContext.h"
#include "core/platform/Clock.h"
#include "core/store/StoreChanges.h"
#include "core/store/uDataBase.h"
#include "core/tracking/TimingSession.h"
#include "ui/import/ImportTexts.h"
#include "ui/import/ImportWrite.h"
#include "ui/widgets/DialogParts.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Shows what an import would add or skip, and runs the write when Import is pressed. The
// constructor takes a source already read and a plan already made, builds the controls, starts
// following the store and fills the tree from m_plan. Changes seen meanwhile only mark the plan as
// stale; Replan makes it anew when Import is pressed or the tag option is toggled. The write and
// Summary both work from m_plan, so the summary holds only after the dialog was accepted.
QLabel* ValueLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Left to itself Qt guesses the format, and a file name that looks like markup would be drawn
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The context is kept by reference and must outlive the dialog. The title is set before
// BuildControls, which copies it into the title band; ShowPlan comes last because it needs the
// tree and the button made there.
TfrmImportDlg::TfrmImportDlg(const AppContext& context, const QString& path, ImportFormat format, ImportSource source,
    ImportPlan plan, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_path(path)
    , m_format(format)
    , m_source(std::move(source))
    , m_plan(std::move(plan))
{
    setObjectName(QStringLiteral("frmImportDlg"));
    setWindowTitle(context.TextOr("MSG_IMPORT_TITLE", QStringLiteral("Import")));
    BuildControls();
    FollowStore();
    ShowPlan();
}

void TfrmImportDlg::BuildControls()
{
    QLabel* title = MakeTitleBand(this);
    title->setText(windowTitle());
    auto* fields = MakeFieldGrid();
    fields->addWidget(
        MakeFieldLabel(this, "lblFileCaption", m_context.TextOr("MSG_IMPORT_FILE", QStringLiteral("File:"))), 0, 0);
    lblFile = ValueLabel(this, "lblFile", QDir::toNativeSeparators(m_path));
    fields->addWidget(lblFile, 0, 1);
    fields->addWidget(
        MakeFieldLabel(this, "lblKindCaption", m_context.TextOr("MSG_IMPORT_KIND", QStringLiteral("Kind:"))), 1, 0);
    lblKind = ValueLabel(this, "lblKind", ImportFormatName(m_context, m_format));
    fields->addWidget(lblKind, 1, 1);

    chkProjectFromTag = new QCheckBox(
        m_context.TextOr("MSG_IMPORT_PROJECT_FROM_TAG", QStringLiteral("First tag is the project")), this);
    chkProjectFromTag->setObjectName(QStringLiteral("chkProjectFromTag"));
    chkProjectFromTag->setVisible(m_format == ImportFormat::Timewarrior);
    connect(chkProjectFromTag, &QCheckBox::toggled, this, &TfrmImportDlg::chkProjectFromTagClick);
    fields->addWidget(chkProjectFromTag, 2, 1);

    tvImportPlan = new QTreeWidget(this);
    tvImportPlan->setObjectName(QStringLiteral("tvImportPlan"));
    tvImportPlan->setHeaderHidden(true);
    tvImportPlan->setColumnCount(1);
    tvImportPlan->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvImportPlan->setMinimumSize(320, 120);
    fields->addWidget(tvImportPlan, 3, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(3, 1);

    btImport = MakeDialogButton(this, "btImport", m_context.TextOr("MSG_IMPORT_BUTTON", QStringLiteral("Import")));
    btCancel = MakeDialogButton(this, "btCancel", m_context.TextOr("MSG_CANCEL", QStringLiteral("Cancel")));
    btImport->setDefault(true);
    connect(btImport, &QPushButton::clicked, this, &TfrmImportDlg::btImportClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    StackDialog(this, title, fields, btImport, btCancel, FieldsHeight::Grow);
    // Roomy where the screen allows, and never larger than the screen (a small one at 2x): the
    // list scrolls.
    if (const QScreen* shown = screen())
        resize(QSize(640, 480).boundedTo(shown->availableGeometry().size() * 9 / 10));
}

// A task started or stopped from the tray or over the bus, or any other write while the preview is
// open, may make a planned entry a duplicate or an overlap.
void TfrmImportDlg::FollowStore()
{
    // Only a flag is set, so a burst of changes costs no planning until Replan runs.
    const auto changed = [this] { m_planStale = true; };
    if (m_context.Changes) {
        connect(m_context.Changes, &StoreChanges::TasksChanged, this, changed);
        connect(m_context.Changes, &StoreChanges::EntriesChanged, this, changed);
    }
    if (m_context.Timing) {
        connect(m_context.Timing, &TimingSession::Started, this, changed);
        connect(m_context.Timing, &TimingSession::Stopped, this, changed);
    }
    try {
        m_commitMark = m_context.DataBase->OthersCommitMark();
    } catch (const std::exception&) {
        m_planStale = true; // unknown: the write plans again
    }
}

// Asking has a side effect: the mark read becomes the new baseline. If it went from 7 to 9, this
// call returns true, and the next one, with no further commit, returns just m_planStale. So a true
// answer must be followed by a new plan, as in Replan. The mark is read before planning, so that a
// commit landing meanwhile still shows at the next call.
bool TfrmImportDlg::StoreMayHaveChanged()
{
    const qint64 mark = m_context.DataBase->OthersCommitMark();
    const bool othersWrote = mark != m_commitMark;
    m_commitMark = mark;
    return m_planStale || othersWrote;
}

// Rebuilds the whole tree, so it can run again after each new plan. A kind with nothing in it
// still gets its line, unlike the dropped counts.
void TfrmImportDlg::ShowPlan()
{
    tvImportPlan->clear();
    for (PlanKind kind :
        { PlanKind::NewProject, PlanKind::NewTask, PlanKind::NewEntry, PlanKind::Duplicate, PlanKind::Overlap,
            PlanKind::OpenEntry, PlanKind::Unreadable, PlanKind::FutureTime, PlanKind::EndBeforeStart })
        AddGroup(kind);
    AddDropped("MSG_IMPORT_DROPPED_TAGS", QStringLiteral("Tags left out: %1"), m_plan.droppedTags);
    AddDropped(
        "MSG_IMPORT_DROPPED_DESCRIPTIONS", QStringLiteral("Descriptions left out: %1"), m_plan.droppedDescriptions);
    // Entries alone decide: a plan with new projects or tasks but no entries leaves Import
    // disabled.
    btImport->setEnabled(!m_plan.batch.entries.isEmpty());
}

void TfrmImportDlg::AddGroup(PlanKind kind)
{
    const PlanGroup& group = m_plan.Of(kind);
    auto* item = new QTreeWidgetItem(tvImportPlan, { PlanGroupText(m_context, kind, group.count) });
    item->setData(0, KindRole, int(kind));
    item->setData(0, CountRole, group.count);
    for (const PlanExample& example : group.examples)
        new QTreeWidgetItem(item, { PlanExampleText(m_context, kind, example) });
    // With a count of 12 and 5 examples, a last line tells of 7 more.
    if (group.count > group.examples.size())
        new QTreeWidgetItem(item,
            { m_context.TextOr("MSG_IMPORT_MORE", QStringLiteral("... and %1 more"))
                    .arg(group.count - group.examples.size()) });
    // What is skipped or needs a look is opened; what is added is there to browse.
    const bool worthALook = kind != PlanKind::NewEntry && kind != PlanKind::Duplicate;
    item->setExpanded(worthALook && group.count > 0);
}

void TfrmImportDlg::AddDropped(const char* key, const QString& english, int count)
{
    if (count == 0)
        return;
    auto* item = new QTreeWidgetItem(tvImportPlan, { m_context.TextOr(key, english).arg(count) });
    item->setData(0, KindRole, -1);
    item->setData(0, CountRole, count);
}

void TfrmImportDlg::chkProjectFromTagClick(bool checked)
{
    try {
        // An ImportError leaves m_source as it was, still matching the plan on show.
        m_source = ReadImportFile(m_path, ImportOptions{ .projectFromTag = checked });
        // Without this Replan would keep the plan of the old source whenever the store had not
        // changed.
        m_planStale = true;
    } catch (const ImportError& error) {
        // The file changed since (or went): the preview stays as it was read.
        const QSignalBlocker quiet(chkProjectFromTag);
        // Putting the tick back would emit toggled and run this slot again, reading the file once
        // more; the blocker prevents that.
        chkProjectFromTag->setChecked(!checked);
        ShowErrorBox(ImportFailedText(m_context, m_path, ImportErrorReason(m_context, error)));
        return;
    }
    // When planning fails the tree keeps the earlier plan, and m_planStale stays set, so Import
    // plans again.
    if (Replan())
        ShowPlan();
}

bool TfrmImportDlg::Replan()
{
    try {
        if (!StoreMayHaveChanged())
            return true;
        m_plan = MakeImportPlan(*m_context.DataBase, m_source, Clock::Now());
        m_planStale = false;
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(ImportFailedText(m_context, m_path, QString::fromStdString(error.what())));
    }
    return false;
}

// Each path closes the dialog: accept only after a finished write, reject after a failed planning,
// a cancelled write or an exception. The caller can tell from the result whether the plan was
// written.
void TfrmImportDlg::btImportClick()
{
    if (!Replan()) {
        reject();
        return;
    }
    try {
        if (WriteImportWithProgress(m_context, m_plan, this)) {
            accept();
            return;
        }
        ShowInformation(this,
            m_context.TextOr("MSG_IMPORT_CANCELLED", QStringLiteral("The import was cancelled: nothing was written.")));
    } catch (const std::exception& error) {
        ShowErrorBox(ImportFailedText(m_context, m_path, QString::fromStdString(error.what())));
    }
    reject();
}

QString TfrmImportDlg::Summary() const
{
    return m_context
        .TextOr(
            "MSG_IMPORT_DONE", QStringLiteral("Imported from %1: %2 new projects, %3 new tasks, %4 new time entries."))
        .arg(QDir::toNativeSeparators(m_path), QString::number(m_plan.Count(PlanKind::NewProject)),
            QString::number(m_plan.Count(PlanKind::NewTask)), QString::number(m_plan.Count(PlanKind::NewEntry)));
}
