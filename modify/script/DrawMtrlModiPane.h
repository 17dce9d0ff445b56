#pragma once
// What both modification script panes share: the script editor scene and its view beside a
// side column, laying the rows out from a first dialogue with the paragraph delimiter rows,
// keeping a dialogue in view as the third row where the rows allow, and paging.
#include "study/script/DrawMtrlBase.h"

namespace NmMtrlInfo {
class IMtrlInfoModify;
}

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelBase;
}
namespace UiDrawScriptModi {
class WDrawScriptModi;
class WDrawScriptModiView;
} // namespace UiDrawScriptModi

class WDrawMtrlModiPane : public WDrawMtrlBase {
    Q_OBJECT
public:
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int PageDown() override;
    int PageUp() override;

    UiDrawScriptModi::WDrawScriptModi* DrawScene() const { return mDrawScene; }
    UiDrawScriptModi::WDrawScriptModiView* DrawView() const { return mDrawView; }

protected:
    explicit WDrawMtrlModiPane(QWidget* aParent = nullptr);

    // The row of column, view and scroll bar; aColumn belongs to the pane.
    QLayout* BuildScriptRow(UiDrawLabel::WDrawLabelBase* aColumn);
    // -1 when the material has no dialogue; nothing while the pane is hidden.
    int LayoutRows(int aFirstDilg, bool aLeadingDlmts);
    // Lays out so that aDilgIndx is the third row, or the second or first where the rows
    // leave no room above it.
    void LayoutAround(int aDilgIndx);
    virtual int EnsureDilgVisible(int aDilgIndx);
    int ScrollToFirst(int aDilgIndx);
    int ClearScript();

    NmMtrlInfo::IMtrlInfoModify* m_IMtrlInfoModify;
    UiDrawLabel::WDrawLabelBase* m_pColumn;
    UiDrawScriptModi::WDrawScriptModi* mDrawScene;
    UiDrawScriptModi::WDrawScriptModiView* mDrawView;

private:
    // The side column as wide as the material's largest dialogue index needs.
    void FitColumn(int aDilgCount);
    bool AddDilgRowAt(int aDilgIndx, int* aY);
    bool AddDlmtRowAt(int aDlmtIndx, int* aY);
};

} // namespace UIDrawMtrl
