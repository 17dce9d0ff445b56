/*
 * Reads the text dialogue block that follows the fixed header. The block and list headers are each
 * checked for their magic and for version 1.0, and the list header gives the dialogue count. Each
 * item header is then read with its three texts into one record. Records are built in a local
 * vector and swapped in only after every item reads, so the getters, which check the index against
 * m_Count, see either the whole block or nothing.
 */
#include "mtrlinfo/v1/DilgInfoTxtV1.h"

#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/v1/MtrlErrV1.h"
#include "mtrlinfo/v1/MtrlInfoFixedHdrGlblV1.h"
#include "mtrlinfo/v1/V1Stream.h"

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV1 {

namespace {

namespace FILE_LOCAL {
const uint8_t kBlockMagic[4] = {'M', 'T', 'T', 'H'};
} // namespace FILE_LOCAL
const uint8_t kListMagic[4] = {'M', 'T', 'T', 'F'};
namespace FILE_LOCAL {
const uint8_t kItemMagic[4] = {0xED, 0xDC, 0xCB, 0xBA};
} // namespace FILE_LOCAL

// Magic, then version 1.0.
int CheckHdr(const uint8_t* aBytes, const uint8_t (&aMagic)[4])
{
    // A wrong magic gives a format error and a wrong version a version error; the magic is checked
    // first, then bytes 4-5 must be 1 and bytes 6-7 must be 0.
    if (!LeMagicIs(aBytes, aMagic))
        return kMtrlErrV1_Format;
    if (LeGetU16(aBytes + 4) != 1 || LeGetU16(aBytes + 6) != 0)
        return kMtrlErrV1_Version;
    return 0;
}

} // namespace

// m_Count stays 0 until a load succeeds, so before that every index gives -1.
int CDilgInfoTxt::getDilgBeginMs(int aIndx) { return IndxValid(aIndx) ? m_Dilgs[aIndx].m_BeginMs : -1; }

int CDilgInfoTxt::getDilgEndMs(int aIndx) { return IndxValid(aIndx) ? m_Dilgs[aIndx].m_EndMs : -1; }

QString CDilgInfoTxt::getDilgOrigTxt(int aIndx) const { return IndxValid(aIndx) ? m_Dilgs[aIndx].m_Orig : QString(); }

QString CDilgInfoTxt::getDilgTranTxt(int aIndx) const { return IndxValid(aIndx) ? m_Dilgs[aIndx].m_Tran : QString(); }

int CDilgInfoTxt::LoadFromFileStream(FILE* aFile)
{
    const int result = Load(aFile);
    if (result != 0) {
        m_Count = 0;
        m_Dilgs.clear();
    }
    return result;
}

int CDilgInfoTxt::Load(FILE* aFile)
{
    m_Count = 0;
    m_Dilgs.clear();
    if (!m_pHdr)
        return kMtrlErrV1_ProgBug;
    const int64_t fileSize = NmV1Stream::Size(aFile);
    if (!NmV1Stream::SeekTo(aFile, m_pHdr->GetHdrLen()))
        return kMtrlErrV1_SeekRead;

    // One 16-byte buffer serves both headers, since both are 16 bytes long; the dialogue count is
    // read from the second of them.
    uint8_t hdr[kBlockHdrLen];
    if (!NmV1Stream::ReadExact(aFile, hdr, kBlockHdrLen))
        return kMtrlErrV1_Read;
    if (const int r = CheckHdr(hdr, FILE_LOCAL::kBlockMagic))
        return r;
    if (!NmV1Stream::ReadExact(aFile, hdr, kListHdrLen))
        return kMtrlErrV1_Read;
    if (const int r = CheckHdr(hdr, kListMagic))
        return r;

    const int count = LeGetI16(hdr + 10);
    // A block with no dialogues is a success, with nothing read past the list header.
    if (count == 0)
        return 0;
    // Every item needs at least its header: a count the file cannot hold is refused before
    // the records are made.
    if (count < 0 || !NmV1Stream::Fits(aFile, fileSize, int64_t(count) * kItemHdrLen))
        return kMtrlErrV1_Read;

    std::vector<SDilgTxtV1> dilgs(static_cast<size_t>(count));
    for (SDilgTxtV1& dilg : dilgs) {
        uint8_t item[kItemHdrLen];
        // Item header: magic, index at 4, an unused field at 6, begin and end ms at 8 and 12, then
        // at 16, 18 and 20 the lengths of the three texts that follow it in that order.
        if (!NmV1Stream::ReadExact(aFile, item, kItemHdrLen) || !LeMagicIs(item, FILE_LOCAL::kItemMagic))
            return kMtrlErrV1_Read;
        dilg.m_Indx = LeGetI16(item + 4);
        dilg.m_Unused = LeGetI16(item + 6);
        dilg.m_BeginMs = LeGetI32(item + 8);
        dilg.m_EndMs = LeGetI32(item + 12);
        if (!NmV1Stream::ReadText(aFile, fileSize, LeGetI16(item + 16), dilg.m_Orig) ||
            !NmV1Stream::ReadText(aFile, fileSize, LeGetI16(item + 18), dilg.m_Tran) ||
            !NmV1Stream::ReadText(aFile, fileSize, LeGetI16(item + 20), dilg.m_Third))
            return kMtrlErrV1_Read;
    }
    m_Dilgs.swap(dilgs);
    m_Count = count;
    return 0;
}

} // namespace NmMtrlInfoV1
