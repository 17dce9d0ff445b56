#include "foundation/dll/DllLoadErrReport.h"

#include "foundation/app/ErrorProcessing.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/StrConv.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace CErrorProcessing {

void ReportDllLoadErr(int aCode, const QString& aName, const char* aSysErr, const char* aFuncName)
{
    // Logged before the box waits for the user, so the log has it whatever happens next.
    const std::string logText = GetDllLoadErrLogText(aCode, QStr2Str(aName), aSysErr);
    DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0, "%s", logText.c_str());

    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("QtAppBase", "Error"),
                    GetDllLoadErrBoxText(aCode, aName, aSysErr), QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace CErrorProcessing
