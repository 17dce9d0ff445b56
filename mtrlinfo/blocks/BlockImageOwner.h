#pragma once
// What the paragraph block and the text block share: the memory image of the block's on-disk
// form, kept up to date lazily, and the in-place save of that image. Each block writes its own
// items and words its own log texts.
#include "mtrlinfo/blocks/BlockImageIO.h"
#include "mtrlinfo/common/MemFileV2.h"

#include <cstdint>
#include <cstdio>
#include <functional>

namespace NmMtrlInfoCommon {

class CBlockImageOwner {
public:
    CBlockImageOwner(const CBlockImageOwner&) = delete;
    CBlockImageOwner& operator=(const CBlockImageOwner&) = delete;

    // Builds the image anew from the block's items.
    virtual int RefreshToMemFile() = 0;
    // The length of the up-to-date image.
    int GetBlockLen(int& aLength);
    // Writes the block at aOffset when it changed or aForce is set; aRoom is the space up
    // to the next block.
    int SaveToFileStream(FILE* aFile, int aOffset, int aRoom, bool aForce);

    bool IsChanged() const { return m_Dirty; }
    bool IsImageValid() const { return m_ImageValid; }
    // The next save writes the block; a failed save marks again what it could not write.
    void MarkChanged();

protected:
    // aMaxLen caps the block; the texts and the function name word its log lines.
    CBlockImageOwner(int aMaxLen, int aLogIndent, const SBlockSaveTexts& aSaveTexts, const char* aRefreshFuncName);
    virtual ~CBlockImageOwner();

    // The image from position 0: the 16-byte block header (aMagic, version 1.0, aCount items),
    // then every item through aWriteItem (false when it could not be written). 0, or
    // kMtrlErr_ProgBug, logged.
    int RebuildImage(const uint8_t aMagic[4], int aCount, const std::function<bool(int)>& aWriteItem);
    // Logs a refusal of the rebuild under the block's refresh function name.
    void LogRefreshErr(const char* aText);

    NmDataBuf::CMemFileV2 m_Image;
    bool m_ImageValid = false;
    bool m_Dirty = false;

private:
    const int m_MaxLen;
    const int m_LogIndent;
    const SBlockSaveTexts& m_SaveTexts;
    const char* const m_RefreshFuncName;
};

} // namespace NmMtrlInfoCommon
