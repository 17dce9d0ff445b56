#pragma once
// The script column of extensive listening: black rows, the dialogue being played in blue.
#include "study/script/DrawScriptLrnBase.h"
#include "study/script/IDrawScriptLrnTime.h"

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

class WDrawScriptLrnTime : public WDrawScriptLrnBase, public IDrawScriptLrnTime {
    Q_OBJECT
public:
    explicit WDrawScriptLrnTime(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override { return DoSetMtrl(aMtrlInfo); }
    int SetLanguage(int aLanguage) override { return DoSetLanguage(aLanguage); }
    int MtrlOpened() override { return DoMtrlOpened(); }
    int MtrlClosed() override { return DoMtrlClosed(); }
    int BeginLayout(int aFirstDilg) override { return DoBeginLayout(aFirstDilg); }
    int AddDilgRow(int aDilgIndx, int aTop, int* aBottom) override { return DoAddDilgRow(aDilgIndx, aTop, aBottom); }
    int AddDlmtRow(int aDlmtIndx, int aTop, int* aBottom) override { return DoAddDlmtRow(aDlmtIndx, aTop, aBottom); }
    int EndLayout() override;
    // 1 when the dialogue is not laid out (the old highlight is still cleared).
    int SetCurDilg(int aDilgIndx) override;

protected:
    QGraphicsItem* CreateTextItem(int aDilgIndx, int aTextWidth) override;
    QGraphicsItem* CreatePixmapItem(int aDilgIndx, int aDispWidth, int* aPictureHeight) override;

private:
    void Highlight(int aDilgIndx, bool aCurrent);
};

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
