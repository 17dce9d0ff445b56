#pragma once
// What a learning script pane asks of each of its script columns: one language of the
// script as rows, added from the top down for every layout.
namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

class IDrawScriptLrnBase {
public:
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    // 1 target language, 2 native language.
    virtual int SetLanguage(int aLanguage) = 0;
    virtual int MtrlOpened() = 0;
    virtual int MtrlClosed() = 0;
    virtual int BeginLayout(int aFirstDilg) = 0;
    // Both return 1 when the column is full after the row, else 0; *aBottom: the row's bottom.
    virtual int AddDilgRow(int aDilgIndx, int aTop, int* aBottom) = 0;
    virtual int AddDlmtRow(int aDlmtIndx, int aTop, int* aBottom) = 0;
    virtual int EndLayout() = 0;
    virtual int SetCurDilg(int aDilgIndx) = 0;
    virtual ~IDrawScriptLrnBase() = default;
};

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
