#pragma once
// Materials of a given shape for the tests of the script panes: written through the creation
// interfaces and opened with the material object, text or VobSub.
#include "mtrlinfo/common/DilgKind.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ParlaTest {

struct SMtrlShape {
    int dilgCount = 0;
    std::vector<std::pair<int, int>> prgps; // begin, end; none gives one paragraph
    std::function<QString(int)> orig = [](int i) { return QStringLiteral("line %1").arg(i); };
    std::function<QString(int)> tran = [](int i) { return QStringLiteral("Zeile %1").arg(i); };
    std::vector<int> marks; // difficulty marks of the first dialogues
    EnDilgKind kind = kDilgKind_Txt;
    // VobSub shapes: which dialogues have a target and a native picture.
    std::function<bool(int)> origPicture = [](int i) { return i % 2 == 0; };
    std::function<bool(int)> tranPicture = [](int) { return false; };
};

// Dialogue i runs from i * 1000 to i * 1000 + 800; paragraphs of aPrgpLen dialogues when given.
SMtrlShape Dilgs(int aCount, int aPrgpLen = 0);

// VobSub shapes: the pictures are 60 wide, 8 high, their six middle rows opaque; by default
// even dialogues have a target picture, odd dialogues and the native language have none.
class CTestMtrl {
public:
    explicit CTestMtrl(const SMtrlShape& aShape);
    NmMtrlInfo::IMtrlInfo* Info() { return m_Info.get(); }

private:
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Info;
};

} // namespace ParlaTest
