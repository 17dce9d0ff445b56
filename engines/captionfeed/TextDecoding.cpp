#include "engines/captionfeed/TextDecoding.h"

#include "engines/captionfeed/EngineLog.h"
#include "engines/captionfeed/TextPlausibility.h"
#include "engines/common/Utf.h"

#include <iconv.h>
#include <uchardet/uchardet.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace NmCaptionFeed {

using NmEngineCommon::AppendUtf16AsUtf8;
using NmEngineCommon::AppendUtf8;
using NmEngineCommon::IsStrictUtf8;
using NmEngineCommon::Utf8ToUtf16;

namespace {

// Appends windows-1252 bytes as UTF-8; the five unassigned bytes map to the C1 controls as Windows does.
void AppendCp1252AsUtf8(std::string& a_Out, const char* a_Data, size_t a_Size)
{
    static const uint16_t s_High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (size_t i = 0; i < a_Size; ++i) {
        const auto c = static_cast<unsigned char>(a_Data[i]);
        if (c < 0x80)
            a_Out += static_cast<char>(c);
        else
            AppendUtf8(a_Out, c < 0xA0 ? s_High[c - 0x80] : c);
    }
}

const char kFallback[] = "WINDOWS-1252";

std::string Upper(std::string a_Text)
{
    for (char& c : a_Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return a_Text;
}

// uchardet names the common subset; files so labelled nearly always use the vendor superset.
std::string Superset(const std::string& a_Name)
{
    const std::string name = Upper(a_Name);
    if (name == "EUC-KR" || name == "UHC")
        return "CP949";
    if (name == "GB2312" || name == "GBK" || name == "EUC-CN")
        return "GB18030";
    if (name == "SHIFT_JIS" || name == "SJIS")
        return "CP932";
    if (name == "ISO-8859-1" || name == "ASCII" || name == "US-ASCII")
        return kFallback;
    return name;
}

std::string Detect(const std::string& a_Bytes)
{
    // A quarter of a megabyte of subtitles is a sure sample; the whole of a long film's file
    // would only make the detector the slowest part of loading.
    const size_t sample = std::min<size_t>(a_Bytes.size(), 256 * 1024);
    uchardet_t detector = uchardet_new();
    if (!detector)
        return {};
    std::string name;
    if (uchardet_handle_data(detector, a_Bytes.data(), sample) == 0) {
        uchardet_data_end(detector);
        const char* found = uchardet_get_charset(detector);
        name = found ? found : "";
    }
    uchardet_delete(detector);
    return name;
}

bool IsUtf8Name(const std::string& a_Name)
{
    const std::string name = Upper(a_Name);
    return name == "UTF-8" || name == "UTF8";
}

// Character sets whose text may be split at the bytes of CR and LF and whose pure ASCII lines
// read as ASCII; the others are converted as a whole.
bool IsAsciiCompatible(const std::string& a_Name)
{
    const std::string name = Upper(a_Name);
    for (const char* prefix : {"UTF-16", "UTF-32", "UCS-2", "UCS-4", "UTF-7", "ISO-2022", "HZ"})
        if (name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0)
            return false;
    return true;
}

class CIconv {
public:
    explicit CIconv(const std::string& a_From) : m_Cd(iconv_open("UTF-8", a_From.c_str())) {}
    ~CIconv()
    {
        if (Ok())
            iconv_close(m_Cd);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    bool Ok() const { return m_Cd != reinterpret_cast<iconv_t>(-1); }

    // Appends the converted text; false (a_Out unchanged) when the input does not convert whole.
    bool Convert(const char* a_Data, size_t a_Size, std::string& a_Out)
    {
        iconv(m_Cd, nullptr, nullptr, nullptr, nullptr);
        const size_t start = a_Out.size();
        char* in = const_cast<char*>(a_Data);
        size_t inLeft = a_Size;
        char buffer[4096];
        for (;;) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_Cd, inLeft ? &in : nullptr, inLeft ? &inLeft : nullptr, &out, &outLeft);
            a_Out.append(buffer, out - buffer);
            if (rc != static_cast<size_t>(-1)) {
                if (inLeft == 0) {
                    // flush a pending shift state
                    out = buffer;
                    outLeft = sizeof buffer;
                    iconv(m_Cd, nullptr, nullptr, &out, &outLeft);
                    a_Out.append(buffer, out - buffer);
                    return true;
                }
                continue;
            }
            if (errno == E2BIG)
                continue;
            a_Out.resize(start);
            return false;
        }
    }

private:
    iconv_t m_Cd;
};

// Calls a_Line(begin, size) for every line of the bytes, whatever its line end (CRLF, LF, CR).
template <class F>
void ForEachLine(const std::string& a_Text, F a_Line)
{
    size_t pos = 0;
    const size_t n = a_Text.size();
    while (pos < n) {
        size_t end = pos;
        while (end < n && a_Text[end] != '\n' && a_Text[end] != '\r')
            ++end;
        a_Line(a_Text.data() + pos, end - pos);
        if (end < n && a_Text[end] == '\r' && end + 1 < n && a_Text[end + 1] == '\n')
            ++end;
        pos = end + 1;
    }
}

// Character sets of more than one byte per character: their byte patterns are distinctive
// enough that uchardet's guess stands.
bool IsMultiByte(const std::string& a_Name)
{
    const std::string name = Upper(a_Name);
    for (const char* prefix :
         {"UTF", "UCS", "GB", "BIG5", "CP932", "CP949", "CP936", "SHIFT", "SJIS", "EUC", "ISO-2022", "HZ", "UHC"})
        if (name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0)
            return true;
    return false;
}

// The legacy Windows code pages subtitles are written in, most common first.
const char* const kLegacyCodePages[] = {"WINDOWS-1252", "WINDOWS-1250", "WINDOWS-1251", "WINDOWS-1253", "WINDOWS-1254",
                                        "WINDOWS-1255", "WINDOWS-1256", "WINDOWS-1257", "WINDOWS-1258", "CP874"};

// Text that is ASCII but for a few letters: at most one byte in ten of its letters is beyond
// ASCII, as in English with a borrowed word or in German, French or Spanish.
bool IsMostlyAscii(const std::string& a_Sample)
{
    size_t ascii = 0, beyond = 0;
    for (const char c : a_Sample) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80)
            ++beyond;
        else if (std::isalpha(u))
            ++ascii;
    }
    return beyond * 10 <= ascii + beyond;
}

// What another code page must score above the Western one on mostly ASCII text: a letter that
// reads right in it and wrong in the Western one (a few accented letters read as some language
// in almost any Latin code page).
constexpr double kClearlyBetter = 4;

// Latvian and Lithuanian long vowels read as French letters in the Western code page (ā ē ī ū as
// â ç î û), so that a short Baltic text reads as well there as in its own. Baltic subtitles are
// written in windows-1257 or its ISO sibling; uchardet also names the older ISO-8859-4 for them.
bool IsBalticCodePage(const std::string& a_Name)
{
    const std::string name = Upper(a_Name);
    return name == "WINDOWS-1257" || name == "ISO-8859-13";
}
bool IsBalticGuess(const std::string& a_Name) { return IsBalticCodePage(a_Name) || Upper(a_Name) == "ISO-8859-4"; }

// KOI8-U is KOI8-R with the Ukrainian letters і ї є ґ (and their capitals) in place of eight
// box-drawing signs, which no subtitle writes.
bool HasKoi8UkrainianLetters(const std::string& a_Bytes)
{
    return std::any_of(a_Bytes.begin(), a_Bytes.end(), [](char c) {
        switch (static_cast<unsigned char>(c)) {
        case 0xA4:
        case 0xA6:
        case 0xA7:
        case 0xAD:
        case 0xB4:
        case 0xB6:
        case 0xB7:
        case 0xBD:
            return true;
        default:
            return false;
        }
    });
}

// uchardet often names the ISO sibling of the Windows code page a file is in, and on a few
// lines of text it may name a code page of another script altogether. Every candidate decodes
// the lines that are not ASCII, and the one whose text reads most like a language wins; a tie
// keeps the earlier candidate, uchardet's own guess first. On mostly ASCII text the Western code
// page comes first and only a clearly better reading takes its place, or a Baltic one that reads
// as well where uchardet also took the text for Baltic.
std::string ChooseSingleByte(const std::string& a_Bytes, const std::string& a_Guess)
{
    const std::string sample = a_Bytes.substr(0, 256 * 1024);
    const bool mostlyAscii = IsMostlyAscii(sample);
    std::vector<std::string> candidates;
    if (mostlyAscii)
        candidates.push_back(kFallback);
    if (!a_Guess.empty())
        candidates.push_back(a_Guess);
    for (const char* name : kLegacyCodePages)
        if (std::find(candidates.begin(), candidates.end(), name) == candidates.end())
            candidates.push_back(name);

    // A few hundred lines of text tell the language; each candidate decodes them all.
    constexpr size_t kSampleLines = 400;
    std::vector<std::pair<const char*, size_t>> lines;
    ForEachLine(sample, [&](const char* a_Data, size_t a_Size) {
        if (lines.size() < kSampleLines &&
            std::any_of(a_Data, a_Data + a_Size, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            lines.emplace_back(a_Data, a_Size);
    });
    std::string best;
    double bestScore = 0;
    for (const std::string& name : candidates) {
        CIconv conv(name);
        if (!conv.Ok())
            continue;
        CTextPlausibility plausibility;
        std::string utf8;
        for (const auto& line : lines) {
            utf8.clear();
            if (conv.Convert(line.first, line.second, utf8))
                plausibility.AddLine(Utf8ToUtf16(utf8));
            else
                plausibility.AddUndecodableLine();
        }
        const double score = plausibility.Score();
        const bool westernHeld = mostlyAscii && best == kFallback;
        const bool baltic = westernHeld && IsBalticGuess(a_Guess) && IsBalticCodePage(name) && score >= bestScore &&
                            plausibility.ReadsAsBaltic();
        if (best.empty() || baltic || score > bestScore + (westernHeld ? kClearlyBetter : 0)) {
            best = name;
            bestScore = score;
        }
    }
    if (Upper(best) == "KOI8-R" && HasKoi8UkrainianLetters(sample))
        return "KOI8-U";
    return best;
}

// UTF-16 without a byte-order mark: the timings and blanks of a subtitle file are ASCII, whose
// characters have a zero high byte. True with the byte order in *a_BigEndian.
bool LooksLikeUtf16(const std::string& a_Bytes, bool* a_BigEndian)
{
    const size_t n = std::min<size_t>(a_Bytes.size(), 64 * 1024) & ~size_t(1);
    if (n < 8)
        return false;
    size_t zeroEven = 0, zeroOdd = 0;
    for (size_t i = 0; i < n; i += 2) {
        zeroEven += a_Bytes[i] == 0;
        zeroOdd += a_Bytes[i + 1] == 0;
    }
    const size_t pairs = n / 2;
    if (zeroOdd * 5 >= pairs && zeroEven * 10 < zeroOdd) {
        *a_BigEndian = false;
        return true;
    }
    if (zeroEven * 5 >= pairs && zeroOdd * 10 < zeroEven) {
        *a_BigEndian = true;
        return true;
    }
    return false;
}

void AppendLineUtf8OrFallback(std::string& a_Out, const char* a_Data, size_t a_Size, int& a_Fallbacks)
{
    if (IsStrictUtf8(a_Data, a_Size)) {
        a_Out.append(a_Data, a_Size);
    } else {
        AppendCp1252AsUtf8(a_Out, a_Data, a_Size);
        ++a_Fallbacks;
    }
}

// Already UTF-8 text (possibly with CR line ends or bad bytes) to clean UTF-8 lines.
void LinesFromUtf8(const std::string& a_Text, SDecodedText& a_Result)
{
    a_Result.mText.reserve(a_Text.size() + 1);
    ForEachLine(a_Text, [&](const char* a_Data, size_t a_Size) {
        AppendLineUtf8OrFallback(a_Result.mText, a_Data, a_Size, a_Result.mFallbackLines);
        a_Result.mText += '\n';
    });
}

void LinesFromCharSet(const std::string& a_Bytes, const std::string& a_CharSet, SDecodedText& a_Result)
{
    CIconv conv(a_CharSet);
    a_Result.mText.reserve(a_Bytes.size() * 2);
    ForEachLine(a_Bytes, [&](const char* a_Data, size_t a_Size) {
        const bool ascii =
            std::all_of(a_Data, a_Data + a_Size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            a_Result.mText.append(a_Data, a_Size);
        } else if (!conv.Convert(a_Data, a_Size, a_Result.mText)) {
            AppendCp1252AsUtf8(a_Result.mText, a_Data, a_Size);
            ++a_Result.mFallbackLines;
        }
        a_Result.mText += '\n';
    });
}

void RemoveNuls(std::string& a_Text) { a_Text.erase(std::remove(a_Text.begin(), a_Text.end(), '\0'), a_Text.end()); }

} // namespace

SDecodedText DecodeSubtitleText(const std::string& a_Bytes, const std::string& a_CharSet)
{
    SDecodedText result;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(a_Bytes[i]); };
    const size_t n = a_Bytes.size();

    // A byte-order mark is certain; it wins even over the caller's name.
    if (n >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        result.mCharSet = "UTF-8 (BOM)";
        LinesFromUtf8(a_Bytes.substr(3), result);
    } else if (n >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        const bool bigEndian = byte(0) == 0xFE;
        result.mCharSet = bigEndian ? "UTF-16BE (BOM)" : "UTF-16LE (BOM)";
        std::string utf8;
        AppendUtf16AsUtf8(utf8, a_Bytes.data() + 2, n - 2, bigEndian);
        LinesFromUtf8(utf8, result);
    } else {
        std::string charSet;
        if (!a_CharSet.empty()) {
            if (CIconv(a_CharSet).Ok())
                charSet = a_CharSet;
            else
                CF_LOG(kLog_Error, "DecodeSubtitleText", "unknown character set \"%s\", detecting it\n",
                       a_CharSet.c_str());
        }
        bool bigEndian = false;
        if (charSet.empty() && LooksLikeUtf16(a_Bytes, &bigEndian))
            charSet = bigEndian ? "UTF-16BE" : "UTF-16LE";
        if (charSet.empty() && IsStrictUtf8(a_Bytes.data(), n))
            charSet = "UTF-8";
        if (charSet.empty()) {
            const std::string detected = Detect(a_Bytes);
            const std::string guess = !detected.empty() && CIconv(Superset(detected)).Ok() ? Superset(detected) : "";
            charSet = !guess.empty() && IsMultiByte(guess) ? guess : ChooseSingleByte(a_Bytes, guess);
            if (charSet != guess)
                CF_LOG(kLog_Info, "DecodeSubtitleText", "uchardet guessed \"%s\", the text reads as %s\n",
                       detected.c_str(), charSet.c_str());
        }
        if (charSet.empty())
            charSet = kFallback;
        result.mCharSet = charSet;

        if (charSet == "UTF-16LE" || charSet == "UTF-16BE") {
            std::string utf8;
            AppendUtf16AsUtf8(utf8, a_Bytes.data(), n & ~size_t(1), charSet == "UTF-16BE");
            LinesFromUtf8(utf8, result);
        } else if (IsUtf8Name(charSet)) {
            LinesFromUtf8(a_Bytes, result);
        } else if (IsAsciiCompatible(charSet)) {
            LinesFromCharSet(a_Bytes, charSet, result);
        } else {
            std::string utf8;
            CIconv conv(charSet);
            if (conv.Convert(a_Bytes.data(), n, utf8)) {
                LinesFromUtf8(utf8, result);
            } else {
                result.mCharSet = kFallback;
                LinesFromCharSet(a_Bytes, kFallback, result);
            }
        }
    }
    RemoveNuls(result.mText);
    return result;
}

} // namespace NmCaptionFeed
