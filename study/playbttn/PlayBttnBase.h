#pragma once
// The play-button bar of a learning play frame: turns clicks into sigBttnClick with the
// button's id and follows the frame's play state and paragraph situation in which buttons are
// enabled and shown. It holds no playing logic and never talks to a controller or player.
#include <QWidget>

#include "study/playbttn/PlayBttnId.h"

class QButtonGroup;
class QFrame;
class QToolButton;

namespace NmSetting {
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlBase;
} // namespace NmSettingPlayCtrl
} // namespace NmSetting

namespace NmPlayMtrl {

class FPlayBttnBase : public QWidget {
    Q_OBJECT
public:
    explicit FPlayBttnBase(QWidget* aParent);

    // The mode's play-control setting, not owned; "PrgpMode" decides the paragraph buttons.
    void SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting);
    // Records the state, then enables the buttons for it (subclasses call this first).
    virtual void SetPlayState(int aState);
    // More than one paragraph shows the paragraph buttons; "to the end" ones stay hidden.
    void SetPrgpCount(int aCount);
    void SetCurPrgp(int aPrgpIndx);
    void UpdatePrgpBttns();
    // The dialogue mode's next-dialogue operation on the (hidden) indicator.
    void UpdateNxtOperLabel();

    int GetPlayState() const { return m_PlayState; }
    int GetPrgpCount() const { return m_PrgpCount; }
    int GetCurPrgp() const { return m_CurPrgp; }
    // The button of an id, or null for an id this bar does not carry.
    QToolButton* Bttn(int aId) const;

signals:
    void sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn);
    // Emitted by the frame after the learner toggled paragraph mode.
    void sigPlayCtrlChanged();

protected slots:
    void mBttnGroupCtrl_Clicked(int aId);

protected:
    // Subclass constructors call this once: CreateUi, InitBttnTips, the button group.
    void Build();
    virtual void CreateUi();
    virtual void InitBttnTips();

    QToolButton* NewBttn(bool aEnabled);
    // The translated text, "Hotkey: " and the key names.
    static QString TipText(const char* aText, const char* aContext, const QList<int>& aHotKeys);
    static void SetBttnIcon(QToolButton* aBttn, const char* aFileName);
    void SetPauseTip();
    // The ids of the material-begin ... paragraph-end buttons (dialogue or time numbering).
    virtual int IdOf(QToolButton* aBttn) const = 0;

    QToolButton* m_pBttnB;
    QToolButton* m_pBttnE;
    QToolButton* m_pBttnFB;
    QToolButton* m_pBttnFF;
    QToolButton* m_pBttnPB;
    QToolButton* m_pBttnPE;
    QToolButton* m_pBttnPl;
    QToolButton* m_pBttnPs;
    QToolButton* m_pBttnSt;
    QToolButton* m_pBttnPrev; // created by the subclass
    QToolButton* m_pBttnNext; // created by the subclass
    QFrame* m_pFrameNxtOper;
    QToolButton* m_pBttnNxtOper;
    QButtonGroup* m_pBttnGroupCtrl;

    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* m_pSetting;
    int m_PrgpCount;
    int m_CurPrgp;
    int m_PlayState;
};

} // namespace NmPlayMtrl
