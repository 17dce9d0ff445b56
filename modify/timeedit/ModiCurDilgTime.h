#pragma once
// The begin and end of the selected dialogue as typed times, with the option of keeping the
// dialogue's length. Each accepted time is written into the material's modification part and
// then reported with the dialogue's index.
#include <QWidget>

#include "mtrlinfo/common/ActvModiDilgPos.h"

class QCheckBox;
class QLabel;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo

namespace NmPlayMtrlModi {
namespace NmComm {
class TModifyPosWidget;
}

namespace NmDilg {

class FModiCurDilgTime : public QWidget {
    Q_OBJECT
public:
    explicit FModiCurDilgTime(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    int OpenMtrl();
    int SetActvPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    // Shows the kept dialogue's times as the material now holds them.
    int RefreshTimes();

signals:
    void sigCurTimeChanged(int aDilgIndx);

private slots:
    void mPosCurSentBegin_TimeModified(int aTimeMs);
    void mPosCurSentEnd_TimeModified(int aTimeMs);

private:
    // The kept dialogue, when it is one of the material's; else -1.
    int KeptDilgIndx() const;

    NmMtrlInfo::IMtrlInfo* m_IMtrlInfo;
    NmMtrlInfo::IMtrlInfoModify* m_IMtrlInfoModify;
    NmMtrlInfo::IMtrlInfoFixed* m_IMtrlInfoFixed;
    NmGlblDef::NmModiDilg::SActvModiDilgPos m_ActvDilgPos;
    QLabel* mLabelCurDilg;
    NmComm::TModifyPosWidget* mPosCurSentBegin;
    NmComm::TModifyPosWidget* mPosCurSentEnd;
    QCheckBox* mChkKeepLength;
    int m_MtrlLenMs;
};

} // namespace NmDilg
} // namespace NmPlayMtrlModi
