#pragma once
// The log call of the program's code: DBG_LOG(level, category, indent, format, ...) writes under
// the qualified name of the function it stands in ("NmSpace::CClass::Function"), so a copied or
// renamed function never logs another one's name. Helpers that log on behalf of their caller take
// the caller's DBG_FUNC_NAME and pass it to DBG_LOG_AS. Below the category's minimum level neither
// the name nor the message's arguments are evaluated.
#include "foundation/dbglog/DbgLogMain.h"

#include <cstddef>

namespace NmDbg {

// The levels the program logs at; a category writes from its own minimum level up.
enum EnDbgLevelName : int {
    kDbgLvl_Detail = 0,
    kDbgLvl_Trace = 1,
    kDbgLvl_Progress = 2,
    kDbgLvl_Warning = 3,
    kDbgLvl_Error = kDbgErrLevel, // the line starts with "Err: "
};

// A function's qualified name taken from the compiler's full signature (__PRETTY_FUNCTION__):
// the return type, parameters, qualifiers, template arguments and anonymous namespaces are left
// out, and a lambda is named after the function it is written in. Built at compile time.
class CDbgScope {
public:
    constexpr explicit CDbgScope(const char* aSignature) : m_Text{}
    {
        size_t end = 0;
        while (aSignature[end])
            ++end;
        end = Before(aSignature, end, " [with ");
        end = Before(aSignature, end, "::<lambda");
        // Qualifiers after the parameter list ("const", "&&").
        size_t close = end;
        while (close > 0 && aSignature[close - 1] != ')')
            --close;
        if (close == 0) {
            Copy(aSignature, 0, end);
            return;
        }
        size_t open = close - 1;
        for (int depth = 1; open > 0 && depth > 0;) {
            --open;
            if (aSignature[open] == ')')
                ++depth;
            else if (aSignature[open] == '(')
                --depth;
        }
        // Back to the blank (or pointer mark) that ends the return type, outside template brackets.
        size_t begin = open;
        for (int angle = 0; begin > 0; --begin) {
            const char c = aSignature[begin - 1];
            if (c == '>')
                ++angle;
            else if (c == '<')
                --angle;
            else if (angle == 0 && (c == ' ' || c == '*' || c == '&'))
                break;
        }
        Copy(aSignature, begin, open);
    }

    constexpr const char* Text() const { return m_Text; }

private:
    static constexpr size_t kMaxLen = 255; // more than a log line keeps of a name

    // True when aWhat stands at aAt in aText[0, aEnd).
    static constexpr bool At(const char* aText, size_t aEnd, size_t aAt, const char* aWhat)
    {
        size_t n = 0;
        while (aWhat[n] && aAt + n < aEnd && aText[aAt + n] == aWhat[n])
            ++n;
        return !aWhat[n];
    }

    // Where aWhat first stands in aText[0, aEnd), or aEnd.
    static constexpr size_t Before(const char* aText, size_t aEnd, const char* aWhat)
    {
        for (size_t at = 0; at < aEnd; ++at)
            if (At(aText, aEnd, at, aWhat))
                return at;
        return aEnd;
    }

    // The length of the file-local namespace and its "::" at aAt, or 0: "FILE_LOCAL::" as the
    // source writes it, "unity_" and 32 hexadecimal digits where a batched compile defines it.
    static constexpr size_t FileLocalLen(const char* aText, size_t aEnd, size_t aAt)
    {
        if (At(aText, aEnd, aAt, "FILE_LOCAL::"))
            return sizeof "FILE_LOCAL::" - 1;
        constexpr size_t kPrefixLen = sizeof "unity_" - 1;
        constexpr size_t kDigits = 32;
        if (!At(aText, aEnd, aAt, "unity_"))
            return 0;
        for (size_t n = 0; n < kDigits; ++n) {
            const size_t at = aAt + kPrefixLen + n;
            const char c = at < aEnd ? aText[at] : 0;
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return 0;
        }
        return At(aText, aEnd, aAt + kPrefixLen + kDigits, "::") ? kPrefixLen + kDigits + 2 : 0;
    }

    // Copies aText[aBegin, aEnd) without "{anonymous}::" and the file-local namespace.
    constexpr void Copy(const char* aText, size_t aBegin, size_t aEnd)
    {
        constexpr char kAnonymous[] = "{anonymous}::";
        constexpr size_t kAnonymousLen = sizeof kAnonymous - 1;
        size_t out = 0;
        for (size_t at = aBegin; at < aEnd && out < kMaxLen;) {
            if (At(aText, aEnd, at, kAnonymous)) {
                at += kAnonymousLen;
                continue;
            }
            if (const size_t local = FileLocalLen(aText, aEnd, at)) {
                at += local;
                continue;
            }
            m_Text[out++] = aText[at++];
        }
        m_Text[out] = 0;
    }

    char m_Text[kMaxLen + 1];
};

} // namespace NmDbg

// The qualified name of the enclosing function, as a text that lives as long as the program.
#define DBG_FUNC_NAME                                                                                                  \
    ([] {                                                                                                              \
        static constexpr ::NmDbg::CDbgScope s_DbgScope(__PRETTY_FUNCTION__);                                           \
        return s_DbgScope.Text();                                                                                      \
    }())

// Logs under aFuncName; the other arguments are those of CDbgLogMain::Log. The level and the
// category are evaluated twice.
#define DBG_LOG_AS(aFuncName, aLevel, aCategory, aIndent, ...)                                                         \
    (g_DbgLogMain.IsOn((aLevel), (aCategory))                                                                          \
         ? static_cast<void>(g_DbgLogMain.Log((aLevel), (aCategory), (aIndent), (aFuncName), __VA_ARGS__))             \
         : static_cast<void>(0))

// Logs under the name of the enclosing function.
#define DBG_LOG(aLevel, aCategory, aIndent, ...)                                                                       \
    DBG_LOG_AS(DBG_FUNC_NAME, (aLevel), (aCategory), (aIndent), __VA_ARGS__)
