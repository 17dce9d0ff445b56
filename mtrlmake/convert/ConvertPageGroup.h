#pragma once
// The converting page of the group wizard: its materials one after another, with a counter and a
// bar for the whole group. A failed material does not stop the group.
#include "mtrlmake/convert/ConvertPageBase.h"

namespace NmMtrlMake {
namespace NmCommon {

class TConvertPageGroup : public TConvertPageBase {
    Q_OBJECT

public:
    explicit TConvertPageGroup(QWidget* aParent = nullptr);
    void initializePage() override;

    QLabel* LabelFinished() const { return mLabelFinished; }
    QProgressBar* ProgressBarGroup() const { return mProgressBarGroup; }

protected:
    void AfterMtrl(bool aFailed) override;
    void RunFinished() override;

private:
    void ShowFinished(int aDone, int aTotal);

    QLabel* mLabelFinished;
    QProgressBar* mProgressBarGroup;
};

} // namespace NmCommon
} // namespace NmMtrlMake
