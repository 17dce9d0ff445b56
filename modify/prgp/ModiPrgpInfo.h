#pragma once
// The paragraph list under the paragraphing waveform: every paragraph with its begin and end,
// "Merge" for a run of selected paragraphs, and a box with the current paragraph's times and
// dialogue range. Reads the fixed part; writes only merges.
#include "mtrlinfo/common/ActvPrgpDlmt.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QWidget>

class QGroupBox;
class QItemSelectionModel;
class QStandardItemModel;
class QToolButton;
class QTreeView;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo
namespace UIBase {
class QZorSpinBox;
}

namespace NmPlayMtrlModi {
namespace NmComm {
class TModifyPosWidget;
}
namespace NmChpt {

class FModiPrgpInfo : public QWidget {
    Q_OBJECT

public:
    explicit FModiPrgpInfo(QWidget* aParent = nullptr);
    ~FModiPrgpInfo() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    // Fills the list; with aMs, the paragraph at that time becomes current.
    int OpenMtrl(int* aMs);
    int CloseMtrl();
    // Rebuilds the list after the paragraphs changed; with aPos, shows its paragraph.
    int RefreshMtrl(NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aPos);
    int SetActvPrgpDlmt(NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aPos);
    // Delimiter aDlmtIndx moved: the two cells that show it; -1 for an index outside the list.
    int SetDlmtTime(int aDlmtIndx);
    void ShowCurPrgp(bool aKeepSelection, int aPrgpIndx);

    QTreeView* PrgpView() const { return mPrgpView; }
    QStandardItemModel* Model() const { return mModel; }
    QToolButton* BttnMerge() const { return mBttnMerge; }
    QGroupBox* GroupCurPrgp() const { return mGroupCurPrgp; }
    NmComm::TModifyPosWidget* PosCurPrgpBegin() const { return mPosCurPrgpBegin; }
    NmComm::TModifyPosWidget* PosCurPrgpEnd() const { return mPosCurPrgpEnd; }
    UIBase::QZorSpinBox* SpinCurPrgpBeginDilg() const { return mSpinCurPrgpBeginDilg; }
    UIBase::QZorSpinBox* SpinCurPrgpEndDilg() const { return mSpinCurPrgpEndDilg; }
    int CurPrgpIndx() const { return m_CurPrgpIndx; }

signals:
    void sigPrgpPosChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpSelPos);
    void sigPrgpInfoChanged();
    void sigPrgpDlmtTimeChanged(int a_PrgpDlmtIndx);

public slots:
    void mPosCurPrgpBegin_sigTimeModified(int aTimeMs);
    void mPosCurPrgpEnd_sigTimeModified(int aTimeMs);
    void mPrgpView_doubleClicked(QModelIndex index);
    void mSelectionModel_selectionChanged(QItemSelection selected, QItemSelection deselected);
    void mBttnMerge_clicked();

private:
    int PrgpCount() const;
    // The lowest and highest selected row; n - 1 and 0 with nothing selected.
    void SelectedRange(int& aLow, int& aHigh, int& aCount) const;

    NmMtrlInfo::IMtrlInfo* m_IMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_IMtrlInfoFixed = nullptr;
    NmMtrlInfo::IMtrlInfoModify* m_IMtrlInfoModify = nullptr;
    int m_MtrlLenMs = 0;
    int m_CurPrgpIndx = -1;
    QTreeView* mPrgpView = nullptr;
    QStandardItemModel* mModel = nullptr;
    QItemSelectionModel* mSelectionModel = nullptr;
    QToolButton* mBttnMerge = nullptr;
    QGroupBox* mGroupCurPrgp = nullptr;
    NmComm::TModifyPosWidget* mPosCurPrgpBegin = nullptr;
    NmComm::TModifyPosWidget* mPosCurPrgpEnd = nullptr;
    UIBase::QZorSpinBox* mSpinCurPrgpBeginDilg = nullptr;
    UIBase::QZorSpinBox* mSpinCurPrgpEndDilg = nullptr;
};

} // namespace NmChpt
} // namespace NmPlayMtrlModi
