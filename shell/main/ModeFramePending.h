#pragma once
// A mode frame for a mode whose frame is not part of the program yet: it takes every call of
// the mode-frame interface, keeps the time it is handed, and says that the mode is not built.
#include "study/lrnmode/ILrnModeFrame.h"

#include <QFrame>

class QLabel;

namespace UIMain {

class TModeFramePending : public QFrame, public NmLrnMode::ILrnModeFrame {
    Q_OBJECT
    Q_INTERFACES(NmLrnMode::ILrnModeFrame)

public:
    TModeFramePending(const QString& aText, QWidget* aParent = nullptr);
    ~TModeFramePending() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int SetSetting(NmSetting::ISetting* aSetting) override;
    int GetCurTimeMs() override;
    int Activate() override;
    int DeActivate() override;
    int OpenMtrl() override;
    int CloseMtrl() override;
    int CtrlStop() override;
    bool KeyPress(QKeyEvent* aEvent) override;

    // Where the modification page would open; kept so that the mode switch can hand it over.
    // The window reaches it by name through the meta-object, so it must be invokable.
    Q_INVOKABLE void SetStartTimeMs(int aMs);
    int StartTimeMs() const { return m_StartTimeMs; }

private:
    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    QLabel* mLblText = nullptr;
    int m_StartTimeMs = 0;
};

} // namespace UIMain
