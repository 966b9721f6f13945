#include "ui/app/TDM.h"

#include "ui/app/uMain.h"

TDM::TDM(TfrmMain& frmMain)
    : m_frmMain(frmMain)
{
    setObjectName(QStringLiteral("DM"));
}
