/*
 * Drives time-based playback, keeping the current position in ms, the dialogue position found for
 * it, the current paragraph with its replay count, and the paragraph mode last acted on. Each step
 * writes an operation with begin and end times into m_NxtOper and copies the record to the caller;
 * seeks go through SeekTo, which also moves the position and locates it again among the dialogues.
 * In paragraph mode a stretch ends at the current paragraph's end and finished plays count towards
 * the setting's repeat times; otherwise it ends at the material's end. iSetMtrl and iSetSetting
 * must precede iOpenMtrl, which resets the state and snapshots the mode for iSettingChanged.
 */
#include "study/playctrl/PlayCtrlTime.h"

#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <algorithm>
#include <cstdint>

namespace NmPlayCtrl {

typedef SNxtOperTime SPlayCtrlTime;

namespace {

const int kStepMs = 5000; // the short seeks back and forward

} // namespace

CPlayCtrlTime::CPlayCtrlTime() : m_NxtOper{SPlayCtrlTime::kNxtOper_None, -1, -1}, m_DilgPos{kDilgPos_Unset, -1, -1} {}

int CPlayCtrlTime::iSetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pIMtrlInfoFixed = aMtrlInfo->GetMtrlInfoFixed();
    return 0;
}

int CPlayCtrlTime::iOpenMtrl()
{
    m_DilgPos = SDilgPos{kDilgPos_Unset, -1, -1};
    m_CurPosMs = -1;
    m_NxtOper.mNxtOper = SPlayCtrlTime::kNxtOper_None;
    m_PrgpCount = m_pIMtrlInfoFixed->getPrgpCount();
    m_CurPrgpIndx = 0;
    m_PrgpRepeatCount = 0;
    // The snapshot lets iSettingChanged see a toggle made while this material is open.
    m_PrgpMode = IsPrgpMode();
    return 0;
}

int CPlayCtrlTime::iSetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlTime* aSetting)
{
    m_pISetting = aSetting;
    return 0;
}

bool CPlayCtrlTime::IsPrgpMode() const { return m_pISetting->GetPrgpMode(); }

int CPlayCtrlTime::GetPrgpBeginMs(int aPrgpIndx) const
{
    int begin = 0;
    int end = 0;
    m_pIMtrlInfoFixed->getPrgpTimeRange(aPrgpIndx, &begin, &end);
    return begin;
}

int CPlayCtrlTime::GetPrgpEndMs(int aPrgpIndx) const
{
    int begin = 0;
    int end = 0;
    m_pIMtrlInfoFixed->getPrgpTimeRange(aPrgpIndx, &begin, &end);
    return end;
}

int CPlayCtrlTime::GetStretchEndMs() const
{
    return IsPrgpMode() ? GetPrgpEndMs(m_CurPrgpIndx) : m_pIMtrlInfoFixed->getMtrlDurationMs();
}

int CPlayCtrlTime::PrgpIndxOfMs(int aMs) const
{
    int prgpIndx = 0;
    CalcPrgpIndxByMs(aMs, m_pIMtrlInfoFixed, &prgpIndx);
    // The lookup answers paragraph 0 for a time past every paragraph, the material's own end
    // included: a stretch from there to paragraph 0's end would run backwards.
    const int count = m_pIMtrlInfoFixed->getPrgpCount();
    // Example: three paragraphs with the last ending at 60000 ms: 60000 comes back as 0 and is
    // turned into 2. With one paragraph, 0 is the answer anyway.
    if (prgpIndx == 0 && count > 1 && aMs >= GetPrgpEndMs(count - 1))
        prgpIndx = count - 1;
    return prgpIndx;
}

// The dialogue index found last time goes to the lookup along with the position.
void CPlayCtrlTime::Locate() { CalcDilgPosByMs(m_CurPosMs, m_pIMtrlInfoFixed, &m_DilgPos, m_DilgPos.mDilgIndx); }

void CPlayCtrlTime::SeekTo(int aBeginMs, int aEndMs)
{
    m_NxtOper = SNxtOperTime{SPlayCtrlTime::kNxtOper_Seek, aBeginMs, aEndMs};
    // The position moves at once, so steps made before the player reports a position start from
    // the target.
    m_CurPosMs = aBeginMs;
    Locate();
}

void CPlayCtrlTime::SeekToPrgp(int aPrgpIndx)
{
    m_CurPrgpIndx = aPrgpIndx;
    SeekTo(GetPrgpBeginMs(aPrgpIndx), GetPrgpEndMs(aPrgpIndx));
    // Each paragraph step starts its replays afresh.
    m_PrgpRepeatCount = 0;
}

void CPlayCtrlTime::FillNxtOper(SNxtOperTime* aNxtOper) const
{
    if (aNxtOper != nullptr)
        *aNxtOper = m_NxtOper;
}

bool CPlayCtrlTime::iSettingChanged(SNxtOperTime* aNxtOper)
{
    const bool prgpMode = IsPrgpMode();
    bool changed = false;
    if (m_PrgpMode && !prgpMode) {
        // Leaving paragraph mode: playback runs on from the current position to the material's end
        // without a seek.
        m_NxtOper = SNxtOperTime{SPlayCtrlTime::kNxtOper_Continue, m_CurPosMs, m_pIMtrlInfoFixed->getMtrlDurationMs()};
        m_PrgpMode = false;
        changed = true;
    } else if (!m_PrgpMode && prgpMode) {
        // The player has run on since the last seek: the paragraph to finish is the one it
        // is playing now.
        m_CurPrgpIndx = PrgpIndxOfMs(m_CurPosMs);
        m_NxtOper = SNxtOperTime{SPlayCtrlTime::kNxtOper_Continue, m_CurPosMs, GetPrgpEndMs(m_CurPrgpIndx)};
        m_PrgpMode = true;
        changed = true;
    }
    // Repeats restart after any setting change, even one that leaves the mode alone; then the
    // record is returned unchanged and the result is false.
    m_PrgpRepeatCount = 0;
    FillNxtOper(aNxtOper);
    return changed;
}

int CPlayCtrlTime::iBwdPrgp(SNxtOperTime* aNxtOper)
{
    // Pre-filled with no operation so a refused step, outside paragraph mode or at the edge
    // paragraph, changes nothing.
    if (aNxtOper != nullptr) {
        *aNxtOper = m_NxtOper;
        aNxtOper->mNxtOper = SPlayCtrlTime::kNxtOper_None;
    }
    if (!IsPrgpMode() || m_CurPrgpIndx <= 0)
        return 0;
    SeekToPrgp(m_CurPrgpIndx - 1);
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlTime::iFwdPrgp(SNxtOperTime* aNxtOper)
{
    if (aNxtOper != nullptr) {
        *aNxtOper = m_NxtOper;
        aNxtOper->mNxtOper = SPlayCtrlTime::kNxtOper_None;
    }
    if (!IsPrgpMode() || m_CurPrgpIndx >= m_PrgpCount - 1)
        return 0;
    SeekToPrgp(m_CurPrgpIndx + 1);
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlTime::iSeekToPrgpBegin(SNxtOperTime* aNxtOper)
{
    // Works in both modes: from the current paragraph's begin to the stretch's end, so outside
    // paragraph mode it plays on to the material's end.
    SeekTo(GetPrgpBeginMs(m_CurPrgpIndx), GetStretchEndMs());
    m_PrgpRepeatCount = 0;
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlTime::iSeekToMtrlBegin(SNxtOperTime* aNxtOper)
{
    m_CurPrgpIndx = 0;
    // The material begins at paragraph 0's begin, not at 0 ms.
    SeekTo(GetPrgpBeginMs(0), GetStretchEndMs());
    m_PrgpRepeatCount = 0;
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlTime::iSeekBwd5S(SNxtOperTime* aNxtOper)
{
    const int64_t lowest = IsPrgpMode() ? GetPrgpBeginMs(m_CurPrgpIndx) : 0;
    // Example: position 3000 in a paragraph beginning at 1000 gives max(-2000, 1000) = 1000; the
    // 64-bit sum keeps the subtraction from overflowing int. The current paragraph does not change
    // here.
    const int ms = int(std::max<int64_t>(int64_t(m_CurPosMs) - kStepMs, lowest));
    SeekTo(ms, GetStretchEndMs());
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlTime::iSeekFwd5S(SNxtOperTime* aNxtOper)
{
    const int64_t highest = IsPrgpMode() ? GetPrgpEndMs(m_CurPrgpIndx) : m_pIMtrlInfoFixed->getMtrlDurationMs();
    // Example: position 58000 in a paragraph ending at 60000 gives min(63000, 60000) = 60000.
    const int ms = int(std::min<int64_t>(int64_t(m_CurPosMs) + kStepMs, highest));
    SeekTo(ms, GetStretchEndMs());
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlTime::iPlayEnded(SNxtOperTime* aNxtOper)
{
    m_NxtOper.mNxtOper = SPlayCtrlTime::kNxtOper_None;
    // Repeats count only in paragraph mode with at least two paragraphs. Example with repeat times
    // 3: the first and second ends replay the paragraph, the third gives PrgpEnded, or MtrlEnded
    // at the last paragraph. Ended records keep the last begin and end times.
    if (IsPrgpMode() && m_PrgpCount >= 2) {
        ++m_PrgpRepeatCount;
        if (m_PrgpRepeatCount < m_pISetting->GetPrgpRepeatTimes()) {
            // The player reports the position as the paragraph replays.
            m_NxtOper =
                SNxtOperTime{SPlayCtrlTime::kNxtOper_Seek, GetPrgpBeginMs(m_CurPrgpIndx), GetPrgpEndMs(m_CurPrgpIndx)};
        } else {
            m_NxtOper.mNxtOper = m_CurPrgpIndx >= m_PrgpCount - 1 ? SPlayCtrlTime::kNxtOper_MtrlEnded
                                                                  : SPlayCtrlTime::kNxtOper_PrgpEnded;
        }
    } else {
        m_NxtOper.mNxtOper = SPlayCtrlTime::kNxtOper_MtrlEnded;
    }
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlTime::iSeekToMs(int aMs, SNxtOperTime* aNxtOper)
{
    const int prgpIndx = PrgpIndxOfMs(aMs);
    // Repeats restart only when the target lies in another paragraph.
    if (prgpIndx != m_CurPrgpIndx) {
        m_CurPrgpIndx = prgpIndx;
        m_PrgpRepeatCount = 0;
    }
    SeekTo(aMs, GetStretchEndMs());
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlTime::iGetNxtOper(SNxtOperTime* aNxtOper)
{
    if (aNxtOper == nullptr)
        return -1;
    *aNxtOper = m_NxtOper;
    return 0;
}

int CPlayCtrlTime::iSetCurPosMs(int aMs)
{
    m_CurPosMs = aMs;
    // In paragraph mode a reported position past the paragraph's end is held at that end.
    if (IsPrgpMode())
        m_CurPosMs = std::min(m_CurPosMs, GetPrgpEndMs(m_CurPrgpIndx));
    Locate();
    return 0;
}

int CPlayCtrlTime::iGetCurPosMs() { return m_CurPosMs; }

int CPlayCtrlTime::iGetCurPos(SDilgPos* aPos)
{
    // -1 only for a null pointer.
    if (aPos == nullptr)
        return -1;
    *aPos = m_DilgPos;
    return 0;
}

} // namespace NmPlayCtrl
