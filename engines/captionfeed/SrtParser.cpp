#include "engines/captionfeed/SrtParser.h"

#include "engines/captionfeed/ClockTime.h"
#include "engines/captionfeed/Markup.h"

namespace NmCaptionFeed {

namespace {

bool ReadTiming(const std::string& a_Text, size_t a_Begin, size_t a_End, int* a_BeginMs, int* a_EndMs)
{
    size_t pos = a_Begin;
    if (!ReadClockMs(a_Text, &pos, a_End, a_BeginMs))
        return false;
    while (pos < a_End && (a_Text[pos] == ' ' || a_Text[pos] == '\t'))
        ++pos;
    if (a_Text.compare(pos, 3, "-->") != 0 || pos + 3 > a_End)
        return false;
    pos += 3;
    return ReadClockMs(a_Text, &pos, a_End, a_EndMs);
}

bool IsNumberLine(const std::string& a_Text, size_t a_Begin, size_t a_End)
{
    while (a_Begin < a_End && (a_Text[a_Begin] == ' ' || a_Text[a_Begin] == '\t'))
        ++a_Begin;
    while (a_End > a_Begin && (a_Text[a_End - 1] == ' ' || a_Text[a_End - 1] == '\t'))
        --a_End;
    if (a_Begin == a_End)
        return false;
    for (size_t i = a_Begin; i < a_End; ++i)
        if (a_Text[i] < '0' || a_Text[i] > '9')
            return false;
    return true;
}

bool IsBlank(const std::string& a_Text, size_t a_Begin, size_t a_End)
{
    for (size_t i = a_Begin; i < a_End; ++i)
        if (a_Text[i] != ' ' && a_Text[i] != '\t')
            return false;
    return true;
}

} // namespace

bool LooksLikeSrt(const std::string& a_Text)
{
    size_t pos = 0;
    int lines = 0;
    while (pos < a_Text.size() && lines < 64) {
        size_t end = a_Text.find('\n', pos);
        if (end == std::string::npos)
            end = a_Text.size();
        int b = 0, e = 0;
        if (ReadTiming(a_Text, pos, end, &b, &e))
            return true;
        if (!IsBlank(a_Text, pos, end) && !IsNumberLine(a_Text, pos, end))
            return false;
        ++lines;
        pos = end + 1;
    }
    return false;
}

void ParseSrt(const std::string& a_Text, SubItemList& a_Items)
{
    bool inCue = false;
    SSubItem cue;
    std::string text;
    // A number line is held back: it is the next cue's number when a timing line follows it.
    size_t heldBegin = 0, heldEnd = 0;
    bool held = false;

    auto appendLine = [&](size_t a_Begin, size_t a_End) {
        if (!text.empty())
            text += '\n';
        text.append(a_Text, a_Begin, a_End - a_Begin);
    };
    auto finishCue = [&]() {
        if (inCue) {
            cue.mText = CleanSubtitleText(text, kBraces_Backslash);
            a_Items.push_back(std::move(cue));
            cue = SSubItem();
        }
        text.clear();
    };

    size_t pos = 0;
    while (pos < a_Text.size()) {
        size_t end = a_Text.find('\n', pos);
        if (end == std::string::npos)
            end = a_Text.size();
        int beginMs = 0, endMs = 0;
        if (ReadTiming(a_Text, pos, end, &beginMs, &endMs)) {
            held = false; // the held line was this cue's number
            finishCue();
            inCue = true;
            cue.mBeginMs = beginMs;
            cue.mEndMs = endMs;
        } else if (IsBlank(a_Text, pos, end)) {
            // Blank lines end nothing by themselves: text after them up to the next number or
            // timing line still belongs to the cue (some files have blank lines inside a cue).
        } else {
            if (held && inCue)
                appendLine(heldBegin, heldEnd);
            held = false;
            if (IsNumberLine(a_Text, pos, end)) {
                held = true;
                heldBegin = pos;
                heldEnd = end;
            } else if (inCue) {
                appendLine(pos, end);
            }
        }
        pos = end + 1;
    }
    if (held && inCue)
        appendLine(heldBegin, heldEnd);
    finishCue();
}

} // namespace NmCaptionFeed
