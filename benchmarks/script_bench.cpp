// What the learner waits for in the script panes of a 5000-dialogue material: opening a
// material (delimiter lists), one layout of text rows and of picture rows, and a position
// report that needs no layout. Targets: under 20 ms, 15 ms, 50 ms and 1 ms.
#include "foundation/app/DiffColor.h"
#include "foundation/setting/SettingParts.h"
#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/script/DrawMtrlLrnDilg.h"
#include "study/script/DrawMtrlLrnTime.h"
#include "support/SubPictureWriter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 100 paragraphs of 50 dialogues each, every dialogue in its own 3000 ms slot.
const int kDilgCount = 5000;
const int kPrgpCount = 100;

// Builds a 500 × 40 picture whose top and bottom four rows stay code 0; rows 4 to 35 carry runs of
// 7 zeros and 14 ones, from (i / 7) % 3. For example, i = 2000 gives 285 % 3 = 0, so code 0. aCtrl
// receives what BuildSubPicture writes.
QByteArray Packet(int* aCtrl)
{
    ParlaTest::SSubPicture pic;
    pic.x1 = 100;
    pic.y1 = 400;
    pic.width = 500;
    pic.height = 40;
    pic.codes.assign(size_t(pic.width * pic.height), 0);
    for (int i = pic.width * 4; i < pic.width * 36; ++i)
        pic.codes[size_t(i)] = uint8_t((i / 7) % 3 == 0 ? 0 : 1);
    pic.uniformRowsAsLineEnd = false;
    return ParlaTest::BuildSubPicture(pic, aCtrl);
}

// Creates, fills and saves a material in its own temporary folder, then loads it again through
// IMtrlInfo, so the panes read it as they read an opened file.
class CBenchMtrl {
public:
    explicit CBenchMtrl(EnDilgKind aKind)
    {
        const QString base = m_Dir.filePath(QStringLiteral("mtrl"));
        const QByteArray base8 = QFile::encodeName(base);
        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        create->CreateMtrl(base, base8.constData(), kPrgpCount, kDilgCount, QStringLiteral("ogg"), "mha", aKind);
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        // perPrgp = 50, so paragraph p spans p × 150000 to (p + 1) × 150000 ms, matching dialogues
        // 50p to 50p + 49.
        const int perPrgp = kDilgCount / kPrgpCount;
        for (int p = 0; p < kPrgpCount; ++p)
            fixed->setPrgpTimeRange(p, p * perPrgp * 3000, (p + 1) * perPrgp * 3000);
        int ctrl = 0;
        QByteArray packet;
        if (aKind == kDilgKind_VobSub) {
            uint32_t palette[16] = {};
            const uint32_t custom[4] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
            fixed->setVobSubPalette(palette, true, custom);
            packet = Packet(&ctrl);
        }
        for (int i = 0; i < kDilgCount; ++i) {
            // Dialogue i runs from i × 3000 + 200 to i × 3000 + 2400, leaving 800 ms gaps; for
            // example, dialogue 2000 runs from 6000200 to 6002400.
            fixed->setDilgBeginMs(i, i * 3000 + 200);
            fixed->setDilgEndMs(i, i * 3000 + 2400);
            fixed->setDilgOrigTxt(
                i, QStringLiteral("Line %1 of the target language, long enough to wrap once in a column.").arg(i));
            fixed->setDilgTranTxt(
                i, QStringLiteral("Zeile %1 in der Muttersprache, lang genug für einen Umbruch.").arg(i));
            if (aKind == kDilgKind_VobSub) {
                const auto* bytes = reinterpret_cast<const uint8_t*>(packet.constData());
                // The same packet serves as both the original and the translation picture of every
                // dialogue.
                fixed->AddDilgOrigGlyph(i, bytes, int(packet.size()), ctrl);
                fixed->AddDilgTranGlyph(i, bytes, int(packet.size()), ctrl);
            }
        }
        create->SaveToMtrlFile();
        m_Info.reset(NmMtrlInfo::CreateMtrlInfo());
        m_Info->LoadFromMtrlFile(base, base8.constData());
        // 5000 × 3000 = 15000000 ms, the end of the last paragraph.
        m_Info->GetMtrlInfoFixed()->setMtrlDurationMs(kDilgCount * 3000);
    }
    NmMtrlInfo::IMtrlInfo* Info() { return m_Info.get(); }

private:
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Info;
};

// One QApplication for the whole process, created offscreen so no display is needed; argc and argv
// are static because QApplication keeps references to them.
void App()
{
    static int argc = 1;
    static char name[] = "script_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        InitDiffColors(5);
    }
}

// Setting, material and size are applied before show, and processEvents lets pending layout and
// painting finish before any timing starts.
template <class TPane>
void Show(TPane& aPane, CBenchMtrl& aMtrl, NmSetting::CSettingDrawDilg& aSetting)
{
    aPane.SetMtrl(aMtrl.Info());
    aPane.SetSetting(&aSetting);
    aPane.LoadSetting();
    aPane.MtrlOpened();
    aPane.resize(900, 700);
    aPane.show();
    QCoreApplication::processEvents();
}

void BM_OpenMaterial(benchmark::State& state)
{
    App();
    CBenchMtrl mtrl(kDilgKind_Txt);
    NmSetting::CSettingDrawDilg setting;
    UIDrawMtrl::WDrawMtrlLrnDilg pane(kDilgMark_Ls);
    Show(pane, mtrl, setting);
    // Each iteration closes and reopens the material and then selects its first dialogue.
    for (auto _ : state) {
        pane.MtrlClosed();
        pane.MtrlOpened();
        pane.SetCurDilg(0);
    }
}
BENCHMARK(BM_OpenMaterial)->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State& state)
{
    App();
    CBenchMtrl mtrl(state.range(0) ? kDilgKind_VobSub : kDilgKind_Txt);
    NmSetting::CSettingDrawDilg setting;
    UIDrawMtrl::WDrawMtrlLrnDilg pane(kDilgMark_Ls);
    Show(pane, mtrl, setting);
    int first = 0;
    for (auto _ : state) {
        // 97 shares no factor with 5000, so the first row visits every dialogue before repeating,
        // and each jump forces a layout far from the last one.
        first = (first + 97) % kDilgCount;
        pane.ScrollToDilg(first);
    }
    state.SetLabel(state.range(0) ? "pictures" : "text");
}
BENCHMARK(BM_Layout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PositionWithoutLayout(benchmark::State& state)
{
    App();
    CBenchMtrl mtrl(kDilgKind_Txt);
    NmSetting::CSettingDrawDilg setting;
    UIDrawMtrl::WDrawMtrlLrnTime pane;
    Show(pane, mtrl, setting);
    // 2000 × 3000 + 500 = 6000500 lies inside dialogue 2000, which runs from 6000200 to 6002400.
    pane.SetPlayPos(kDilgPos_InDilg, 2000, 2000 * 3000 + 500);
    int step = 0;
    for (auto _ : state) {
        // Alternates between dialogues 2000 and 2001, so every report changes the current
        // dialogue.
        const int d = 2000 + (step++ % 2);
        pane.SetPlayPos(kDilgPos_InDilg, d, d * 3000 + 500);
    }
    // The first visible dialogue is expected to still be 1998, as after the first report; any
    // other value means the reports moved the view.
    if (pane.FirstVisibleDilg() != 1998)
        state.SkipWithError("the position report laid out");
}
BENCHMARK(BM_PositionWithoutLayout)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
