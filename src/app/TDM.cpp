/*
 * Builds the DM object around the main window passed to it.
 */
#include "app/TDM.h"

#include "app/uMain.h"

TDM::TDM(TfrmMain& frmMain)
    : m_frmMain(frmMain)
{
    setObjectName(QStringLiteral("DM"));
}
