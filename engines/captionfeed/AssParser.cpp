/*
 * Reads SSA/ASS scripts line by line. Section headers decide whether a Format line is honoured.
 * The latest Format line, or the standard ten-field order, tells where Start, End and Text stand.
 * Each Dialogue line is split into that many fields, its times are read by ReadClockMs, and its
 * text is cleaned of markup. LooksLikeAss only looks for a section header near the top.
 */
#include "engines/captionfeed/AssParser.h"

#include "engines/captionfeed/ClockTime.h"
#include "engines/captionfeed/Markup.h"

#include <cctype>
#include <vector>

namespace NmCaptionFeed {

namespace {

std::string Trim(const std::string& a_Text)
{
    size_t b = 0, e = a_Text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(a_Text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(a_Text[e - 1])))
        --e;
    return a_Text.substr(b, e - b);
}

std::string Lower(std::string a_Text)
{
    for (char& c : a_Text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return a_Text;
}

// "Key: value" with the key compared without case; the value is what follows the colon.
bool StartsWithKey(const std::string& a_Line, const char* a_Key, std::string* a_Value)
{
    // Only the line's prefix is lowered, so a_Key must be given in lower case. The colon must
    // follow the key directly, and the value keeps any blank after the colon.
    const size_t n = std::char_traits<char>::length(a_Key);
    if (a_Line.size() < n + 1 || Lower(a_Line.substr(0, n)) != a_Key || a_Line[n] != ':')
        return false;
    *a_Value = a_Line.substr(n + 1);
    return true;
}

struct SFormat {
    // The standard event order: ten fields, with Start second, End third and Text last.
    size_t mFields = 10;
    size_t mStart = 1, mEnd = 2, mText = 9;
};

SFormat ReadFormat(const std::string& a_Value)
{
    SFormat format;
    std::vector<std::string> names;
    size_t pos = 0;
    // "<=" also reads the field after the last comma, so "a,b," gives three names with the last
    // one empty, and an empty value gives one empty name.
    while (pos <= a_Value.size()) {
        size_t comma = a_Value.find(',', pos);
        if (comma == std::string::npos)
            comma = a_Value.size();
        names.push_back(Lower(Trim(a_Value.substr(pos, comma - pos))));
        pos = comma + 1;
    }
    SFormat found;
    found.mFields = names.size();
    // The count stands for "not found", since no index reaches it. For example, "Layer, Start,
    // End, Style, Text" gives five fields with Start 1, End 2 and Text 4.
    found.mStart = found.mEnd = found.mText = names.size();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "start")
            found.mStart = i;
        else if (names[i] == "end")
            found.mEnd = i;
        else if (names[i] == "text")
            found.mText = i;
    }
    // A Format line without the three needed fields is of no use: keep the standard order.
    if (found.mStart == names.size() || found.mEnd == names.size() || found.mText == names.size())
        return format;
    return found;
}

} // namespace

bool LooksLikeAss(const std::string& a_Text)
{
    size_t pos = 0;
    int lines = 0;
    // Only the first 256 lines are checked; Trim also drops a carriage return before the newline.
    while (pos < a_Text.size() && lines < 256) {
        size_t end = a_Text.find('\n', pos);
        if (end == std::string::npos)
            end = a_Text.size();
        const std::string line = Lower(Trim(a_Text.substr(pos, end - pos)));
        if (line == "[script info]" || line == "[events]")
            return true;
        ++lines;
        pos = end + 1;
    }
    return false;
}

int ParseAss(const std::string& a_Text, SubItemList& a_Items)
{
    int events = 0;
    SFormat format;
    bool inEvents = false;
    size_t pos = 0;
    while (pos < a_Text.size()) {
        size_t end = a_Text.find('\n', pos);
        if (end == std::string::npos)
            end = a_Text.size();
        const std::string line = a_Text.substr(pos, end - pos);
        pos = end + 1;

        const std::string trimmed = Trim(line);
        if (!trimmed.empty() && trimmed[0] == '[') {
            // Any other section ends the events section, so a Format line outside [Events] is
            // ignored, while the last format read stays in force.
            inEvents = Lower(trimmed) == "[events]";
            continue;
        }
        std::string value;
        if (inEvents && StartsWithKey(trimmed, "format", &value)) {
            format = ReadFormat(value);
            continue;
        }
        // Dialogue lines are taken in any section; Comment lines never match this key.
        if (!StartsWithKey(trimmed, "dialogue", &value))
            continue;

        // The text is the last field and may hold commas itself.
        std::vector<std::string> fields;
        size_t fieldPos = 0;
        // At most mFields - 1 commas split the line, so the last field keeps the rest: with ten
        // fields, "0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hi, there" yields "Hi, there". A line
        // with fewer commas gives too few fields and is dropped below.
        while (fields.size() + 1 < format.mFields) {
            const size_t comma = value.find(',', fieldPos);
            if (comma == std::string::npos)
                break;
            fields.push_back(value.substr(fieldPos, comma - fieldPos));
            fieldPos = comma + 1;
        }
        fields.push_back(value.substr(fieldPos));
        if (fields.size() != format.mFields)
            continue;

        SSubItem item;
        size_t p = 0;
        if (!ReadClockMs(fields[format.mStart], &p, fields[format.mStart].size(), &item.mBeginMs))
            continue;
        p = 0;
        if (!ReadClockMs(fields[format.mEnd], &p, fields[format.mEnd].size(), &item.mEndMs))
            continue;
        // Counted before the text check, so events left with no text still count in the result.
        ++events;
        item.mText = CleanSubtitleText(fields[format.mText], kBraces_All);
        if (item.mText.empty())
            continue;
        a_Items.push_back(std::move(item));
    }
    return events;
}

} // namespace NmCaptionFeed
