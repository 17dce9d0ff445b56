#pragma once
// The paragraph delimiters over a waveform editor's picture, with the active one and a proposed
// new one, and which delimiter lies under a pixel column. Delimiter i ends paragraph i.
#include "mtrlinfo/common/ActvPrgpDlmt.h"

#include <climits>
#include <vector>

class QPainter;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo

namespace NmPlay {
namespace NmDrawAudio {

struct SPrgpDlmtHit {
    int mType; // EnActvPrgpDlmtType
    bool mbActive;
    int mMs;
    int mDlmtIndx;
};

class CDrawAudioPrgpDlmt {
public:
    int SetSize(int aWidth, int aHeight);
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    int CalcPrgpDlmt(int aViewBeginMs, int aMsPerPixel, NmGlblDef::NmModiPrgp::SActvPrgpDlmt aActv, bool aHasNew,
                     int aNewMs);
    int CalcPrgpDlmtView(int aViewBeginMs, int aMsPerPixel);
    int HitTest(int aX, SPrgpDlmtHit* aHit) const;
    // The delimiters that reach into columns [aFromX, aToX) (all by default), in the order a
    // full drawing paints them.
    int DrawPrgpDlmt(QPainter* aPainter, int aFromX = INT_MIN, int aToX = INT_MAX) const;

    struct SDlmt {
        int mType;
        int mDlmtIndx;
        int mMs;
        int mX;
        bool mbActive;
    };
    const std::vector<SDlmt>& Dlmts() const { return m_Dlmts; }

private:
    int Calc(int aViewBeginMs, int aMsPerPixel, const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aActv, bool aHasNew,
             int aNewMs);

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pFixed = nullptr;
    NmMtrlInfo::IMtrlInfoModify* m_pModify = nullptr;
    int m_MsPerPixel = 20;
    int m_BeginMs = -1;
    int m_Width = -1;
    int m_Height = -1;
    std::vector<SDlmt> m_Dlmts;
    std::vector<SPrgpDlmtHit> m_Hits;
};

} // namespace NmDrawAudio
} // namespace NmPlay
