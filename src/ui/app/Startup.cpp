#include "ui/app/Startup.h"

#include "VelorinConfig.h"
#include "core/platform/InstanceLock.h"
#include "core/platform/TimeZone.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "ui/app/QtLanguage.h"
#include "ui/app/SessionEnd.h"
#include "ui/app/TDM.h"
#include "ui/app/VelorinApplication.h"
#include "ui/app/uMain.h"

#include <QLocale>

#include <cstring>

bool LaunchWordMatches(int argc, char** argv)
{
    return argc >= 2 && std::strcmp(argv[1], VELORIN_LAUNCH_WORD) == 0;
}

int RunVelorin(int argc, char** argv)
{
    if (!LaunchWordMatches(argc, argv))
        return 0;
    InstanceLock instanceLock(QStringLiteral("Velorin"));
    if (!instanceLock.TryAcquire())
        return 0;
    PinLocalTimeZone();

    VelorinApplication app(argc, argv);
    const QString appPath = QCoreApplication::applicationDirPath();

    TVelorinDataBase VelorinDataBase;
    TfrmMain frmMain(VelorinDataBase, appPath);
    InstallQtTranslations(QLocale::system());
    ApplyTodayText(*frmMain.Context().Translation);
    TDM DM(frmMain);
    SessionEnd sessionEnd(app, frmMain);

    frmMain.show();
    if (frmMain.ShowFailed())
        return 1;
    return app.exec();
}
