// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>

class QDialog;
class QTimer;

// What a message box said.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString objectName;
};

// Works on the modal windows that a test's action opens. Arm it before the action: each message
// box that appears is answered with the next answer given, each dialog gets the next work (run
// inside the dialog's own loop; one left open is cancelled). A box or dialog that comes when
// nothing is left for it is closed at once and counted as unexpected, so a test never hangs on
// it; the watcher fails the running test when it goes out of scope having met one.
class ModalWatcher {
public:
    // An answer: a button to click, or a key to press in the box (Qt::Key_Return answers with the
    // default button).
    struct Answer {
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        int key = 0;
        QString buttonName; // a button of the box's own, by its objectName
    };
    static Answer Click(QMessageBox::StandardButton button) { return { button, 0, {} }; }
    static Answer Press(int key) { return { QMessageBox::NoButton, key, {} }; }
    static Answer ClickNamed(const QString& name) { return { QMessageBox::NoButton, 0, name }; }
    using Work = std::function<void(QDialog&)>;

    ModalWatcher();
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    void Expect(Answer answer);
    void Expect(Work work);
    // Every box met, the unexpected ones included.
    const QList<SeenBox>& Seen() const { return m_seen; }
    int Pending() const { return int(m_answers.size() + m_work.size()); }
    int Handled() const { return m_handled; }
    int Unexpected() const { return int(m_unexpected.size()); }

private:
    void Poll(bool forBoxes);
    void OnBox(QMessageBox& box);
    void OnDialog(QDialog& dialog);

    QList<Answer> m_answers;
    QList<Work> m_work;
    QList<SeenBox> m_seen;
    QStringList m_unexpected;
    QPointer<QDialog> m_current;
    QTimer* m_boxTimer;
    QTimer* m_dialogTimer;
    bool m_busy = false;
    int m_handled = 0;
};

// Clicks a widget found by name in a dialog.
void ClickIn(QWidget& dialog, const char* name);
