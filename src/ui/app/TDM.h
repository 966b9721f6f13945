#pragma once

#include <QObject>

class TfrmMain;

// The tray module: created after the main window, it puts the program into the notification area
// when the main window is minimised.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(TfrmMain& frmMain);

private:
    TfrmMain& m_frmMain;
};
