#pragma once

#include <QList>
#include <QPointer>

#include <functional>

class QDialog;
class QTimer;

// Works on the modal dialogs that a test's action opens with exec(). Arm it before the action
// with what to do in each dialog, in order; the work runs inside the dialog's own loop and should
// close the dialog (one left open is cancelled). A dialog
// that comes when no work is left is cancelled and counted, so that a test never hangs on it.
// Message boxes are left to ModalWatcher.
class DialogDriver {
public:
    using Work = std::function<void(QDialog&)>;

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    void Expect(Work work);
    int Pending() const { return int(m_work.size()); }
    int Handled() const { return m_handled; }
    int Unexpected() const { return m_unexpected; }

private:
    void Poll();

    QList<Work> m_work;
    QPointer<QDialog> m_current;
    QTimer* m_timer;
    bool m_busy = false;
    int m_handled = 0;
    int m_unexpected = 0;
};
