#pragma once
// An in-memory fixed part of a material for tests of code that only reads dialogue and
// paragraph times. Counts the dialogue time reads so a test can see how much was touched.
#include "mtrlinfo/facade/IMtrlInfoFixed.h"

#include <utility>
#include <vector>

namespace ParlaTest {

class CFakeMtrlFixed : public NmMtrlInfo::IMtrlInfoFixed {
public:
    std::vector<std::pair<int, int>> mDilgs; // begin, end
    std::vector<std::pair<int, int>> mPrgps; // begin, end
    int mDurationMs = 0;
    mutable int mDilgReads = 0;

    int getDilgMgrType() override { return 0; }
    EnDilgKind getDilgKind() override { return kDilgKind_Txt; }
    int getDilgCount() override { return int(mDilgs.size()); }
    int getMtrlDurationMs() override { return mDurationMs; }
    int setMtrlDurationMs(int aMs) override
    {
        mDurationMs = aMs;
        return 0;
    }
    int getPrgpCount() override { return int(mPrgps.size()); }
    int getPrgpDilgRange(int, int*, int*) override { return -1; }
    int getPrgpTimeRange(int p, int* b, int* e) override
    {
        if (p < 0 || p >= int(mPrgps.size())) {
            *b = 0;
            *e = 0;
            return -1;
        }
        *b = mPrgps[p].first;
        *e = mPrgps[p].second;
        return 0;
    }
    bool HasDilgOrig() override { return false; }
    bool HasDilgTran() override { return false; }
    bool HasDilgExtTxt() override { return false; }
    bool HasDilgExtData() override { return false; }
    // Like the text block: -1 for an index outside the material.
    int getDilgBeginMs(int i) override
    {
        ++mDilgReads;
        return i >= 0 && i < int(mDilgs.size()) ? mDilgs[i].first : -1;
    }
    int getDilgEndMs(int i) override
    {
        ++mDilgReads;
        return i >= 0 && i < int(mDilgs.size()) ? mDilgs[i].second : -1;
    }
    QString getDilgOrigTxt(int) override { return {}; }
    QString getDilgTranTxt(int) override { return {}; }
    int getDilgOrigBitmap(int, int, const uint32_t**, int*, int*) override { return -1; }
    int getDilgTranBitmap(int, int, const uint32_t**, int*, int*) override { return -1; }
    int getDilgOrigBitmapColor(int, int, const uint32_t*, const uint32_t**, int*, int*) override { return -1; }
    int getDilgTranBitmapColor(int, int, const uint32_t*, const uint32_t**, int*, int*) override { return -1; }
};

} // namespace ParlaTest
