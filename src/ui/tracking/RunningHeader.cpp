#include "ui/tracking/RunningHeader.h"

#include "core/tracking/Durations.h"
#include "core/tracking/TimingSession.h"

#include <QFrame>
#include <QLabel>

RunningHeader::RunningHeader(const Boxes& boxes, const TimingSession& timing, QObject* parent)
    : QObject(parent)
    , m_boxes(boxes)
{
    connect(&timing, &TimingSession::Started, this, &RunningHeader::ShowRunningHeader);
    connect(&timing, &TimingSession::Stopped, this, &RunningHeader::HideRunningHeader);
    connect(&timing, &TimingSession::Ticked, this, &RunningHeader::ShowRunningTime);
}

void RunningHeader::ShowRunningHeader(const TRunningTask& running)
{
    m_boxes.lblTaskName->setText(running.TaskName);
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
