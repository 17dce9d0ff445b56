/*
 * Routes the program-wide material calls to the version-2 functions.
 */
#include "mtrlinfo/facade/MtrlInfo.h"

#include "mtrlinfo/container/MtrlInfoFixedHdrGlblV2.h"
#include "mtrlinfo/object/MtrlInfoV2.h"

namespace NmMtrlInfo {

QString CIMtrlInfoGlbl::GetFixedFileExt() { return NmMtrlInfoV2::GetFixedFileExtV2(); }

IMtrlInfo* CreateMtrlInfo() { return NmMtrlInfoV2::CreateMtrlInfoV2(); }

IMtrlInfoGlbl* GetMtrlInfoGlbl()
{
    // The function-local static is built on the first call, and every later call returns the same
    // pointer.
    static CIMtrlInfoGlbl s_Glbl;
    return &s_Glbl;
}

} // namespace NmMtrlInfo
