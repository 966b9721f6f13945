// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Two timers: a box may open while a dialog's work runs inside the dialog timer's own call, where
// that timer cannot fire again.
ModalWatcher::ModalWatcher()
    : m_boxTimer(new QTimer)
    , m_dialogTimer(new QTimer)
{
    for (QTimer* timer : { m_boxTimer, m_dialogTimer }) {
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this, timer] { Poll(timer == m_boxTimer); });
        timer->start();
    }
}

ModalWatcher::~ModalWatcher()
{
    // With the timers gone no further poll can add to m_unexpected, so the report below is
    // complete.
    delete m_boxTimer;
    delete m_dialogTimer;
    if (!m_unexpected.isEmpty()) {
        const QByteArray what
            = (QStringLiteral("unexpected modal window: ") + m_unexpected.join(QStringLiteral(" | "))).toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
}

void ModalWatcher::Expect(Answer answer)
{
    m_answers.append(answer);
}

void ModalWatcher::Expect(Work work)
{
    m_work.append(std::move(work));
}

void ModalWatcher::Poll(bool forBoxes)
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Only OnDialog sets m_current, so this skips a dialog already dealt with but not a box: a box
    // still visible at the next tick would take the next answer.
    if (!dialog || !dialog->isVisible() || dialog == m_current)
        return;
    auto* box = qobject_cast<QMessageBox*>(dialog);
    // Boxes are served even while m_busy is set, because a dialog's work may itself open one;
    // further dialogs wait until that work returns.
    if (forBoxes && box)
        OnBox(*box);
    else if (!forBoxes && !box && !m_busy)
        OnDialog(*dialog);
}

void ModalWatcher::OnBox(QMessageBox& box)
{
    SeenBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    seen.objectName = box.objectName();
    // A default button that is not one of the standard ones is recorded as NoButton.
    if (QPushButton* def = box.defaultButton())
        seen.defaultButton = box.standardButton(def);
    m_seen.append(seen);
    if (m_answers.isEmpty()) {
        m_unexpected.append(seen.title + QStringLiteral(": ") + seen.text);
        box.reject();
        return;
    }
    ++m_handled;
    const Answer answer = m_answers.takeFirst();
    // The name is tried first, then the key, then the standard button. A button that the box lacks
    // ends in reject(), so the box does not stay open waiting for it.
    if (!answer.buttonName.isEmpty()) {
        if (auto* named = box.findChild<QAbstractButton*>(answer.buttonName))
            named->click();
        else
            box.reject();
    } else if (answer.key != 0)
        QTest::keyClick(&box, Qt::Key(answer.key));
    else if (QAbstractButton* button = box.button(answer.button))
        button->click();
    else
        box.reject();
}

void ModalWatcher::OnDialog(QDialog& dialog)
{
    // A QPointer, so it turns null if the work destroys the dialog, and the check after the work
    // does not touch a dead object.
    m_current = &dialog;
    if (m_work.isEmpty()) {
        m_unexpected.append(dialog.objectName());
        dialog.reject();
        return;
    }
    m_busy = true;
    const Work work = m_work.takeFirst();
    work(dialog);
    ++m_handled;
    m_busy = false;
    // A work that failed half-way leaves its dialog open; the test goes on rather than hang.
    if (m_current && m_current->isVisible())
        m_current->reject();
}

void ClickIn(QWidget& dialog, const char* name)
{
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    // A missing button fails the test but returns from this function only; the calling work
    // carries on with its next statement.
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}
