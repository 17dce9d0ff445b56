/*
 * Fits the base script view to the IDrawScriptLrnDilg interface. The material and layout calls go
 * unchanged to the base class's Do methods, and the class adds the mark type that its row items
 * are built with. A pane drives it with BeginLayout, then AddDilgRow and AddDlmtRow for each row,
 * then EndLayout.
 */
#pragma once
// The script column of the dialogue modes: rows coloured by their difficulty levels.
#include "study/script/DrawScriptLrnBase.h"
#include "study/script/IDrawScriptLrnDilg.h"

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

class WDrawScriptLrnDilg : public WDrawScriptLrnBase, public IDrawScriptLrnDilg {
    Q_OBJECT
public:
    explicit WDrawScriptLrnDilg(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override { return DoSetMtrl(aMtrlInfo); }
    int SetLanguage(int aLanguage) override { return DoSetLanguage(aLanguage); }
    int MtrlOpened() override { return DoMtrlOpened(); }
    int MtrlClosed() override { return DoMtrlClosed(); }
    int BeginLayout(int aFirstDilg) override { return DoBeginLayout(aFirstDilg); }
    int AddDilgRow(int aDilgIndx, int aTop, int* aBottom) override { return DoAddDilgRow(aDilgIndx, aTop, aBottom); }
    int AddDlmtRow(int aDlmtIndx, int aTop, int* aBottom) override { return DoAddDlmtRow(aDlmtIndx, aTop, aBottom); }
    // The rows are complete once created, so nothing is left to do here.
    int EndLayout() override { return 0; }
    int SetCurDilg(int aDilgIndx) override;
    int SetScope(EnDilgMarkType aMarkType) override;
    int DilgDiffChanged(int aDilgIndx) override;

protected:
    QGraphicsItem* CreateTextItem(int aDilgIndx, int aTextWidth) override;
    QGraphicsItem* CreatePixmapItem(int aDilgIndx, int aDispWidth, int* aPictureHeight) override;

private:
    // Holds an EnDilgMarkType and is 0 until SetScope; while it is 0, SetCurDilg and
    // DilgDiffChanged change nothing.
    int m_MarkType;
};

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
