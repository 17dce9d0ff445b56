#pragma once
// The paragraph column of the paragraphing page: dialogue indexes, delimiter signs and a
// marker at the active delimiter; a click picks a delimiter, a gap or a place in a dialogue.
#include "mtrlinfo/common/ActvPrgpDlmt.h"
#include "study/script/DrawLabelBase.h"

namespace UIDrawMtrl {
namespace UiDrawLabel {

class WDrawLabelModiPrgp : public WDrawLabelBase {
    Q_OBJECT
public:
    explicit WDrawLabelModiPrgp(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int Refresh() override;

    // aType is an EnActvPrgpDlmtType.
    int SetActvPrgpDlmt(int aType, int aDlmtIndx, int aMs);
    // The position a click at y would pick; false where there is none.
    bool HitTestPrgpPos(int aY, NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aPos) const;

    bool HasMarker() const { return m_bMarker; }
    int MarkerTop() const { return m_MarkerTop; }
    int MarkerBottom() const { return m_MarkerBottom; }

signals:
    void sigActvPosChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

protected:
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;
    void RecomputeActvMarker();

private:
    void SetMarker(int aTop, int aBottom);

    NmMtrlInfo::IMtrlInfoModify* m_pMtrlInfoModify;
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt m_ActvPos;
    int m_MarkerTop;
    int m_MarkerBottom;
    bool m_bMarker;
};

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
