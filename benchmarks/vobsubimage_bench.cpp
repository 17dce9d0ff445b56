// Decoding and scaling a typical sub-picture (720 x 100, two lines of text) to the width of a
// script column, as the script display does for every picture it draws. The decoder's
// buffers are reused between calls, as in the program.
#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"

#include "mtrlinfo/blocks/DilgInfoVobSubV2.h"

#include "support/SubPictureBlockWriter.h"
#include "support/SubPictureWriter.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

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

// Opening a VobSub material: its dialogue block of about 20 MB, almost all picture data,
// read from a file in the page cache. The reference reads the same bytes with one fread.
struct SBigBlock {
    QTemporaryDir dir;
    QByteArray path;
    int length = 0;
    SBigBlock()
    {
        int ctrl = 0;
        const QByteArray pkt = ParlaTest::BuildSubPicture(TypicalPicture(), &ctrl);
        ParlaTest::SSubPictureBlockFixture fix;
        const int dilgs = 20 * 1024 * 1024 / (2 * int(pkt.size()));
        for (int i = 0; i < dilgs; ++i) {
            ParlaTest::SSubPictureDilgFixture d;
            d.beginMs = 2000 * i;
            d.endMs = 2000 * i + 1500;
            d.origPicture = i;
            d.tranPicture = i;
            fix.dilgs.push_back(d);
            fix.orig.push_back({int32_t(2 * i * pkt.size()), int16_t(pkt.size()), int16_t(ctrl)});
            fix.tran.push_back({int32_t((2 * i + 1) * pkt.size()), int16_t(pkt.size()), int16_t(ctrl)});
            fix.pictureData += pkt;
            fix.pictureData += pkt;
        }
        const QByteArray bytes = ParlaTest::SubPictureBlockBytes(fix);
        length = int(bytes.size());
        path = dir.filePath("block.bin").toUtf8();
        FILE* f = fopen(path.constData(), "wb");
        fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
        fclose(f);
    }
};

SBigBlock& BigBlock()
{
    static SBigBlock block;
    return block;
}

void BM_LoadVobSubBlock20MB(benchmark::State& state)
{
    SBigBlock& big = BigBlock();
    for (auto _ : state) {
        FILE* f = fopen(big.path.constData(), "rb");
        NmMtrlInfoV2::CDilgInfoVobSubV2 block;
        const int rc = block.LoadFromFileStream(f, 0, big.length);
        fclose(f);
        if (rc != 0)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(block.getDilgCount());
    }
    state.counters["MB"] = big.length / 1048576.0;
}
BENCHMARK(BM_LoadVobSubBlock20MB)->Unit(benchmark::kMillisecond);

void BM_ReferenceFreadSameFile(benchmark::State& state)
{
    SBigBlock& big = BigBlock();
    std::vector<char> buf(size_t(big.length));
    for (auto _ : state) {
        FILE* f = fopen(big.path.constData(), "rb");
        const size_t n = fread(buf.data(), 1, buf.size(), f);
        fclose(f);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReferenceFreadSameFile)->Unit(benchmark::kMillisecond);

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
