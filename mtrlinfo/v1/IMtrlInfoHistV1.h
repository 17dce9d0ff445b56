#pragma once
// The version-1 learning history as the converter reads it.
#include <QString>
#include <cstdint>

namespace NmMtrlInfo {
namespace NmV1 {

class IMtrlInfoHist {
public:
    // Reads the history file aPath of a material of aDilgCount dialogues: 0 or a version-1
    // code. A missing file, or one made for another dialogue count, gives a fresh all-zero
    // history and 0.
    virtual int LoadFromMtrlHistFile(const QString& aPath, int aDilgCount) = 0;
    // Forgets the path and the flags, before a second load.
    virtual void ResetHist() = 0;
    // Whether the last load read a file.
    virtual bool IsHistLoaded() const = 0;
    // Learning modes 0..2; 0 for any other mode.
    virtual int getLrnModeTotalDur(int aMode) const = 0;
    virtual int getLrnModeFrstTime(int aMode) const = 0;
    virtual int getLrnModeLastTime(int aMode) const = 0;
    // Learning modes 0..3; 0 for any other mode.
    virtual int getLrnModeLastPos(int aMode) const = 0;
    // Mark kinds 1..7 give the stored byte, kind 0 gives 0, any other kind 255; a dialogue
    // outside the records gives 0.
    virtual uint8_t getDilgMark(int aKind, int aDilgIndx) const = 0;
    virtual ~IMtrlInfoHist() = default;
};

} // namespace NmV1
} // namespace NmMtrlInfo
