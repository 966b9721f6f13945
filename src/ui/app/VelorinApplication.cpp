#include "ui/app/VelorinApplication.h"

#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/Theme.h"

VelorinApplication::VelorinApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velorin"));
    setQuitOnLastWindowClosed(true);
    Theme::PinLightLook(*this);
}

bool VelorinApplication::event(QEvent* event)
{
    if (event->type() == QEvent::Quit)
        emit QuitRequested();
    return QApplication::event(event);
}

bool VelorinApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromStdString(error.what()));
    }
    return false;
}
