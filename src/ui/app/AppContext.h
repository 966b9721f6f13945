#pragma once

#include <QString>

class TVelorinDataBase;
class TTranslationList;
struct TTracking;
struct TSetupInfo;
class TfrmMain;
class TfrmTaskList;
class TfrmTaskLog;
class TfrmTaskChart;

// What the windows share: handed to each through its constructor, never held in globals. The main
// window owns the objects it points to and fills the panel pointers when it builds its panels.
struct AppContext {
    QString AppPath;
    QString LanguageCode;
    TVelorinDataBase* DataBase = nullptr;
    const TTranslationList* Translation = nullptr;
    TTracking* Tracking = nullptr;
    TSetupInfo* SetupInfo = nullptr;

    TfrmMain* frmMain = nullptr;
    TfrmTaskList* frmTaskList = nullptr;
    TfrmTaskLog* frmTaskLog = nullptr;
    TfrmTaskChart* frmTaskChart = nullptr;
};
