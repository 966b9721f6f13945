#pragma once

#include <QApplication>

// The application object. An error that escapes a handler is reported in the error box instead of
// ending the program.
class VelorinApplication : public QApplication {
    Q_OBJECT
public:
    VelorinApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
