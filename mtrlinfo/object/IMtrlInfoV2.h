#pragma once
// The version-2 side of the material object, implemented over the version-2 files. Its fixed and
// history parts are the program-wide interfaces themselves; the material object and its
// modification part have the same operations, in the same order, as the program-wide ones of
// IMtrlInfo.h, whose facades forward to them.
#include "mtrlinfo/common/IMtrlInfoFixed.h"
#include "mtrlinfo/common/IMtrlInfoHist.h"

#include <QString>
#include <cstdint>

namespace NmMtrlInfo {
namespace NmV2 {

// The parts that the program sees unchanged have one definition, in common.
using IMtrlInfoFixed = NmMtrlInfo::IMtrlInfoFixed;
using IMtrlInfoHist = NmMtrlInfo::IMtrlInfoHist;

// The modification part (edits with undo and redo) is declared and built with its commands.
class IMtrlInfoModify;

class IMtrlInfo {
public:
    virtual IMtrlInfoFixed* GetMtrlInfoFixed() = 0;
    virtual IMtrlInfoHist* GetMtrlInfoHist() = 0;
    virtual IMtrlInfoModify* GetMtrlInfoModify() = 0;
    virtual bool IsMtrlLoaded() = 0;
    virtual int SetHistFileExt(const char* aExt) = 0;
    virtual int LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase) = 0;
    virtual int CloseMtrl() = 0;
    virtual int UpdateToMtrlFile() = 0;
    virtual int ReloadMtrlFile() = 0;
    virtual QString GetAudioFilePath() = 0;
    virtual QString GetMtrlName() = 0;
    virtual QString GetMtrlFileBase() = 0;
    virtual bool IsMtrlOpenElsewhere() { return false; }
    virtual ~IMtrlInfo() = default;
};

} // namespace NmV2
} // namespace NmMtrlInfo
