#include "foundation/dll/DllDbgLogCallback.h"

#include <string>

#include "foundation/dbglog/DbgLogMain.h"

namespace NmDbg {

namespace {
// Indent of every engine message, added to the category's base indent.
const int kEngineLogIndent = 2;
} // namespace

CDllDbgLogCallback::CDllDbgLogCallback(int a_Category) : m_Category(a_Category) {}

int CDllDbgLogCallback::Log(int a_Level, const char* a_A, const char* a_B)
{
    std::string text(a_A ? a_A : "");
    text += ' ';
    text += a_B ? a_B : "";
    std::lock_guard<std::mutex> lock(m_Lock);
    g_DbgLogMain.LogText(a_Level, m_Category, kEngineLogIndent, text.c_str());
    return 0;
}

int CDllDbgLogCallback::LogText(int a_Level, const char* a_Text)
{
    // No text would leave only its indent, without a line end, in front of the next line.
    if (a_Text == nullptr || a_Text[0] == '\0')
        return 0;
    std::lock_guard<std::mutex> lock(m_Lock);
    g_DbgLogMain.LogText(a_Level, m_Category, kEngineLogIndent, a_Text);
    return 0;
}

} // namespace NmDbg
