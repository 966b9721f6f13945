// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/uTaskList.h"

#include "core/AppContext.h"
#include "core/formats/ColorText.h"
#include "core/platform/Clock.h"
#include "core/settings/uTranslation.h"
#include "core/store/DbTime.h"
#include "core/store/uDataBase.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridKeys.h"
#include "ui/grid/PanelGrid.h"
#include "ui/models/ProjectModel.h"
#include "ui/models/TaskListModel.h"
#include "ui/tasks/ArrowPictures.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the two-part panel and keeps it in step with the store. LoadCategories fills the upper
// grid, and RefreshTasks fills the lower one from the projects ticked in the upper, so the
// projects have to be loaded first. Both loads keep the selection by code, update the buttons and
// announce the current choice, which selection changes announce as well. The constructor reads
// nothing from the store; the lists are filled by a later refresh.
constexpr int kCategoryAreaHeight = 163;

// The layout has no margins or gaps, so title bar and grid touch. The two Build functions reach it
// through area->layout().
QWidget* MakeArea(QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return area;
}

} // namespace

// The Build functions come before ConnectHandlers and BindKeys, which use the buttons and grids
// they create.
TfrmTaskList::TfrmTaskList(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_projects(new ProjectModel(this))
    , m_tasks(new TaskListModel(this))
{
    setObjectName(QStringLiteral("frmTaskList"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitTaskList"));
    splitter->setHandleWidth(5);
    // Keeps the user from dragging the handle so far that one of the areas disappears.
    splitter->setChildrenCollapsible(false);
    QWidget* categoryArea = MakeArea(splitter);
    QWidget* taskArea = MakeArea(splitter);
    BuildCategoryArea(categoryArea);
    BuildTaskListArea(taskArea);
    splitter->addWidget(categoryArea);
    splitter->addWidget(taskArea);
    // Factors 0 and 1 give the extra height to the tasks when the window grows; the projects keep
    // theirs.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Asks for a split of 1 to 10, which is 163 to 1630 before scaling; QSplitter fits the pair to
    // the height it really has.
    splitter->setSizes({ Theme::Scaled(kCategoryAreaHeight), 10 * Theme::Scaled(kCategoryAreaHeight) });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(splitter);
    ConnectHandlers();
    FollowTiming();
    BindKeys();
    // No load has run yet, so the starting state of the buttons is taken from the models' present
    // row counts.
    UpdateCategoryButtons();
    UpdateTaskButtons();
}

void TfrmTaskList::BuildCategoryArea(QWidget* area)
{
    panCategory = new TitleBar("panCategory", QStringLiteral(" Project"), 75, area);
    btAddCategory = panCategory->AddButton("btAddCategory", QStringLiteral("Add"));
    btEditCategory = panCategory->AddButton("btEditCategory", QStringLiteral("Edit"));
    btDeleteCategory = panCategory->AddButton("btDeleteCategory", QStringLiteral("Delete"));
    btCategorySort = panCategory->AddEndButton("btCategorySort", SortOrderPicture(), QStringLiteral("Sort Order"));

    gridCategory = new Grid(area);
    SetUpPanelGrid(*gridCategory, "gridCategory");
    gridCategory->setModel(m_projects);
    gridCategory->setColumnWidth(ProjectModel::Tick, Theme::Scaled(20));
    gridCategory->SetStretchColumn(ProjectModel::Name);

    area->layout()->addWidget(panCategory);
    area->layout()->addWidget(gridCategory);
}

void TfrmTaskList::BuildTaskListArea(QWidget* area)
{
    panTaskList = new TitleBar("panTaskList", QStringLiteral(" Task List"), 76, area);
    btAddTaskList = panTaskList->AddButton("btAddTaskList", QStringLiteral("Add"));
    btEditTaskList = panTaskList->AddButton("btEditTaskList", QStringLiteral("Edit"));
    btDeleteTaskList = panTaskList->AddButton("btDeleteTaskList", QStringLiteral("Delete"));
    btTaskListSort = panTaskList->AddEndButton("btTaskListSort", SortOrderPicture(), QStringLiteral("Sort Order"));

    gridTaskList = new Grid(area);
    SetUpPanelGrid(*gridTaskList, "gridTaskList");
    gridTaskList->setModel(m_tasks);
    gridTaskList->SetStretchColumn(TaskListModel::Name);
    gridTaskList->setColumnWidth(TaskListModel::Start, Theme::Scaled(55));
    gridTaskList->setColumnWidth(TaskListModel::Stop, Theme::Scaled(42));
    gridTaskList->setColumnWidth(TaskListModel::Total, Theme::Scaled(117));

    area->layout()->addWidget(panTaskList);
    area->layout()->addWidget(gridTaskList);
}

void TfrmTaskList::ConnectHandlers()
{
    connect(btAddCategory, &QPushButton::clicked, this, &TfrmTaskList::btAddCategoryClick);
    connect(btEditCategory, &QPushButton::clicked, this, &TfrmTaskList::btEditCategoryClick);
    connect(btDeleteCategory, &QPushButton::clicked, this, &TfrmTaskList::btDeleteCategoryClick);
    connect(btCategorySort, &QToolButton::clicked, this, &TfrmTaskList::btCategorySortClick);
    connect(btAddTaskList, &QPushButton::clicked, this, &TfrmTaskList::btAddTaskListClick);
    connect(btEditTaskList, &QPushButton::clicked, this, &TfrmTaskList::btEditTaskListClick);
    connect(btDeleteTaskList, &QPushButton::clicked, this, &TfrmTaskList::btDeleteTaskListClick);
    connect(btTaskListSort, &QToolButton::clicked, this, &TfrmTaskList::btTaskListSortClick);
    // TickChanged sets the model's tick only to undo it after a failed write, so this path relies
    // on the grid having changed the box before it signals.
    connect(gridCategory, &Grid::CheckBoxClicked, this,
        [this](const QModelIndex& index, bool checked) { TickChanged(index.row(), checked); });
    connect(gridCategory, &Grid::DoubleClicked, this, &TfrmTaskList::btEditCategoryClick);
    connect(gridTaskList, &Grid::ButtonClicked, this,
        [this](const QModelIndex& index) { ActOnTaskCell(index.column(), index.row()); });
    connect(gridTaskList, &Grid::DoubleClicked, this, &TfrmTaskList::btEditTaskListClick);
    connect(gridCategory, &Grid::SelectedRowChanged, this, &TfrmTaskList::EmitTaskChoice);
    connect(gridTaskList, &Grid::SelectedRowChanged, this, &TfrmTaskList::EmitTaskChoice);
}

void TfrmTaskList::BindKeys()
{
    // The function at the end of each set is what a key does to the row: it toggles the tick here,
    // and starts or stops the task in the grid below.
    BindGridKeys(*gridCategory,
        { btAddCategory, btEditCategory, btDeleteCategory, true, [this](int row) { ToggleCategoryTick(row); } });
    BindGridKeys(*gridTaskList,
        { btAddTaskList, btEditTaskList, btDeleteTaskList, false, [this](int row) { StartOrStopAtRow(row); } });
}

void TfrmTaskList::ToggleCategoryTick(int row)
{
    // The model is changed before TickChanged runs, because the refill there reads the ticked
    // codes from the model. If the store refuses the tick, TickChanged puts the old one back.
    const bool ticked = !m_projects->RowAt(row).selected;
    m_projects->SetTicked(row, ticked);
    TickChanged(row, ticked);
}

void TfrmTaskList::RefreshAll()
{
    // The order matters: RefreshTasks asks the project model for its ticked codes, so it would
    // list tasks by the old ticks if it ran before LoadCategories.
    ApplyLanguage();
    LoadCategories();
    RefreshTasks();
}

void TfrmTaskList::ApplyLanguage()
{
    // Until a translation is loaded, the English texts given in the Build functions stay.
    if (!m_context.Translation->Loaded())
        return;
    panCategory->SetCaption(m_context.Text("MSG_PROJECT"));
    panTaskList->SetCaption(m_context.Text("MSG_TASKLIST"));
    for (QPushButton* add : { btAddCategory, btAddTaskList })
        add->setText(m_context.Text("MSG_ADD"));
    for (QPushButton* edit : { btEditCategory, btEditTaskList })
        edit->setText(m_context.Text("MSG_EDIT"));
    for (QPushButton* del : { btDeleteCategory, btDeleteTaskList })
        del->setText(m_context.Text("MSG_DELETE"));
    m_projects->SetHeader(ProjectModel::Name, m_context.Text("MSG_PROJECT_NAME"));
    m_tasks->SetHeader(TaskListModel::Name, m_context.Text("MSG_TASK_NAME"));
    m_tasks->SetHeader(TaskListModel::Start, m_context.Text("MSG_START"));
    m_tasks->SetHeader(TaskListModel::Stop, m_context.Text("MSG_STOP"));
    m_tasks->SetHeader(TaskListModel::Total, m_context.Text("MSG_TOTAL_DURATION_TIME"));
    m_tasks->SetButtonCaptions(m_context.Text("MSG_START"), m_context.Text("MSG_STOP"));
    btCategorySort->setToolTip(m_context.Text("MSG_SORT_ORDER"));
    btTaskListSort->setToolTip(m_context.Text("MSG_SORT_ORDER"));
}

void TfrmTaskList::LoadCategories()
{
    // Read before the grid is touched, so a failing read leaves the old list and its selection in
    // place.
    const QVector<CategoryRow> categories = m_context.DataBase->CategoriesBySortOrder();
    // The lambda looks at the model when it is called: it gives the old codes while the selection
    // is remembered and the new ones while it is restored. A project is thus found again by its
    // code even if its row number changed.
    const auto codeOf = [this](int row) { return m_projects->RowAt(row).code; };
    const SelectionMemo selection = RememberSelection(*gridCategory, codeOf);
    m_projects->SetProjects(categories);
    RestoreSelection(*gridCategory, codeOf, selection);
    UpdateCategoryButtons();
    // Announced even when the selected row number is the same, since another project may stand in
    // that row now.
    EmitTaskChoice();
}

void TfrmTaskList::RefreshTasks()
{
    // Everything is read before the grid is touched, so that a failing read leaves it as it was.
    // The day's totals are those of the date of this refill, until the next one.
    TVelorinDataBase& store = *m_context.DataBase;
    // The ticks come from the project model, not from the store, so the model has to be up to date
    // here.
    const QVector<TaskRow> tasks = store.TasksOfTickedCategories(m_projects->TickedCodes());
    // Taken once and used for both ends of the day, so a refill around midnight cannot mix two
    // dates.
    const QDate today = Clock::Now().date();
    const QHash<int, QString> colors = store.CategoryFontColors();
    const QHash<int, qint64> durations = store.TaskDurations(DbTime::DayStart(today), DbTime::DayLastSecond(today));
    QVector<TaskLine> lines;
    lines.reserve(tasks.size());
    // Keeps the order in which the store returned the tasks. A task whose code is not in durations
    // gets a day total of 0 ms.
    for (const TaskRow& task : tasks)
        lines.append({ task, ColorFromText(colors.value(task.categoryCode)), durations.value(task.code) });

    // As in LoadCategories, the same lambda serves before and after the new lines are set, so the
    // selection follows the task and not the row.
    const auto codeOf = [this](int row) { return m_tasks->RowAt(row).task.code; };
    const SelectionMemo selection = RememberSelection(*gridTaskList, codeOf);
    m_tasks->SetLines(std::move(lines));
    RestoreSelection(*gridTaskList, codeOf, selection);
    UpdateTaskButtons();
    EmitTaskChoice();
}

void TfrmTaskList::ShowRunningTime(qint64 elapsedMs)
{
    m_tasks->SetRunningElapsed(elapsedMs);
}

int TfrmTaskList::SelectedCategoryRow() const
{
    return gridCategory->SelectedRow();
}

int TfrmTaskList::SelectedTaskRow() const
{
    return gridTaskList->SelectedRow();
}

void TfrmTaskList::UpdateCategoryButtons()
{
    const bool anyCategory = m_projects->rowCount() > 0;
    btEditCategory->setEnabled(anyCategory);
    btDeleteCategory->setEnabled(anyCategory);
    // A task is added under a project, so this button of the lower title bar depends on the upper
    // list.
    btAddTaskList->setEnabled(anyCategory);
}

void TfrmTaskList::UpdateTaskButtons()
{
    const bool anyTask = m_tasks->rowCount() > 0;
    // The same rule as in UpdateCategoryButtons, repeated so that either update alone leaves this
    // button right.
    btAddTaskList->setEnabled(m_projects->rowCount() > 0);
    btEditTaskList->setEnabled(anyTask);
    btDeleteTaskList->setEnabled(anyTask);
}

TaskChoice TfrmTaskList::CurrentChoice() const
{
    TaskChoice choice;
    // Tells whether both lists have rows; it is true even when nothing is selected.
    choice.HasProjectAndTask = m_projects->rowCount() > 0 && m_tasks->rowCount() > 0;
    // With a task of project 3 selected while the project grid stands on 5, CategoryCode is 3.
    // With no task selected it is 5 and TaskCode keeps its default; with neither selected both
    // codes keep their defaults.
    const int taskRow = SelectedTaskRow();
    const int categoryRow = SelectedCategoryRow();
    // The selected task brings its own project: the selected project may be another one, as
    // after a start, which selects the task's row only.
    if (taskRow >= 0) {
        const TaskRow& task = m_tasks->RowAt(taskRow).task;
        choice.TaskCode = task.code;
        choice.CategoryCode = task.categoryCode;
    } else if (categoryRow >= 0) {
        choice.CategoryCode = m_projects->RowAt(categoryRow).code;
    }
    return choice;
}

void TfrmTaskList::EmitTaskChoice()
{
    // The choice is worked out anew at each call, so receivers get the state of both grids and not
    // just of the one that changed.
    emit TaskChoiceChanged(CurrentChoice());
}
