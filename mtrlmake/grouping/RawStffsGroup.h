#pragma once
// The inputs of one material of the group-text wizard.
#include <QString>

namespace NmMtrlMake {
namespace NmCommon {

enum EnGroupStatus : int {
    kGroupStatus_NoSub = -1,   // no subtitle file matched the media file
    kGroupStatus_BothSubs = 0, // target and native matched
    kGroupStatus_OneSub = 1,   // only one of the two matched
};

struct SRawStffsGroup {
    QString mTargetSubFile;
    QString mNativeSubFile;
    QString mMediaFile;
    int mAudioStreamIndx = 0;
    QString mMtrlName;
    EnGroupStatus mStatus = kGroupStatus_NoSub;
};

} // namespace NmCommon
} // namespace NmMtrlMake
