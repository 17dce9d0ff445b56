#pragma once
// The log callback the program gives every engine library through its table's SetLogCallback.
// An engine may call it from any of its threads. Plain C++ without Qt: the engines compile
// against this header too.
#include "engines/api/Object.h" // NmObject::IObject, plain C++ as well

namespace NmDbg {

class IDllDbgLogCallback : public virtual NmObject::IObject {
public:
    // Logs "<a> <b>" at the given level. Returns 0.
    virtual int Log(int a_Level, const char* a_A, const char* a_B) = 0;
    // Logs the text as it stands (no format processing); a null text is an empty text. Returns 0.
    virtual int LogText(int a_Level, const char* a_Text) = 0;

protected:
    ~IDllDbgLogCallback() = default;
};

} // namespace NmDbg
