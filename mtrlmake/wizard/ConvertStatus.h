#pragma once
// What a converting page tells its wizard about a run.

namespace NmMtrlMake {

enum EuConvertStatus : int {
    kConvertStatus_Stopped = 0,
    kConvertStatus_Converting = 1,
    kConvertStatus_Finished = 2,
    kConvertStatus_FinishedWithError = 3,
};

} // namespace NmMtrlMake
