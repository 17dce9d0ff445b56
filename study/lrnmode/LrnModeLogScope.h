#pragma once
// The entry and exit lines ("++", "--") of a learning-mode frame's steps.
#include "foundation/dbglog/DbgLog.h"

namespace NmLrnMode {

class CLrnModeLogScope {
public:
    explicit CLrnModeLogScope(const char* aFuncName) : m_FuncName(aFuncName)
    {
        DBG_LOG_AS(m_FuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_LrnMode, 0, "++\n");
    }
    ~CLrnModeLogScope() { DBG_LOG_AS(m_FuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_LrnMode, 0, "--\n"); }
    CLrnModeLogScope(const CLrnModeLogScope&) = delete;
    CLrnModeLogScope& operator=(const CLrnModeLogScope&) = delete;

private:
    const char* m_FuncName;
};

} // namespace NmLrnMode
