#include "ui/tracking/RunningHeader.h"

#include "core/tracking/Durations.h"
#include "core/tracking/TimingSession.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

#include <algorithm>

RunningHeader::RunningHeader(const Boxes& boxes, const TimingSession& timing, QObject* parent)
    : QObject(parent)
    , m_boxes(boxes)
{
    connect(&timing, &TimingSession::Started, this, &RunningHeader::ShowRunningHeader);
    connect(&timing, &TimingSession::Stopped, this, &RunningHeader::HideRunningHeader);
    connect(&timing, &TimingSession::Ticked, this, &RunningHeader::ShowRunningTime);
    m_boxes.lblTaskName->installEventFilter(this);
}

bool RunningHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_boxes.lblTaskName && event->type() == QEvent::Resize)
        ShowName();
    return QObject::eventFilter(watched, event);
}

// A name too long for its box ends in "…"; the whole name is its tooltip.
void RunningHeader::ShowName()
{
    QLabel* label = m_boxes.lblTaskName;
    const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
    const QString shown = label->fontMetrics().elidedText(m_taskName, Qt::ElideRight, std::max(room, 0));
    label->setText(shown);
    label->setToolTip(shown == m_taskName ? QString() : m_taskName);
}

void RunningHeader::ShowRunningHeader(const TRunningTask& running)
{
    m_taskName = running.TaskName;
    ShowName();
    m_boxes.lblDurationTime->setText(DurationText(0));
    m_boxes.panTaskName->show();
    m_boxes.panDurationTime->show();
}

void RunningHeader::HideRunningHeader()
{
    m_boxes.panTaskName->hide();
    m_boxes.panDurationTime->hide();
}

void RunningHeader::ShowRunningTime(qint64 elapsedMs)
{
    m_boxes.lblDurationTime->setText(DurationText(elapsedMs));
}
