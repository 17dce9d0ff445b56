#pragma once
// The interfaces of the version-1 dialogue blocks (text or VobSub).
#include <cstdio>

namespace NmMtrlInfoV1 {

class IMtrlInfoFixedHdrGlbl;

class IDilgInfo {
public:
    virtual int getDilgCount() = 0;
    // -1 for an index outside 0..count-1.
    virtual int getDilgBeginMs(int aIndx) = 0;
    virtual int getDilgEndMs(int aIndx) = 0;
    virtual ~IDilgInfo() = default;
};

class IDilgInfoLoad {
public:
    // Reads the block from the open file: 0 or a version-1 code.
    virtual int LoadFromFileStream(FILE* aFile) = 0;

protected:
    ~IDilgInfoLoad() = default;
};

class IDilgInfoCreate {
public:
    // The fixed header the block was found through; not owned.
    virtual void SetFixedHdr(IMtrlInfoFixedHdrGlbl* aHdr) = 0;

protected:
    ~IDilgInfoCreate() = default;
};

} // namespace NmMtrlInfoV1
