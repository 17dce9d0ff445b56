#include "modify/frame/ModeModiContainer.h"

#include "foundation/widgets/QuietScroll.h"
#include "modify/frame/IModiModeFrame.h"
#include "modify/frame/LrnModeModiDilg.h"
#include "modify/frame/LrnModeModiPrgp.h"
#include "mtrlinfo/common/LrnMode.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace NmLrnMode {

TModeModiContainer::TModeModiContainer(QWidget* aParent) : QWidget(aParent)
{
    mTabBar = new QTabBar(this);
    mTabBar->addTab(QCoreApplication::translate("TModify", "Dialogue"));
    mTabBar->addTab(QCoreApplication::translate("TModify", "Paragraphing"));
    mTabBar->setExpanding(false);
    // Two tabs, both named in full: where the page scrolls, the row above it asks for their width
    // instead of squeezing them behind scroll buttons.
    mTabBar->setUsesScrollButtons(false);
    // With the focus the bar would take the arrow keys, which are the page's hotkeys.
    mTabBar->setFocusPolicy(Qt::NoFocus);
    auto* tabRow = new QHBoxLayout();
    tabRow->addWidget(mTabBar, 1);
    tabRow->addStretch(2);

    auto* pageFrame = new QFrame(this);
    auto* pageRow = new QHBoxLayout(pageFrame);
    pageRow->setSpacing(1);
    pageRow->setContentsMargins(0, 0, 0, 0);
    auto* dilg = new NmModify::TLrnModeModiDilg(pageFrame);
    auto* prgp = new NmModify::TLrnModeModiPrgp(pageFrame);
    pageRow->addWidget(dilg);
    pageRow->addWidget(prgp);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tabRow);
    // On a screen smaller than the pages' minimum (a scale factor of 2 on 1280x720) the page
    // scrolls; the tab bar stays in view.
    auto* pageScroll = new UIBase::TContentScroll(this);
    pageScroll->setWidget(pageFrame);
    layout->addWidget(pageScroll);

    QWidget* const pages[m_PageCount] = {dilg, prgp};
    for (int i = 0; i < m_PageCount; ++i) {
        m_Pages[i].mTabIndx = i;
        m_Pages[i].mModeId = kLrnMode_Modify;
        m_Pages[i].mPage = pages[i];
        m_Pages[i].mIModiModeFrame = qobject_cast<IModiModeFrame*>(pages[i]);
    }
    m_pCurPage = &m_Pages[0];
    prgp->hide();

    connect(mTabBar, &QTabBar::currentChanged, this, &TModeModiContainer::mTabBar_currentChanged);
}

TModeModiContainer::~TModeModiContainer() = default;

int TModeModiContainer::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    for (SModiPageEntry& page : m_Pages)
        page.mIModiModeFrame->SetMtrl(aMtrlInfo);
    return 0;
}

int TModeModiContainer::SetSetting(NmSetting::ISetting* aSetting)
{
    for (SModiPageEntry& page : m_Pages)
        page.mIModiModeFrame->SetSetting(aSetting);
    return 0;
}

// The pages hand their position to each other themselves; the window never asks for it here.
int TModeModiContainer::GetCurTimeMs() { return 0; }

int TModeModiContainer::Activate() { return m_pCurPage->mIModiModeFrame->Activate(); }
int TModeModiContainer::DeActivate() { return m_pCurPage->mIModiModeFrame->DeActivate(); }
int TModeModiContainer::OpenMtrl() { return m_pCurPage->mIModiModeFrame->OpenMtrl(); }
int TModeModiContainer::CloseMtrl() { return m_pCurPage->mIModiModeFrame->CloseMtrl(); }
int TModeModiContainer::CtrlStop() { return m_pCurPage->mIModiModeFrame->CtrlStop(); }
bool TModeModiContainer::KeyPress(QKeyEvent* aEvent) { return m_pCurPage->mIModiModeFrame->KeyPress(aEvent); }

int TModeModiContainer::SetStartTimeMs(int aMs) { return m_pCurPage->mIModiModeFrame->SetStartTimeMs(aMs); }

void TModeModiContainer::mTabBar_currentChanged(int a_Indx)
{
    if (a_Indx < 0 || a_Indx >= m_PageCount || a_Indx == m_pCurPage->mTabIndx)
        return;
    SModiPageEntry* next = &m_Pages[a_Indx];
    const int startMs = m_pCurPage->mIModiModeFrame->GetCurTimeMs();
    if (m_pCurPage->mIModiModeFrame->DeActivate() == kLrnModeFrame_Stayed) {
        // The learner stays with the unsaved edits: so does the tab.
        const QSignalBlocker blocker(mTabBar);
        mTabBar->setCurrentIndex(m_pCurPage->mTabIndx);
        return;
    }
    next->mIModiModeFrame->SetStartTimeMs(startMs);
    m_pCurPage->mPage->hide();
    next->mPage->show();
    next->mIModiModeFrame->Activate();
    m_pCurPage = next;
}

} // namespace NmLrnMode
