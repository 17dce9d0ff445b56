#pragma once
// What the two dialogue-area painters share: the waveform of the view in colour variants, the
// dialogues that touch the view, and their edges and labels. The colour variants are kept at
// the editor's device pixel ratio, so the picture is as sharp as the screen; areas, edges and
// hit columns are in logical pixels.
#include "mtrlinfo/common/ActvModiDilgPos.h"
#include "foundation/widgets/ColumnStamp.h"
#include "modify/waveform/AudioDrawWaveform.h"

#include <climits>
#include <cstdint>
#include <vector>

class QPainter;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
} // namespace NmMtrlInfo

namespace NmPlay {
namespace NmDrawAudio {

struct SDilgArea {
    int mBeginX;
    int mEndX;
    int mDilgIndx;
    int mType; // EnActvModiDilgPosType: a dialogue or the new selection
    bool mbActive;
};

class CDrawDilgAreaBase {
public:
    // aVariantCount colour variants: 0 gap, 1 dialogue, 2 active.
    CDrawDilgAreaBase(int aVariantCount, NmDisplayAudio::NmComm::CAudioDrawWaveform* aWave);
    virtual ~CDrawDilgAreaBase();
    CDrawDilgAreaBase(const CDrawDilgAreaBase&) = delete;
    CDrawDilgAreaBase& operator=(const CDrawDilgAreaBase&) = delete;

    // The picture is aWidth x aHeight logical pixels at aDpr device pixels each.
    int SetSize(int aWidth, int aHeight, double aDpr = 1.0);
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    int CalcImages(int aBeginMs, int aMsPerPixel);
    // The edges and labels that reach into columns [aFromX, aToX) (all by default), in the
    // order a full drawing paints them, so that a painter clipped to those columns gets the
    // pixels of a full drawing there.
    int DrawDilgEdges(QPainter* aPainter, int aFromX = INT_MIN, int aToX = INT_MAX);
    // How far from its column an edge's drawing reaches (its line and triangles reach 13
    // columns to either side), and how far right of a begin edge its label reaches (about 50).
    static constexpr int kEdgeReach = 16;
    static constexpr int kLabelReach = 100;
    int CloseMtrl();

    // The first device column of logical column aX (clamped); DeviceX (width) is the width.
    int DeviceX(int aX) const;
    // The picture's size in device pixels.
    int DeviceWidth() const { return m_DevWidth; }
    int DeviceHeight() const { return m_DevHeight; }
    const std::vector<SDilgArea>& Areas() const { return m_Areas; }
    NmDisplayAudio::NmComm::CAudioDrawWaveform& Waveform() { return *m_pWave; }

protected:
    // The dialogues that touch the stored view, appended to m_Areas in dialogue order.
    void FindDilgsInView();
    int PixelX(int aMs) const;
    // Columns [aFrom, aTo) (logical, clamped) of every row from variant aVariant.
    void CopyColumns(uint32_t* aPixels, int aVariant, int aFrom, int aTo) const;
    virtual void OnResize(bool aWidthChanged) { (void)aWidthChanged; }

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pFixed = nullptr;
    NmDisplayAudio::NmComm::CAudioDrawWaveform* m_pWave;
    int m_MsPerPixel = 20;
    int m_BeginMs = -1;
    int m_Width = -1;
    int m_Height = -1;
    double m_Dpr = 1.0;
    int m_DevWidth = 0;
    int m_DevHeight = 0;
    std::vector<std::vector<uint32_t>> m_Variants;
    std::vector<SDilgArea> m_Areas;

private:
    // An edge's line and triangles, drawn once for the view's height.
    UIBase::CColumnStamp m_BeginEdge{14, 28};
    UIBase::CColumnStamp m_EndEdge{14, 28};
};

} // namespace NmDrawAudio
} // namespace NmPlay
