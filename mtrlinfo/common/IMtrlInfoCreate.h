#pragma once
// Writing a new material: the creation wizards and the version-1 converter name the material,
// fill its dialogues and paragraphs (and, optionally, a history) and write it with one call.
#include "mtrlinfo/common/DilgKind.h"

#include <QString>
#include <cstdint>

namespace NmMtrlInfo {

class IMtrlInfoCreateFixed {
public:
    // -1 for a bad paragraph index.
    virtual int setPrgpTimeRange(int aPrgpIndx, int aBeginMs, int aEndMs) = 0;
    // The setters below return 0; one that does not fit the material's kind does nothing.
    virtual int setDilgBeginMs(int aDilgIndx, int aMs) = 0;
    virtual int setDilgEndMs(int aDilgIndx, int aMs) = 0;
    virtual int setDilgOrigTxt(int aDilgIndx, const QString& aTxt) = 0;
    virtual int setDilgTranTxt(int aDilgIndx, const QString& aTxt) = 0;
    virtual int setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                                const QString& aTranName) = 0;
    virtual int setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4) = 0;
    // The sub-picture packet is copied.
    virtual int AddDilgOrigGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset) = 0;
    virtual int AddDilgTranGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset) = 0;
    virtual ~IMtrlInfoCreateFixed() = default;
};

// Every setter returns 0 and does nothing while no history was asked for.
class IMtrlInfoCreateHist {
public:
    // Modes 0..2; the history counts as changed only through the two setters after these.
    virtual int setLrnModeTotalDur(int aMode, int64_t aValue) = 0;
    virtual int setLrnModeFrstTime(int aMode, int64_t aValue) = 0;
    virtual int setLrnModeLastTime(int aMode, int64_t aValue) = 0;
    // Modes 0..3; -1 for another mode.
    virtual int setLrnModeLastPos(int aMode, int aPos) = 0;
    virtual int setDilgMark(int aType, int aDilgIndx, int aValue) = 0;
    virtual ~IMtrlInfoCreateHist() = default;
};

class IMtrlInfoCreate {
public:
    virtual IMtrlInfoCreateFixed* GetMtrlInfoCreateFixed() = 0;
    virtual IMtrlInfoCreateHist* GetMtrlInfoCreateHist() = 0;
    // Prepares in memory aFixedBase + ".mf2" with aPrgpCount paragraphs and aDilgCount
    // dialogues of aKind, and, with a history extension given, the history aHistBase + "." +
    // aHistExt (UTF-8): one that exists is read and kept. Nothing is written yet. 0.
    virtual int CreateMtrl(const QString& aFixedBase, const char* aHistBase, int aPrgpCount, int aDilgCount,
                           const QString& aAudioExt, const char* aHistExt, EnDilgKind aKind) = 0;
    // Writes the material file and then, when that succeeded, a prepared history.
    virtual int SaveToMtrlFile() = 0;
    virtual ~IMtrlInfoCreate() = default;
};

// A new creation object, or null when memory is short; the caller deletes it.
IMtrlInfoCreate* CreateMtrlInfoCreate();

} // namespace NmMtrlInfo
