#pragma once
// Engine-wide state: the objects alive that run threads, so that Uninitialize can stop them
// before the program unloads the library.
#include <mutex>
#include <set>

namespace NmTranscodeKit {

class IEngineObject {
public:
    // Stops and joins the object's threads; it stays valid but idle.
    virtual void Shutdown() = 0;

protected:
    ~IEngineObject() = default;
};

class CEngine {
public:
    static CEngine& Instance();

    void Uninitialize();
    void Register(IEngineObject* a_Object);
    void Unregister(IEngineObject* a_Object);

private:
    std::mutex m_Lock;
    std::set<IEngineObject*> m_Objects;
};

} // namespace NmTranscodeKit
