// Groupings of input files into material jobs: the one-material kinds, the automatic pairing of
// the group-text wizard by file name, and the material names they accept.
#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/grouping/Group2SubsGrouping.h"
#include "mtrlmake/grouping/MtrlName.h"
#include "mtrlmake/grouping/Single2SubsGrouping.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmCommon;

namespace {

// Drives the three grouping classes through their public calls and checks what they answer. The
// parameterized pairing cases give CGroup2SubsGrouping lists of media, target and native subtitle
// files and run AutoGrouping. Each candidate is then compared with a "target|native|status" string
// built by Describe. Further tests check four things: FinishGrouping keeps only candidates that
// got a subtitle, indexes outside the materials answer -1 with emptied outputs, the single
// groupings answer only after MakeMtrlName, and IsValidMtrlName and MakeMtrlName refuse or clean
// names. Files are set first, then AutoGrouping runs, then FinishGrouping.
struct SPairCase {
    const char* what;
    QStringList media;
    QStringList targets;
    QStringList natives;
    // Per candidate, in sorted media order: "target|native|status".
    QStringList expected;
};

// The case's words only: the printed value becomes part of the test's name in CTest, where
// a ';' would split it.
void PrintTo(const SPairCase& c, std::ostream* os)
{
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127, such as those of
    // UTF-8 text.
    for (const char* p = c.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)) || *p == ' ' || *p == '-')
            *os << *p;
}

// Drops the candidate's media file and name, so cases compare only which subtitles it got and its
// status. In the tables, status 0 goes with both subtitles, 1 with a target only and -1 with none.
QString Describe(CGroup2SubsGrouping& aGrouping, int aIndx)
{
    QString target, native, media, name;
    int status = 0;
    aGrouping.GetCandidate(aIndx, target, native, media, name, status);
    return target + "|" + native + "|" + QString::number(status);
}

class PairingTest : public ::testing::TestWithParam<SPairCase> {};

} // namespace

// Candidates come in sorted media order. In the second case, media ab.avi and a.avi list a.avi's
// "||-1" first.
TEST_P(PairingTest, PairsSubtitlesByFileName)
{
    const SPairCase& c = GetParam();
    CGroup2SubsGrouping grouping;
    grouping.SetMediaFiles(c.media);
    grouping.SetTargetSubFiles(c.targets);
    grouping.SetNativeSubFiles(c.natives);
    // ASSERT stops the case before candidates that may not exist are indexed.
    ASSERT_EQ(0, grouping.AutoGrouping());
    // Every case has one expected entry per media file, so the counts must agree.
    ASSERT_EQ(grouping.GetCandidateCount(), c.expected.size());
    for (int i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(Describe(grouping, i).toStdString(), c.expected.at(i).toStdString()) << c.what << " #" << i;
}

// The generated names Case0, Case1, ... carry no ';' for CTest to split on, and PrintTo shows the
// words.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairingTest,
    ::testing::Values(
        SPairCase{"both languages; the other episode stays unused",
                  {"/m/Ep01.avi"},
                  {"/s/Ep02.en.srt", "/s/Ep01.en.srt"},
                  {"/s/Ep01.zh.srt"},
                  {"/s/Ep01.en.srt|/s/Ep01.zh.srt|0"}},
        SPairCase{"a shorter base name does not claim a longer one's subtitle",
                  {"/m/ab.avi", "/m/a.avi"},
                  {"/x/ab.srt"},
                  {},
                  {"||-1", "/x/ab.srt||1"}},
        SPairCase{"brackets and stars in a release name are plain characters",
                  {"/m/Show [720p] 01.mkv", "/m/Show [720p] 02.mkv"},
                  {"/s/Show [720p] 01.en.srt", "/s/Show [720p] 02.en.srt", "/s/Show 7 01.en.srt"},
                  {"/s/Show [720p] 02.de.srt"},
                  {"/s/Show [720p] 01.en.srt||1", "/s/Show [720p] 02.en.srt|/s/Show [720p] 02.de.srt|0"}},
        SPairCase{"the match is case-sensitive", {"/m/ep01.avi"}, {"/s/Ep01.en.srt"}, {"/s/EP01.de.srt"}, {"||-1"}},
        SPairCase{"folder names do not count, only the file name",
                  {"/m/Ep01.avi"},
                  {"/Ep01/subs/other.srt", "/s/Ep01"},
                  {},
                  {"/s/Ep01||1"}},
        SPairCase{"each subtitle serves one material; earlier media files choose first",
                  {"/m2/Ep01.mkv", "/m1/Ep01.avi"},
                  {"/s/Ep01.en.srt"},
                  {"/s/Ep01.de.srt"},
                  {"/s/Ep01.en.srt|/s/Ep01.de.srt|0", "||-1"}}),
    [](const auto& aInfo) { return "Case" + std::to_string(aInfo.index); });

// Candidates are not materials, so Count stays 0 until FinishGrouping. b.avi has no subtitle and
// is dropped, which moves c.avi from candidate 2 to material 1.
TEST(GroupGrouping, FinishKeepsCandidatesWithSubtitlesAndServesThem)
{
    CGroup2SubsGrouping grouping;
    grouping.SetMediaFiles({"/m/b.avi", "/m/a.avi", "/m/c.avi"});
    grouping.SetTargetSubFiles({"/s/a.en.srt", "/s/c.en.srt"});
    grouping.SetNativeSubFiles({"/s/c.de.srt"});
    grouping.AutoGrouping();
    EXPECT_EQ(0, grouping.Count());
    // Candidate 2 is c.avi in the sorted order a, b, c, and the name set here is carried into the
    // material.
    EXPECT_EQ(0, grouping.SetCandidateName(2, "Third"));
    grouping.FinishGrouping();
    ASSERT_EQ(2, grouping.Count());

    QString media, name, target, native;
    EXPECT_EQ(0, grouping.GetMediaFile(1, media));
    EXPECT_EQ("/m/c.avi", media);
    EXPECT_EQ(0, grouping.GetMtrlName(1, name));
    EXPECT_EQ("Third", name);
    EXPECT_EQ(0, grouping.GetTextSubFiles(1, target, native));
    EXPECT_EQ("/s/c.en.srt", target);
    EXPECT_EQ("/s/c.de.srt", native);
    // A material's audio stream index starts at 0.
    EXPECT_EQ(0, grouping.GetAudioStreamIndx(0));
    EXPECT_EQ(0, grouping.SetAudioStreamIndx(0, 2));
    EXPECT_EQ(2, grouping.GetAudioStreamIndx(0));

    // Outside the materials: outputs emptied, -1.
    EXPECT_EQ(-1, grouping.GetMediaFile(2, media));
    EXPECT_TRUE(media.isEmpty());
    EXPECT_EQ(-1, grouping.GetTextSubFiles(-1, target, native));
    EXPECT_TRUE(target.isEmpty() && native.isEmpty());
    EXPECT_EQ(-1, grouping.SetMtrlName(5, "x"));
    // Out of range, the audio getter answers 0 rather than -1.
    EXPECT_EQ(0, grouping.GetAudioStreamIndx(5));
    int status = 0;
    // GetCandidate also writes -1 into status for an index outside the candidates.
    EXPECT_EQ(-1, grouping.GetCandidate(3, target, native, media, name, status));
    EXPECT_EQ(-1, status);

    // No candidate with a subtitle: nothing to make.
    grouping.SetTargetSubFiles({});
    grouping.SetNativeSubFiles({});
    // Running both steps again on the same object replaces the two earlier materials.
    grouping.AutoGrouping();
    grouping.FinishGrouping();
    EXPECT_EQ(0, grouping.Count());
}

TEST(GroupGrouping, SameFilesKeepTheFirstListsOrder)
{
    CGroup2SubsGrouping grouping;
    // Keeps the first list's order, b before a, although the second list has a first; /c is absent
    // from the second list and /A matches nothing in the first.
    EXPECT_EQ(QStringList({"/b", "/a"}), grouping.GetSameFiles({"/b", "/c", "/a"}, {"/a", "/A", "/b"}));
}

// CSingle2SubsGrouping reports its one material only after MakeMtrlName. Before that,
// GetTextSubFiles answers -1.
TEST(SingleGroupings, AnswerOnlyOnceNamed)
{
    CSingle2SubsGrouping text;
    QString a, b;
    EXPECT_EQ(0, text.Count());
    text.SetTargetSubFile("/s/x.en.srt");
    text.SetNativeSubFile("/s/x.de.srt");
    text.SetMediaFile("/m/Film.2020.mkv");
    EXPECT_EQ(-1, text.GetTextSubFiles(0, a, b));
    text.MakeMtrlName();
    EXPECT_EQ(1, text.Count());
    EXPECT_EQ(0, text.GetMtrlName(0, a));
    // Only the last suffix is dropped, so Film.2020.mkv gives Film.2020.
    EXPECT_EQ("Film.2020", a);
    EXPECT_EQ(0, text.GetTextSubFiles(0, a, b));
    EXPECT_EQ("/s/x.en.srt", a);
    EXPECT_EQ("/s/x.de.srt", b);
    // A negative index is not kept, and the getter still answers 0.
    text.SetAudioStreamIndx(0, -3);
    EXPECT_EQ(0, text.GetAudioStreamIndx(0));
    // Reset empties the files but leaves Count at 1, whereas C1SubGrouping's Reset below brings
    // its Count back to 0.
    text.Reset();
    EXPECT_EQ(1, text.Count());
    EXPECT_EQ(0, text.GetMediaFile(0, a));
    EXPECT_TRUE(a.isEmpty());

    // Before MakeMtrlName, the call answers -1, clears the file and sets the target language index
    // to -1.
    C1SubGrouping vob;
    int t = 5, n = 5;
    EXPECT_EQ(-1, vob.GetVobSubFile(0, a, t, n));
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(-1, t);
    vob.SetVobSubFile("/d/movie.idx");
    vob.SetMediaFile("/d/movie.vob");
    // The first index comes back as t and the second as n.
    vob.SetLangIndx(1, 0);
    vob.SetAudioStreamIndx(0, 2);
    vob.MakeMtrlName();
    EXPECT_EQ(0, vob.GetVobSubFile(0, a, t, n));
    EXPECT_EQ("/d/movie.idx", a);
    EXPECT_EQ(1, t);
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, vob.SetMtrlName(0, "Movie"));
    vob.Reset();
    EXPECT_EQ(0, vob.Count());
    EXPECT_EQ(0, vob.GetAudioStreamIndx(0));
    // After Reset and a new MakeMtrlName, the target language index is -1 again.
    vob.MakeMtrlName();
    EXPECT_EQ(0, vob.GetVobSubFile(0, a, t, n));
    EXPECT_EQ(-1, t);
}

TEST(MtrlName, RefusesNamesThatAreNotOneFile)
{
    // Refused names are empty, dots only, holding either path separator or a control character, or
    // too long: 201 'x' and 101 of the other character. Every setter must refuse them too and
    // leave the made name "a".
    const QString hostile[] = {"",     ".",         "..",    "../evil",         "a/b",
                               "a\\b", "tab\there", "nl\nx", QString(201, 'x'), QString(101, QChar(0xe9))};
    for (const QString& name : hostile) {
        EXPECT_FALSE(IsValidMtrlName(name)) << name.toStdString();
        C1SubGrouping vob;
        CSingle2SubsGrouping text;
        EXPECT_EQ(-1, vob.SetMtrlName(0, name));
        EXPECT_EQ(-1, text.SetMtrlName(0, name));
        // The group is tried both as a candidate name and, after FinishGrouping, as a material
        // name.
        CGroup2SubsGrouping group;
        group.SetMediaFiles({"/m/a.avi"});
        group.SetTargetSubFiles({"/s/a.srt"});
        group.AutoGrouping();
        EXPECT_EQ(-1, group.SetCandidateName(0, name));
        group.FinishGrouping();
        EXPECT_EQ(-1, group.SetMtrlName(0, name));
        QString kept;
        group.GetMtrlName(0, kept);
        EXPECT_EQ("a", kept);
    }
    // These show the edges: 200 'x' and 100 of the other character pass, and "..x" passes though
    // ".." does not.
    for (const QString& name : {QString("Ep 01"), QString("..x"), QString(200, 'x'), QString(100, QChar(0xe9)),
                                QString::fromUtf8("字幕 [720p]")})
        EXPECT_TRUE(IsValidMtrlName(name)) << name.toStdString();
}

TEST(MtrlName, NamesFromFilesAreCleaned)
{
    // MakeMtrlName always yields a valid name. A "." or empty base becomes "_", a control
    // character becomes "_", 250 'y' are cut to 200, and 150 of the other character are cut to 66.
    struct {
        QString media;
        QString name;
    } const cases[] = {
        {"/m/Ep01.avi", "Ep01"},
        {"/m/.avi", "_"},
        {"/m/..avi", "_"},
        {QString("/m/a\x01"
                 "b.avi"),
         "a_b"},
        {"/m/" + QString(250, 'y') + ".mkv", QString(200, 'y')},
        {"/m/" + QString(150, QChar(0x5b57)) + ".mkv", QString(66, QChar(0x5b57))},
    };
    for (const auto& c : cases) {
        CSingle2SubsGrouping text;
        text.SetMediaFile(c.media);
        text.MakeMtrlName();
        QString name;
        text.GetMtrlName(0, name);
        EXPECT_EQ(name, c.name) << c.media.toStdString();
        EXPECT_TRUE(IsValidMtrlName(name));
    }
}
