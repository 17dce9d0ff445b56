#pragma once
// The audio engine loaded straight from the program folder with dlopen, as the program's wrapper
// would, for the tests and benchmarks that drive it through its own table.
#include <string>

#include "engines/api/AudioDllIntf.h"

namespace ParlaTest {

// The engine library and its table; unloaded on destruction.
class CAuralDeckLib {
public:
    CAuralDeckLib();
    ~CAuralDeckLib();
    CAuralDeckLib(const CAuralDeckLib&) = delete;
    CAuralDeckLib& operator=(const CAuralDeckLib&) = delete;

    // Null when the library or its entry could not be had; Error tells why.
    const SAudioDllIntf* Intf() const { return m_Intf; }
    const std::string& Error() const { return m_Error; }

private:
    void* m_Handle = nullptr;
    const SAudioDllIntf* m_Intf = nullptr;
    std::string m_Error;
};

} // namespace ParlaTest
