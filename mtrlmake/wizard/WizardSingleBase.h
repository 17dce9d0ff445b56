#pragma once
// The base of the one-material wizards: adds the audio-track page, the name page and the
// one-material converting page, and passes over the audio-track page when the media file has
// only one audio stream.
#include "mtrlmake/wizard/WizardBase.h"

class QTimer;

namespace NmMtrlMake {
namespace NmCommon {

class TChangeMtrlNamePage;
class TConvertPageSingle;
class TSelAudioStreamPage;

class TWizardSingleBase : public TWizardBase {
    Q_OBJECT

public:
    enum EnDelayOper : int { kDelayOper_None = 0, kDelayOper_Next = 1, kDelayOper_Back = 2 };

    explicit TWizardSingleBase(QWidget* aParent);

    void cleanupPage(int aId) override;

    TSelAudioStreamPage* SelAudioStreamPage() const { return mSelAudioStreamPage; }
    TChangeMtrlNamePage* ChangeMtrlNamePage() const { return mChangeMtrlNamePage; }
    TConvertPageSingle* ConvertPageSingle() const { return mConvertPageSingle; }
    int AudioPageId() const { return m_AudioPageId; }

public slots:
    void Wizard_currentIdChanged(int aId) override;
    void mSelAudioStreamPage_sigOnlyOneAudioStream();
    void mTimerDelayOper_timeout();

protected:
    TSelAudioStreamPage* mSelAudioStreamPage;
    TChangeMtrlNamePage* mChangeMtrlNamePage;
    TConvertPageSingle* mConvertPageSingle;
    // The derived wizard stores the id addPage gave the audio-track page.
    int m_AudioPageId = -1;
    QTimer* mTimerDelayOper;
    int m_DelayOper = kDelayOper_None;
};

} // namespace NmCommon
} // namespace NmMtrlMake
