// The dialogue page's play frame and its time editors.
#include "SceneRegistry.h"

#include "modify/playdilg/PlayMtrlModiDilg.h"
#include "modify/timeedit/ModiCurDilgTime.h"
#include "modify/timeedit/ModiGroupDilgTime.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "support/MsgBoxWatcher.h"

#include <QFile>
#include <QVBoxLayout>

namespace ParlaScreens {

namespace {

using namespace NmGlblDef::NmModiDilg;

// A frame as the page opens it, on dialogue 2; aAudio false takes the audio away first.
SScene PlayFrame(const QString& aRoot, bool aAudio)
{
    SScene scene;
    auto info = NightMaterial(aRoot);
    if (!aAudio)
        QFile::remove(info->GetAudioFilePath());
    auto* frame = new NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg();
    frame->SetMtrl(info.get());
    frame->iActivate();
    // The engine's error box about the missing audio is answered; the frame shows the rest.
    ParlaTest::WatchMsgBoxes([&] { frame->iOpenMtrl(); });
    SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
    CalcActvModiDilgPosByIndx(2, info->GetMtrlInfoFixed(), &pos);
    frame->aSeekToActvDilgPos(pos, false);
    frame->SetGroupRangeFrom(2);
    scene.m_pWidget.reset(frame);
    scene.m_Keep.push_back(info);
    return scene;
}

// Both editors, the current-dialogue one (hidden in the frame) above the batch one.
SScene TimeEditors(const QString& aRoot)
{
    SScene scene;
    auto info = NightMaterial(aRoot);
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    auto* cur = new NmPlayMtrlModi::NmDilg::FModiCurDilgTime(box);
    auto* group = new NmPlayMtrlModi::NmDilg::FModiGroupDilgTime(box);
    column->addWidget(cur);
    column->addWidget(group);
    column->addStretch();
    cur->SetMtrl(info.get());
    cur->OpenMtrl();
    SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
    CalcActvModiDilgPosByIndx(11, info->GetMtrlInfoFixed(), &pos);
    cur->SetActvPos(pos);
    group->SetMtrl(info.get());
    group->OpenMtrl();
    group->SetRangeFrom(11);
    scene.m_pWidget.reset(box);
    scene.m_Keep.push_back(info);
    return scene;
}

const CSceneRegistration kModiDilgFrame(
    "modidilgframe", [](const QString& aRoot) { return PlayFrame(aRoot, true); }, 1100, 300);
const CSceneRegistration kModiDilgNoAudio(
    "modidilgnoaudio", [](const QString& aRoot) { return PlayFrame(aRoot, false); }, 1100, 300);
const CSceneRegistration kTimeEditors("timeeditors", TimeEditors, 700, 0);

} // namespace

} // namespace ParlaScreens
