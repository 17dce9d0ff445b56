#pragma once
// One language chooser of a VobSub file: its streams in a combo box (with a last "None"
// entry) and the chosen stream's sub-pictures, browsed one by one, so the user sees which
// stream holds which language. Each chooser has its own loader of the VobSub engine.
#include <QWidget>

class IVobSubLoader;
class QComboBox;
class QLabel;
class QToolButton;

namespace NmMtrlMake {
namespace NmVobSub {

class TSelVobSubLangIndx : public QWidget {
    Q_OBJECT

public:
    explicit TSelVobSubLangIndx(QWidget* aParent = nullptr);
    ~TSelVobSubLangIndx() override;

    void SetTitle(const QString& aTitle);
    // A loader from the engine when there is none yet; 0, or -1 without one.
    int InitializeSubLoader();
    bool HasLoader() const { return m_pIVobSubLoader != nullptr; }
    // Opens the ".idx" file aPath and lists its streams, the first one chosen. 0, or the
    // engine's code (shown in a box) with the list emptied.
    int OpenVobSub(const QString& aPath);
    void CloseVobSub();
    // Closes the file and empties the list and the picture.
    void Empty();
    // Shows picture aDilgIndx of the chosen stream; 0, or -1 for an index outside the stream.
    int DrawImage(int aDilgIndx);

    QComboBox* Combo() const { return mComboLangIdx; }
    QLabel* ImageLabel() const { return mLabelImage; }
    QToolButton* BttnPrev() const { return mBttnPrev; }
    QToolButton* BttnNext() const { return mBttnNext; }
    int CurDilgIndx() const { return m_CurDilgIndx; }

signals:
    void IndxChanged(int aIndx);

public slots:
    void mBttnPrev_Clicked();
    void mBttnNext_Clicked();
    void mComboLangIdx_currentIndexChanged(int aIndx);

private:
    void ClearImage();
    void EmptyList();

    QLabel* mLabelTitle = nullptr;
    QComboBox* mComboLangIdx = nullptr;
    QToolButton* mBttnPrev = nullptr;
    QToolButton* mBttnNext = nullptr;
    QLabel* mLabelImage = nullptr;
    IVobSubLoader* m_pIVobSubLoader = nullptr;
    int m_CurLangIndx = -1;
    int m_CurDilgIndx = -1;
};

} // namespace NmVobSub
} // namespace NmMtrlMake
