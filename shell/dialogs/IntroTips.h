#pragma once
// The start-up tips: five pages introducing the program, with a box on the last page that
// turns them off. The opener reads the box after the dialog has closed, however it closed.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace UIMain {

class FIntroTips : public QDialog {
    Q_OBJECT

public:
    explicit FIntroTips(QWidget* aParent = nullptr, Qt::WindowFlags aFlags = Qt::WindowFlags());
    ~FIntroTips() override;

    void ShowTip();
    bool IsNeverShow() const;

    int CurPage() const { return m_CurPage; }
    QLabel* TitleLabel() const { return mLblTitle; }
    QLabel* TextLabel() const { return mLblText; }
    QCheckBox* NeverShowBox() const { return mChkNeverShow; }
    QPushButton* BttnPrev() const { return mBttnPrevTips; }
    QPushButton* BttnNext() const { return mBttnNextTips; }
    QPushButton* BttnQuickHelp() const { return mBttnQuickHelp; }
    QPushButton* BttnCancel() const { return mBttnCancel; }

    // The quick-start page of the help, below the program folder.
    static QString QuickHelpPath();

public slots:
    void mBttnPrevTips_clicked();
    void mBttnNextTips_clicked();
    void mBttnQuickHelp_clicked();
    void WWWLink_clicked(QString aURL);

private:
    QLabel* mLblTitle = nullptr;
    QLabel* mLblText = nullptr;
    QCheckBox* mChkNeverShow = nullptr;
    QPushButton* mBttnQuickHelp = nullptr;
    QPushButton* mBttnPrevTips = nullptr;
    QPushButton* mBttnNextTips = nullptr;
    QPushButton* mBttnCancel = nullptr;
    int m_CurPage = 0;
    const int m_PageCount = 5;
};

} // namespace UIMain
