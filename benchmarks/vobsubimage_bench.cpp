// Decoding and scaling a typical sub-picture (720 x 100, two lines of text) to the width of a
// script column, as the script display does for every picture it draws. The decoder's
// buffers are reused between calls, as in the program.
#include "mtrlinfo/VobSubImageFastStretch.h"

#include "support/SubPictureWriter.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

namespace {

// Two lines of subtitle text as a DVD shows them: white letters with a black outline on a
// transparent background, rendered with a real font and cut to the four codes.
ParlaTest::SSubPicture TypicalPicture()
{
    QImage img(720, 100, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        QFont font("DejaVu Sans");
        font.setPixelSize(34);
        font.setBold(true);
        QPainterPath path;
        path.addText(40, 42, font, "I told you we should have left");
        path.addText(70, 88, font, "before the rain started, Martin.");
        p.strokePath(path, QPen(Qt::black, 4));
        p.fillPath(path, Qt::white);
    }
    ParlaTest::SSubPicture pic;
    pic.x1 = 0;
    pic.y1 = 450;
    pic.width = 720;
    pic.height = 100;
    pic.colorWord = 0x3210;
    pic.contrastWord = 0xFFF0;
    pic.codes.resize(size_t(pic.width) * pic.height);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const QRgb c = img.pixel(x, y);
            uint8_t code = 0;
            if (qAlpha(c) >= 128)
                code = qGray(c) >= 128 ? 1 : 2;
            pic.codes[size_t(y) * pic.width + x] = code;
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
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    dec.GetStretchImage(bytes, int(pkt.size()), ctrl, 600, 720, &px, &w, &h);
    state.counters["packet_bytes"] = double(pkt.size());
    state.counters["out_w"] = w;
    state.counters["out_h"] = h;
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

int main(int argc, char** argv)
{
    // Text rendering needs the GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
