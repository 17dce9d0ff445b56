#pragma once
// The dialogues of a material that one MP3 export writes, in material order, and the walk over
// them that the encoder follows.
#include <cstdint>
#include <vector>

#include "study/exportmp3/ExptMp3Setting.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoHist;
} // namespace NmMtrlInfo

namespace NmSoundExportMp3 {

enum EnExptMp3Step : int32_t {
    kExptMp3Step_Seek = 1, // seek to the segment's begin
    kExptMp3Step_GoOn = 2, // go on reading: the gap before the segment is exported too
    kExptMp3Step_End = 3,  // the list is done
};

struct SExptMp3Seg {
    int32_t mStep = kExptMp3Step_End;
    int32_t mDilgIndx = 0;
    int32_t mBeginMs = 0;
    int32_t mEndMs = 0;
};

class CPlayCtrlExportMp3 {
public:
    CPlayCtrlExportMp3() = default;
    virtual ~CPlayCtrlExportMp3() = default;

    void SetSetting(const SExptMp3Setting* aSetting) { m_pSetting = aSetting; }
    void SetMtrlParts(NmMtrlInfo::IMtrlInfoFixed* aFixed, NmMtrlInfo::IMtrlInfoHist* aHist);
    // Collects the dialogues whose mark lies in the setting's range. 0, or -1 without a
    // material or a setting (the list is then empty).
    int BuildList();

    int GetListSize() const { return m_ListSize; }
    const std::vector<int32_t>& GetList() const { return m_List; }

    // The first entry; kExptMp3Step_End for an empty list.
    SExptMp3Seg First();
    // The entry after the current one; kExptMp3Step_End after the last.
    SExptMp3Seg Next();

private:
    SExptMp3Seg MakeSeg(int32_t aStep) const;
    // Gaps shorter than this (ms) between neighbouring dialogues are exported with them;
    // negative: never.
    int MergeThresholdMs() const;

    NmMtrlInfo::IMtrlInfoFixed* m_pFixed = nullptr;
    NmMtrlInfo::IMtrlInfoHist* m_pHist = nullptr;
    int32_t m_DilgCount = 0;
    std::vector<int32_t> m_List;
    int32_t m_ListSize = 0;
    int32_t m_Pos = 0;
    int32_t m_CurDilg = 0;
    const SExptMp3Setting* m_pSetting = nullptr;
};

} // namespace NmSoundExportMp3
