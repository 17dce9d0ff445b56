#pragma once
// The smaller base of the update wizard, which brings its own converting page: the output page,
// the library manager, the window's look and the guarded closing.
#include "mtrlmake/wizard/ConvertStatus.h"

#include <QWizard>

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMake {
namespace NmCommon {

class TSelOutPage;

class TWizardBaseV2 : public QWizard {
    Q_OBJECT

public:
    TWizardBaseV2(QWidget* aParent, Qt::WindowFlags aFlags);

    virtual int SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr);

    bool IsConverting() const { return m_bConverting; }
    TSelOutPage* SelOutPage() const { return mSelOutPage; }

    void reject() override;

signals:
    void sigMtrlLibChanged();
    // A converting page is about to replace the material aMtrlBase (see its signal).
    void sigReplacingMtrl(const QString& aMtrlBase, bool* aKeep);

public slots:
    void mConvertPage_sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus);

protected:
    void closeEvent(QCloseEvent* aEvent) override;

    TSelOutPage* mSelOutPage;
    NmMtrlMgr::IMtrlMgr* m_pMtrlMgr = nullptr;
    bool m_bConverting = false;
};

} // namespace NmCommon
} // namespace NmMtrlMake
