#pragma once
// The fixture of the player tests: the stand-in engine whose position runs on the real clock
// (support/FakeClockPlayer.h), loaded through the program's wrapper, its call record reset before
// each test and checked for released players after it, and the learning players opened on it.
#include "foundation/setting/SettingParts.h"
#include "study/playsound/TIPlaySoundDilg.h"
#include "study/playsound/TIPlaySoundTime.h"
#include "support/FakeClockPlayer.h"
#include "support/PlayerReports.h"

#include <gtest/gtest.h>

#include <memory>

namespace NmPlaySound {
class TPlaySoundAbsTime;
class TPlaySoundDilg;
} // namespace NmPlaySound

namespace ParlaTest {

class CPlaySoundFixture : public ::testing::Test {
public:
    // Starts the application and loads the stand-in engine built at aEnginePath; a test suite
    // calls it from its SetUpTestSuite, with the path its build gives it.
    static void SetUpSuite(const char* aEnginePath);
    // Loads the stand-in engine through the program's wrapper and finds its shared record.
    static void LoadFakeEngine();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // A dialogue player through its adapter, initialised, set up and with a file open.
    std::unique_ptr<NmPlaySound::TIPlaySoundDilg> OpenDilg(int a_Passes, int a_IntervalSec);
    std::unique_ptr<NmPlaySound::TIPlaySoundTime> OpenTime();

    static const char* s_EnginePath;
    static SFakeClockShared* s_Shared;
    NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlDilg m_Setting{
        NmSetting::NmSettingPlayCtrl::g_ListenPlayCtrlDefaults};
    NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlTime m_TimeSetting;
    SReports m_Reports;
};

// The players behind the adapters.
NmPlaySound::TPlaySoundDilg* DilgOf(NmPlaySound::TIPlaySoundDilg* a_Adapter);
NmPlaySound::TPlaySoundAbsTime* TimeOf(NmPlaySound::TIPlaySoundTime* a_Adapter);

} // namespace ParlaTest
