// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QWidget>

struct AppContext;
struct EntrySearchResult;
class EntrySearchWorker;
class Grid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;
class SearchResultsModel;

// The history's search: a field (Ctrl+F) and an optional span of days above the day view. While
// the field holds text, the entries of all history (or of the span) whose task or project name
// holds it take the day view's place, newest first, with their count and total below; each key
// asks again at once, in the search's own thread, and only the latest answer is shown. Esc in
// the field or the results clears the search and shows the day view again; Enter or a
// double-click on a result shows the day view and asks for the entry's day (OpenEntry), the text
// staying in the field, where Enter shows the results again.
class HistorySearch : public QWidget {
    Q_OBJECT
public:
    // dayView: what shows the day's entries (the grid, or a widget holding it with its bars),
    // taken into this widget.
    HistorySearch(AppContext& context, QWidget* dayView, QWidget* parent);
    ~HistorySearch() override;

    // Whether the results are shown in place of the day view.
    bool ResultsShown() const;
    const SearchResultsModel& Results() const { return *m_results; }
    void FocusSearch();
    void ClearSearch();

    QLineEdit* edSearch = nullptr;
    QDateEdit* dpSearchFrom = nullptr;
    QDateEdit* dpSearchTo = nullptr;
    Grid* gridSearchResults = nullptr;
    QLabel* lblSearchSummary = nullptr;

signals:
    // The user chose a result: its day and its code.
    void OpenEntry(QDate day, int entryCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildBar();
    QWidget* BuildResults();
    void SetUpResultsGrid();
    void ApplyLanguage();
    void StartSearch();
    void ShowFound(int ticket, const EntrySearchResult& result);
    void ShowFailure(int ticket, const QString& reason);
    void ShowDayView();
    void OpenRow(int row);
    void FocusResults();
    QDate SpanDay(const QDateEdit* field) const;

    AppContext& m_context;
    QWidget* m_dayView;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_resultsPage = nullptr;
    QLabel* lblSearchFrom = nullptr;
    QLabel* lblSearchTo = nullptr;
    SearchResultsModel* m_results;
    EntrySearchWorker* m_worker = nullptr; // made at the first search
    int m_ticket = 0;
};
