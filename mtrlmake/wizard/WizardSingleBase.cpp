/*
 * Adds the audio-track, name and one-material converting pages to the base, and skips the
 * audio-track page when the media file has one audio stream. Going forward, sigOnlyOneAudioStream
 * schedules next(); going back, leaving the page after the audio page schedules back(). Both moves
 * run from a 50 ms single-shot timer, after the wizard finishes its current page switch.
 */
#include "mtrlmake/wizard/WizardSingleBase.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/pages/SelAudioStreamPage.h"

#include <QTimer>

namespace NmMtrlMake {
namespace NmCommon {

TWizardSingleBase::TWizardSingleBase(QWidget* aParent)
    : TWizardBase(aParent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    mSelAudioStreamPage = new TSelAudioStreamPage(this);
    mChangeMtrlNamePage = new TChangeMtrlNamePage(this);
    mConvertPageSingle = new TConvertPageSingle(this);
    AdoptConvertPage(mConvertPageSingle);
    mTimerDelayOper = new QTimer(this);
    mTimerDelayOper->setInterval(50);
    mTimerDelayOper->setSingleShot(true);
    connect(mTimerDelayOper, &QTimer::timeout, this, &TWizardSingleBase::mTimerDelayOper_timeout);
    connect(mSelAudioStreamPage, &TSelAudioStreamPage::sigOnlyOneAudioStream, this,
            &TWizardSingleBase::mSelAudioStreamPage_sigOnlyOneAudioStream);
}

void TWizardSingleBase::Wizard_currentIdChanged(int aId)
{
    // This runs on every entry to the audio-track page, forward or back, and does not chain to
    // TWizardBase, whose handler does nothing.
    if (aId == m_AudioPageId)
        mSelAudioStreamPage->OpenMediaFile();
}

void TWizardSingleBase::mSelAudioStreamPage_sigOnlyOneAudioStream()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 1,
            "media file only contain one audio track, skipping this page.\n");
    m_DelayOper = kDelayOper_Next;
    mTimerDelayOper->start();
}

void TWizardSingleBase::cleanupPage(int aId)
{
    QWizard::cleanupPage(aId);
    // For example, in the VobSub wizard the audio page is id 2 and the language page id 3. Back
    // from 3 calls cleanupPage(3), lands on 2 and, with one stream, moves back again to the input
    // page.
    if (aId == m_AudioPageId + 1 && mSelAudioStreamPage->StreamCountState() == 1) {
        m_DelayOper = kDelayOper_Back;
        mTimerDelayOper->start();
    }
}

void TWizardSingleBase::mTimerDelayOper_timeout()
{
    if (m_DelayOper == kDelayOper_Next)
        next();
    else if (m_DelayOper == kDelayOper_Back)
        back();
    // The operation is cleared, so a later timeout without a new request does nothing.
    m_DelayOper = kDelayOper_None;
}

} // namespace NmCommon
} // namespace NmMtrlMake
