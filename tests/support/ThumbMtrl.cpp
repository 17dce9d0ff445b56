/*
 * Makes test materials: ThumbFixture describes dialogues and paragraphs, and CLoadedMtrl writes
 * them as files into its temporary folder and loads them into a material object.
 */
#include "support/ThumbMtrl.h"

#include "support/HistXmlWriter.h"
#include "support/Tools.h"

#include <QFile>

namespace ParlaTest {

CLoadedMtrl::CLoadedMtrl(const SMf2Fixture& aFixture, int aDurationMs) : m_pInfo(NmMtrlInfo::CreateMtrlInfo())
{
    const QString base = m_Dir.filePath(QStringLiteral("mtrl"));
    SHistFixture hist;
    hist.dlgs.resize(aFixture.dilgs.size());
    // On a failed write the constructor returns early, so Loaded() stays false.
    if (!WriteAll(base + ".mf2", Mf2FileBytes(aFixture)) || !WriteAll(base + ".mha", HistXmlBytes(hist)))
        return;
    // The loader gets the base path without extension, both as a QString and in the file system's
    // 8-bit encoding.
    m_bLoaded = m_pInfo->LoadFromMtrlFile(base, QFile::encodeName(base).constData()) == 0;
    if (m_bLoaded)
        m_pInfo->GetMtrlInfoFixed()->setMtrlDurationMs(aDurationMs);
}

SMf2Fixture ThumbFixture(const std::vector<std::pair<int, int>>& aDilgs, const std::vector<int>& aDlmtMs,
                         int aDurationMs)
{
    SMf2Fixture fx;
    fx.durationMs = aDurationMs;
    // Delimiters {160, 320} with 400 ms give the paragraphs 0-160, 160-320 and 320-400; no
    // delimiters give one paragraph.
    int begin = 0;
    for (int ms : aDlmtMs) {
        fx.prgps.push_back({begin, ms, {}, {}});
        begin = ms;
    }
    fx.prgps.push_back({begin, aDurationMs, {}, {}});
    for (size_t i = 0; i < aDilgs.size(); ++i) {
        STxtDilgFixture d;
        d.indx = int16_t(i);
        d.beginMs = aDilgs[i].first;
        d.endMs = aDilgs[i].second;
        d.txt[0] = QStringLiteral("line %1").arg(i);
        fx.dilgs.push_back(d);
    }
    return fx;
}

} // namespace ParlaTest
