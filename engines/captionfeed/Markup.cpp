#include "engines/captionfeed/Markup.h"

#include <cctype>

namespace NmCaptionFeed {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// Reads the \p drawing switches of one override block; a_Drawing keeps the last one.
void ScanBlock(const std::string& a_Text, size_t a_Begin, size_t a_End, bool& a_Drawing)
{
    for (size_t i = a_Begin; i + 2 < a_End; ++i) {
        if (a_Text[i] != '\\' || a_Text[i + 1] != 'p' || !std::isdigit(static_cast<unsigned char>(a_Text[i + 2])))
            continue;
        int scale = 0;
        size_t j = i + 2;
        while (j < a_End && std::isdigit(static_cast<unsigned char>(a_Text[j])) && scale < 1000)
            scale = scale * 10 + (a_Text[j++] - '0');
        a_Drawing = scale > 0;
    }
}

// A tag is '<', an optional '/', a letter, then anything up to '>' on the same line.
size_t TagEnd(const std::string& a_Text, size_t a_Pos)
{
    size_t i = a_Pos + 1;
    if (i < a_Text.size() && a_Text[i] == '/')
        ++i;
    if (i >= a_Text.size() || !std::isalpha(static_cast<unsigned char>(a_Text[i])))
        return std::string::npos;
    for (; i < a_Text.size() && a_Text[i] != '\n' && a_Text[i] != '<'; ++i)
        if (a_Text[i] == '>')
            return i + 1;
    return std::string::npos;
}

std::string TidyLines(const std::string& a_Text)
{
    std::string out;
    size_t pos = 0;
    while (pos <= a_Text.size()) {
        size_t end = a_Text.find('\n', pos);
        if (end == std::string::npos)
            end = a_Text.size();
        size_t b = pos, e = end;
        while (b < e && IsSpace(a_Text[b]))
            ++b;
        while (e > b && IsSpace(a_Text[e - 1]))
            --e;
        if (e > b) {
            if (!out.empty())
                out += '\n';
            out.append(a_Text, b, e - b);
        }
        pos = end + 1;
    }
    return out;
}

} // namespace

std::string CleanSubtitleText(const std::string& a_Text, EnBraceRule a_Rule)
{
    std::string out;
    out.reserve(a_Text.size());
    bool drawing = false;
    const size_t n = a_Text.size();
    // The first '}' at or after the current position, found once and kept until passed: a text
    // of many unclosed '{' would otherwise be searched to its end for each of them.
    size_t close = 0;
    for (size_t i = 0; i < n;) {
        const char c = a_Text[i];
        if (c == '{' && (a_Rule == kBraces_All || (i + 1 < n && a_Text[i + 1] == '\\'))) {
            if (close != std::string::npos && close <= i)
                close = a_Text.find('}', i + 1);
            if (close != std::string::npos) {
                ScanBlock(a_Text, i + 1, close, drawing);
                i = close + 1;
                continue;
            }
        }
        if (c == '<') {
            const size_t end = TagEnd(a_Text, i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        if (c == '\\' && i + 1 < n && (a_Text[i + 1] == 'N' || a_Text[i + 1] == 'n' || a_Text[i + 1] == 'h')) {
            if (!drawing)
                out += a_Text[i + 1] == 'N' ? '\n' : ' ';
            i += 2;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        if (!drawing || c == '\n')
            out += c;
        ++i;
    }
    return TidyLines(out);
}

} // namespace NmCaptionFeed
