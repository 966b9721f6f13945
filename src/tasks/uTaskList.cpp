/*
 * Sets up the project and task panel as a plain widget with an object name. It keeps a reference
 * to the shared context, not a copy, so the context must outlive the panel. Row lookups and
 * selections answer -1, meaning no row, and the task filter is an empty string.
 */
#include "tasks/uTaskList.h"

#include "app/AppContext.h"

TfrmTaskList::TfrmTaskList(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskList"));
}

void TfrmTaskList::RefreshAll() {}
void TfrmTaskList::ApplyLanguage() {}
void TfrmTaskList::LoadCategories() {}
void TfrmTaskList::RefreshTasks() {}
QString TfrmTaskList::BuildTaskFilter() const { return {}; }
int TfrmTaskList::FindTaskRow(int) const { return -1; }
void TfrmTaskList::ShowDurations(int, qint64) {}
void TfrmTaskList::AddRunningTimeToRow() {}
int TfrmTaskList::SelectedCategoryRow() const { return -1; }
int TfrmTaskList::SelectedTaskRow() const { return -1; }
void TfrmTaskList::btAddCategoryClick() {}
void TfrmTaskList::btEditCategoryClick() {}
void TfrmTaskList::btDeleteCategoryClick() {}
void TfrmTaskList::btCategorySortClick() {}
void TfrmTaskList::btAddTaskListClick() {}
void TfrmTaskList::btEditTaskListClick() {}
void TfrmTaskList::btDeleteTaskListClick() {}
void TfrmTaskList::btTaskListSortClick() {}
void TfrmTaskList::gridCategoryCheckBoxClick(int, int, bool) {}
