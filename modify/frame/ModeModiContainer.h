#pragma once
// The main window's modification mode: a tab bar over the dialogue page and the paragraphing
// page. Only the current page is shown and receives the window's calls; a tab change closes
// the material in the outgoing page and opens it in the incoming one at the same time.
#include "study/lrnmode/ILrnModeFrame.h"

#include <QWidget>

class QTabBar;

namespace NmLrnMode {

class IModiModeFrame;

struct SModiPageEntry {
    int mTabIndx = -1;
    int mModeId = -1;
    QWidget* mPage = nullptr;
    IModiModeFrame* mIModiModeFrame = nullptr;
};

class TModeModiContainer : public QWidget, public ILrnModeFrame {
    Q_OBJECT
    Q_INTERFACES(NmLrnMode::ILrnModeFrame)

public:
    explicit TModeModiContainer(QWidget* aParent = nullptr);
    ~TModeModiContainer() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int SetSetting(NmSetting::ISetting* aSetting) override;
    int GetCurTimeMs() override;
    int Activate() override;
    int DeActivate() override;
    int OpenMtrl() override;
    int CloseMtrl() override;
    int CtrlStop() override;
    bool KeyPress(QKeyEvent* aEvent) override;

    // The learner's time in the mode being left; the current page opens there. The main
    // window reaches it by name, so it must stay invokable.
    Q_INVOKABLE int SetStartTimeMs(int aMs);

    QTabBar* TabBar() const { return mTabBar; }
    const SModiPageEntry& PageEntry(int aTabIndx) const { return m_Pages[aTabIndx]; }
    const SModiPageEntry& CurPageEntry() const { return *m_pCurPage; }

public slots:
    void mTabBar_currentChanged(int a_Indx);

private:
    static constexpr int m_PageCount = 2;
    QTabBar* mTabBar = nullptr;
    SModiPageEntry m_Pages[m_PageCount];
    SModiPageEntry* m_pCurPage = nullptr;
};

} // namespace NmLrnMode
