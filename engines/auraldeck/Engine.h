#pragma once
// Engine-wide state: the SDL audio subsystem and the objects alive, so that Uninitialize can stop
// every thread and device they still run before the program unloads the library.
#include <mutex>
#include <set>

namespace NmAuralDeck {

// An engine object that owns threads or an output device.
class IEngineObject {
public:
    // Stops and joins the object's threads and closes its device; it stays valid but idle.
    virtual void Shutdown() = 0;

protected:
    ~IEngineObject() = default;
};

class CEngine {
public:
    static CEngine& Instance();

    // 0; an audio subsystem that cannot start is logged and makes playing fail later.
    int Initialize();
    void Uninitialize();
    // True while the SDL audio subsystem runs.
    bool HaveAudio();

    void Register(IEngineObject* a_Object);
    void Unregister(IEngineObject* a_Object);

private:
    std::mutex m_Lock;
    bool m_Initialized = false;
    bool m_HaveAudio = false;
    std::set<IEngineObject*> m_Objects;
};

} // namespace NmAuralDeck
