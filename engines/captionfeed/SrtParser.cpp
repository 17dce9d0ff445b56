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

// A line that starts with a digit and holds an arrow was meant as a timing line.
bool LooksLikeTiming(const std::string& a_Text, size_t a_Begin, size_t a_End)
{
    const size_t first = a_Text.find_first_not_of(" \t", a_Begin);
    return first < a_End && a_Text[first] >= '0' && a_Text[first] <= '9' && a_Text.find("-->", first) < a_End;
}

} // namespace

bool LooksLikeSrt(const std::string& a_Text)
{
    size_t pos = 0;
    int lines = 0;
    bool broken = false;
    while (pos < a_Text.size() && lines < 64) {
        size_t end = a_Text.find('\n', pos);
        if (end == std::string::npos)
            end = a_Text.size();
        int b = 0, e = 0;
        if (ReadTiming(a_Text, pos, end, &b, &e))
            return true;
        // A broken timing line before the first good one still means SubRip; its cue's text follows.
        if (LooksLikeTiming(a_Text, pos, end))
            broken = true;
        else if (!broken && !IsBlank(a_Text, pos, end) && !IsNumberLine(a_Text, pos, end))
            return false;
        ++lines;
        pos = end + 1;
    }
    return false;
}

int ParseSrt(const std::string& a_Text, SubItemList& a_Items)
{
    int damaged = 0;
    bool inCue = false;
    // Lines of a cue whose timing line is broken or missing: they are nobody's text.
    bool skipping = false;
    bool afterBlank = true;
    SSubItem cue;
    std::string text;
    // A number line is held back: it is the next cue's number when a timing line follows it.
    size_t heldBegin = 0, heldEnd = 0;
    bool held = false;
    bool heldAfterBlank = false;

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
        inCue = false;
        text.clear();
    };
    // A number on a line of its own after a blank line starts a cue; without a timing line after
    // it, that cue lost its timing, and neither its number nor its text belongs to the cue before.
    auto dropHeldCue = [&]() {
        finishCue();
        skipping = true;
        ++damaged;
    };

    size_t pos = 0;
    while (pos < a_Text.size()) {
        size_t end = a_Text.find('\n', pos);
        if (end == std::string::npos)
            end = a_Text.size();
        int beginMs = 0, endMs = 0;
        const bool blank = IsBlank(a_Text, pos, end);
        if (ReadTiming(a_Text, pos, end, &beginMs, &endMs)) {
            held = false; // the held line was this cue's number
            finishCue();
            skipping = false;
            inCue = true;
            cue.mBeginMs = beginMs;
            cue.mEndMs = endMs;
        } else if (blank) {
            // Blank lines end nothing by themselves: text after them up to the next number or
            // timing line still belongs to the cue (some files have blank lines inside a cue).
        } else if (LooksLikeTiming(a_Text, pos, end)) {
            // A timing line that does not read: its cue is skipped, not glued to the one before.
            held = false;
            finishCue();
            skipping = true;
            ++damaged;
        } else if (IsNumberLine(a_Text, pos, end)) {
            if (held && !heldAfterBlank && inCue)
                appendLine(heldBegin, heldEnd);
            held = true;
            heldAfterBlank = afterBlank;
            heldBegin = pos;
            heldEnd = end;
        } else {
            if (held && heldAfterBlank)
                dropHeldCue();
            else if (held && inCue)
                appendLine(heldBegin, heldEnd);
            held = false;
            if (inCue && !skipping)
                appendLine(pos, end);
        }
        afterBlank = blank;
        pos = end + 1;
    }
    if (held && heldAfterBlank)
        ++damaged; // a last cue cut after its number
    else if (held && inCue)
        appendLine(heldBegin, heldEnd);
    finishCue();
    return damaged;
}

} // namespace NmCaptionFeed
