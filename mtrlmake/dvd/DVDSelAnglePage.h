#pragma once
// The angle page of the DVD wizard: the disc's title sets, program chains and angles as a
// tree, the longest angle chosen at first, with the chosen angle's length, size and streams.
// The titles are read on a thread of their own (a stalled drive must not freeze the window);
// meanwhile the page says so, and Back or the wizard's Cancel end the reading at once.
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

class CDiscWait;
class TDiscBusyLine;
class TDVDTreeItem;

class TDVDSelAnglePage : public QWizardPage {
    Q_OBJECT

public:
    explicit TDVDSelAnglePage(QWidget* aParent = nullptr);

    // Ends a reading still running on the ripper set before.
    void SetRipper(NmDll::NmDVDRipper::IDVDSubRipper* aRipper);

    void initializePage() override;
    // Back: the reading ends at once.
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;

    // Ends a running reading of the titles at once; the trees stay empty.
    void CancelListing();
    bool IsListing() const;

    QTreeWidget* DVDTree() const { return mDVDTree; }
    QTreeWidget* StreamTree() const { return mStreamTree; }
    QLabel* LabelSelLength() const { return mLabelSelLength; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }
    TDVDTreeItem* CurAngleItem() const { return m_pCurAngleItem; }
    TDiscBusyLine* BusyLine() const { return mBusyLine; }

    // "Selected length: h:m:s  nMByte" of an angle of aSec seconds and aKb kilobytes.
    static QString LengthText(int aSec, int aKb);

signals:
    void sigChangeWizardStage(int aStage);

public slots:
    void mDVDTree_itemSelectionChanged();

private:
    void Listing_sigDone(int aCode);
    void ClearTree();
    void FillTree();

    NmDll::NmDVDRipper::IDVDSubRipper* m_pRipper = nullptr;
    CDiscWait* m_pListing = nullptr;
    TDVDTreeItem* m_pCurAngleItem = nullptr;
    int m_AudioStreamCount = 0;
    int m_SubStreamCount = 0;
    QTreeWidget* mDVDTree = nullptr;
    QTreeWidget* mStreamTree = nullptr;
    QLabel* mLabelSelLength = nullptr;
    UIBase::TDispSingleErrorWidget* mErrLine = nullptr;
    TDiscBusyLine* mBusyLine = nullptr;
};

} // namespace NmDVD
} // namespace NmMtrlMake
