// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tracking/RunningHeader.h"

#include "core/AppContext.h"
#include "core/tracking/Durations.h"
#include "core/tracking/TimingSession.h"
#include "ui/widgets/FixedTimeSize.h"
#include "ui/widgets/Theme.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>

#include <algorithm>

// Keeps the main window's header boxes in step with the timing session, whose started, stopped and
// failed-stop signals drive it. The elapsed time does not come by signal: ShowRunningTime has to
// be called with it. The labels belong to the window and must outlive this object's use of them;
// an event filter on two of them refits the name after a resize and the time after a font change.
// A failed stop swaps the caption, and the next start or stop puts it back.
RunningHeader::RunningHeader(
    const Boxes& boxes, const TimingSession& timing, const AppContext& context, QObject* parent)
    : QObject(parent)
    , m_boxes(boxes)
    , m_context(context)
{
    connect(&timing, &TimingSession::Started, this, &RunningHeader::ShowRunningHeader);
    connect(&timing, &TimingSession::Stopped, this, &RunningHeader::HideRunningHeader);
    connect(&timing, &TimingSession::StopFailed, this, &RunningHeader::ShowStopFailed);
    m_boxes.lblTaskName->installEventFilter(this);
    // Read before the first FitTimeLength, whose setFixedWidth overwrites the minimum width.
    m_designedBoxWidth = m_boxes.panDurationTime->minimumWidth();
    FitTimeLength(DurationText(0).size());
    m_boxes.lblDurationTime->installEventFilter(this);
}

bool RunningHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_boxes.lblTaskName && event->type() == QEvent::Resize)
        ShowName();
    if (watched == m_boxes.lblDurationTime && event->type() == QEvent::FontChange)
        FixSizeForTimes(m_boxes.lblDurationTime, m_timeLength);
    return QObject::eventFilter(watched, event);
}

// A name too long for its box ends in "…"; the whole name is its tooltip.
void RunningHeader::ShowName()
{
    QLabel* label = m_boxes.lblTaskName;
    // Margins on both sides and the indent take room from the text: a width of 200 with margin 2
    // and indent 4 leaves 192. A very narrow label can go below zero, hence the max below.
    const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
    const QString shown = label->fontMetrics().elidedText(m_taskName, Qt::ElideRight, std::max(room, 0));
    label->setText(shown);
    label->setToolTip(shown == m_taskName ? QString() : m_taskName);
}

void RunningHeader::ShowRunningHeader(const TRunningTask& running)
{
    RestoreCaption();
    m_taskName = running.TaskName;
    ShowName();
    // Brings the boxes back to normal size if the last run had outgrown them, say from the 9
    // characters of "100:00:00" to 8.
    FitTimeLength(DurationText(0).size());
    m_boxes.lblDurationTime->setText(DurationText(0));
    m_boxes.panTaskName->show();
    m_boxes.panDurationTime->show();
}

void RunningHeader::HideRunningHeader()
{
    RestoreCaption();
    m_boxes.panTaskName->hide();
    m_boxes.panDurationTime->hide();
}

void RunningHeader::ShowRunningTime(qint64 elapsedMs)
{
    const QString time = DurationText(elapsedMs);
    FitTimeLength(time.size());
    m_boxes.lblDurationTime->setText(time);
}

// A run of 100 hours or more has a longer time text: the label and its box grow to show it whole.
void RunningHeader::FitTimeLength(qsizetype length)
{
    // Runs with each new time, so the layout work is done just when the number of characters
    // changes. The length starts at 0, so the constructor's call gets past this test.
    if (length == m_timeLength)
        return;
    m_timeLength = length;
    FixSizeForTimes(m_boxes.lblDurationTime, length);
    QFrame* box = m_boxes.panDurationTime;
    // The label must have its new size by now, since the layout's minimum is computed from it. The
    // box does not get narrower than it was designed.
    box->setFixedWidth(std::max(m_designedBoxWidth, box->layout() ? box->layout()->minimumSize().width() : 0));
}

void RunningHeader::ShowStopFailed(const QString& reason)
{
    QLabel* caption = m_boxes.lblTaskInProgress;
    // Saved at the first failure only. At a second one the label already shows the failure text,
    // and saving that would lose the real caption.
    if (m_caption.isEmpty()) {
        m_caption = caption->text();
        m_captionStyle = caption->styleSheet();
    }
    caption->setText(m_context.TextOr("MSG_STOP_FAILED", QStringLiteral("Stop failed :")));
    caption->setStyleSheet(Theme::Style("color: @stopFailed; background: transparent;"));
    m_boxes.panTaskName->setToolTip(reason);
}

void RunningHeader::RestoreCaption()
{
    if (m_caption.isEmpty())
        return;
    m_boxes.lblTaskInProgress->setText(m_caption);
    m_boxes.lblTaskInProgress->setStyleSheet(m_captionStyle);
    m_boxes.panTaskName->setToolTip(QString());
    // An empty m_caption marks the caption as restored, so further calls return early and the next
    // failure saves it afresh.
    m_caption.clear();
}
