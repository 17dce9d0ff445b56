#pragma once
// A learning script pane: side columns, the two script columns and the scroll bar. It lays the
// rows out from a first dialogue down until the script columns are full and keeps the current
// dialogue in view, as the third row when the rows have to move.
#include "study/script/DrawMtrlBase.h"

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelDiff;
class WDrawLabelLrnPos;
} // namespace UiDrawLabel
namespace UiDrawScriptLrn {
class IDrawScriptLrnBase;
}

class WDrawMtrlLrnBase : public WDrawMtrlBase {
    Q_OBJECT
public:
    explicit WDrawMtrlLrnBase(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int MtrlOpened() override;
    int MtrlClosed() override;
    int Relayout() override;
    int ScrollTo(int aDilgIndx) override;
    virtual int LoadSetting();
    virtual int SettingChanged();

    int CurDilg() const { return m_CurDilg; }
    bool ShowTarget() const { return m_bShowTarget; }
    bool ShowNative() const { return m_bShowNative; }
    UiDrawLabel::WDrawLabelLrnPos* PosLabel() const { return m_pPosLabel; }
    UiDrawLabel::WDrawLabelDiff* DiffLabel() const { return m_pDiffLabel; }

protected:
    // -1 when the material has no dialogue.
    int LayoutRows(int aFirstDilg);
    int ShowCurDilg(int aDilgIndx);
    void ClearSideRows();

    bool m_bShowTarget;
    bool m_bShowNative;
    bool m_bCurDilg;
    int m_CurDilg;
    UiDrawLabel::WDrawLabelDiff* m_pDiffLabel;
    UiDrawLabel::WDrawLabelLrnPos* m_pPosLabel;
    UiDrawScriptLrn::IDrawScriptLrnBase* m_pTarget;
    UiDrawScriptLrn::IDrawScriptLrnBase* m_pNative;

private:
    // One row across every column; true when the script columns are full.
    bool AddDilgRowAll(int aDilgIndx, int aTop, int* aBottom);
    bool AddDlmtRowAll(int aDlmtIndx, int aTop, int* aBottom);
    void CentreOn(int aDilgIndx);
};

} // namespace UIDrawMtrl
