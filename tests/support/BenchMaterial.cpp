/*
 * Chooses the folders the benchmarks write to, makes a long sine tone with sox once and caches it,
 * and builds text materials whose dialogue timings follow fixed formulas. The version-2 and
 * version-1 builders give the same dialogue times and lines.
 */
#include "support/BenchMaterial.h"

#include "support/AudioFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ParlaTest {

// /dev/shm is used whenever it exists. Otherwise the system temporary folder is used.
QString BenchDir() { return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath(); }

QString BenchDiskDir()
{
    // The benchmark's own folder lies in the build folder.
    const QString exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return exeDir.isEmpty() ? QDir::currentPath() : exeDir;
}

QString BenchDirOn(bool aOnDisk) { return aOnDisk ? BenchDiskDir() : BenchDir(); }

QString TwoHourOgg(const QString& aCacheDir)
{
    QDir().mkpath(aCacheDir);
    const QString ogg = QDir(aCacheDir).filePath(QStringLiteral("twohours.ogg"));
    // The file is made only when it is missing, so every later call reuses it from aCacheDir.
    if (!QFile::exists(ogg))
        MakeWithSox(ogg,
                    {"-n", "-r", "8000", "-c", "1", "OUT", "synth", "7200", "sine", "300", "tremolo", "0.3", "80"});
    // Empty when sox failed to write the file.
    return QFile::exists(ogg) ? ogg : QString();
}

namespace {

constexpr int kDilgSpacingMs = 3000;

QString TypicalTargetLine(int aIndx)
{
    return QStringLiteral("Line %1 of the target language, of typical length.").arg(aIndx);
}

QString TypicalNativeLine(int aIndx)
{
    return QStringLiteral("Zeile %1 in der Muttersprache, \u00fcblich lang.").arg(aIndx);
}

} // namespace

namespace {

// Dialogue i of aDilgCount spoken from aBegin(i) to aEnd(i) in aPrgpCount equal paragraphs.
template <typename Begin, typename End>
SMf2Fixture TextMaterial(int aDilgCount, int aPrgpCount, int aDurationMs, Begin aBegin, End aEnd)
{
    SMf2Fixture fx;
    fx.durationMs = aDurationMs;
    // Paragraph bounds are computed in 64 bits so that p times the duration cannot overflow for
    // long materials. Consecutive paragraphs share a boundary. For example, 3 paragraphs over
    // 10000 ms give 0-3333, 3333-6666 and 6666-10000.
    for (int p = 0; p < aPrgpCount; ++p)
        fx.prgps.push_back(
            {int(int64_t(p) * fx.durationMs / aPrgpCount), int(int64_t(p + 1) * fx.durationMs / aPrgpCount), {}, {}});
    fx.dilgs.resize(aDilgCount);
    for (int i = 0; i < aDilgCount; ++i) {
        fx.dilgs[i].indx = int16_t(i);
        fx.dilgs[i].beginMs = aBegin(i);
        fx.dilgs[i].endMs = aEnd(i);
        fx.dilgs[i].txt[0] = TypicalTargetLine(i);
        fx.dilgs[i].txt[1] = TypicalNativeLine(i);
    }
    return fx;
}

} // namespace

SMf2Fixture TypicalTextMaterial(int aDilgCount, int aPrgpCount)
{
    // The duration is the dialogue count times 3000 ms. Dialogue 2, for example, runs from 6200 to
    // 8400 ms.
    return TextMaterial(
        aDilgCount, aPrgpCount, aDilgCount * kDilgSpacingMs, [](int i) { return i * kDilgSpacingMs + 200; },
        [](int i) { return i * kDilgSpacingMs + 2400; });
}

SMf2Fixture SpreadTextMaterial(int aDilgCount, int aPrgpCount, int aDurationMs)
{
    // The slot is computed as a double and each bound is truncated. For example, 10 dialogues over
    // 8000 ms give an 800 ms slot, and dialogue 1 runs from 900 to 1500 ms.
    const double slot = double(aDurationMs) / aDilgCount;
    return TextMaterial(
        aDilgCount, aPrgpCount, aDurationMs, [slot](int i) { return int(i * slot + slot / 8); },
        [slot](int i) { return int(i * slot + slot * 7 / 8); });
}

// Uses the same times and lines as TypicalTextMaterial, stored in the orig and tran fields.
std::vector<SMtfTxtDilg> TypicalV1TextDilgs(int aDilgCount)
{
    std::vector<SMtfTxtDilg> dilgs(aDilgCount);
    for (int i = 0; i < aDilgCount; ++i) {
        dilgs[i].indx = int16_t(i);
        dilgs[i].beginMs = i * kDilgSpacingMs + 200;
        dilgs[i].endMs = i * kDilgSpacingMs + 2400;
        dilgs[i].orig = TypicalTargetLine(i);
        dilgs[i].tran = TypicalNativeLine(i);
    }
    return dilgs;
}

} // namespace ParlaTest
