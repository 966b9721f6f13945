/*
 * A timer polls every 5 ms for the active modal dialog, since exec() blocks the test and only
 * timers still run inside the dialog's loop. Each new dialog is given the oldest queued work, or
 * is rejected and counted when the queue is empty.
 */
#include "support/DialogDriver.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

DialogDriver::DialogDriver()
    : m_timer(new QTimer)
{
    m_timer->setInterval(5);
    QObject::connect(m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer->start();
}

DialogDriver::~DialogDriver()
{
    delete m_timer;
}

void DialogDriver::Expect(Work work)
{
    m_work.append(std::move(work));
}

void DialogDriver::Poll()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // m_current keeps a dialog that is still visible from being taken twice, and m_busy holds
    // every other dialog off while a work runs.
    if (m_busy || !dialog || qobject_cast<QMessageBox*>(dialog) || !dialog->isVisible() || dialog == m_current)
        return;
    m_current = dialog;
    if (m_work.isEmpty()) {
        ++m_unexpected;
        dialog->reject();
        return;
    }
    m_busy = true;
    const Work work = m_work.takeFirst();
    work(*dialog);
    ++m_handled;
    m_busy = false;
    // A work that failed half-way leaves its dialog open; the test goes on rather than hang.
    if (m_current && m_current->isVisible())
        m_current->reject();
}
