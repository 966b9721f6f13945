#pragma once

#include <QWidget>

struct AppContext;

// The overview panel: charts over a span of days and the CSV export.
class TfrmTaskChart : public QWidget {
    Q_OBJECT
public:
    TfrmTaskChart(AppContext& context, QWidget* parent);

    void InitOverview();

private:
    AppContext& m_context;
};
