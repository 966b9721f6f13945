#include "ui/widgets/ErrorReport.h"

#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("errorBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
