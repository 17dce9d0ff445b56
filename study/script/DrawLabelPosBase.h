#pragma once
// A side column with a marker at a dialogue position: the marked dialogue's row, or the gap
// between two rows where the position lies. A click on a dialogue row asks for that dialogue.
#include "mtrlinfo/common/DilgPos.h"
#include "study/script/DrawLabelBase.h"

namespace UIDrawMtrl {
namespace UiDrawLabel {

class WDrawLabelPosBase : public WDrawLabelBase {
    Q_OBJECT
public:
    explicit WDrawLabelPosBase(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int ClearRows() override;
    int BeginRows() override;
    int Refresh() override;

    // aKind is an EnDilgPosType.
    int SetPos(int aKind, int aDilgIndx, int aMs);
    // Marks the middle of the dialogue.
    int SetCurDilg(int aDilgIndx);

    bool HasMarker() const { return m_bMarker; }
    int MarkerTop() const { return m_MarkerTop; }
    int MarkerBottom() const { return m_MarkerBottom; }
    const SDilgPos& MarkedPos() const { return m_Pos; }

signals:
    void sigLabelDilgClicked(int a_DilgIndx);

protected:
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void RecomputeMarker();

    NmMtrlInfo::IMtrlInfoModify* m_pMtrlInfoModify;
    SDilgPos m_Pos;
    int m_MarkerTop;
    int m_MarkerBottom;
    bool m_bMarker;
};

// Above the first row or below the last when the time lies before the first dialogue or
// after the last dialogue or delimiter; false otherwise.
bool MarkerOutsideRows(const WDrawLabelBase& aColumn, NmMtrlInfo::IMtrlInfoFixed* aFixed, int aMs, int* aTop,
                       int* aBottom);

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
