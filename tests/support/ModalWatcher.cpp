#include "support/ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

ModalWatcher::ModalWatcher()
    : m_timer(new QTimer)
{
    m_timer->setInterval(5);
    QObject::connect(m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer->start();
}

ModalWatcher::~ModalWatcher()
{
    delete m_timer;
}

void ModalWatcher::Expect(Answer answer)
{
    m_answers.append(answer);
}

void ModalWatcher::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->isVisible() || m_answers.isEmpty())
        return;
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.objectName = box->objectName();
    if (QPushButton* def = box->defaultButton())
        seen.defaultButton = box->standardButton(def);
    m_seen.append(seen);

    const Answer answer = m_answers.takeFirst();
    if (answer.key != 0)
        QTest::keyClick(box, Qt::Key(answer.key));
    else if (QAbstractButton* button = box->button(answer.button))
        button->click();
    else
        box->reject();
}
