/*
 * Ties the paragraph editor and the paragraph thumbnail strip together through the shared
 * composite base, passing calls from outside to both and relaying their signals outward. Each
 * setter hands the delimiter to the thumbnail first, then to the editor, whose result it returns,
 * and then calls FollowEditor. Editor changes are pushed to the thumbnail before they are
 * re-emitted. Thumbnail selections are pushed to the editor before they are re-emitted. Both
 * children are created with this composite as their parent.
 */
#include "modify/waveedit/DisplayAudioModiPrgp.h"

#include "modify/waveedit/DrawAudioModiPrgp.h"
#include "modify/thumbnail/ThumbnailModiPrgp.h"

namespace NmDisplayAudio {
namespace NmPrgp {

using namespace NmGlblDef::NmModiPrgp;

WDisplayAudioModiPrgp::WDisplayAudioModiPrgp(QWidget* aParent)
    : WDisplayAudioModiBase(aParent), m_pAudioDraw(new FDrawAudioModiPrgp(this)),
      m_pThumbnail(new NmPlay::NmThumbnail::WThumbnailModiPrgp(this))
{
    // Build must run before the connects; the four connections carry the editor's two change
    // signals and the thumbnail's selection and scroll requests into this composite's slots.
    Build(m_pAudioDraw, m_pThumbnail, 75);
    connect(m_pAudioDraw, &FDrawAudioModiPrgp::sigDrawActiveDlmtChanged, this,
            &WDisplayAudioModiPrgp::mAudioDraw_sigDrawActiveDlmtChanged);
    connect(m_pAudioDraw, &FDrawAudioModiPrgp::sigDrawPrgpDlmtTimeChanged, this,
            &WDisplayAudioModiPrgp::mAudioDraw_sigDrawPrgpDlmtTimeChanged);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailModiPrgp::sigSelChanged, this,
            &WDisplayAudioModiPrgp::mPrgpThumbnail_sigSelChanged);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailModiPrgp::sigScrollBlck, this,
            &WDisplayAudioModiPrgp::mPrgpThumbnail_sigScrollBlck);
}

int WDisplayAudioModiPrgp::OpenMtrl(const int* aStartMs)
{
    // TakeDuration runs before the editor opens, and the thumbnail hears of the material only
    // after the editor has opened it.
    TakeDuration();
    const int result = m_pAudioDraw->OpenMtrl(aStartMs);
    m_pThumbnail->MtrlOpened();
    FollowEditor(true);
    return result;
}

// Ignores what the editor's CloseMtrl returns and always returns 0; the duration goes back to 0 as
// it was before any open.
int WDisplayAudioModiPrgp::CloseMtrl()
{
    m_pAudioDraw->CloseMtrl();
    m_pThumbnail->MtrlClosed();
    m_DurationMs = 0;
    return 0;
}

int WDisplayAudioModiPrgp::SetActvDlmt(const SActvPrgpDlmt* aDlmt)
{
    m_pThumbnail->SetActvPrgpDlmt(aDlmt);
    const int result = m_pAudioDraw->SetActvDlmt(aDlmt);
    FollowEditor();
    return result;
}

int WDisplayAudioModiPrgp::RefreshMtrl(const SActvPrgpDlmt* aDlmt)
{
    m_pThumbnail->SetActvPrgpDlmt(aDlmt);
    const int result = m_pAudioDraw->RefreshMtrl(aDlmt);
    FollowEditor();
    return result;
}

int WDisplayAudioModiPrgp::SetDlmtTime(const SActvPrgpDlmt* aDlmt)
{
    m_pThumbnail->SetActvPrgpDlmt(aDlmt);
    const int result = m_pAudioDraw->SetDlmtTime(aDlmt);
    FollowEditor();
    return result;
}

// The play position goes only to the editor; the thumbnail gets nothing here.
int WDisplayAudioModiPrgp::iSetPlayPos(int aState, int aMs) { return m_pAudioDraw->PlayTo(aState, aMs); }

int WDisplayAudioModiPrgp::GetActvDlmt(SActvPrgpDlmt* aDlmt) { return m_pAudioDraw->GetActvDlmt(aDlmt); }

void WDisplayAudioModiPrgp::mAudioDraw_sigDrawActiveDlmtChanged(SActvPrgpDlmt a_PrgpPos)
{
    // The thumbnail gets a pointer to this local copy only for the length of the call.
    m_pThumbnail->SetActvPrgpDlmt(&a_PrgpPos);
    emit sigDisplayActiveDlmtChanged(a_PrgpPos);
}

void WDisplayAudioModiPrgp::mAudioDraw_sigDrawPrgpDlmtTimeChanged(SActvPrgpDlmt a_DlmtPos)
{
    m_pThumbnail->SetActvPrgpDlmt(&a_DlmtPos);
    emit sigDisplayPrgpDlmtTimeChanged(a_DlmtPos);
}

void WDisplayAudioModiPrgp::mPrgpThumbnail_sigScrollBlck(int a_DiffMs) { ScrollBy(a_DiffMs); }

// The thumbnail already shows this delimiter, so only the editor is set before the change goes
// out.
void WDisplayAudioModiPrgp::mPrgpThumbnail_sigSelChanged(SActvPrgpDlmt a_DlmtPos)
{
    m_pAudioDraw->SetActvDlmt(&a_DlmtPos);
    emit sigDisplayActiveDlmtChanged(a_DlmtPos);
}

void WDisplayAudioModiPrgp::EditorSetMsPerPixel(int aMsPerPixel) { m_pAudioDraw->SetMsPerPixel(aMsPerPixel); }

void WDisplayAudioModiPrgp::ThumbnailSetWaveBlck(int aBeginMs, int aEndMs)
{
    m_pThumbnail->SetWaveBlck(aBeginMs, aEndMs);
}

} // namespace NmPrgp
} // namespace NmDisplayAudio
