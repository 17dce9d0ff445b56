/*
 * Scores how much decoded UTF-16 text reads like one language, so that different decodings of the
 * same bytes can be ranked. Classify sorts each code unit into a kind, a script and a case.
 * AddLine splits a line into words of letters and marks, charges for controls and stray symbols
 * between words, and passes each word to AddWord. AddWord adjusts m_Score for mixed scripts, case
 * breaks and a misplaced final sigma, and tallies non-ASCII Latin letters, in lower case, in
 * m_LatinLetters. Score and ReadsAsBaltic compare that tally with fixed per-language alphabets, so
 * they belong after every line has been added.
 */
#include "engines/captionfeed/TextPlausibility.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace NmCaptionFeed {

namespace {

// Letter and Mark make up words; Control and Symbol cost score in AddLine; the other kinds are
// neutral.
enum class EnKind { Letter, Mark, Digit, Space, Punct, Symbol, Control };
// AddWord treats a word with more than one of these scripts as a wrong decoding; kScript_None is
// never counted as a script.
enum EnScript {
    kScript_None,
    kScript_Latin,
    kScript_Greek,
    kScript_Cyrillic,
    kScript_Hebrew,
    kScript_Arabic,
    kScript_Thai,
    kScript_Cjk
};

// mUpper and mLower are both false for letters without case and for every non-letter.
struct SChar {
    EnKind mKind = EnKind::Symbol;
    EnScript mScript = kScript_None;
    bool mUpper = false;
    bool mLower = false;
};

bool In(char16_t c, char16_t a_First, char16_t a_Last) { return c >= a_First && c <= a_Last; }

SChar Letter(EnScript a_Script, bool a_Upper, bool a_Lower) { return {EnKind::Letter, a_Script, a_Upper, a_Lower}; }
SChar Kind(EnKind a_Kind, EnScript a_Script = kScript_None) { return {a_Kind, a_Script, false, false}; }

// Latin Extended-A and Additional pair capitals and small letters, mostly capital first.
bool IsLatinExtUpper(char16_t c)
{
    // In these ranges and at 0x1AF the capital is the odd code point: 0x141 counts as upper and
    // 0x142 as lower.
    if (In(c, 0x139, 0x148) || In(c, 0x179, 0x17E) || c == 0x1AF)
        return c % 2 == 1;
    // These code points have no capital pair here and count as lower.
    if (c == 0x138 || c == 0x149 || c == 0x17F)
        return false;
    if (c == 0x178)
        return true;
    // Everywhere else an even code point is the capital: 0x100 is upper and 0x101 is lower.
    return c % 2 == 0;
}

// Uses fixed ranges, so a surrogate or anything outside the listed blocks falls through to Symbol.
// Example: 0x439 is neither below 0x430 nor at or above 0x460, so it gives a lower-case Cyrillic
// letter; 0x2019 gives Punct.
SChar Classify(char16_t c)
{
    if (c < 0x80) {
        if (In(c, 'A', 'Z'))
            return Letter(kScript_Latin, true, false);
        if (In(c, 'a', 'z'))
            return Letter(kScript_Latin, false, true);
        if (In(c, '0', '9'))
            return Kind(EnKind::Digit);
        if (c == ' ' || c == '\t')
            return Kind(EnKind::Space);
        if (c < 0x20 || c == 0x7F)
            return Kind(EnKind::Control);
        return Kind(EnKind::Punct);
    }
    // C1 controls, the soft hyphen and U+FFFD all count as Control, so each one costs 10 in
    // AddLine.
    if (c < 0xA0 || c == 0xAD || c == 0xFFFD)
        return Kind(EnKind::Control);
    if (c == 0xA0 || In(c, 0x2000, 0x200A))
        return Kind(EnKind::Space);
    if (c < 0xC0) {
        // Punctuation that subtitles use; the rest of Latin-1's signs are rare in running text.
        static const char16_t kPunct[] = u"\u00A1\u00A3\u00A7\u00AB\u00B0\u00B7\u00BB\u00BF";
        return Kind(std::char_traits<char16_t>::find(kPunct, 8, c) ? EnKind::Punct : EnKind::Symbol);
    }
    if (c < 0x100) {
        if (c == 0xD7 || c == 0xF7)
            return Kind(EnKind::Symbol);
        // 0xC0 to 0xDE are capitals and 0xDF to 0xFF are small letters; the two arithmetic signs
        // were excluded above.
        return Letter(kScript_Latin, c < 0xDF, c >= 0xDF);
    }
    if (c < 0x180) {
        const bool upper = IsLatinExtUpper(c);
        return Letter(kScript_Latin, upper, !upper);
    }
    if (c < 0x250) {
        if (c == 0x192) // the florin sign, a byte of most code pages
            return Kind(EnKind::Symbol);
        // Only these letters of the 0x180 to 0x24F block get a case; the others have neither case,
        // so they never cause a case break.
        if (c == 0x1A0 || c == 0x1A1 || c == 0x1AF || c == 0x1B0 || In(c, 0x218, 0x21B)) {
            const bool upper = IsLatinExtUpper(c);
            return Letter(kScript_Latin, upper, !upper);
        }
        return Letter(kScript_Latin, false, false);
    }
    if (In(c, 0x2B0, 0x2FF))
        return Kind(EnKind::Symbol);
    if (In(c, 0x300, 0x36F))
        return Kind(EnKind::Mark, kScript_Latin);
    if (In(c, 0x370, 0x3FF)) {
        if (c == 0x37E || c == 0x387)
            return Kind(EnKind::Punct);
        // Everything in the block below 0x386, apart from the two punctuation marks, is a symbol.
        if (c == 0x384 || c == 0x385 || c < 0x386)
            return Kind(EnKind::Symbol);
        // Capitals are 0x386 and 0x388 to 0x3AB; every other Greek letter is small.
        const bool upper = c == 0x386 || In(c, 0x388, 0x3AB);
        return Letter(kScript_Greek, upper, !upper);
    }
    if (In(c, 0x400, 0x4FF)) {
        if (In(c, 0x482, 0x489))
            return Kind(EnKind::Symbol);
        // Capitals are 0x400 to 0x42F, and from 0x460 on the even code points.
        const bool upper = c < 0x430 || (c >= 0x460 && c % 2 == 0);
        return Letter(kScript_Cyrillic, upper, !upper);
    }
    if (In(c, 0x590, 0x5FF)) {
        if (c == 0x5BE || c == 0x5C0 || c == 0x5C3 || c == 0x5C6 || c == 0x5F3 || c == 0x5F4)
            return Kind(EnKind::Punct);
        if (In(c, 0x591, 0x5C7))
            return Kind(EnKind::Mark, kScript_Hebrew);
        return Letter(kScript_Hebrew, false, false);
    }
    if (In(c, 0x600, 0x6FF)) {
        if (c == 0x60C || c == 0x61B || c == 0x61F || In(c, 0x66A, 0x66D) || c == 0x6D4)
            return Kind(EnKind::Punct);
        if (In(c, 0x660, 0x669) || In(c, 0x6F0, 0x6F9))
            return Kind(EnKind::Digit);
        if (In(c, 0x64B, 0x65F) || c == 0x670 || c == 0x640 || In(c, 0x6D6, 0x6ED))
            return Kind(EnKind::Mark, kScript_Arabic);
        return Letter(kScript_Arabic, false, false);
    }
    if (In(c, 0xE00, 0xE7F)) {
        if (c == 0xE3F)
            return Kind(EnKind::Symbol);
        if (c == 0xE4F || c == 0xE5A || c == 0xE5B)
            return Kind(EnKind::Punct);
        if (In(c, 0xE50, 0xE59))
            return Kind(EnKind::Digit);
        if (c == 0xE31 || In(c, 0xE34, 0xE3A) || In(c, 0xE47, 0xE4E))
            return Kind(EnKind::Mark, kScript_Thai);
        return Letter(kScript_Thai, false, false);
    }
    // Capitals come first in each pair, so even code points are upper.
    if (In(c, 0x1E00, 0x1EFF)) {
        const bool upper = c % 2 == 0;
        return Letter(kScript_Latin, upper, !upper);
    }
    // Zero-width and direction characters are marks with no script, so they stay inside a word
    // without adding a script.
    if (In(c, 0x200B, 0x200F))
        return Kind(EnKind::Mark);
    if (In(c, 0x2010, 0x2027)) {
        if (c == 0x2020 || c == 0x2021)
            return Kind(EnKind::Symbol);
        return Kind(EnKind::Punct);
    }
    if (c == 0x2030 || c == 0x2039 || c == 0x203A)
        return Kind(EnKind::Symbol);
    if (In(c, 0x2028, 0x206F) || c == 0x2116)
        return Kind(EnKind::Punct);
    // All three ranges are uncased letters of the single script kScript_Cjk.
    if (In(c, 0x3000, 0x9FFF) || In(c, 0xAC00, 0xD7AF) || In(c, 0xFF00, 0xFFEF))
        return Letter(kScript_Cjk, false, false);
    return Kind(EnKind::Symbol);
}

// Gives the key for m_LatinLetters, so a capital and its small letter share one count. 0xC9
// becomes 0xE9, 0x178 becomes 0xFF, and an extended capital becomes the next code point. Anything
// else is returned unchanged.
char16_t LatinLower(char16_t c)
{
    if (In(c, 0xC0, 0xDE) && c != 0xD7)
        return static_cast<char16_t>(c + 0x20);
    if (c == 0x178)
        return 0xFF;
    if ((In(c, 0x100, 0x17F) || In(c, 0x1E00, 0x1EFF) || c == 0x1A0 || c == 0x1AF || In(c, 0x218, 0x21B)) &&
        IsLatinExtUpper(c))
        return static_cast<char16_t>(c + 1);
    return c;
}

// Vietnamese spells most words with letters beyond ASCII.
bool IsVietnamese(char16_t c)
{
    // One of these letters or marks makes AddWord treat the whole word as Vietnamese, which lifts
    // the penalty for words written mostly outside ASCII.
    return c == 0x103 || c == 0x111 || c == 0x1A1 || c == 0x1B0 || In(c, 0x1EA0, 0x1EF9) || c == 0x309 || c == 0x323;
}

// The accented letters of the languages written in Latin script with a legacy code page.
const std::u16string& Alphabet(int a_Index)
{
    // The order of this table fixes what kVietnameseAlphabet and kBalticAlphabets point to, and
    // kAlphabetCount must equal its length.
    static const std::u16string kAlphabets[] = {
        u"àâæçéèêëîïôœùûüÿ",                                     // French
        u"äöüß",                                                 // German
        u"áéíñóúü",                                              // Spanish
        u"áâãàçéêíóôõú",                                         // Portuguese
        u"àèéìíîòóùú",                                           // Italian
        u"àçèéíïòóúü",                                           // Catalan
        u"áéèëïóöü",                                             // Dutch
        u"æøåéó",                                                // Danish, Norwegian
        u"åäöé",                                                 // Swedish, Finnish
        u"áðéíóúýþæö",                                           // Icelandic
        u"çë",                                                   // Albanian
        u"áčďéěíňóřšťúůýž",                                      // Czech
        u"áäčďéíĺľňóôŕšťúýž",                                    // Slovak
        u"ąćęłńóśźż",                                            // Polish
        u"áéíóöőúüű",                                            // Hungarian
        u"ăâîșțşţ",                                              // Romanian
        u"čćđšž",                                                // Croatian, Slovene, Bosnian
        u"çğıöşüâîû",                                            // Turkish
        u"ąčęėįšųūž",                                            // Lithuanian
        u"āčēģīķļņšūž",                                          // Latvian
        u"äöõüšž",                                               // Estonian
        u"àáâãèéêìíòóôõùúýăđĩũơư\u0300\u0301\u0303\u0309\u0323", // Vietnamese (with 1EA0-1EF9)
    };
    return kAlphabets[a_Index];
}
constexpr int kAlphabetCount = 22;
constexpr int kVietnameseAlphabet = 21;
constexpr int kBalticAlphabets[] = {18, 19, 20}; // Lithuanian, Latvian, Estonian

bool InAlphabet(int a_Index, char16_t c)
{
    // The precomposed letters 0x1EA0 to 0x1EF9 are matched by range instead of being listed.
    if (a_Index == kVietnameseAlphabet && In(c, 0x1EA0, 0x1EF9))
        return true;
    return Alphabet(a_Index).find(c) != std::u16string::npos;
}

} // namespace

// A line that does not decode costs as much as two control characters.
void CTextPlausibility::AddUndecodableLine() { m_Score -= 20; }

void CTextPlausibility::AddLine(const std::u16string& a_Line)
{
    const size_t n = a_Line.size();
    // Marks count as word characters, so a combining accent stays in the word it follows.
    const auto isWordChar = [&](size_t i) {
        const EnKind kind = Classify(a_Line[i]).mKind;
        return kind == EnKind::Letter || kind == EnKind::Mark;
    };
    size_t i = 0;
    while (i < n) {
        if (isWordChar(i)) {
            size_t end = i;
            while (end < n && isWordChar(end))
                ++end;
            AddWord(a_Line, i, end);
            i = end;
            continue;
        }
        const EnKind kind = Classify(a_Line[i]).mKind;
        // Between words, a control costs 10 and a symbol costs 4 or 1; spaces, digits and
        // punctuation cost nothing.
        if (kind == EnKind::Control) {
            m_Score -= 10;
        } else if (kind == EnKind::Symbol) {
            // A symbol glued to a word, like the © in cafÃ©, costs 4; a symbol standing alone
            // costs 1.
            const bool touchesWord = (i > 0 && isWordChar(i - 1)) || (i + 1 < n && isWordChar(i + 1));
            m_Score -= touchesWord ? 4 : 1;
        }
        ++i;
    }
}

// Example: cafÃ has four letters and one non-ASCII character. Ã is a capital after the ASCII small
// f, so caseBreak costs 3. Two times 1 is not above 4, so no extra penalty applies, and ã is
// tallied.
void CTextPlausibility::AddWord(const std::u16string& a_Line, size_t a_Begin, size_t a_End)
{
    std::set<EnScript> scripts;
    int letters = 0, nonAscii = 0;
    bool vietnamese = false, caseBreak = false, lastLower = false, lastAscii = true;
    for (size_t i = a_Begin; i < a_End; ++i) {
        const char16_t c = a_Line[i];
        const SChar info = Classify(c);
        // Marks carry their script too, so a Hebrew point inside a Latin word makes that word
        // mixed.
        if (info.mScript != kScript_None)
            scripts.insert(info.mScript);
        if (c >= 0x80)
            ++nonAscii;
        vietnamese = vietnamese || IsVietnamese(c);
        if (info.mKind != EnKind::Letter)
            continue;
        ++letters;
        // "McDonald" is a name; a capital after a small letter where either is not ASCII is
        // what a wrong code page makes of case.
        if (info.mUpper && lastLower && (c >= 0x80 || !lastAscii))
            caseBreak = true;
        lastLower = info.mLower;
        lastAscii = c < 0x80;
    }
    // A word written only in ASCII leaves the score unchanged.
    if (nonAscii == 0)
        return;
    // A word with two scripts costs 4 per non-ASCII character and adds nothing to the letter
    // tally.
    if (scripts.size() > 1) {
        m_Score -= 4.0 * nonAscii;
        return;
    }
    if (caseBreak)
        m_Score -= 3.0 * nonAscii;
    const EnScript script = scripts.empty() ? kScript_None : *scripts.begin();
    if (script == kScript_Greek) {
        // The final sigma ends a word.
        for (size_t i = a_Begin; i + 1 < a_End; ++i)
            if (a_Line[i] == 0x3C2)
                m_Score -= 4;
    }
    // A word in one non-Latin script earns 2 per non-ASCII character and skips the Latin alphabet
    // check.
    if (script != kScript_Latin) {
        m_Score += 2.0 * nonAscii;
        return;
    }
    // Latin languages other than Vietnamese write most letters in ASCII.
    if (letters >= 3 && nonAscii * 2 > letters && !vietnamese)
        m_Score -= 3.0 * nonAscii;
    // The tally covers the whole text, so Score can compare it with the alphabets.
    for (size_t i = a_Begin; i < a_End; ++i)
        if (a_Line[i] >= 0x80)
            ++m_LatinLetters[LatinLower(a_Line[i])];
}

// Adds 2 for each tallied letter in the best-covering alphabet and subtracts 4 for each letter
// outside it. Example: é 5, è 2 and ł 1 make a total of 8; French covers 7, so the result is
// m_Score + 14 - 4. With no tallied letters only m_Score counts.
double CTextPlausibility::Score() const
{
    int total = 0;
    for (const auto& entry : m_LatinLetters)
        total += entry.second;
    int best = 0;
    for (int a = 0; a < kAlphabetCount; ++a) {
        int covered = 0;
        for (const auto& entry : m_LatinLetters)
            if (InAlphabet(a, entry.first))
                covered += entry.second;
        best = std::max(best, covered);
    }
    return m_Score + 2.0 * best - 4.0 * (total - best);
}

// Example: š twice and ž once pass both counts and fit Lithuanian, so the result is true; one
// added é fits none of the three alphabets, so it becomes false.
bool CTextPlausibility::ReadsAsBaltic() const
{
    int total = 0;
    for (const auto& entry : m_LatinLetters)
        total += entry.second;
    // One or two such letters are as likely a borrowed word of a Western text.
    if (m_LatinLetters.size() < 2 || total < 3)
        return false;
    return std::any_of(std::begin(kBalticAlphabets), std::end(kBalticAlphabets), [this](int a_Alphabet) {
        return std::all_of(m_LatinLetters.begin(), m_LatinLetters.end(),
                           [a_Alphabet](const auto& a_Entry) { return InAlphabet(a_Alphabet, a_Entry.first); });
    });
}

} // namespace NmCaptionFeed
