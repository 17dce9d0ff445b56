#pragma once
// The dialogues, the swept new selection and the active position on the waveform of the
// dialogue-timing editor, and which area edge or body lies under a pixel column.
#include "modify/waveform/DrawDilgAreaBase.h"

namespace NmPlay {
namespace NmDrawAudio {

enum EnDilgAreaHitType {
    kDilgAreaHit_BeginEdge = 0,
    kDilgAreaHit_EndEdge = 1,
    kDilgAreaHit_Body = 2,
    kDilgAreaHit_None = 3,
};

struct SDilgAreaHit {
    int mHitType; // EnDilgAreaHitType
    int mType;    // EnActvModiDilgPosType
    bool mbActive;
    int mDilgIndx;
};

class CDrawDilgAreaModiDilg : public CDrawDilgAreaBase {
public:
    CDrawDilgAreaModiDilg();
    // For tests: a waveform over a decoder of their own.
    explicit CDrawDilgAreaModiDilg(NmDisplayAudio::NmComm::CAudioDrawWaveform* aWave);

    int CalcDilgArea(NmGlblDef::NmModiDilg::SActvModiDilgPos aActvPos, bool aHasNewSel, int aNewBeginMs, int aNewEndMs);
    // aPixels: DeviceWidth() x DeviceHeight() values.
    // Columns [aFromX, aToX) only, when given.
    int ComposeImage(uint32_t* aPixels, int aFromX = 0, int aToX = INT_MAX) const;
    int HitTest(int aX, SDilgAreaHit* aHit) const;
    int CloseMtrl();

private:
    struct SSegment {
        int mColor; // variant
        int mFirst;
        int mEnd;
    };
    struct SHitEntry {
        int mHitType;
        int mType;
        bool mbActive;
        int mBeginX;
        int mEndX;
        int mDilgIndx;
    };
    void OnResize(bool aWidthChanged) override;

    std::vector<SSegment> m_Segments;
    std::vector<std::vector<SHitEntry>> m_HitLists;
};

class CDrawAudioDilg : public CDrawDilgAreaBase {
public:
    CDrawAudioDilg();
    explicit CDrawAudioDilg(NmDisplayAudio::NmComm::CAudioDrawWaveform* aWave);

    int CalcDilgArea();
    int ComposeImage(uint32_t* aPixels) const;
};

} // namespace NmDrawAudio
} // namespace NmPlay
