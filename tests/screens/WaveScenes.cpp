// The waveform editors of the editing mode on a spoken material: the dialogue composite with a
// swept selection and a dragged edge, the paragraph composite with a proposed delimiter.
#include "SceneRegistry.h"

#include "foundation/app/DiffColor.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "modify/waveedit/DisplayAudioModiDilg.h"
#include "modify/waveedit/DisplayAudioModiPrgp.h"
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "modify/waveedit/DrawAudioModiPrgp.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "support/AudioFixtures.h"
#include "support/Tools.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ParlaScreens {
namespace {

// Six spoken lines, one every 3 s; each dialogue spans its line's speech.
std::shared_ptr<NmMtrlInfo::IMtrlInfo> SpokenMaterial(const QString& aRoot)
{
    static const char* const kLines[] = {
        "Where were you last night?",
        "At the station, waiting for the last train.",
        "It never came.",
        "Then how did you get home?",
        "I walked. It took three hours.",
        "You could have called me.",
    };
    // Must equal the number of entries in kLines; both loops below index kLines and speechMs up to
    // it.
    const int count = 6;
    // The audio engine is loaded before any material is created or loaded below.
    NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so");
    const QString base = aRoot + QStringLiteral("/spoken");
    QStringList parts;
    std::vector<int> speechMs;
    for (int i = 0; i < count; ++i) {
        const QString raw = aRoot + QStringLiteral("/line%1.wav").arg(i);
        const QString padded = aRoot + QStringLiteral("/pad%1.wav").arg(i);
        ParlaTest::RunTool("espeak-ng", {"-w", raw, QString::fromUtf8(kLines[i])});
        const auto len = ParlaTest::RunTool("soxi", {"-D", raw});
        // Speech length in ms, capped at 2700. For example, soxi reporting 1.84 gives 1840, and
        // 3.1 gives 2700. With the 200 ms lead-in, each dialogue then ends by 2900 ms into its 3 s
        // slot.
        speechMs.push_back(std::min(int(len.out.trimmed().toDouble() * 1000), 2700));
        // Resamples to 22050 Hz mono, adds 0.2 s of silence before and 3 s after, then trims to
        // exactly 3 s. Line i therefore starts at i*3000 + 200 ms of the joined file.
        ParlaTest::MakeWithSox(padded, {raw, "-r", "22050", "-c", "1", "OUT", "pad", "0.2", "3", "trim", "0", "3"});
        parts << padded;
    }
    QStringList concat = parts;
    concat << "OUT";
    // Six 3 s parts joined give 18 s, the duration set on the loaded material below.
    ParlaTest::MakeWithSox(base + QStringLiteral(".wav"), concat);
    ParlaTest::MakeWithFfmpeg(base + QStringLiteral(".ogg"),
                              {"-v", "error", "-i", base + QStringLiteral(".wav"), "-c:a", "libvorbis"});
    const QByteArray base8 = QFile::encodeName(base);
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    create->CreateMtrl(base, base8.constData(), 2, count, QStringLiteral("ogg"), "hst", kDilgKind_Txt);
    NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
    for (int i = 0; i < count; ++i) {
        // For example, dialogue 1 begins at 3200 and ends at 3200 + speechMs[1], which matches the
        // audio laid out above.
        fixed->setDilgBeginMs(i, i * 3000 + 200);
        fixed->setDilgEndMs(i, i * 3000 + 200 + speechMs[i]);
        fixed->setDilgOrigTxt(i, QString::fromUtf8(kLines[i]));
    }
    // Two paragraphs of 9 s each: dialogues 0–2 fall in the first, 3–5 in the second.
    fixed->setPrgpTimeRange(0, 0, 9000);
    fixed->setPrgpTimeRange(1, 9000, 18000);
    create->SaveToMtrlFile();
    auto info = std::shared_ptr<NmMtrlInfo::IMtrlInfo>(NmMtrlInfo::CreateMtrlInfo());
    info->SetHistFileExt("hst");
    info->LoadFromMtrlFile(base, base8.constData());
    // Set on the loaded material as six 3 s slots, 18000 ms.
    info->GetMtrlInfoFixed()->setMtrlDurationMs(18000);
    return info;
}

// Sends one synthetic left-button mouse event straight to aWidget at height 30.
void Mouse(QWidget* aWidget, QEvent::Type aType, int aX)
{
    // The half pixel puts the point in the middle of pixel aX rather than on its edge.
    const QPointF pos(aX + 0.5, 30);
    // A move carries no triggering button but reports the left button as held. A release reports
    // no button held. A press has the left button both as trigger and as held.
    QMouseEvent e(aType, pos, aWidget->mapToGlobal(pos), aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(aWidget, &e);
}

SScene Editors(const QString& aRoot)
{
    SScene scene;
    InitDiffColors(6);
    auto info = SpokenMaterial(aRoot);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* dilg = new NmDisplayAudio::NmDilg::WDisplayAudioModiDilg(page);
    auto* prgp = new NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp(page);
    prgp->Editor()->SeedPlacement(1);
    layout->addWidget(dilg);
    layout->addWidget(prgp);
    page->resize(1000, 560);
    dilg->SetMtrl(info.get());
    prgp->SetMtrl(info.get());
    // The page is shown and its events are processed first, so the editors already have their
    // layout sizes when the materials open.
    page->show();
    QApplication::processEvents();
    dilg->OpenMtrl();
    const int start = 3000;
    // Passed by address: the paragraph editor opens at 3000 ms.
    prgp->OpenMtrl(&start);

    // Select dialogue 1, drag its end edge 40 px later, then sweep a selection after it.
    dilg->SetActvPos(
        {NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, 1, 3200, info->GetMtrlInfoFixed()->getDilgEndMs(1)});
    auto* editor = dilg->Editor();
    // Pixel x of dialogue 1's end, from the editor's visible start and scale. For example, an end
    // of 4900 ms with BeginMs 0 and 10 ms per pixel gives 490.
    const int endX = (info->GetMtrlInfoFixed()->getDilgEndMs(1) - editor->BeginMs()) / editor->MsPerPixel();
    // Press on the end edge, move in two 20 px steps, and release 40 px to the right: a drag of
    // the edge.
    Mouse(editor, QEvent::MouseButtonPress, endX);
    Mouse(editor, QEvent::MouseMove, endX + 20);
    Mouse(editor, QEvent::MouseMove, endX + 40);
    Mouse(editor, QEvent::MouseButtonRelease, endX + 40);
    // The sweep starts at 8400 ms, inside the third 3 s slot (6000–9000). The release lands 80 px
    // further, 20 px past the last move.
    const int sweepX = (8400 - editor->BeginMs()) / editor->MsPerPixel();
    Mouse(editor, QEvent::MouseButtonPress, sweepX);
    Mouse(editor, QEvent::MouseMove, sweepX + 60);
    Mouse(editor, QEvent::MouseButtonRelease, sweepX + 80);

    auto* pEditor = prgp->Editor();
    // A click at x 700 followed by a buttonless move to 600 leaves the paragraph editor hovering
    // away from where it was clicked.
    Mouse(pEditor, QEvent::MouseButtonPress, 700);
    Mouse(pEditor, QEvent::MouseButtonRelease, 700);
    Mouse(pEditor, QEvent::MouseMove, 600);

    scene.m_pWidget.reset(page);
    // The editors only received raw pointers to the material, so the scene keeps it alive.
    scene.m_Keep.push_back(info);
    return scene;
}

const CSceneRegistration kWaveEditors("waveeditors", Editors, 1000, 560);

} // namespace
} // namespace ParlaScreens
