#pragma once
// The entry and exit lines ("++", "--") of a learning-mode frame's steps.
#include "foundation/dbglog/DbgLog.h"

namespace NmLrnMode {

class CLrnModeLogScope {
public:
    explicit CLrnModeLogScope(const char* aFuncName) : m_FuncName(aFuncName)
    {
        g_DbgLogMain.Log(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_LrnMode, 0, m_FuncName, "++\n");
    }
    ~CLrnModeLogScope() { g_DbgLogMain.Log(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_LrnMode, 0, m_FuncName, "--\n"); }
    CLrnModeLogScope(const CLrnModeLogScope&) = delete;
    CLrnModeLogScope& operator=(const CLrnModeLogScope&) = delete;

private:
    const char* m_FuncName;
};

} // namespace NmLrnMode
