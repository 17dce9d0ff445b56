#pragma once
// How much decoded text looks like subtitles written in one language. The legacy single-byte
// code pages decode almost any byte, so validity cannot tell them apart; the wrong one shows in
// what it decodes to: words that mix scripts, symbols inside words, case changing inside words,
// or accented letters that no single language writes together.
#include <map>
#include <string>

namespace NmCaptionFeed {

class CTextPlausibility {
public:
    // One decoded line, as UTF-16.
    void AddLine(const std::u16string& a_Line);
    // A line the code page cannot decode at all.
    void AddUndecodableLine();
    // Higher is more plausible; comparable between decodings of the same bytes.
    double Score() const;
    // The letters beyond ASCII, at least three of at least two kinds, are all letters of one
    // Baltic language: a Baltic code page's reading that a Western one may read as French.
    bool ReadsAsBaltic() const;

private:
    void AddWord(const std::u16string& a_Line, size_t a_Begin, size_t a_End);

    double m_Score = 0;
    std::map<char16_t, int> m_LatinLetters; // non-ASCII Latin letters in lower case, with their counts
};

} // namespace NmCaptionFeed
