#pragma once
// What the DVD pages tell their wizard when they are entered or done, so that it drains the
// ripper's reports only while they can come.
namespace NmMtrlMake {
namespace NmDVD {

enum EnDVDWizardStage : int {
    kDVDStage_Idle = 0,
    kDVDStage_SearchDisc = 1,
    kDVDStage_SelAngle = 2,
    kDVDStage_Rip = 3,
};

} // namespace NmDVD
} // namespace NmMtrlMake
