// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportFormat.h"
#include "core/import/ImportPlan.h"

#include <QDialog>

struct AppContext;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The preview of an import: the file and its kind, what the import would add and what it would
// skip, with the first examples of each, and Import or Cancel. Nothing is written before Import.
// The plan is made again before the write when the store changed while the preview was open.
class TfrmImportDlg : public QDialog {
    Q_OBJECT
public:
    // The tree's items carry their kind (a PlanKind, or -1 for a dropped tag or description count)
    // and their count in these roles.
    static constexpr int KindRole = Qt::UserRole;
    static constexpr int CountRole = Qt::UserRole + 1;

    TfrmImportDlg(const AppContext& context, const QString& path, ImportFormat format, ImportSource source,
        ImportPlan plan, QWidget* parent = nullptr);

    // What the write added, once Import has written it.
    QString Summary() const;

    QLabel* lblFile = nullptr;
    QLabel* lblKind = nullptr;
    QCheckBox* chkProjectFromTag = nullptr;
    QTreeWidget* tvImportPlan = nullptr;
    QPushButton* btImport = nullptr;
    QPushButton* btCancel = nullptr;

private:
    void BuildControls();
    void FollowStore();
    void ShowPlan();
    void AddGroup(PlanKind kind);
    void AddDropped(const char* key, const QString& english, int count);
    void chkProjectFromTagClick(bool checked);
    void btImportClick();
    // Plans again when the store may have changed since the plan was made. False when the store
    // could not be read; the error was told.
    bool Replan();
    bool StoreMayHaveChanged();

    const AppContext& m_context;
    QString m_path;
    ImportFormat m_format;
    ImportSource m_source;
    ImportPlan m_plan;
    // Set by this program's own writes and by a new reading of the file; another program's
    // writes show in the store's commit mark.
    bool m_planStale = false;
    qint64 m_commitMark = 0;
};
