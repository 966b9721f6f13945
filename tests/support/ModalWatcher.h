#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

// Answers the message boxes that a test's action opens, and records what they said.
// Arm it before the action; each box that appears is answered with the next answer given.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString objectName;
};

class ModalWatcher {
public:
    // An answer: a button to click, or a key to press in the box (Qt::Key_Return answers with the
    // default button).
    struct Answer {
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        int key = 0;
    };
    static Answer Click(QMessageBox::StandardButton button) { return { button, 0 }; }
    static Answer Press(int key) { return { QMessageBox::NoButton, key }; }

    ModalWatcher();
    ~ModalWatcher();

    void Expect(Answer answer);
    const QList<SeenBox>& Seen() const { return m_seen; }
    int Pending() const { return int(m_answers.size()); }

private:
    void Poll();

    QList<Answer> m_answers;
    QList<SeenBox> m_seen;
    class QTimer* m_timer;
};
