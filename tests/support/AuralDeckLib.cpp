/*
 * Loads the engine library when constructed, resolves its entry function and asks it for the
 * interface table. On the first failure it stops, leaves the table null and records the reason.
 * The destructor unloads the library.
 */
#include "support/AuralDeckLib.h"

#include <dlfcn.h>

namespace ParlaTest {

CAuralDeckLib::CAuralDeckLib()
{
    m_Handle = dlopen(PARLA_PROGRAM_DIR "AuralDeck.so", RTLD_NOW | RTLD_LOCAL);
    if (!m_Handle) {
        m_Error = dlerror();
        return;
    }
    auto entry = reinterpret_cast<PfnAudioGetIntf>(dlsym(m_Handle, kAudioDllEntryName));
    if (!entry) {
        m_Error = "no entry";
        return;
    }
    m_Intf = entry();
}

CAuralDeckLib::~CAuralDeckLib()
{
    if (m_Handle)
        dlclose(m_Handle);
}

} // namespace ParlaTest
