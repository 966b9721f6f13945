// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview panel's controls: the span bar and the pie above the splitter, the task bar and
// the per-day chart below it.
#include "ui/overview/uTaskChart.h"

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "ui/overview/DayChart.h"
#include "ui/overview/PieChart.h"
#include "ui/widgets/DateTimeFields.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

namespace {

// Builds the overview panel's controls and puts the translated captions on them. BuildLayout sets
// the font and the style first, since the bars take their height from the panel's font, then
// stacks the pie over the task bar and the day chart in a splitter. The splitter goes to
// BuildViews as one page of the tabs, below a span bar that stays in view for each page. Controls
// start with English captions, and ApplyLanguage, which needs them all to exist, replaces these
// once a translation is loaded.
constexpr int kUpperHeight = 302;

// The bars are picked by object name, so a bar renamed in code alone loses its background. The
// words after @ are filled in by Theme::Style; the text is no valid style sheet before that.
const char* const kBarStyle
    = "QWidget#panSpanBar, QWidget#panTaskBar, QWidget#panTotalsBar { background: @toolbar; }"
      "QPushButton { color: @buttonText; border: 1px solid @buttonEdge; border-radius: 2px; padding: 1px @px(10);"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @paper, stop:1 @buttonBottom); }"
      "QPushButton:hover { border-color: @hoverEdge; background: @hoverFill; }"
      "QPushButton:pressed { background: @pressedFill; }"
      "QToolButton { border: 1px solid transparent; border-radius: 2px; background: transparent; padding: 0; }"
      "QToolButton:hover { border-color: @hoverEdge; background: @hoverFill; }"
      "QToolButton:pressed { background: @pressedFill; }";

QWidget* Bar(const char* name, int height, QWidget* parent)
{
    // The parent must not be null: its font decides the height below.
    auto* bar = new QWidget(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(Theme::LineHeight(parent->font(), height));
    // The callers cast bar->layout() to QHBoxLayout without a check, so the row has to stay of
    // that type.
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    return bar;
}

// Hands back the same pointer with its own type, so that a control can be made, named and stored
// in one expression. The parent given at creation still owns it.
template <class Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

QToolButton* ZoomButton(const char* name, const QString& caption, QSize size, QWidget* parent)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setFixedSize(Theme::Scaled(size.width()), Theme::Scaled(size.height()));
    // Reached with the Tab key only: a click zooms without taking the keyboard focus from the
    // field in use.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

void TfrmTaskChart::BuildLayout()
{
    setFont(PixelFont(QStringLiteral("Tahoma"), 12));
    setStyleSheet(Theme::Style(kBarStyle));

    auto* upper = new QWidget(this);
    auto* upperColumn = new QVBoxLayout(upper);
    upperColumn->setContentsMargins(0, 0, 0, 0);
    upperColumn->setSpacing(0);
    chartTaskList = Named(new PieChart(upper), "chartTaskList");
    upperColumn->addWidget(chartTaskList, 1);

    auto* lower = new QWidget(this);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(0);
    // The bar is made as a child of the panel, whose font it needs, and becomes a child of the
    // lower part when the layout takes it.
    lowerColumn->addWidget(BuildTaskBar());
    chartTaskLog = Named(new DayChart(lower), "chartTaskLog");
    lowerColumn->addWidget(chartTaskLog, 1);

    Splitter1 = Named(new QSplitter(Qt::Vertical, this), "Splitter1");
    Splitter1->setHandleWidth(6);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStyleSheet(Theme::Style("QSplitter::handle { background: @selection; }"));
    Splitter1->addWidget(upper);
    Splitter1->addWidget(lower);
    // When the panel changes height, the day chart takes the difference and the pie keeps its
    // height, as far as the minimum heights allow.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // Two equal sizes: the parts start out sharing the height evenly.
    Splitter1->setSizes({ Theme::Scaled(kUpperHeight), Theme::Scaled(kUpperHeight) });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The span bar comes before the views because the totals page reads its two date fields.
    column->addWidget(BuildSpanBar());
    column->addWidget(BuildViews(Splitter1), 1);

    chartTaskList->SetTitle(QStringLiteral("All Tasks"));
    chartTaskLog->SetTitle(QStringLiteral("Task History"));
}

QWidget* TfrmTaskChart::BuildSpanBar()
{
    QWidget* bar = Bar("panSpanBar", 28, this);
    // Valid because Bar gives each bar a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    lblTimeSpan = Named(new QLabel(QStringLiteral("Time span"), bar), "lblTimeSpan");
    lblTimeSpan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTimeSpan->setMinimumWidth(Theme::Scaled(64));
    dpDate1 = MakeDateField(bar, "dpDate1");
    Label2 = Named(new QLabel(QStringLiteral("~"), bar), "Label2");
    QFont tilde = PixelFont(QStringLiteral("Tahoma"), 19);
    tilde.setBold(true);
    Label2->setFont(tilde);
    dpDate2 = MakeDateField(bar, "dpDate2");
    btSearch = Button("btSearch", QStringLiteral("Search"), bar);
    btExportExcel = Button("btExportExcel", QStringLiteral("Export to Excel"), bar);
    btZoomIn1 = ZoomButton("btZoomIn1", QStringLiteral("+"), QSize(15, 15), bar);
    btZoomOut1 = ZoomButton("btZoomOut1", QStringLiteral("-"), QSize(15, 15), bar);
    for (QDateEdit* field : { dpDate1, dpDate2 }) { // the widest date of the locale's form shows whole
        // Day 28 and month 12 both take two digits, so a numeric form is measured at its full
        // length.
        const QString widest = field->locale().toString(QDate(2000, 12, 28), field->displayFormat());
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(widest) + 36);
    }
    // The list's type is written out because the controls are of different classes and none could
    // be deduced. The order is that on the bar, left to right, and matches the order of creation,
    // which Qt's Tab key follows by default.
    for (QWidget* control :
        std::initializer_list<QWidget*>{ lblTimeSpan, dpDate1, Label2, dpDate2, btSearch, btExportExcel })
        row->addWidget(control);
    // The stretch takes the spare width and so holds the zoom buttons at the right end.
    row->addStretch(1);
    row->addWidget(btZoomIn1);
    row->addWidget(btZoomOut1);
    return bar;
}

QWidget* TfrmTaskChart::BuildTaskBar()
{
    QWidget* bar = Bar("panTaskBar", 26, this);
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    lblTaskName = Named(new QLabel(QStringLiteral("Task"), bar), "lblTaskName");
    lblTaskName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTaskName->setMinimumWidth(64);
    cbTaskName = Named(new QComboBox(bar), "cbTaskName");
    cbTaskName->setEditable(false);
    cbTaskName->setMaxVisibleItems(20);
    cbTaskName->setMinimumWidth(220);
    // Keeps the box from growing with the longest task name; the minimum width above sets its size
    // instead.
    cbTaskName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    btSearchTaskName = Button("btSearchTaskName", QStringLiteral("Search"), bar);
    btZoomIn2 = ZoomButton("btZoomIn2", QStringLiteral("+"), QSize(16, 15), bar);
    btZoomOut2 = ZoomButton("btZoomOut2", QStringLiteral("-"), QSize(16, 15), bar);
    row->addWidget(lblTaskName);
    row->addWidget(cbTaskName);
    row->addWidget(btSearchTaskName);
    row->addStretch(1);
    row->addWidget(btZoomIn2);
    row->addWidget(btZoomOut2);
    return bar;
}

void TfrmTaskChart::ApplyLanguage()
{
    // With no translation the captions stay as they are. The totals page loses nothing by this
    // return: BuildViews has already given it its captions, with English ones to fall back on.
    if (!m_context.Translation || !m_context.Translation->Loaded())
        return;
    lblTimeSpan->setText(m_context.Text("MSG_TIME_SPAN"));
    lblTaskName->setText(m_context.Text("MSG_TASK_NAME"));
    btSearch->setText(m_context.Text("MSG_SEARCH"));
    btSearchTaskName->setText(m_context.Text("MSG_SEARCH"));
    btExportExcel->setText(m_context.Text("MSG_EXPORT_EXCEL"));
    chartTaskList->SetTitle(m_context.Text("MSG_ALL_TASKS"));
    chartTaskLog->SetTitle(m_context.Text("MSG_TASK_HISTORY"));
    chartTaskLog->SetAxisTitles(m_context.Text("MSG_CHART_DATE"), m_context.Text("MSG_CHART_DURATION"));
    ApplyTotalsLanguage();
}
