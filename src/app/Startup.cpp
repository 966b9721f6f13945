#include "app/Startup.h"

#include "VelorinConfig.h"
#include "app/TDM.h"
#include "app/VelorinApplication.h"
#include "app/uMain.h"
#include "platform/InstanceLock.h"
#include "store/uDataBase.h"

#include <cstring>

bool LaunchWordMatches(int argc, char** argv)
{
    return argc >= 2 && std::strcmp(argv[1], VELORIN_LAUNCH_WORD) == 0;
}

namespace {

// Without TZ the C library reads the zone file again for every local time it converts, which
// makes lists of thousands of entries several times slower. Naming the same zone file keeps
// daylight saving right; a change of the machine's zone is seen at the next start.
void PinLocalTimeZone()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace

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
    TDM DM(frmMain);

    frmMain.show();
    if (frmMain.ShowFailed())
        return 1;
    return app.exec();
}
