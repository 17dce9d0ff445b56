#pragma once
// The painters of a thumbnail strip's paragraph delimiters, drawn as ticks over the full
// height. The paragraph editor strip's painter also keeps a table with one entry per pixel
// column: each delimiter answers clicks 5 pixels to either side.
#include "study/thumbnail/ThumbCols.h"
#include "study/thumbnail/ThumbTickStamp.h"

#include <QColor>
#include <vector>

class QPainter;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawPrgpDlmtBase {
public:
    virtual ~CThumbDrawPrgpDlmtBase();
    virtual int SetColCount(int aCount);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    // Delimiter i for i = 0 .. paragraph count - 2, from the modification part.
    int LoadDlmts();
    const std::vector<SThumbDlmt>& Dlmts() const { return m_Dlmts; }

protected:
    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pMtrlInfoFixed = nullptr;
    NmMtrlInfo::IMtrlInfoModify* m_pMtrlInfoModify = nullptr;
    std::vector<SThumbDlmt> m_Dlmts;
};

// Learning strips and the dialogue-timing editor strip: blue ticks.
class CThumbDrawPrgpDlmt : public CThumbDrawPrgpDlmtBase {
public:
    int Draw(QPainter& aPainter, int aWidth, int aHeight, double aScale);

private:
    CThumbTickStamp m_Tick;
};

// Paragraph editor strip: the active delimiter or the proposed new one in magenta.
class CThumbDrawPrgpDlmtModi : public CThumbDrawPrgpDlmtBase {
public:
    int SetColCount(int aCount) override;
    // aActvKind, aActvIndx, aActvMs: the strip's active delimiter position.
    int CalcCols(int aActvKind, int aActvIndx, int aActvMs, double aScale);
    int GetColEntry(int aCol, SThumbDlmtCol* aEntry) const;
    int ColCount() const { return m_ColCount; }
    const std::vector<SThumbDlmtTick>& Ticks() const { return m_Ticks; }
    int Draw(QPainter& aPainter, int aWidth, int aHeight);

private:
    int m_ColCount = -1;
    std::vector<SThumbDlmtCol> m_Cols;
    std::vector<SThumbDlmtTick> m_Ticks;
    CThumbTickStamp m_Tick;
    CThumbTickStamp m_SelectedTick;
};

// A delimiter tick at column aCol: a 2-pixel line over the full height with small triangles
// at its top and bottom.
void ThumbDrawDlmtTick(QPainter& aPainter, int aCol, int aHeight, const QColor& aColor);

} // namespace NmThumbnail
} // namespace NmPlay
