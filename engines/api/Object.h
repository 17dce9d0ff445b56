#pragma once
// Reference-counted objects, shared by the program and the engine libraries. Header only: the engine
// libraries use it too.
#include <atomic>
#include <cstdint>

namespace NmObject {

class IObject {
public:
    virtual int AddRef() = 0;  // count + 1; 0
    virtual int Release() = 0; // count - 1, deleting the object at 0; 0

protected:
    ~IObject() {}
};

// GCC 12 at -O3 takes the virtual base's offset in `delete this` for the deletion of the static
// pointer that held the object, and warns of freeing a non-heap object; the objects all come from new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif

// The count starts at 1. It is atomic because the engines call back from their own threads.
class CObject : public virtual IObject {
public:
    CObject() : m_RefCount(1) {}
    virtual ~CObject() {}

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    int AddRef() override
    {
        m_RefCount.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    // acq_rel: every use of the object on other threads happens before its deletion.
    int Release() override
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
        return 0;
    }

private:
    std::atomic<int32_t> m_RefCount;
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace NmObject
