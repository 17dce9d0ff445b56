// The text conversions the subtitle engines share: each direction keeps every well-formed
// character and turns a bad sequence into what its callers expect (U+FFFD, or Latin-1 for the
// byte texts of ".idx" files), never dropping or merging bytes.
#include "engines/common/Utf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Each case runs one byte string through all three decoders. The strict and Latin-1 results differ
// only on bytes that are not well-formed UTF-8, and both give one unit per bad byte: "Overlong" C0
// AF becomes two U+FFFD, or U+00C0 U+00AF.
struct SDecodeCase {
    const char* name;
    std::string bytes;
    std::u16string strict; // Utf8ToUtf16
    std::u16string latin1; // BytesToUtf16
    bool wellFormed;       // IsStrictUtf8
};

// gtest finds this overload when it prints a failing parameter, so only the case name is logged,
// not its raw bytes.
void PrintTo(const SDecodeCase& a_Case, std::ostream* a_Out) { *a_Out << a_Case.name; }

class EngineCommonUtf8 : public testing::TestWithParam<SDecodeCase> {};

TEST_P(EngineCommonUtf8, DecodesEachSequenceAndReplacesBadBytes)
{
    const SDecodeCase& c = GetParam();
    EXPECT_EQ(NmEngineCommon::Utf8ToUtf16(c.bytes), c.strict);
    EXPECT_EQ(NmEngineCommon::BytesToUtf16(c.bytes), c.latin1);
    EXPECT_EQ(NmEngineCommon::IsStrictUtf8(c.bytes.data(), c.bytes.size()), c.wellFormed);
}

// The generator makes each case name a test suffix, so names must stay unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineCommonUtf8,
    testing::Values(
        SDecodeCase{"Ascii", "abc", u"abc", u"abc", true},
        SDecodeCase{"TwoAndThreeBytes", "Caf\xC3\xA9 \xE2\x82\xAC", u"Caf\u00E9 \u20AC", u"Caf\u00E9 \u20AC", true},
        SDecodeCase{"FourBytesBecomeAPair", "\xF0\x9F\x98\x80", u"\U0001F600", u"\U0001F600", true},
        SDecodeCase{"LoneLatin1Byte", "Caf\xE9!", u"Caf\uFFFD!", u"Caf\u00E9!", false},
        SDecodeCase{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD", u"\u00C0\u00AF", false},
        SDecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", u"\u00ED\u00A0\u0080", false},
        SDecodeCase{"CutAtTheEnd", "a\xE2\x82", u"a\uFFFD\uFFFD", u"a\u00E2\u0082", false}),
    [](const testing::TestParamInfo<SDecodeCase>& a_Info) { return std::string(a_Info.param.name); });

TEST(EngineCommonUtf16, PairsBecomeOneCharacterAndLoneSurrogatesAreReplaced)
{
    EXPECT_EQ(NmEngineCommon::Utf16ToUtf8(u"Caf\u00E9 \U0001F600"), "Caf\xC3\xA9 \xF0\x9F\x98\x80");
    // 0xD800 followed by 'b' forms no pair, and 0xDC00 has no high half before it, so each becomes
    // EF BF BD.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(NmEngineCommon::Utf16ToUtf8(lone), "a\xEF\xBF\xBD"
                                                 "b\xEF\xBF\xBD");
    const char16_t highAtEnd[] = {u'a', 0xD83D, 0};
    EXPECT_EQ(NmEngineCommon::Utf16ToUtf8(highAtEnd), "a\xEF\xBF\xBD");
    // A null pointer gives an empty string.
    EXPECT_EQ(NmEngineCommon::Utf16ToUtf8(nullptr), "");

    // Bytes of either order, an odd byte at the end replaced.
    std::string out;
    // The bytes are read little-endian. 3D D8 00 DE is the pair D83D DE00, which becomes U+1F600
    // (F0 9F 98 80). "a\0" is 'a', and the seventh byte "b", left without a partner, becomes
    // U+FFFD.
    NmEngineCommon::AppendUtf16AsUtf8(out,
                                      "\x3D\xD8\x00\xDE"
                                      "a\x00"
                                      "b",
                                      5 + 2, false);
    EXPECT_EQ(out, "\xF0\x9F\x98\x80"
                   "a\xEF\xBF\xBD");
    // The call appends, so the earlier result must go first.
    out.clear();
    // Read big-endian, 00 61 is 'a', and D8 00 is a high surrogate at the end, which is replaced.
    NmEngineCommon::AppendUtf16AsUtf8(out,
                                      "\x00"
                                      "a\xD8\x00",
                                      4, true);
    EXPECT_EQ(out, "a\xEF\xBF\xBD");
}

} // namespace
