// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/uTaskList.h"

#include "core/AppContext.h"
#include "core/formats/ColorText.h"
#include "core/platform/Clock.h"
#include "core/settings/uTranslation.h"
#include "core/store/DbTime.h"
#include "core/store/TaskFilter.h"
#include "core/store/uDataBase.h"
#include "core/tracking/Durations.h"
#include "core/tracking/RunningTask.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridKeys.h"
#include "ui/tasks/ArrowPictures.h"
#include "ui/tasks/TaskListColumns.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCategoryAreaHeight = 163;
constexpr QSize kStartButtonSize(41, 20);
constexpr QSize kStopButtonSize(37, 20);

BarColors RunningBarColors()
{
    return { Theme::kRunning, Theme::kPaper, Theme::kPaper, Theme::kRunning };
}

QWidget* MakeArea(QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return area;
}

} // namespace

TfrmTaskList::TfrmTaskList(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskList"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitTaskList"));
    splitter->setHandleWidth(5);
    splitter->setChildrenCollapsible(false);
    QWidget* categoryArea = MakeArea(splitter);
    QWidget* taskArea = MakeArea(splitter);
    BuildCategoryArea(categoryArea);
    BuildTaskListArea(taskArea);
    splitter->addWidget(categoryArea);
    splitter->addWidget(taskArea);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ Theme::Scaled(kCategoryAreaHeight), 10 * Theme::Scaled(kCategoryAreaHeight) });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(splitter);
    ConnectHandlers();
    BindKeys();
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
    SetUpPanelGrid(*gridCategory, "gridCategory",
        { QStringLiteral("S"), QStringLiteral("Project Name"), QStringLiteral("Code"), QStringLiteral("FontColor") });
    gridCategory->SetColumnWidth(CategoryCol::Tick, Theme::Scaled(20));
    gridCategory->SetStretchColumn(CategoryCol::Name);
    for (int col = 0; col < CategoryCol::Count; ++col)
        gridCategory->SetColumnAlignment(col, gridCategoryGetAlignment(col));
    gridCategory->HideColumn(CategoryCol::Code);
    gridCategory->HideColumn(CategoryCol::FontColor);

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
    SetUpPanelGrid(*gridTaskList, "gridTaskList",
        { QStringLiteral("Task Name"), QStringLiteral("Start"), QStringLiteral("Stop"),
            QStringLiteral("Total Duration"), QStringLiteral("Code"), QStringLiteral("ProjectCode"),
            QStringLiteral("DurationTime") });
    gridTaskList->SetStretchColumn(TaskCol::Name);
    gridTaskList->SetColumnWidth(TaskCol::Start, Theme::Scaled(55));
    gridTaskList->SetColumnWidth(TaskCol::Stop, Theme::Scaled(42));
    gridTaskList->SetColumnWidth(TaskCol::Total, Theme::Scaled(117));
    for (int col = 0; col < TaskCol::Count; ++col)
        gridTaskList->SetColumnAlignment(col, gridTaskListGetAlignment(col));
    for (int col : { TaskCol::Code, TaskCol::CategoryCode, TaskCol::DurationTime })
        gridTaskList->HideColumn(col);

    area->layout()->addWidget(panTaskList);
    area->layout()->addWidget(gridTaskList);
}

Qt::Alignment TfrmTaskList::gridCategoryGetAlignment(int col)
{
    return col == CategoryCol::Tick ? Qt::AlignHCenter : Qt::AlignLeft;
}

Qt::Alignment TfrmTaskList::gridTaskListGetAlignment(int col)
{
    const bool centred = col == TaskCol::Start || col == TaskCol::Stop || col == TaskCol::Total;
    return centred ? Qt::AlignHCenter : Qt::AlignLeft;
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
    connect(gridCategory, &Grid::CheckBoxClicked, this, &TfrmTaskList::gridCategoryCheckBoxClick);
    connect(gridCategory, &Grid::DoubleClicked, this, &TfrmTaskList::gridCategoryDblClick);
    connect(gridTaskList, &Grid::ButtonClicked, this, &TfrmTaskList::gridTaskListButtonClick);
    connect(gridTaskList, &Grid::DoubleClicked, this, &TfrmTaskList::gridTaskListDblClick);
    connect(gridCategory, &Grid::SelectedRowChanged, this, &TfrmTaskList::EmitTaskChoice);
    connect(gridTaskList, &Grid::SelectedRowChanged, this, &TfrmTaskList::EmitTaskChoice);
}

void TfrmTaskList::BindKeys()
{
    BindGridKeys(*gridCategory,
        { btAddCategory, btEditCategory, btDeleteCategory, true, [this](int row) { ToggleCategoryTick(row); } });
    BindGridKeys(*gridTaskList,
        { btAddTaskList, btEditTaskList, btDeleteTaskList, false, [this](int row) { StartOrStopAtRow(row); } });
}

void TfrmTaskList::ToggleCategoryTick(int row)
{
    const bool checked = !gridCategory->CheckBoxState(CategoryCol::Tick, row);
    gridCategory->SetCheckBox(CategoryCol::Tick, row, checked);
    gridCategoryCheckBoxClick(CategoryCol::Tick, row, checked);
}

void TfrmTaskList::RefreshAll()
{
    ApplyLanguage();
    LoadCategories();
    RefreshTasks();
}

void TfrmTaskList::ApplyLanguage()
{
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
    gridCategory->SetCell(CategoryCol::Name, 0, m_context.Text("MSG_PROJECT_NAME"));
    gridTaskList->SetCell(TaskCol::Name, 0, m_context.Text("MSG_TASK_NAME"));
    gridTaskList->SetCell(TaskCol::Start, 0, m_context.Text("MSG_START"));
    gridTaskList->SetCell(TaskCol::Stop, 0, m_context.Text("MSG_STOP"));
    gridTaskList->SetCell(TaskCol::Total, 0, m_context.Text("MSG_TOTAL_DURATION_TIME"));
    btCategorySort->setToolTip(m_context.Text("MSG_SORT_ORDER"));
    btTaskListSort->setToolTip(m_context.Text("MSG_SORT_ORDER"));
}

void TfrmTaskList::LoadCategories()
{
    const QVector<CategoryRow> categories = m_context.DataBase->CategoriesBySortOrder();
    const auto codeOf = [this](int row) { return CategoryAt(row).code; };
    const SelectionMemo selection = RememberSelection(*gridCategory, codeOf);
    gridCategory->ClearToHeader();
    for (const CategoryRow& category : categories)
        AppendCategoryRow(category);
    RestoreSelection(*gridCategory, codeOf, selection);
    UpdateCategoryButtons();
    EmitTaskChoice();
}

void TfrmTaskList::AppendCategoryRow(const CategoryRow& category)
{
    const int row = gridCategory->AppendRow();
    gridCategory->Model().SetRowData(row, QVariant::fromValue(category));
    gridCategory->SetCheckBox(CategoryCol::Tick, row, category.selected);
    gridCategory->SetCell(CategoryCol::Name, row, category.name);
    gridCategory->SetFontColor(CategoryCol::Name, row, ColorFromText(category.fontColor));
    gridCategory->SetCell(CategoryCol::Code, row, QString::number(category.code));
    gridCategory->SetCell(CategoryCol::FontColor, row, category.fontColor);
}

CategoryRow TfrmTaskList::CategoryAt(int row) const
{
    return gridCategory->Model().Row<CategoryRow>(row);
}

TaskLine TfrmTaskList::LineAt(int row) const
{
    return gridTaskList->Model().Row<TaskLine>(row);
}

void TfrmTaskList::RefreshTasks()
{
    // Everything is read before the grid is touched, so that a failing read leaves it as it was.
    const QVector<TaskLine> lines = ReadTaskLines(m_context.DataBase->TasksOfTickedCategories(TickedCategoryCodes()));
    const auto codeOf = [this](int row) { return LineAt(row).task.code; };
    const SelectionMemo selection = RememberSelection(*gridTaskList, codeOf);
    gridTaskList->ClearToHeader();
    for (const TaskLine& line : lines)
        AppendTaskRow(line);
    RestoreSelection(*gridTaskList, codeOf, selection);
    UpdateTaskButtons();
    ShowDurations(0, 0);
    EmitTaskChoice();
}

QVector<TaskLine> TfrmTaskList::ReadTaskLines(const QVector<TaskRow>& tasks) const
{
    // The day's totals are those of the date of this refill, until the next one.
    const QDate today = Clock::Now().date();
    const QDateTime first = DbTime::DayStart(today);
    const QDateTime last = DbTime::DayLastSecond(today);
    const QHash<int, QString> colors = m_context.DataBase->CategoryFontColors();
    const QHash<int, qint64> durations = m_context.DataBase->TaskDurations(first, last);
    QVector<TaskLine> lines;
    lines.reserve(tasks.size());
    for (const TaskRow& task : tasks)
        lines.append({ task, colors.value(task.categoryCode), durations.value(task.code) });
    return lines;
}

void TfrmTaskList::AppendTaskRow(const TaskLine& line)
{
    const int row = gridTaskList->AppendRow();
    gridTaskList->Model().SetRowData(row, QVariant::fromValue(line));
    gridTaskList->SetCell(TaskCol::Name, row, line.task.name);
    gridTaskList->SetFontColor(TaskCol::Name, row, ColorFromText(line.colorText));
    gridTaskList->SetButton(
        TaskCol::Start, row, m_context.TextOr("MSG_START", QStringLiteral("Start")), kStartButtonSize);
    gridTaskList->SetButton(TaskCol::Stop, row, m_context.TextOr("MSG_STOP", QStringLiteral("Stop")), kStopButtonSize);
    gridTaskList->SetBar(TaskCol::Total, row, 0, DurationText(line.dayMs));
    gridTaskList->SetCell(TaskCol::Code, row, QString::number(line.task.code));
    gridTaskList->SetCell(TaskCol::CategoryCode, row, QString::number(line.task.categoryCode));
    gridTaskList->SetCell(TaskCol::DurationTime, row, QString::number(line.dayMs / 1000));
}

QVector<int> TfrmTaskList::TickedCategoryCodes() const
{
    QVector<int> codes;
    for (int row = 1; row < gridCategory->RowCount(); ++row) {
        if (gridCategory->CheckBoxState(CategoryCol::Tick, row))
            codes.append(CategoryAt(row).code);
    }
    return codes;
}

QString TfrmTaskList::BuildTaskFilter() const
{
    return TaskFilterText(TickedCategoryCodes());
}

int TfrmTaskList::FindTaskRow(int taskCode) const
{
    return gridTaskList->Model().FindRowWhere<TaskLine>(
        [&](const TaskLine& line) { return line.task.code == taskCode; });
}

void TfrmTaskList::ShowDurations(int runningRow, qint64 runningMs)
{
    const int rowCount = gridTaskList->RowCount();
    QVector<qint64> values(rowCount, 0);
    LongestBars shown(runningRow, rowCount);
    for (int row = 1; row < rowCount; ++row) {
        // The stored total counts whole seconds, as its hidden cell shows it.
        const qint64 stored = LineAt(row).dayMs / 1000 * 1000;
        values[row] = stored + (row == runningRow ? runningMs : 0);
        shown.Add(values[row], row == runningRow, stored);
    }
    for (int row = 1; row < rowCount; ++row) {
        const BarColors colors = row == runningRow ? RunningBarColors() : BarColors{};
        gridTaskList->SetBar(
            TaskCol::Total, row, BarPercent(values[row], shown.LongestMs()), DurationText(values[row]), colors);
    }
    m_shownBars = shown;
}

bool TfrmTaskList::ShowRunningBarOnly(int taskCode, qint64 elapsedMs)
{
    const std::optional<qint64> total = m_shownBars.RunningOnly(gridTaskList->RowCount(), elapsedMs);
    const int row = m_shownBars.RunningRow();
    if (!total || LineAt(row).task.code != taskCode)
        return false;
    gridTaskList->SetBar(
        TaskCol::Total, row, BarPercent(*total, m_shownBars.LongestMs()), DurationText(*total), RunningBarColors());
    return true;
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
    const bool anyCategory = gridCategory->RowCount() > 1;
    btEditCategory->setEnabled(anyCategory);
    btDeleteCategory->setEnabled(anyCategory);
    btAddTaskList->setEnabled(anyCategory);
}

void TfrmTaskList::UpdateTaskButtons()
{
    const bool anyTask = gridTaskList->RowCount() > 1;
    btAddTaskList->setEnabled(gridCategory->RowCount() > 1);
    btEditTaskList->setEnabled(anyTask);
    btDeleteTaskList->setEnabled(anyTask);
}

TaskChoice TfrmTaskList::CurrentChoice() const
{
    TaskChoice choice;
    choice.HasProjectAndTask = gridCategory->RowCount() > 1 && gridTaskList->RowCount() > 1;
    const int taskRow = SelectedTaskRow();
    const int categoryRow = SelectedCategoryRow();
    // The selected task brings its own project: the selected project may be another one, as
    // after a start, which selects the task's row only.
    if (taskRow >= 1) {
        const TaskLine line = LineAt(taskRow);
        choice.TaskCode = line.task.code;
        choice.CategoryCode = line.task.categoryCode;
    } else if (categoryRow >= 1) {
        choice.CategoryCode = CategoryAt(categoryRow).code;
    }
    return choice;
}

void TfrmTaskList::EmitTaskChoice()
{
    emit TaskChoiceChanged(CurrentChoice());
}
