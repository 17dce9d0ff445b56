#pragma once
// The log callback every engine library receives: writes the engine's messages into the debug
// log under the engine's category.
#include <mutex>

#include "engines/api/DllDbgLogCallback.h"
#include "engines/api/Object.h"

namespace NmDbg {

class CDllDbgLogCallback : public IDllDbgLogCallback, public NmObject::CObject {
public:
    explicit CDllDbgLogCallback(int a_Category);

    int Log(int a_Level, const char* a_A, const char* a_B) override;
    int LogText(int a_Level, const char* a_Text) override;

    int GetCategory() const { return m_Category; }

private:
    const int m_Category;
    std::mutex m_Lock; // engines call from several threads
};

} // namespace NmDbg
