#pragma once
// A loaded material of a given shape for the tests and benchmarks of the thumbnail strips:
// the ".mf2" bytes come from the independent file writer, the material object loads them.
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "support/MtrlFileBytesWriter.h"

#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace ParlaTest {

class CLoadedMtrl {
public:
    // aFixture is written with its paragraphs and dialogues; the material's duration is then
    // set to aDurationMs, as the main window does with the audio's duration.
    CLoadedMtrl(const SMf2Fixture& aFixture, int aDurationMs);
    NmMtrlInfo::IMtrlInfo* Info() { return m_pInfo.get(); }
    bool Loaded() const { return m_bLoaded; }

private:
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_pInfo;
    bool m_bLoaded = false;
};

// A fixture of these dialogues (begin, end) and paragraphs cut at these delimiter times,
// the last paragraph ending at aDurationMs.
SMf2Fixture ThumbFixture(const std::vector<std::pair<int, int>>& aDilgs, const std::vector<int>& aDlmtMs,
                         int aDurationMs);

} // namespace ParlaTest
