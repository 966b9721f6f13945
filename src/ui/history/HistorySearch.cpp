// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/history/HistorySearch.h"

#include "core/AppContext.h"
#include "core/formats/DateTimeText.h"
#include "core/platform/Clock.h"
#include "core/store/EntrySearchWorker.h"
#include "core/store/uDataBase.h"
#include "core/tracking/Durations.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridKeys.h"
#include "ui/models/SearchResultsModel.h"
#include "ui/widgets/DateTimeFields.h"
#include "ui/widgets/GivingRow.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A span field at its least date shows "any day": that end of the span is open.
const QDate kAnyDay(1900, 1, 1);

template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Gives the focus to the next (or previous) control that Tab reaches, past the field's own parts.
void LeaveByTab(QWidget* from, bool forward)
{
    // The walk starts and ends at the field itself. The focus chain is a ring, so if no other
    // control qualifies the loop comes back round to the field and the focus stays there.
    QWidget* next = from;
    do
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    // A field's inner widgets follow it in the chain and would catch the focus again, so its
    // descendants are skipped, as is whatever is hidden, disabled or not meant for Tab.
    while (next != from
        && (from->isAncestorOf(next) || !next->isVisible() || !next->isEnabled()
            || !(next->focusPolicy() & Qt::TabFocus)));
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Qt tells the main Return key from the keypad's Enter; both count here.
bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The order matters: the two Build methods make the controls that ApplyLanguage and the
// connections below need, and BuildResults hands m_results to the grid, so the model is made in
// the initializer list.
HistorySearch::HistorySearch(AppContext& context, QWidget* dayView, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_dayView(dayView)
    , m_results(new SearchResultsModel(this))
{
    setObjectName(QStringLiteral("panHistorySearch"));
    m_pages = Named(new QStackedWidget(this), "panHistoryPages");
    // The first page added becomes the current one, so the day view is what shows at the start.
    m_pages->addWidget(m_dayView);
    m_pages->addWidget(BuildResults());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildBar());
    column->addWidget(m_pages, 1);
    ApplyLanguage();

    auto* find = new QShortcut(QKeySequence::Find, this, this, &HistorySearch::FocusSearch);
    find->setObjectName(QStringLiteral("scSearch"));
    // Connected only after BuildBar has set both dates, so that filling the fields does not start
    // a search. A change of text or of either end of the span then takes the same path.
    connect(edSearch, &QLineEdit::textChanged, this, &HistorySearch::StartSearch);
    connect(dpSearchFrom, &QDateEdit::dateChanged, this, &HistorySearch::StartSearch);
    connect(dpSearchTo, &QDateEdit::dateChanged, this, &HistorySearch::StartSearch);
    connect(gridSearchResults, &Grid::DoubleClicked, this, [this] { OpenRow(gridSearchResults->SelectedRow()); });
    BindGridKeys(*gridSearchResults, { nullptr, nullptr, nullptr, false, [this](int row) { OpenRow(row); } });
    for (QObject* watched : { static_cast<QObject*>(edSearch), static_cast<QObject*>(gridSearchResults),
             static_cast<QObject*>(dpSearchFrom), static_cast<QObject*>(dpSearchTo) })
        watched->installEventFilter(this);
}

HistorySearch::~HistorySearch() = default;

QWidget* HistorySearch::BuildBar()
{
    // Narrow (a large font, a long translation), the span keeps its fields and drops its words.
    auto* bar = Named(new GivingRow(this), "panSearchBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Theme::Scaled(2), Theme::Scaled(2), Theme::Scaled(2), Theme::Scaled(2));
    row->setSpacing(Theme::Scaled(4));
    edSearch = Named(new QLineEdit(bar), "edSearch");
    edSearch->setClearButtonEnabled(true);
    edSearch->setMinimumWidth(Theme::Scaled(80));
    lblSearchFrom = Named(new QLabel(bar), "lblSearchFrom");
    lblSearchTo = Named(new QLabel(bar), "lblSearchTo");
    dpSearchFrom = MakeDateField(bar, "dpSearchFrom");
    dpSearchTo = MakeDateField(bar, "dpSearchTo");
    for (QDateEdit* field : { dpSearchFrom, dpSearchTo }) {
        // Qt shows the special value text only while the date equals the field's minimum, so the
        // minimum and the starting date must both be kAnyDay.
        field->setMinimumDate(kAnyDay);
        field->setDate(kAnyDay);
        // A two-digit day and month stand for a long date in the field's own format, and the extra
        // 36 scaled pixels leave room beyond the text.
        const QString widest = field->locale().toString(QDate(2000, 12, 28), field->displayFormat());
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(widest) + Theme::Scaled(36));
    }
    for (QLabel* label : { lblSearchFrom, lblSearchTo }) {
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    bar->SetLabelsThatGiveWay({ lblSearchFrom, lblSearchTo });
    // The buddy makes the letter marked with "&" in the label's text a key that moves the focus to
    // the field.
    lblSearchFrom->setBuddy(dpSearchFrom);
    lblSearchTo->setBuddy(dpSearchTo);
    row->addWidget(edSearch, 1);
    for (QWidget* control : std::initializer_list<QWidget*>{ lblSearchFrom, dpSearchFrom, lblSearchTo, dpSearchTo })
        row->addWidget(control);
    return bar;
}

QWidget* HistorySearch::BuildResults()
{
    m_resultsPage = Named(new QWidget(this), "panSearchResults");
    gridSearchResults = Named(new Grid(m_resultsPage), "gridSearchResults");
    SetUpResultsGrid();
    lblSearchSummary = Named(new QLabel(m_resultsPage), "lblSearchSummary");
    // A failure puts a file path and a reason into this label; as plain text, a "<" in them is not
    // taken for markup.
    lblSearchSummary->setTextFormat(Qt::PlainText);
    lblSearchSummary->setContentsMargins(Theme::Scaled(4), Theme::Scaled(2), Theme::Scaled(4), Theme::Scaled(2));
    auto* column = new QVBoxLayout(m_resultsPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(gridSearchResults, 1);
    column->addWidget(lblSearchSummary);
    return m_resultsPage;
}

void HistorySearch::SetUpResultsGrid()
{
    Grid& grid = *gridSearchResults;
    grid.setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    grid.SetHeaderFont(PixelFont(QStringLiteral("Tahoma"), 11));
    grid.setFrameShape(QFrame::NoFrame);
    grid.setModel(m_results);
    const QFontMetrics metrics(grid.font());
    const QLocale locale;
    // Columns of dates and times are measured from a long sample in the user's locale, with 16
    // scaled pixels to spare. The sample 22:58:58 has two digits in each part, also on a 12-hour
    // clock, where it reads 10:58:58.
    const auto fit = [&](const QString& text) { return metrics.horizontalAdvance(text) + Theme::Scaled(16); };
    grid.setColumnWidth(SearchResultsModel::Date, fit(locale.toString(QDate(2000, 12, 28), ShortDateFormat())));
    grid.setColumnWidth(SearchResultsModel::Task, Theme::Scaled(200));
    grid.setColumnWidth(SearchResultsModel::Project, Theme::Scaled(110));
    for (int col : { SearchResultsModel::Start, SearchResultsModel::End })
        grid.setColumnWidth(col, fit(locale.toString(QTime(22, 58, 58), LongTimeFormat())));
    grid.setColumnWidth(SearchResultsModel::Duration, Theme::Scaled(80));
    grid.SetStretchColumn(SearchResultsModel::Task);
    grid.SetColumnsResizable(true);
    grid.EnableHeaderSorting(true);
}

void HistorySearch::ApplyLanguage()
{
    edSearch->setPlaceholderText(m_context.TextOr("MSG_SEARCH_ENTRIES", QStringLiteral("Search entries")));
    edSearch->setToolTip(edSearch->placeholderText() + QStringLiteral(" (Ctrl+F)"));
    lblSearchFrom->setText(m_context.TextOr("MSG_SEARCH_FROM", QStringLiteral("&From")));
    lblSearchTo->setText(m_context.TextOr("MSG_SEARCH_TO", QStringLiteral("&To")));
    for (QLabel* label : { lblSearchFrom, lblSearchTo }) { // measured without the "&", with room to spare
        const QString shown = QString(label->text()).remove(QLatin1Char('&'));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(shown) + Theme::Scaled(8));
    }
    const QString anyDay = m_context.TextOr("MSG_SEARCH_ANY_DAY", QStringLiteral("any day"));
    dpSearchFrom->setSpecialValueText(anyDay);
    dpSearchTo->setSpecialValueText(anyDay);
    m_results->SetHeader(SearchResultsModel::Date, m_context.TextOr("MSG_SEARCH_DATE", QStringLiteral("Date")));
    m_results->SetHeader(SearchResultsModel::Task, m_context.TextOr("MSG_TASK_NAME", QStringLiteral("Task Name")));
    m_results->SetHeader(SearchResultsModel::Project, m_context.TextOr("MSG_PROJECT", QStringLiteral("Project")));
    m_results->SetHeader(SearchResultsModel::Start, m_context.TextOr("MSG_START_TIME", QStringLiteral("Start")));
    m_results->SetHeader(SearchResultsModel::End, m_context.TextOr("MSG_END_TIME", QStringLiteral("End")));
    m_results->SetHeader(
        SearchResultsModel::Duration, m_context.TextOr("MSG_DURATION_TIME", QStringLiteral("Duration")));
}

// The page on show is the only record of this state, so there is no separate flag to keep in step
// when the pages change.
bool HistorySearch::ResultsShown() const
{
    return m_pages->currentWidget() == m_resultsPage;
}

void HistorySearch::FocusSearch()
{
    edSearch->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, the next key typed replaces it.
    edSearch->selectAll();
}

void HistorySearch::ClearSearch()
{
    // Asked before the text is cleared: that changes the page, and hiding a grid that has the
    // focus makes Qt move the focus elsewhere.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    // The change of text runs StartSearch, which finds the field empty and calls ShowDayView. The
    // span's dates are left as they are.
    edSearch->clear(); // shows the day view
    if (hadFocus)
        m_dayView->setFocus(Qt::OtherFocusReason);
}

QDate HistorySearch::SpanDay(const QDateEdit* field) const
{
    return field->date() == kAnyDay ? QDate() : field->date();
}

void HistorySearch::StartSearch()
{
    // Text of spaces alone counts as empty. The trimming serves this test only: the query below
    // gets the text as typed.
    if (edSearch->text().trimmed().isEmpty() || !m_context.DataBase) {
        ShowDayView();
        return;
    }
    if (!m_worker)
        m_worker = new EntrySearchWorker(m_context.DataBase->Session().DatabasePath(), this);
    // These lines run at each search while the worker is kept. Without UniqueConnection, the third
    // search would have its answer handled three times.
    connect(m_worker, &EntrySearchWorker::Found, this, &HistorySearch::ShowFound, Qt::UniqueConnection);
    connect(m_worker, &EntrySearchWorker::Failed, this, &HistorySearch::ShowFailure, Qt::UniqueConnection);
    EntrySearchQuery query;
    query.text = edSearch->text();
    query.firstDay = SpanDay(dpSearchFrom);
    query.lastDay = SpanDay(dpSearchTo);
    // The new ticket replaces the one before, and from here on ShowFound and ShowFailure drop
    // answers to earlier searches.
    m_ticket = m_worker->Search(query);
    // The rows of the search before stay until the answer comes: typing does not blink.
    m_pages->setCurrentWidget(m_resultsPage);
}

void HistorySearch::ShowFound(int ticket, const EntrySearchResult& result)
{
    // Answers arrive later than they are asked for, so one may belong to text since changed or
    // cleared. The ticket stays valid after an answer, so a further one for the same search
    // replaces the rows and the summary.
    if (ticket != m_ticket)
        return;
    m_results->SetEntries(result.entries);
    // Row 0 is selected only if the user is already in the grid; while they type in the field, the
    // selection is left alone.
    if (gridSearchResults->hasFocus())
        gridSearchResults->SelectRowOrNone(0);
    // Whether the count is finished is tested first, so that a count of 0 before then does not
    // read as "no match". If 1200 entries are found and 500 are listed, the third case applies and
    // the text names both numbers.
    QString summary;
    if (!result.counted)
        summary = m_context.TextOr("MSG_SEARCH_COUNTING", QStringLiteral("Counting the entries found..."));
    else if (result.count == 0)
        summary = m_context.TextOr("MSG_SEARCH_NO_MATCH", QStringLiteral("No entry matches."));
    else if (result.count > result.entries.size())
        summary = m_context
                      .TextOr("MSG_SEARCH_SUMMARY_NEWEST",
                          QStringLiteral("Entries: %1   Total: %2   (the newest %3 are listed)"))
                      .arg(result.count)
                      .arg(DurationText(result.totalMs))
                      .arg(result.entries.size());
    else
        summary = m_context.TextOr("MSG_SEARCH_SUMMARY", QStringLiteral("Entries: %1   Total: %2"))
                      .arg(result.count)
                      .arg(DurationText(result.totalMs));
    lblSearchSummary->setText(summary);
}

void HistorySearch::ShowFailure(int ticket, const QString& reason)
{
    if (ticket != m_ticket)
        return;
    // The rows still on show belong to an earlier answer and must not stand above a message of
    // failure.
    m_results->Clear();
    const QString file = QDir::toNativeSeparators(m_context.DataBase->Session().DatabasePath());
    // Giving both values to one arg() call fills them in a single pass, so a "%2" inside the
    // file's path is not taken for the place of the reason.
    lblSearchSummary->setText(
        m_context.TextOr("MSG_SEARCH_FAILED", QStringLiteral("The search could not read %1: %2")).arg(file, reason));
}

void HistorySearch::ShowDayView()
{
    if (m_worker)
        m_worker->Cancel();
    // 0 stands for no search, so an answer that still arrives after Cancel is dropped. This relies
    // on the worker not using 0 as a ticket. FocusResults reads the same value to know that it
    // must search anew.
    m_ticket = 0;
    m_results->Clear();
    lblSearchSummary->clear();
    m_pages->setCurrentWidget(m_dayView);
}

void HistorySearch::OpenRow(int row)
{
    // The grid reports a negative row when none is selected, which a double-click handler can pass
    // on.
    if (row < 0 || row >= m_results->rowCount())
        return;
    const FoundEntry& entry = m_results->RowAt(row);
    // The day and the code are copied before the signal goes out, since entry refers into the
    // model and a slot may change the rows.
    const QDate day = entry.start.date;
    const int code = entry.code;
    // Only the page is changed, without ShowDayView: the ticket, the rows and the text stay, so
    // FocusResults can bring the same results back without searching again.
    m_pages->setCurrentWidget(m_dayView);
    m_dayView->setFocus(Qt::OtherFocusReason);
    emit OpenEntry(day, code);
}

void HistorySearch::FocusResults()
{
    // Back from an opened entry, the answer for the same text is still there.
    if (m_ticket == 0)
        StartSearch();
    else
        m_pages->setCurrentWidget(m_resultsPage);
    // With no rows, because nothing matched or the answer is still to come, the focus stays in the
    // search field and the user can go on typing.
    if (m_results->rowCount() == 0)
        return;
    // A row selected earlier is kept, so coming back from an opened entry does not jump to the
    // top.
    if (gridSearchResults->SelectedRow() < 0)
        gridSearchResults->SelectRowOrNone(0);
    gridSearchResults->setFocus(Qt::OtherFocusReason);
}

// Sees the keys of the four watched controls before they do. Returning true keeps the key from the
// control; returning false lets it act as usual.
bool HistorySearch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Escape in a date field is not taken here and goes on to the field.
    if (key == Qt::Key_Escape && (watched == edSearch || watched == gridSearchResults)) {
        ClearSearch();
        return true;
    }
    if (watched == edSearch && (IsEnter(key) || key == Qt::Key_Down)) {
        FocusResults();
        return true;
    }
    // Null for the search field and the grid, so the cases below apply to the two date fields
    // alone.
    auto* field = qobject_cast<QDateEdit*>(watched);
    if (field && key == Qt::Key_Delete) {
        // The change of date also starts the search again, now without a limit at this end.
        field->setDate(kAnyDay); // the end opens again
        return true;
    }
    if (field && field->date() == kAnyDay && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        // "any day" has no sections for Tab to walk through: it moves on at once.
        LeaveByTab(field, key == Qt::Key_Tab);
        return true;
    }
    if (field && field->date() == kAnyDay && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // Both arrows give today itself; without this, Up would step from the hidden date to a day
        // in 1900. The next press steps from today in the normal way.
        field->setDate(Clock::Now().date()); // from an open end, the arrows start at today
        return true;
    }
    return false;
}
