#pragma once
// Reference-counting interface of the objects the program hands to the engine libraries (their
// log callback). It is part of the engine interface, so this header stays plain C++ without Qt.

namespace NmObject {

class IObject {
public:
    // Adds one reference; returns 0.
    virtual int AddRef() = 0;
    // Drops one reference; the object deletes itself when none is left. Returns 0.
    virtual int Release() = 0;

protected:
    // Objects go away through Release only.
    ~IObject() = default;
};

} // namespace NmObject
