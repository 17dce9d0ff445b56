#pragma once
// The painters of a thumbnail strip's dialogue layer. Each reads every dialogue's times once
// per rebuild (LoadDilgs); the learning dialogue strip and the dialogue-timing editor strip
// also keep a table with one entry per pixel column, so that the strip tells what lies under
// the mouse with one lookup.
#include "study/thumbnail/ThumbCols.h"

#include <utility>
#include <vector>

class QPainter;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawDilgBase {
public:
    virtual ~CThumbDrawDilgBase();
    // Reallocates the column table when the count changes; the entries are then undefined
    // until the next CalcCols. Nothing for painters without a table.
    virtual int SetColCount(int aCount);

    // Keeps the object and its parts; owns none of them.
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    // Every dialogue's index, begin and end, in index order.
    int LoadDilgs();
    // Reads dialogue aDilgIndx's times again; false when the list no longer matches the
    // material (dialogues were added or deleted), which then needs LoadDilgs.
    bool ReloadDilg(int aDilgIndx);
    const std::vector<SThumbDilg>& Dilgs() const { return m_Dilgs; }

protected:
    // A material is there to draw.
    bool IsMtrlLoaded() const;

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pMtrlInfoFixed = nullptr;
    NmMtrlInfo::IMtrlInfoModify* m_pMtrlInfoModify = nullptr;
    std::vector<SThumbDilg> m_Dilgs;
    // Counts the changes of the list, so that what was computed from it can tell it is behind.
    unsigned m_DilgsGen = 0;
};

// Learning dialogue strip: a light blue band for the dialogues in the upper half, grey gaps.
class CThumbDrawDilgLrnDilg : public CThumbDrawDilgBase {
public:
    int SetColCount(int aCount) override;
    int CalcCols(double aScale);
    // aCol within 0 .. count - 1.
    int GetColEntry(int aCol, SThumbDilgCol* aEntry) const;
    int ColCount() const { return m_ColCount; }
    // -1 without drawing while no material is loaded.
    int Draw(QPainter& aPainter, int aWidth, int aHeight);

private:
    int m_ColCount = -1;
    std::vector<SThumbDilgCol> m_Cols;
};

// Learning time strip: the same picture, computed while drawing.
class CThumbDrawDilgLrnTime : public CThumbDrawDilgBase {
public:
    int Draw(QPainter& aPainter, int aWidth, int aHeight, double aScale);

private:
    std::vector<char> m_InDilg;
};

// Dialogue-timing editor strip: a dark purple band in the middle half; its table tells for
// every column the dialogue, the gap or the ends of the material that lie there. A drag moves
// one dialogue at a time: the table follows it without walking the others.
class CThumbDrawDilgModi : public CThumbDrawDilgBase {
public:
    int SetColCount(int aCount) override;
    int CalcCols(double aScale);
    // True when the table was computed at aScale from the list as it is.
    bool HasCols(double aScale) const;
    // Dialogue aDilgIndx alone was retimed: reads it again and moves it in the table.
    // [*aFromCol, *aToCol) are the columns whose band may have changed. False, with nothing
    // changed, when the table is not HasCols (aScale) or the list no longer matches the
    // material: LoadDilgs and CalcCols then.
    bool FollowDilg(int aDilgIndx, double aScale, int* aFromCol, int* aToCol);
    int GetColEntry(int aCol, SThumbDilgColModi* aEntry) const;
    int ColCount() const { return m_ColCount; }
    int Draw(QPainter& aPainter, int aWidth, int aHeight);
    // The band of columns aFromCol .. aToCol - 1 only.
    int DrawCols(QPainter& aPainter, int aFromCol, int aToCol, int aHeight);

private:
    // The columns [first, end) a dialogue covers.
    std::pair<int, int> Span(const SThumbDilg& aDilg, double aScale) const;
    // Every column that is not a dialogue's: before the first, after the last, or the gap
    // after a dialogue.
    void ClassifyGaps(int aDilgCount, double aScale);

    int m_ColCount = -1;
    std::vector<SThumbDilgColModi> m_Cols;
    // Per column, the dialogues covering it in index order: the last one owns the column.
    std::vector<std::vector<int>> m_Cover;
    double m_ColsScale = 0;
    unsigned m_ColsGen = 0;
};

// Paragraph editor strip: the dialogue band without a table.
class CThumbDrawDilgModiPrgp : public CThumbDrawDilgBase {
public:
    int Draw(QPainter& aPainter, int aWidth, int aHeight, double aScale);

private:
    std::vector<char> m_InDilg;
};

// The column lines from aY1 to aY2 (end excluded) of columns aX .. aX + aCount - 1, filled
// as one rectangle so that they stay whole pixels at any device pixel ratio.
void ThumbFillCols(QPainter& aPainter, int aX, int aCount, int aY1, int aY2);

} // namespace NmThumbnail
} // namespace NmPlay
