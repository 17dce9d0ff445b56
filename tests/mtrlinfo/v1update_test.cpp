// Converting version-1 materials into version-2 ones: the new material's dialogues, texts,
// pictures, stream texts, palette and history compared with the version-1 files, which stay
// untouched; the refusals and the texts of the failures.
#include "foundation/app/ErrorProcessing.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/v1/MtrlErrV1.h"
#include "mtrlinfo/v1/MtrlUpdateV1ToV2.h"
#include "support/Mf2VobSubReader.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/MtrlV1Samples.h"
#include "support/SubPictureBlockWriter.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using namespace NmMtrlInfo;
using namespace ParlaTest;

namespace {

// The source and target both use the base name "film" but sit in separate folders "old" and "new".
// A same-base collision therefore only happens where a case builds one on purpose.
class V1Update : public ::testing::Test {
protected:
    QTemporaryDir m_Dir;
    QString m_Src; // version-1 base path
    QString m_Dst; // version-2 base path, in a folder of its own

    void SetUp() override
    {
        m_Src = m_Dir.filePath(QStringLiteral("old/film"));
        m_Dst = m_Dir.filePath(QStringLiteral("new/film"));
        ASSERT_TRUE(QDir(m_Dir.path()).mkpath(QStringLiteral("old")));
        ASSERT_TRUE(QDir(m_Dir.path()).mkpath(QStringLiteral("new")));
    }
    // The history is written only when aMha is not null. The default {} is a null QByteArray, so
    // leaving the argument out writes no ".mha" at all.
    void WriteSrc(const QByteArray& aMtf, const QByteArray& aMha = {})
    {
        ASSERT_TRUE(WriteAll(m_Src + QStringLiteral(".mtf"), aMtf));
        if (!aMha.isNull()) {
            ASSERT_TRUE(WriteAll(m_Src + QStringLiteral(".mha"), aMha));
        }
    }
    int Update(QString& aErr, const QString& aDst, const QString& aDstHist)
    {
        // The target history base goes through QFile::encodeName, so it reaches the converter in
        // local 8-bit encoding.
        return CMtrlUpdateV1ToV2::UpdateMtrl(m_Src, "ignored", aDst, QFile::encodeName(aDstHist).constData(), aErr);
    }
    // The usual call uses one base, m_Dst, for both the new material and its history.
    int Update(QString& aErr) { return Update(aErr, m_Dst, m_Dst); }
    // The converted material through the material object, with its history.
    std::unique_ptr<IMtrlInfo> Open()
    {
        // The history extension is set before loading so that the converted ".mha" beside the
        // material is picked up. The object is returned even when the load failed, and the EXPECT
        // records the failure.
        std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
        info->SetHistFileExt("mha");
        EXPECT_EQ(0, info->LoadFromMtrlFile(m_Dst, QFile::encodeName(m_Dst).constData()));
        return info;
    }
    bool DstExists(const char* aExt) const { return QFile::exists(m_Dst + QLatin1Char('.') + aExt); }
};

// Returns only the permission bits. A file that stat cannot reach reads as mode 0.
mode_t ModeOf(const QString& aPath)
{
    struct stat st;
    return ::stat(QFile::encodeName(aPath).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST_F(V1Update, SourceExtension) { EXPECT_EQ(QStringLiteral("mtf"), CMtrlUpdateV1ToV2::GetSrcFileExt()); }

TEST_F(V1Update, TextMaterialWithHistory)
{
    const auto dilgs = SampleMtfTxtDilgs();
    const SMha hist = SampleMha(int(dilgs.size()));
    const QByteArray mtf = MtfTxtBytes(dilgs);
    const QByteArray mha = MhaBytes(hist);
    WriteSrc(mtf, mha);
    // The converter copies no audio; the wizard's copy keeps its lower-case extension.
    ASSERT_TRUE(WriteAll(m_Dst + QStringLiteral(".ogg"), "audio"));

    // Starting from a known text shows that a successful update leaves the error string unchanged.
    QString err = QStringLiteral("untouched");
    ASSERT_EQ(0, Update(err));
    EXPECT_EQ(QStringLiteral("untouched"), err);

    // The version-1 files are only read.
    EXPECT_EQ(mtf, ReadAll(m_Src + QStringLiteral(".mtf")));
    EXPECT_EQ(mha, ReadAll(m_Src + QStringLiteral(".mha")));

    auto info = Open();
    ASSERT_TRUE(info->IsMtrlLoaded());
    IMtrlInfoFixed* fixed = info->GetMtrlInfoFixed();
    EXPECT_EQ(kDilgKind_Txt, fixed->getDilgKind());
    ASSERT_EQ(int(dilgs.size()), fixed->getDilgCount());
    for (int i = 0; i < int(dilgs.size()); ++i) {
        EXPECT_EQ(dilgs[i].beginMs, fixed->getDilgBeginMs(i));
        EXPECT_EQ(dilgs[i].endMs, fixed->getDilgEndMs(i));
        EXPECT_EQ(dilgs[i].orig, fixed->getDilgOrigTxt(i));
        EXPECT_EQ(dilgs[i].tran, fixed->getDilgTranTxt(i));
    }
    EXPECT_FALSE(fixed->HasDilgExtTxt()); // third texts are not carried over
    EXPECT_EQ(1, fixed->getPrgpCount());
    EXPECT_EQ(m_Dst + QStringLiteral(".ogg"), info->GetAudioFilePath());

    IMtrlInfoHist* h = info->GetMtrlInfoHist();
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(hist.modes[m][0], h->getLrnModeFrstTime(m)) << m;
        EXPECT_EQ(hist.modes[m][1], h->getLrnModeLastTime(m)) << m;
        EXPECT_EQ(hist.modes[m][2], h->getLrnModeTotalDur(m)) << m;
        int pos = -1;
        // Unlike the version-1 reader, the version-2 getter reports the last position through an
        // out parameter.
        h->getLrnModeLastPos(m, &pos);
        EXPECT_EQ(hist.modes[m][3], pos) << m;
    }
    int pos = -1;
    // The modification mode's position comes from the sample's separate modifyPos field, not from
    // the modes rows.
    h->getLrnModeLastPos(kLrnMode_Modify, &pos);
    EXPECT_EQ(hist.modifyPos, pos);
    // Only the listening and pronunciation marks come over.
    for (int i = 0; i < int(dilgs.size()); ++i) {
        // The version-2 mark constants index the version-1 marks array as kind minus one, the same
        // slot rule the version-1 reader uses.
        EXPECT_EQ(hist.records[i].marks[kDilgMark_Ls - 1], h->getDilgMark(kDilgMark_Ls, i));
        EXPECT_EQ(hist.records[i].marks[kDilgMark_Pr - 1], h->getDilgMark(kDilgMark_Pr, i));
        for (int k : {kDilgMark_Im, kDilgMark_Vo, kDilgMark_Wr})
            EXPECT_EQ(0, h->getDilgMark(k, i)) << k;
    }
}

TEST_F(V1Update, VobSubMaterialKeepsPacketsStreamsAndPalette)
{
    SMtfVobSub fix = SampleMtfVobSub();
    fix.backwards = true;
    WriteSrc(MtfVobSubBytes(fix));
    QString err;
    ASSERT_EQ(0, Update(err));
    // The source has no ".mha", and the converter writes no target history either.
    EXPECT_FALSE(DstExists("mha")); // no version-1 history, no new one

    SMf2VobSub got;
    // The written ".mf2" is checked through a separate test reader rather than through the
    // material object.
    ASSERT_TRUE(ReadMf2VobSub(ReadAll(m_Dst + QStringLiteral(".mf2")), got));
    EXPECT_EQ(1, got.dilgKind);
    // Each stream text keeps its meaning; the new header holds 15 units and a terminator.
    EXPECT_EQ(fix.origId, got.origId);
    EXPECT_EQ(fix.origName, got.origName);
    EXPECT_EQ(fix.tranId, got.tranId);
    // The translated stream name survives only up to its first 15 units.
    EXPECT_EQ(fix.tranName.left(15), got.tranName);
    EXPECT_TRUE(std::equal(fix.palette, fix.palette + 16, got.palette));
    EXPECT_TRUE(std::equal(fix.custom, fix.custom + 4, got.custom));
    EXPECT_EQ(1, got.customOn);

    ASSERT_EQ(fix.dilgs.size(), got.dilgs.size());
    // A glyph index outside the table, such as -1, yields an empty packet. A dialogue without a
    // picture then compares equal to an empty packet from the reader.
    auto packetOf = [](const std::vector<SMtfGlyph>& aTable, int aGlyph) {
        return aGlyph >= 0 && aGlyph < int(aTable.size()) ? aTable[size_t(aGlyph)].packet : QByteArray();
    };
    for (int i = 0; i < int(fix.dilgs.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fix.dilgs[i].beginMs, got.dilgs[i].beginMs);
        EXPECT_EQ(fix.dilgs[i].endMs, got.dilgs[i].endMs);
        EXPECT_EQ(packetOf(fix.orig, fix.dilgs[i].origGlyph), got.OrigPacket(i));
        EXPECT_EQ(packetOf(fix.tran, fix.dilgs[i].tranGlyph), got.TranPacket(i));
        // For dialogues using glyphs 0 and 1, the control offset of the original glyph is compared
        // against the picture the new dialogue points to.
        if (fix.dilgs[i].origGlyph == 0 || fix.dilgs[i].origGlyph == 1) {
            EXPECT_EQ(fix.orig[size_t(fix.dilgs[i].origGlyph)].ctrlOffset,
                      got.orig[size_t(got.dilgs[i].origPicture)].ctrlOffset);
        }
    }
    // No picture side where the version-1 dialogue had none.
    EXPECT_EQ(-1, got.dilgs[1].origPicture);
    EXPECT_EQ(-1, got.dilgs[2].tranPicture);
    EXPECT_EQ(-1, got.dilgs[3].origPicture);

    // The material opens and its pictures decode.
    auto info = Open();
    ASSERT_TRUE(info->IsMtrlLoaded());
    const uint32_t* pixels = nullptr;
    int w = 0, h = 0;
    // Dialogue 0 decodes at width 200 to a non-empty bitmap. Dialogue 1, which has no original
    // picture, returns -1.
    EXPECT_EQ(0, info->GetMtrlInfoFixed()->getDilgOrigBitmap(0, 200, &pixels, &w, &h));
    EXPECT_GT(w * h, 0);
    EXPECT_EQ(-1, info->GetMtrlInfoFixed()->getDilgOrigBitmap(1, 200, &pixels, &w, &h));
}

// What the version-2 history holds after the different version-1 histories.
TEST_F(V1Update, HistoryCases)
{
    const auto dilgs = SampleMtfTxtDilgs();
    const int n = int(dilgs.size());
    // Each case sets whether a source history exists, how many dialogues it was written for and
    // its file mode. It also gives whether a target history should appear and whether it should
    // carry the sample's values or zeros.
    const struct {
        const char* what;
        bool writeMha;
        int mhaDilgs;
        mode_t mode;
        bool wantHist;
        bool wantValues;
    } cases[] = {
        {"no history", false, 0, 0644, false, false},
        {"read-only history", true, n, 0444, true, true},
        {"history of another dialogue count", true, n + 2, 0644, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case first removes the files the previous case may have left, so its outcome
        // cannot come from them.
        QFile::remove(m_Src + QStringLiteral(".mha"));
        QFile::remove(m_Dst + QStringLiteral(".mha"));
        QFile::remove(m_Dst + QStringLiteral(".mf2"));
        const SMha hist = SampleMha(c.mhaDilgs);
        WriteSrc(MtfTxtBytes(dilgs), c.writeMha ? MhaBytes(hist) : QByteArray());
        if (c.writeMha) {
            ASSERT_EQ(0, ::chmod(QFile::encodeName(m_Src + QStringLiteral(".mha")).constData(), c.mode));
        }

        QString err;
        ASSERT_EQ(0, Update(err)) << err.toStdString();
        // A history written for another dialogue count still produces a target ".mha", but holding
        // zeros, as wantValues false expects.
        EXPECT_EQ(c.wantHist, DstExists("mha"));
        if (c.writeMha) {
            // The converter leaves the source history's permission bits as they were, read-only
            // included.
            EXPECT_EQ(c.mode, ModeOf(m_Src + QStringLiteral(".mha")));
        }
        if (!c.wantHist)
            continue;
        auto info = Open();
        IMtrlInfoHist* h = info->GetMtrlInfoHist();
        const int64_t total = h->getLrnModeTotalDur(1);
        int pos = -1;
        h->getLrnModeLastPos(kLrnMode_Modify, &pos);
        EXPECT_EQ(c.wantValues ? hist.modes[1][2] : 0, total);
        EXPECT_EQ(c.wantValues ? hist.modifyPos : 0, pos);
        EXPECT_EQ(c.wantValues ? hist.records[0].marks[1] : 0, h->getDilgMark(kDilgMark_Ls, 0));
        // The source history is set back to 0644 so that the next case's WriteSrc can overwrite a
        // file left read-only.
        if (QFile::exists(m_Src + QStringLiteral(".mha")))
            ::chmod(QFile::encodeName(m_Src + QStringLiteral(".mha")).constData(), 0644);
    }
}

// Refused before anything is written: no version-1 material (error text left alone), or a
// target whose history would overwrite the version-1 one.
TEST_F(V1Update, RefusalsWriteNothing)
{
    const QByteArray mtf = MtfTxtBytes(SampleMtfTxtDilgs());
    const QByteArray mha = MhaBytes(SampleMha(3));
    QByteArray major2 = mtf;
    // Writes 2 at byte offset 4 of an otherwise valid text material.
    PutLe16(major2, 4, 2);
    QByteArray mf2Like = Mf2FileBytes(SMf2Fixture());
    const QString sameDirSameName = m_Dir.filePath(QStringLiteral("old/film"));
    // This path leads through "new" back to old/film, the source base written in another form.
    const QString spelledOtherwise = m_Dir.filePath(QStringLiteral("new/../old/./film"));
    const struct {
        const char* what;
        QByteArray mtf; // null: no ".mtf"
        QString dst;
        QString dstHist;
        bool textSet;
    } cases[] = {
        {"missing", QByteArray(), m_Dst, m_Dst, false},
        {"major version 2", major2, m_Dst, m_Dst, false},
        {"a version-2 file named .mtf", mf2Like, m_Dst, m_Dst, false},
        {"same base", mtf, sameDirSameName, sameDirSameName, true},
        {"same history base only", mtf, m_Dst, sameDirSameName, true},
        {"same base spelled otherwise", mtf, spelledOtherwise, m_Dst, true},
    };
    // The source history is written once and must be byte-identical after every refused case.
    ASSERT_TRUE(WriteAll(m_Src + QStringLiteral(".mha"), mha));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing ".mtf" first is what gives the "missing" case no material. The other cases
        // write their own bytes.
        QFile::remove(m_Src + QStringLiteral(".mtf"));
        if (!c.mtf.isNull())
            WriteSrc(c.mtf);
        QString err = QStringLiteral("before");
        EXPECT_EQ(-1, Update(err, c.dst, c.dstHist));
        // Only the base collisions set a text, built from kMtrlErr_IncorrectDir and the target
        // base as passed, in its unnormalised spelling. Refusals of the source material keep
        // "before".
        const QString want =
            c.textSet ? CErrorProcessing::GetMtrlErrText(kMtrlErr_IncorrectDir, c.dst) : QStringLiteral("before");
        EXPECT_EQ(want, err);
        EXPECT_EQ(mha, ReadAll(m_Src + QStringLiteral(".mha")));
        // No ".mf2" may appear at the base as given or at m_Dst, whichever spelling the case used.
        EXPECT_FALSE(QFile::exists(c.dst + QStringLiteral(".mf2")));
        EXPECT_FALSE(DstExists("mf2"));
        EXPECT_FALSE(DstExists("mha"));
    }
}

// Read failures give the version-1 texts with the version-1 base path; a failed save the
// version-2 texts with the new base path.
TEST_F(V1Update, FailureTexts)
{
    QByteArray badList = MtfTxtBytes(SampleMtfTxtDilgs());
    // Zeroing the list magic damages the dialogue list while the file header stays valid.
    PutLe32(badList, kMtfTxt_ListMagic, 0);
    QByteArray badHist = MhaBytes(SampleMha(3));
    PutLe16(badHist, kMha_Minor, 0);
    const struct {
        const char* what;
        QByteArray mtf;
        QByteArray mha;
        int code;
    } cases[] = {
        {"damaged list", badList, QByteArray(), NmMtrlInfoV1::kMtrlErrV1_Format},
        {"kind 2", MtfHdrBytes(2), QByteArray(), NmMtrlInfoV1::kMtrlErrV1_Format},
        {"history version 1.0", MtfTxtBytes(SampleMtfTxtDilgs()), badHist, NmMtrlInfoV1::kMtrlErrV1_HistVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases without a history depend on the previous case's ".mha" being gone, since WriteSrc
        // skips a null history.
        QFile::remove(m_Src + QStringLiteral(".mha"));
        WriteSrc(c.mtf, c.mha);
        QString err;
        EXPECT_EQ(-1, Update(err));
        // Read failures are reported with the version-1 text for their code and the version-1 base
        // path.
        EXPECT_EQ(CErrorProcessing::GetMtrlV1ErrText(c.code, m_Src), err);
        EXPECT_FALSE(err.isEmpty());
        EXPECT_FALSE(DstExists("mf2"));
    }

    QFile::remove(m_Src + QStringLiteral(".mha"));
    WriteSrc(MtfTxtBytes(SampleMtfTxtDilgs()));
    // The target folder does not exist, so the save fails. The text then names the new base,
    // unlike the read failures above.
    const QString nowhere = m_Dir.filePath(QStringLiteral("missing-folder/film"));
    QString err;
    EXPECT_EQ(-1, Update(err, nowhere, nowhere));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(err.contains(nowhere)) << err.toStdString();
}

} // namespace
