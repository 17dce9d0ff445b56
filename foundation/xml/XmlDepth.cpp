#include "foundation/xml/XmlDepth.h"

#include <cstring>

namespace NmXml {

namespace {

bool At(const char* aText, size_t aLength, size_t aPos, const char* aWhat)
{
    const size_t n = std::strlen(aWhat);
    return aPos + n <= aLength && std::memcmp(aText + aPos, aWhat, n) == 0;
}

bool AtNoCase(const char* aText, size_t aLength, size_t aPos, const char* aWhat)
{
    const size_t n = std::strlen(aWhat);
    if (aPos + n > aLength)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = aText[aPos + i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != aWhat[i])
            return false;
    }
    return true;
}

// The position just past aEnd, searched from aFrom; aLength when it never comes.
size_t PastNext(const char* aText, size_t aLength, size_t aFrom, const char* aEnd)
{
    const size_t n = std::strlen(aEnd);
    for (size_t i = aFrom; i + n <= aLength; ++i)
        if (std::memcmp(aText + i, aEnd, n) == 0)
            return i + n;
    return aLength;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A name starts as the parser's names do: a letter, "_", ":" or any byte from 128 up (the
// parser reads no encoding into its names). DEL is not one.
bool StartsName(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 128;
}

// Past its first byte, a name also takes digits, "-" and ".".
bool InName(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return StartsName(u) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

// The position just past the XML declaration whose "<?xml" ends before aFrom, read as the
// parser reads it: the values of "version", "encoding" and "standalone" may be quoted and
// hold a ">", anything else ends at a blank or ">". 0 for anything the parser would refuse.
size_t PastDeclaration(const char* aText, size_t aLength, size_t aFrom)
{
    size_t k = aFrom;
    while (k < aLength) {
        if (aText[k] == '>')
            return k + 1;
        while (k < aLength && IsBlank(aText[k]))
            ++k;
        if (AtNoCase(aText, aLength, k, "version") || AtNoCase(aText, aLength, k, "encoding") ||
            AtNoCase(aText, aLength, k, "standalone")) {
            while (k < aLength && InName(aText[k]))
                ++k;
            while (k < aLength && IsBlank(aText[k]))
                ++k;
            if (k >= aLength || aText[k] != '=')
                return 0;
            ++k;
            while (k < aLength && IsBlank(aText[k]))
                ++k;
            if (k >= aLength)
                return 0;
            if (aText[k] == '"' || aText[k] == '\'') {
                const char quote[2] = {aText[k], '\0'};
                k = PastNext(aText, aLength, k + 1, quote);
                if (k >= aLength)
                    return 0;
            } else {
                while (k < aLength && !IsBlank(aText[k]) && aText[k] != '/' && aText[k] != '>') {
                    if (aText[k] == '"' || aText[k] == '\'')
                        return 0;
                    ++k;
                }
            }
        } else {
            while (k < aLength && aText[k] != '>' && !IsBlank(aText[k]))
                ++k;
        }
    }
    return 0;
}

} // namespace

int XmlNestingDepth(const char* aText, size_t aLength, int aLimit)
{
    const int tooDeep = aLimit + 1;
    int depth = 0;
    int deepest = 0;
    size_t i = 0;
    while (i < aLength) {
        if (aText[i] != '<') {
            ++i;
            continue;
        }
        if (AtNoCase(aText, aLength, i, "<?xml")) {
            const size_t end = PastDeclaration(aText, aLength, i + 5);
            if (end == 0)
                return tooDeep;
            i = end;
        } else if (At(aText, aLength, i, "<!--")) {
            i = PastNext(aText, aLength, i + 4, "-->");
        } else if (At(aText, aLength, i, "<![CDATA[")) {
            i = PastNext(aText, aLength, i + 9, "]]>");
        } else if (At(aText, aLength, i, "</")) {
            if (depth > 0)
                --depth;
            i = PastNext(aText, aLength, i + 2, ">");
        } else if (i + 1 < aLength && StartsName(static_cast<unsigned char>(aText[i + 1]))) {
            // A start tag: the first ">" outside the quoted attribute values ends it.
            size_t k = i + 1;
            while (k < aLength && aText[k] != '>') {
                if (aText[k] == '"' || aText[k] == '\'') {
                    const char quote[2] = {aText[k], '\0'};
                    k = PastNext(aText, aLength, k + 1, quote);
                } else {
                    ++k;
                }
            }
            if (k >= aLength)
                break;
            if (aText[k - 1] != '/' && ++depth > deepest) {
                deepest = depth;
                if (deepest >= tooDeep)
                    return tooDeep;
            }
            i = k + 1;
        } else {
            // Anything else after "<" the parser skips up to the first ">".
            i = PastNext(aText, aLength, i + 1, ">");
        }
    }
    return deepest;
}

} // namespace NmXml
