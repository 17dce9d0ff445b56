#pragma once
// The entry and exit lines ("++", "--") that every step of a play frame writes; the modification
// play frames write them in their own category, indented.
#include "foundation/dbglog/DbgLog.h"

namespace NmPlayMtrl {

class CPlayLogScope {
public:
    explicit CPlayLogScope(const char* aFuncName, int aCategory = NmDbg::kDbgCat_PlayMtrl, int aIndent = 0)
        : m_FuncName(aFuncName), m_Category(aCategory), m_Indent(aIndent)
    {
        DBG_LOG_AS(m_FuncName, NmDbg::kDbgLvl_Progress, m_Category, m_Indent, "++\n");
    }
    ~CPlayLogScope() { DBG_LOG_AS(m_FuncName, NmDbg::kDbgLvl_Progress, m_Category, m_Indent, "--\n"); }
    CPlayLogScope(const CPlayLogScope&) = delete;
    CPlayLogScope& operator=(const CPlayLogScope&) = delete;

private:
    const char* m_FuncName;
    int m_Category;
    int m_Indent;
};

} // namespace NmPlayMtrl
