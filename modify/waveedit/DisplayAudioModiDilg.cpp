/*
 * The dialogue kind of waveform composite, built on a dialogue editor and a dialogue thumbnail.
 * Opening, closing, selecting and refreshing are passed to both, and the ruler and thumbnail then
 * follow the editor's view. The editor's selection and time changes go to the thumbnail and out as
 * this composite's signals. A click on the thumbnail selects in the editor, and a drag on it
 * scrolls like the ruler.
 */
#include "modify/waveedit/DisplayAudioModiDilg.h"

#include "modify/waveedit/DrawAudioModiDilg.h"
#include "modify/thumbnail/ThumbnailModiDilg.h"

namespace NmDisplayAudio {
namespace NmDilg {

using namespace NmGlblDef::NmModiDilg;

WDisplayAudioModiDilg::WDisplayAudioModiDilg(QWidget* aParent)
    : WDisplayAudioModiBase(aParent), m_pAudioDraw(new FDrawAudioModiDilg(this)),
      m_pThumbnail(new NmPlay::NmThumbnail::WThumbnailModiDilg(this))
{
    // The slider starts at a zoom of 50.
    Build(m_pAudioDraw, m_pThumbnail, 50);
    connect(m_pAudioDraw, &FDrawAudioModiDilg::sigDrawActvPosChanged, this,
            &WDisplayAudioModiDilg::mAudioDraw_sigDrawActvPosChanged);
    connect(m_pAudioDraw, &FDrawAudioModiDilg::sigDrawDilgTimeChanged, this,
            &WDisplayAudioModiDilg::mAudioDraw_sigDrawDilgTimeChanged);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailModiDilg::sigThumbnailModiDilgClicked, this,
            &WDisplayAudioModiDilg::mThumbnailModiDilg_sigThumbnailClicked);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailModiDilg::sigScrollBlck, this,
            &WDisplayAudioModiDilg::mThumbnailModiDilg_sigScrollBlck);
}

int WDisplayAudioModiDilg::OpenMtrl()
{
    // The length is read from the material before the editor opens it.
    TakeDuration();
    const int result = m_pAudioDraw->OpenMtrl();
    m_pThumbnail->MtrlOpened();
    // Forced, since the thumbnail that has just opened the material no longer shows any view.
    FollowEditor(true);
    return result;
}

int WDisplayAudioModiDilg::CloseMtrl()
{
    m_pAudioDraw->CloseMtrl();
    m_pThumbnail->MtrlClosed();
    // Only the length is reset; the begin and the scale stay as they were.
    m_DurationMs = 0;
    return 0;
}

int WDisplayAudioModiDilg::SetActvPos(SActvModiDilgPos aPos)
{
    m_pAudioDraw->SetActvPos(aPos);
    m_pThumbnail->SetActvDilgPos(aPos);
    // Selecting can move the editor's view without it reporting a new begin.
    FollowEditor();
    return 0;
}

int WDisplayAudioModiDilg::RefreshMtrl(const SActvModiDilgPos* aPos)
{
    m_pThumbnail->RefreshMtrl(aPos);
    m_pAudioDraw->RefreshMtrl(aPos);
    FollowEditor();
    return 0;
}

int WDisplayAudioModiDilg::Redraw() { return m_pAudioDraw->Redraw(); }

int WDisplayAudioModiDilg::RefreshDilgTimes(int aFrom, int aTo)
{
    // Only dialogues aFrom..aTo are redrawn in the strip, while the editor redraws in full; the
    // editor's result is what is returned.
    m_pThumbnail->RefreshDilgs(aFrom, aTo);
    return m_pAudioDraw->Redraw();
}

int WDisplayAudioModiDilg::PlayTo(int aState, int aMs) { return m_pAudioDraw->PlayTo(aState, aMs); }

int WDisplayAudioModiDilg::SetNewSelTimes(int aBeginMs, int aEndMs)
{
    return m_pAudioDraw->SetNewSelTimes(aBeginMs, aEndMs);
}

int WDisplayAudioModiDilg::GetActvPos(int* aType, int* aDilgIndx, int* aBeginMs, int* aEndMs)
{
    return m_pAudioDraw->GetActvPos(aType, aDilgIndx, aBeginMs, aEndMs);
}

void WDisplayAudioModiDilg::mAudioDraw_sigDrawActvPosChanged(SActvModiDilgPos a_ActiveSel)
{
    // The thumbnail marks the editor's new selection before it is reported out.
    m_pThumbnail->SetActvDilgPos(a_ActiveSel);
    emit sigDisplayActvPosChanged(a_ActiveSel);
}

void WDisplayAudioModiDilg::mAudioDraw_sigDrawDilgTimeChanged(SActvModiDilgPos a_ActvPos)
{
    // A new selection is no dialogue yet: the strip shows nothing of it.
    if (a_ActvPos.mType == kActvModiDilgPos_Exist)
        m_pThumbnail->RefreshDilg(a_ActvPos.mDilgIndx);
    // The signal carries the type and the index, not the whole position.
    emit sigDisplayDilgTimeChanged(EnActvModiDilgPosType(a_ActvPos.mType), a_ActvPos.mDilgIndx);
}

void WDisplayAudioModiDilg::mThumbnailModiDilg_sigScrollBlck(int a_DiffMs) { ScrollBy(a_DiffMs); }

void WDisplayAudioModiDilg::mThumbnailModiDilg_sigThumbnailClicked(SActvModiDilgPos a_ActvModiDilgPos)
{
    // The thumbnail made the click itself, so only the editor is told before it is reported out.
    m_pAudioDraw->SetActvPos(a_ActvModiDilgPos);
    emit sigDisplayActvPosChanged(a_ActvModiDilgPos);
}

// The base calls this when the zoom changes.
void WDisplayAudioModiDilg::EditorSetMsPerPixel(int aMsPerPixel) { m_pAudioDraw->SetMsPerPixel(aMsPerPixel); }

void WDisplayAudioModiDilg::ThumbnailSetWaveBlck(int aBeginMs, int aEndMs)
{
    m_pThumbnail->SetWaveBlck(aBeginMs, aEndMs);
}

} // namespace NmDilg
} // namespace NmDisplayAudio
