#pragma once
// The widget every script pane derives from: the material's parts, the first visible dialogue
// and how many are shown, a scroll bar over the dialogue indexes, paging, the script hotkeys
// and the paragraph delimiter lists. Subclasses lay the rows out and paint them.
#include <QWidget>

class QKeyEvent;
class QScrollBar;

namespace NmDbg {
class CPerfTimer;
}
namespace NmSetting {
class ISettingDrawDilg;
}
namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoHist;
} // namespace NmMtrlInfo

namespace UIDrawMtrl {

class CCalcPrgpDlmt;

class WDrawMtrlBase : public QWidget {
    Q_OBJECT
public:
    explicit WDrawMtrlBase(QWidget* aParent = nullptr);
    ~WDrawMtrlBase() override;

    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    virtual int SetSetting(NmSetting::ISettingDrawDilg* aSetting);
    virtual int MtrlOpened();
    virtual int MtrlClosed();
    // True when the key was one of the script hotkeys (or a repeat of one dropped by the guard).
    virtual bool KeyPress(QKeyEvent* aEvent);
    virtual int Relayout() = 0;
    virtual int ScrollTo(int aDilgIndx) = 0;
    // Both return the first visible dialogue afterwards.
    virtual int PageDown();
    virtual int PageUp();

    // -1 when the material has no dialogue.
    int ClampDilgIndx(int& aDilgIndx);
    int ScrollToDilg(int aDilgIndx);

    int FirstVisibleDilg() const { return m_FirstVisibleDilg; }
    int VisibleDilgCount() const { return m_VisibleDilgCount; }
    QScrollBar* ScrollBar() const { return m_pScrollBar; }

signals:
    void sigSynchSeek(int aSeekSentIndx);

protected slots:
    void mScrollBarPos_actionTriggered(int aAction);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

    int DilgCount() const;

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pMtrlInfoFixed;
    NmMtrlInfo::IMtrlInfoHist* m_pMtrlInfoHist;
    NmSetting::ISettingDrawDilg* m_pSetting;
    int m_FirstVisibleDilg;
    int m_VisibleDilgCount;
    int m_LastPageEstimate;
    CCalcPrgpDlmt* m_pCalcPrgpDlmt;
    QScrollBar* m_pScrollBar;
    bool m_bSelfMove;
    NmDbg::CPerfTimer* m_pTimer;
    // Stopwatch time (us) when the last script hotkey had been dealt with.
    double m_GuardTime;
    // Window-system time (ms) of the last script hotkey handled, and when the pane was ready
    // again after it: repeats stamped in between were queued while the pane was busy.
    unsigned long long m_GuardEventTs;
    unsigned long long m_GuardReadyTs;

private:
    void MoveSlider(int aDilgIndx);
};

} // namespace UIDrawMtrl
