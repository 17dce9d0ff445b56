/*
 * Builds version-1 sample data for tests: text dialogues in mixed scripts, and a VobSub material
 * whose pictures are real sub-picture packets made by BuildSubPicture from generated code
 * patterns. It also builds a history whose every value is derived from its mode, dialogue and mark
 * index.
 */
#include "support/MtrlV1Samples.h"

#include "support/SubPictureWriter.h"

namespace ParlaTest {

std::vector<SMtfTxtDilg> SampleMtfTxtDilgs()
{
    std::vector<SMtfTxtDilg> d(3);
    d[0] = {0, 1000, 2500, QStringLiteral("Bonjour, \u00e7a va ?"), QStringLiteral("\u4f60\u597d"), QString()};
    d[1] = {1, 3000, 4200, QStringLiteral("Second line"), QString(), QStringLiteral("third text")};
    // The emoji takes two UTF-16 code units, so this text's length in units exceeds its character
    // count.
    d[2] = {2, 5000, 7777, QStringLiteral("\U0001F600 last"), QStringLiteral("Zuletzt"), QString()};
    return d;
}

QByteArray SamplePacket(int aWidth, int aHeight, int aSeed, int* aCtrlOffset)
{
    SSubPicture pic;
    pic.x1 = 10 + aSeed;
    pic.y1 = 400;
    pic.width = aWidth;
    pic.height = aHeight;
    // One code per pixel, row-major.
    pic.codes.resize(size_t(aWidth) * aHeight);
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x)
            pic.codes[size_t(y) * aWidth + x] = uint8_t(((x / (2 + aSeed)) + y) % 4);
    return BuildSubPicture(pic, aCtrlOffset);
}

SMtfVobSub SampleMtfVobSub()
{
    SMtfVobSub v;
    for (int i = 0; i < 2; ++i) {
        SMtfGlyph g;
        int ctrl = 0;
        // The orig pictures are 40x10 and 48x10 with seeds 0 and 1, the tran pictures 30x8 and
        // 36x8 with seeds 3 and 4, so all four packets differ.
        g.packet = SamplePacket(40 + 8 * i, 10, i, &ctrl);
        g.ctrlOffset = int16_t(ctrl);
        v.orig.push_back(g);
        g.packet = SamplePacket(30 + 6 * i, 8, 3 + i, &ctrl);
        g.ctrlOffset = int16_t(ctrl);
        v.tran.push_back(g);
    }
    v.dilgs = {
        {1000, 2000, 0, 0, QString(), QString()},
        {3000, 4000, -1, 1, QStringLiteral("kept"), QString()},
        {5000, 6000, 1, -1, QString(), QStringLiteral("also kept")},
        {7000, 8000, 2, 0, QString(), QString()},
    };
    v.origId = QStringLiteral("en");
    v.origName = QStringLiteral("English");
    v.tranId = QStringLiteral("zh");
    v.tranName = QStringLiteral("\u4e2d\u6587 subtitles 123"); // 16 units exactly: no terminator
    for (int i = 0; i < 16; ++i)
        v.palette[i] = 0x00102030u + uint32_t(i) * 0x00010101u;
    v.custom[0] = 0x00ffffff;
    v.custom[1] = 0x00000000;
    v.custom[2] = 0x00808080;
    v.custom[3] = 0x00ff0000;
    v.useCustom = 1;
    return v;
}

SMha SampleMha(int aDilgCount)
{
    SMha h;
    h.dilgCount = int16_t(aDilgCount);
    for (int m = 0; m < 3; ++m) {
        // Mode 2 gets a first time of 1600000200 and a total of 3600 * 3 + 7 = 10807.
        h.modes[m][0] = 1600000000 + m * 100; // first time
        h.modes[m][1] = 1700000000 + m * 100; // last time
        h.modes[m][2] = 3600 * (m + 1) + 7;   // total duration
        h.modes[m][3] = 10 + m;               // last position
    }
    h.modifyPos = 42;
    h.records.resize(size_t(aDilgCount));
    for (int i = 0; i < aDilgCount; ++i) {
        for (int k = 0; k < 7; ++k)
            h.records[size_t(i)].marks[k] = uint8_t(10 * (i + 1) + k + 1);
        // Odd dialogues get "note 1", "note 3" and so on; even ones get no comment.
        h.records[size_t(i)].comment = i % 2 ? QStringLiteral("note %1").arg(i) : QString();
    }
    return h;
}

} // namespace ParlaTest
