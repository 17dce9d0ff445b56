// Decoding and scaling a typical sub-picture (720 x 100, two lines of text) to the width of a
// script column, as the script display does for every picture it draws. The decoder's
// buffers are reused between calls, as in the program.
#include "mtrlinfo/VobSubImageFastStretch.h"

#include "support/SubPictureWriter.h"

#include <benchmark/benchmark.h>

namespace {

// Text-like content: strokes of text colour with an outline on a transparent background.
ParlaTest::SSubPicture TypicalPicture()
{
    ParlaTest::SSubPicture pic;
    pic.x1 = 0;
    pic.y1 = 450;
    pic.width = 720;
    pic.height = 100;
    pic.colorWord = 0x3210;
    pic.contrastWord = 0xFFF0;
    pic.codes.assign(size_t(pic.width) * pic.height, 0);
    for (int line = 0; line < 2; ++line)
        for (int y = 10 + line * 45; y < 45 + line * 45; ++y)
            for (int x = 60; x < 660; ++x) {
                const int gx = x % 14, gy = (y - 10) % 45;
                uint8_t c = 0;
                if (gx == 3 || gx == 8 || gy == 4 || gy == 16 || gy == 30)
                    c = 1;
                if ((gx == 2 || gx == 4 || gx == 7 || gx == 9) && gy > 2 && gy < 32)
                    c = c ? c : 2;
                pic.codes[size_t(y) * pic.width + x] = c;
            }
    return pic;
}

void BM_DecodeAndScale720x100To600(benchmark::State& state)
{
    int ctrl = 0;
    const QByteArray pkt = ParlaTest::BuildSubPicture(TypicalPicture(), &ctrl);
    uint32_t pal[16] = {0, 0x00FFFFFF, 0x00000000, 0x00808080};
    uint32_t custom[4] = {};
    NmMtrlInfoCommon::CVobSubImageFastStretch dec;
    dec.SetPalette(false, pal, custom);
    const auto* bytes = reinterpret_cast<const uint8_t*>(pkt.constData());
    for (auto _ : state) {
        const uint32_t* px = nullptr;
        int w = 0, h = 0;
        dec.GetStretchImage(bytes, int(pkt.size()), ctrl, 600, 720, &px, &w, &h);
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(w);
    }
    state.counters["packet_bytes"] = double(pkt.size());
}
BENCHMARK(BM_DecodeAndScale720x100To600)->Unit(benchmark::kMicrosecond);

// The decode step alone, to see how the time splits.
void BM_Decode720x100(benchmark::State& state)
{
    int ctrl = 0;
    const QByteArray pkt = ParlaTest::BuildSubPicture(TypicalPicture(), &ctrl);
    uint32_t pal[16] = {0, 0x00FFFFFF, 0x00000000, 0x00808080};
    uint32_t custom[4] = {};
    NmMtrlInfoCommon::CVobSubImageFastStretch dec;
    dec.SetPalette(false, pal, custom);
    const auto* bytes = reinterpret_cast<const uint8_t*>(pkt.constData());
    for (auto _ : state) {
        const uint32_t* px = nullptr;
        int w = 0, h = 0;
        dec.GetImage(bytes, int(pkt.size()), ctrl, &px, &w, &h);
        benchmark::DoNotOptimize(px);
    }
}
BENCHMARK(BM_Decode720x100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
