#include "support/PlaySoundFixture.h"

#include "foundation/dll/AudioDllWrapper.h"
#include "study/playsound/PlaySoundAbsTime.h"
#include "study/playsound/PlaySoundDilg.h"
#include "support/MsgBoxWatcher.h"

#include <dlfcn.h>

namespace ParlaTest {

using namespace NmPlaySound;

const char* CPlaySoundFixture::s_EnginePath = nullptr;
SFakeClockShared* CPlaySoundFixture::s_Shared = nullptr;

void CPlaySoundFixture::SetUpSuite(const char* aEnginePath)
{
    s_EnginePath = aEnginePath;
    EnsureGuiApp();
    LoadFakeEngine();
}

void CPlaySoundFixture::LoadFakeEngine()
{
    // Cleared first, so that a failed load leaves it null, which SetUp then reports in every test.
    s_Shared = nullptr;
    ASSERT_TRUE(s_EnginePath);
    ASSERT_EQ(NmDll::NmAudioDll::CAudioDllWrapper::Initialize(s_EnginePath), 0);
    // RTLD_NOLOAD only returns a handle to the library the wrapper already loaded. dlclose then
    // drops just this extra reference, so the record's pointer stays valid while the wrapper keeps
    // the library.
    void* handle = dlopen(s_EnginePath, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(handle);
    auto shared = reinterpret_cast<PfnFakeClockShared>(dlsym(handle, kFakeClockSharedName));
    ASSERT_TRUE(shared);
    s_Shared = shared();
    dlclose(handle);
}

void CPlaySoundFixture::TearDownTestSuite() { NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize(); }

void CPlaySoundFixture::SetUp()
{
    ASSERT_TRUE(s_Shared);
    s_Shared->Reset();
    m_Setting.SetRepeatTimes(1);
    m_Setting.SetIntervalBtwnDilgs(0);
}

void CPlaySoundFixture::TearDown()
{
    ASSERT_TRUE(s_Shared);
    EXPECT_EQ(s_Shared->m_Live, 0) << "every engine player was released";
}

std::unique_ptr<TIPlaySoundDilg> CPlaySoundFixture::OpenDilg(int a_Passes, int a_IntervalSec)
{
    // The player gets a pointer to m_Setting, so the returned adapter must not outlive the
    // fixture.
    m_Setting.SetRepeatTimes(a_Passes);
    m_Setting.SetIntervalBtwnDilgs(a_IntervalSec);
    auto dilg = std::make_unique<TIPlaySoundDilg>();
    EXPECT_EQ(dilg->Initialize(), 0);
    EXPECT_EQ(dilg->SetSetting(&m_Setting), 0);
    EXPECT_EQ(dilg->OpenFile("/audio/a.ogg"), 0);
    Watch(dilg.get(), m_Reports);
    return dilg;
}

std::unique_ptr<TIPlaySoundTime> CPlaySoundFixture::OpenTime()
{
    auto time = std::make_unique<TIPlaySoundTime>();
    EXPECT_EQ(time->Initialize(), 0);
    EXPECT_EQ(time->SetSetting(&m_TimeSetting), 0);
    EXPECT_EQ(time->OpenFile("/audio/a.ogg"), 0);
    Watch(time.get(), m_Reports);
    return time;
}

// findChild returns the first child of that type, or null.
TPlaySoundDilg* DilgOf(TIPlaySoundDilg* a_Adapter) { return a_Adapter->findChild<TPlaySoundDilg*>(); }
TPlaySoundAbsTime* TimeOf(TIPlaySoundTime* a_Adapter) { return a_Adapter->findChild<TPlaySoundAbsTime*>(); }

} // namespace ParlaTest
