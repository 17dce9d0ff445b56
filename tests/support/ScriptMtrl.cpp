/*
 * Builds a material on disk from an SMtrlShape and opens it again for the tests. Creation sets the
 * paragraph ranges and dialogue times one second apart, the texts, the VobSub glyphs (all sharing
 * one packet) and the marks, then saves. The saved files are loaded into a separate reading
 * object.
 */
#include "support/ScriptMtrl.h"

#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "support/SubPictureWriter.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

namespace ParlaTest {

namespace {

// A sub-picture 60 wide: six opaque rows of code 1 between transparent ones.
QByteArray Packet(int* aCtrl)
{
    SSubPicture pic;
    pic.x1 = 100;
    pic.y1 = 400;
    pic.width = 60;
    pic.height = 8;
    pic.codes.assign(size_t(pic.width * pic.height), 0);
    // Indices 60..419 are rows 1 to 6 of the 60-wide picture, so rows 0 and 7 stay transparent
    // (code 0).
    for (int i = pic.width; i < pic.width * 7; ++i)
        pic.codes[size_t(i)] = 1;
    pic.uniformRowsAsLineEnd = false;
    // aCtrl receives the control offset that goes with the packet.
    return BuildSubPicture(pic, aCtrl);
}

} // namespace

SMtrlShape Dilgs(int aCount, int aPrgpLen)
{
    SMtrlShape s;
    s.dilgCount = aCount;
    // Paragraphs cover aPrgpLen dialogues each and the last one is cut short: 5 dialogues with a
    // length of 2 give (0, 2000), (2000, 4000) and (4000, 5000). A length of 0 or less gives no
    // paragraphs.
    if (aPrgpLen > 0)
        for (int b = 0; b < aCount; b += aPrgpLen)
            s.prgps.emplace_back(b * 1000, std::min(aCount, b + aPrgpLen) * 1000);
    return s;
}

CTestMtrl::CTestMtrl(const SMtrlShape& aShape)
{
    const QString base = m_Dir.filePath(QStringLiteral("mtrl"));
    const QByteArray base8 = QFile::encodeName(base);
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    const int prgpCount = aShape.prgps.empty() ? 1 : int(aShape.prgps.size());
    EXPECT_EQ(0, create->CreateMtrl(base, base8.constData(), prgpCount, aShape.dilgCount, QStringLiteral("ogg"), "mha",
                                    aShape.kind));
    NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
    // The duration is the longer of the dialogue span and the last paragraph end: 5 dialogues with
    // no paragraphs give 5000.
    const int duration = std::max(aShape.dilgCount * 1000, aShape.prgps.empty() ? 0 : aShape.prgps.back().second);
    if (aShape.prgps.empty())
        fixed->setPrgpTimeRange(0, 0, duration);
    for (int p = 0; p < int(aShape.prgps.size()); ++p)
        EXPECT_EQ(0, fixed->setPrgpTimeRange(p, aShape.prgps[p].first, aShape.prgps[p].second));
    QByteArray packet;
    int ctrl = 0;
    if (aShape.kind == kDilgKind_VobSub) {
        uint32_t palette[16];
        for (int i = 0; i < 16; ++i)
            palette[i] = 0x808080;
        const uint32_t custom[4] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
        fixed->setVobSubPalette(palette, true, custom);
        packet = Packet(&ctrl);
    }
    for (int i = 0; i < aShape.dilgCount; ++i) {
        // Dialogue i runs from i seconds to 800 ms later, leaving a 200 ms gap before the next
        // one.
        fixed->setDilgBeginMs(i, i * 1000);
        fixed->setDilgEndMs(i, i * 1000 + 800);
        fixed->setDilgOrigTxt(i, aShape.orig(i));
        fixed->setDilgTranTxt(i, aShape.tran(i));
        // Every requested glyph reuses the same packet and control offset.
        if (aShape.kind == kDilgKind_VobSub && aShape.origPicture(i)) {
            EXPECT_EQ(0, fixed->AddDilgOrigGlyph(i, reinterpret_cast<const uint8_t*>(packet.constData()),
                                                 int(packet.size()), ctrl));
        }
        if (aShape.kind == kDilgKind_VobSub && aShape.tranPicture(i)) {
            EXPECT_EQ(0, fixed->AddDilgTranGlyph(i, reinterpret_cast<const uint8_t*>(packet.constData()),
                                                 int(packet.size()), ctrl));
        }
    }
    // Marks apply to dialogues 0, 1 and so on in order, all as the kDilgMark_Ls kind, and go into
    // the history part of the created material.
    for (int i = 0; i < int(aShape.marks.size()); ++i)
        create->GetMtrlInfoCreateHist()->setDilgMark(kDilgMark_Ls, i, aShape.marks[i]);
    EXPECT_EQ(0, create->SaveToMtrlFile());

    // The material is read back from the saved files, so tests see what was written. The duration
    // is then set on the loaded object, not in the files.
    m_Info.reset(NmMtrlInfo::CreateMtrlInfo());
    EXPECT_EQ(0, m_Info->LoadFromMtrlFile(base, base8.constData()));
    m_Info->GetMtrlInfoFixed()->setMtrlDurationMs(duration);
}

} // namespace ParlaTest
