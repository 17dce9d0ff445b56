#pragma once
// The objects of an engine that still run threads or hold a device, so that the engine can stop
// them all before the program unloads the library.
#include <mutex>
#include <set>

namespace NmEngineCommon {

// An engine object that owns threads or an output device.
class IEngineObject {
public:
    // Stops and joins the object's threads and closes its device; it stays valid but idle.
    virtual void Shutdown() = 0;

protected:
    ~IEngineObject() = default;
};

class CEngineObjects {
public:
    void Register(IEngineObject* a_Object);
    void Unregister(IEngineObject* a_Object);

protected:
    // Shuts down every object registered now; outside the lock, since an object may unregister
    // itself while it stops.
    void ShutdownAll();

private:
    std::mutex m_Lock;
    std::set<IEngineObject*> m_Objects;
};

} // namespace NmEngineCommon
