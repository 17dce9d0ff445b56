#include "support/BenchMaterial.h"

#include <QDir>
#include <QFileInfo>

namespace ParlaTest {

QString BenchDir() { return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath(); }

QString BenchDiskDir()
{
    // The benchmark's own folder lies in the build folder.
    const QString exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return exeDir.isEmpty() ? QDir::currentPath() : exeDir;
}

QString BenchDirOn(bool aOnDisk) { return aOnDisk ? BenchDiskDir() : BenchDir(); }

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

SMf2Fixture TypicalTextMaterial(int aDilgCount, int aPrgpCount)
{
    SMf2Fixture fx;
    fx.durationMs = aDilgCount * kDilgSpacingMs;
    for (int p = 0; p < aPrgpCount; ++p)
        fx.prgps.push_back(
            {int(int64_t(p) * fx.durationMs / aPrgpCount), int(int64_t(p + 1) * fx.durationMs / aPrgpCount), {}, {}});
    fx.dilgs.resize(aDilgCount);
    for (int i = 0; i < aDilgCount; ++i) {
        fx.dilgs[i].indx = int16_t(i);
        fx.dilgs[i].beginMs = i * kDilgSpacingMs + 200;
        fx.dilgs[i].endMs = i * kDilgSpacingMs + 2400;
        fx.dilgs[i].txt[0] = TypicalTargetLine(i);
        fx.dilgs[i].txt[1] = TypicalNativeLine(i);
    }
    return fx;
}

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
