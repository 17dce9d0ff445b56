#pragma once
// The angle page of the DVD wizard: the disc's title sets, program chains and angles as a
// tree, the longest angle chosen at first, with the chosen angle's length, size and streams.
#include <QWizardPage>

class QLabel;
class QTreeWidget;

namespace NmDll {
namespace NmDVDRipper {
class IDVDSubRipper;
}
} // namespace NmDll
namespace UIBase {
class TDispSingleErrorWidget;
}

namespace NmMtrlMake {
namespace NmDVD {

class TDVDTreeItem;

class TDVDSelAnglePage : public QWizardPage {
    Q_OBJECT

public:
    explicit TDVDSelAnglePage(QWidget* aParent = nullptr);

    void SetRipper(NmDll::NmDVDRipper::IDVDSubRipper* aRipper) { m_pRipper = aRipper; }

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    QTreeWidget* DVDTree() const { return mDVDTree; }
    QTreeWidget* StreamTree() const { return mStreamTree; }
    QLabel* LabelSelLength() const { return mLabelSelLength; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }
    TDVDTreeItem* CurAngleItem() const { return m_pCurAngleItem; }

    // "Selected length: h:m:s  nMByte" of an angle of aSec seconds and aKb kilobytes.
    static QString LengthText(int aSec, int aKb);

signals:
    void sigChangeWizardStage(int aStage);

public slots:
    void mDVDTree_itemSelectionChanged();

private:
    void FillTree();

    NmDll::NmDVDRipper::IDVDSubRipper* m_pRipper = nullptr;
    TDVDTreeItem* m_pCurAngleItem = nullptr;
    int m_AudioStreamCount = 0;
    int m_SubStreamCount = 0;
    QTreeWidget* mDVDTree = nullptr;
    QTreeWidget* mStreamTree = nullptr;
    QLabel* mLabelSelLength = nullptr;
    UIBase::TDispSingleErrorWidget* mErrLine = nullptr;
};

} // namespace NmDVD
} // namespace NmMtrlMake
