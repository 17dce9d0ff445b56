#pragma once
// The entry and exit lines ("++", "--") that every step of a play frame writes.
#include "foundation/dbglog/DbgLogMain.h"

namespace NmPlayMtrl {

class CPlayLogScope {
public:
    explicit CPlayLogScope(const char* aFuncName) : m_FuncName(aFuncName)
    {
        g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlayMtrl, 0, m_FuncName, "++\n");
    }
    ~CPlayLogScope() { g_DbgLogMain.Log(2, NmDbg::kDbgCat_PlayMtrl, 0, m_FuncName, "--\n"); }
    CPlayLogScope(const CPlayLogScope&) = delete;
    CPlayLogScope& operator=(const CPlayLogScope&) = delete;

private:
    const char* m_FuncName;
};

} // namespace NmPlayMtrl
