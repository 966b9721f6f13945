// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/grid/Grid.h"

#include "ui/grid/GridCell.h"
#include "ui/grid/GridDelegate.h"
#include "ui/widgets/Theme.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {
// Sets up a table that selects single whole rows and turns mouse, header and selection events into
// signals and model calls. A left press stores the drawn control under it, and a release on the
// same control goes through ActivateControl to the model or straight to a signal. Header clicks
// sort through the model; the mark is then set from m_sortColumn and m_sortOrder, which a model
// reset clears. Column modes follow from m_stretchColumn and m_columnsResizable and are applied
// again when the model or either setting changes, while a resize checks the stretch column alone.
constexpr int kHeaderHeight = 22;
constexpr int kDefaultRowHeight = 22;
} // namespace

Grid::Grid(QWidget* parent)
    : QTableView(parent)
    , m_delegate(new GridDelegate(this))
{
    setObjectName(QStringLiteral("grid"));
    m_delegate->setObjectName(QStringLiteral("gridDelegate"));
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the grid for the next control rather than walking the cells of a whole-row selection.
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView* rows = verticalHeader();
    rows->setObjectName(QStringLiteral("gridRowHeader"));
    rows->hide();
    // The style's own minimum could be larger than a small row height asked for later.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(Theme::LineHeight(font(), kDefaultRowHeight));

    QHeaderView* header = horizontalHeader();
    header->setObjectName(QStringLiteral("gridHeader"));
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
    // Section -1 leaves every column without a mark.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setMinimumSectionSize(1);
    SetHeaderFont(font());
    connect(header, &QHeaderView::sectionClicked, this, &Grid::HeaderClicked);
}

void Grid::setModel(QAbstractItemModel* model)
{
    // The base call installs a new selection model, so the connections to it can only be made
    // afterwards.
    QTableView::setModel(model);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &Grid::SelectedRowChanged);
    // The focus frame moves between the whole area (no row selected) and a row.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected, const QItemSelection& deselected) {
            // Going from one row to another fills both selections; one of them is empty only when
            // the grid comes from or goes to having no row selected.
            if (hasFocus() && (selected.isEmpty() || deselected.isEmpty()))
                viewport()->update();
        });
    // New rows come in their own order.
    connect(model, &QAbstractItemModel::modelReset, this, &Grid::ForgetSortMark);
    // Resize modes belong to header sections, which come with the model's columns, so settings
    // made before the model arrived take effect here.
    ApplyColumnModes();
}

void Grid::SetStretchColumn(int col)
{
    m_stretchColumn = col;
    ApplyColumnModes();
}

void Grid::SetColumnsResizable(bool resizable)
{
    m_columnsResizable = resizable;
    ApplyColumnModes();
}

void Grid::SetFixedRowHeight(int height)
{
    m_rowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
}

void Grid::SetHeaderFont(QFont font)
{
    font.setBold(true);
    horizontalHeader()->setFont(font);
    // Measured with the bold font, after setBold, so that the height fits what is drawn.
    horizontalHeader()->setFixedHeight(Theme::LineHeight(font, kHeaderHeight));
}

void Grid::SetSelectionColor(const QColor& color)
{
    m_delegate->SetSelectionColor(color);
    viewport()->update();
}

void Grid::SetSelectedTextColor(const QColor& color)
{
    m_delegate->SetSelectedTextColor(color);
    viewport()->update();
}

void Grid::SelectRowOrNone(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

int Grid::SelectedRow() const
{
    int top = -1;
    // Selection ranges come in no promised order, so the smallest top is searched for: ranges
    // starting at rows 5 and 2 give 2. With no range the result stays -1. The view has no
    // selection model before a model is set, so setModel must come first.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (top < 0 || range.top() < top)
            top = range.top();
    }
    return top;
}

void Grid::ScrollToRow(int row)
{
    if (model() && row >= 0 && row < model()->rowCount())
        scrollTo(model()->index(row, 0));
}

void Grid::EnableHeaderSorting(bool enabled)
{
    m_headerSorting = enabled;
    horizontalHeader()->setSectionsClickable(enabled);
    horizontalHeader()->setSortIndicatorShown(enabled);
    ShowSortMark();
}

QItemSelectionModel::SelectionFlags Grid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A row stays selected while there are rows: a click below the last row or a Ctrl-click on
    // the selected row leaves the selection as it is, so the buttons always act on a visible row.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const auto command = QTableView::selectionCommand(index, event);
    // Toggle is treated like Deselect because either can leave no row selected. On an unselected
    // row the replacement simply moves the selection there.
    if (command.testFlag(QItemSelectionModel::Deselect) || command.testFlag(QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // The room left for the stretch column depends on the viewport's width, so the choice between
    // stretching and scrolling is made again at every new size.
    KeepStretchColumnReadable();
}

// The stretch column (a name) never shrinks below about twelve characters; below that the grid
// scrolls sideways instead.
void Grid::KeepStretchColumnReadable()
{
    QHeaderView* header = horizontalHeader();
    if (m_stretchColumn < 0 || m_stretchColumn >= header->count())
        return;
    int others = 0;
    for (int col = 0; col < header->count(); ++col) {
        if (col != m_stretchColumn && !isColumnHidden(col))
            others += header->sectionSize(col);
    }
    // With an average character width of 7 pixels the minimum is 7 * 12 + 6 = 90. If the viewport
    // is 400 wide and the other columns take 330, only 70 are left, so the column is fixed at 90
    // and the grid scrolls sideways by 20.
    const int minimum = fontMetrics().averageCharWidth() * 12 + 6;
    const bool narrow = viewport()->width() - others < minimum;
    // The mode has to change before the resize: a section in Stretch mode takes its width from the
    // header and cannot be given one.
    header->setSectionResizeMode(m_stretchColumn, narrow ? QHeaderView::Fixed : QHeaderView::Stretch);
    if (narrow)
        header->resizeSection(m_stretchColumn, minimum);
}

void Grid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A height given to SetFixedRowHeight makes m_rowHeight non-zero, and the rows then keep it
    // through font changes.
    if (event->type() == QEvent::FontChange && m_rowHeight == 0)
        verticalHeader()->setDefaultSectionSize(Theme::LineHeight(font(), kDefaultRowHeight));
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    // Stored as a persistent index, so it follows its cell when rows are inserted or removed
    // before the release, and turns invalid if its own row goes. A press outside any control
    // stores an invalid index.
    if (event->button() == Qt::LeftButton)
        m_pressedControl = ControlAt(event->position().toPoint());
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex released = ControlAt(event->position().toPoint());
    const QModelIndex pressed = m_pressedControl;
    // Cleared before the control acts, so slots that run from ActivateControl find no press left
    // over.
    m_pressedControl = QPersistentModelIndex();
    // Two invalid indexes compare equal, so without the validity test a press and release beside
    // the controls would count as a click.
    if (released.isValid() && released == pressed)
        ActivateControl(released);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second of two quick presses as a double-click instead of a press. Handling it
    // as a press lets the release that follows complete another click, so two quick clicks toggle
    // a check box there and back.
    if (event->button() == Qt::LeftButton && ControlAt(event->position().toPoint()).isValid()) {
        mousePressEvent(event);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

QModelIndex Grid::ControlAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return {};
    // The delegate places the control with the same function when painting, so the area that
    // reacts is the area that is drawn.
    const QRect control = GridDelegate::ControlRect(visualRect(index), GridCell::Of(index), this);
    return control.contains(position) ? index : QModelIndex();
}

void Grid::ActivateControl(const QModelIndex& index)
{
    const GridCell cell = GridCell::Of(index);
    if (cell.kind == CellKind::CheckBox) {
        const bool checked = !cell.checked;
        // The model is written before the signal goes out, so slots run after its setData. The new
        // state is the opposite of the one read above, before the write.
        model()->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        emit CheckBoxClicked(index, checked);
    } else {
        emit ButtonClicked(index);
    }
}

void Grid::HeaderClicked(int col)
{
    if (m_headerSorting && model() && model()->rowCount() >= 2) {
        // The first click on a column sorts ascending, the second descending, the third ascending
        // again. A different column starts with ascending whatever the last direction was.
        const bool reverse = col == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
        m_sortOrder = reverse ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_sortColumn = col;
        model()->sort(col, m_sortOrder);
    }
    // The header flips its mark on every click by itself; the mark shows what was really done.
    ShowSortMark();
}

void Grid::ApplyColumnModes()
{
    QHeaderView* header = horizontalHeader();
    const auto resizable = m_columnsResizable ? QHeaderView::Interactive : QHeaderView::Fixed;
    for (int col = 0; col < header->count(); ++col)
        header->setSectionResizeMode(col, col == m_stretchColumn ? QHeaderView::Stretch : resizable);
    // Must come last: the loop has just put the stretch column back to Stretch, even where that
    // leaves it too narrow.
    KeepStretchColumnReadable();
}

void Grid::ForgetSortMark()
{
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    ShowSortMark();
}

void Grid::ShowSortMark()
{
    // Turning header sorting off hides the mark but keeps m_sortColumn, so turning it on again
    // brings the mark back.
    horizontalHeader()->setSortIndicator(m_headerSorting ? m_sortColumn : -1, m_sortOrder);
}
