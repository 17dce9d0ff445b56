#pragma once
// Stand-ins for a page's play frame and script pane while those are not part of the program:
// they take every call of their interface, change nothing and say that the part is missing.
#include "modify/script/IDrawMtrlModiBase.h"
#include "study/playframe/IPlayMtrlModi.h"

#include <QFrame>

namespace NmLrnMode {
namespace NmModify {

class TPlayMtrlModiPending : public QFrame, public NmPlayMtrl::IPlayMtrlModi {
    Q_OBJECT
    Q_INTERFACES(NmPlayMtrl::IPlayMtrlModi)

public:
    explicit TPlayMtrlModiPending(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo*) override { return 0; }
    int SetSetting(NmSetting::ISetting*) override { return 0; }
    int iActivate() override { return 0; }
    int iDeActivate() override { return 0; }
    int iOpenMtrl() override { return 0; }
    int iCloseMtrl() override { return 0; }
    int CtrlStop() override { return 0; }
    bool HandleKey(QKeyEvent*) override { return false; }
};

class TDrawMtrlModiPending : public QFrame, public UIDrawMtrl::IDrawMtrlModiBase {
    Q_OBJECT
    Q_INTERFACES(UIDrawMtrl::IDrawMtrlModiBase)

public:
    explicit TDrawMtrlModiPending(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo*) override { return 0; }
    int SetSetting(NmSetting::ISettingDrawDilg*) override { return 0; }
    int LoadSetting() override { return 0; }
    int SettingChanged() override { return 0; }
    int MtrlOpened() override { return 0; }
    int MtrlClosed() override { return 0; }
    bool KeyPress(QKeyEvent*) override { return false; }
    int RefreshMtrl() override { return 0; }
};

} // namespace NmModify
} // namespace NmLrnMode
