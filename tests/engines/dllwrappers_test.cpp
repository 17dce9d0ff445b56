// Loading, reporting and unloading of the four engine wrappers against stand-in engines.
#include <ostream>

#include <QFileInfo>

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/app/DllLoadErr.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "support/MsgBoxWatcher.h"

using namespace ParlaTest;
using NmDll::NmAudioDll::CAudioDllWrapper;
using NmDll::NmFFmpeg::CFfmpegAudioWrapper;
using NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper;
using NmDll::NmVobSubDll::CVobSubLoaderDllWrapper;

namespace {

// LoadDll and CAudioDllWrapper::Initialize are expected to return this value unchanged, which
// shows that each wrapper passes the engine's own answer through.
const int kEngineInitResult = 7; // what the stand-in engines' Initialize answers

// Builds the expected box text from the program's own CErrorProcessing wording, so the tests
// follow that text. Where system text is appended, callers check it only as a prefix.
QString LoadErrBoxText(int a_Code, const QString& a_Name)
{
    return CErrorProcessing::GetDllLoadErrText(a_Code, a_Name);
}

// Every load report is a parentless warning box "Error" with Ok as its only and default button.
void ExpectLoadReportBox(const SeenMsgBox& a_Box)
{
    EXPECT_EQ(a_Box.title, "Error");
    EXPECT_EQ(a_Box.icon, QMessageBox::Warning);
    EXPECT_EQ(a_Box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(a_Box.defaultButton, QMessageBox::Ok);
    EXPECT_EQ(a_Box.parent, nullptr);
}

// One of the three wrappers that load their library on first use.
struct SLazyWrapper {
    const char* mName; // stand-in engines are "<name>_good", "<name>_noentry"
    // The exported entry function whose lookup failure is reported by name. Both subtitle wrappers
    // look up "GetIntf".
    const char* mEntryName;
    // The wrapper's qualified LoadDll name, which begins each of its log lines.
    const char* mLoadFuncName;
    void (*SetDllPath)(const char16_t*);
    int (*LoadDll)();
    int (*UnloadDll)();
    // Calls every factory once and gives the objects back; the number of objects made.
    int (*CreateAll)();
    // How many factories CreateAll calls. While the library is missing, each factory tries to load
    // it again, so one CreateAll gives this many failed loads.
    int mFactoryCount;
};

// Releases each object as soon as it is made, so the engine records created/Release pairs in the
// order that ObjectCalls lists.
int CreateAllConverter()
{
    int made = 0;
    if (IConvertJob* job = CFfmpegAudioWrapper::CreateConverter()) {
        ++made;
        job->Release(1);
    }
    if (NmDll::NmFFmpeg::IAudioProvider* decoder = CFfmpegAudioWrapper::CreateAudioProvider()) {
        ++made;
        decoder->Release(1);
    }
    return made;
}

// Frees through the wrapper's ReleaseLoader, yet the engine still records "loader.Release".
int CreateAllTxtSub()
{
    ITxtSubLoader* loader = CTxtSubLoaderDllWrapper::CreateLoader();
    if (!loader)
        return 0;
    CTxtSubLoaderDllWrapper::ReleaseLoader(loader);
    return 1;
}

// Returns how many of the two factories gave an object, from 0 to 2.
int CreateAllVobSub()
{
    int made = 0;
    if (IVobSubLoader* loader = CVobSubLoaderDllWrapper::CreateVobSubLoader()) {
        ++made;
        loader->Release(1);
    }
    if (NmDll::NmDVDRipper::IDVDSubRipper* ripper = CVobSubLoaderDllWrapper::CreateDVDRipper()) {
        ++made;
        ripper->Release(1);
    }
    return made;
}

// Lets gtest print a parameter by its name in failure messages instead of as raw bytes.
void PrintTo(const SLazyWrapper& a_Wrapper, std::ostream* a_Out) { *a_Out << a_Wrapper.mName; }

// The audio wrapper is not listed because it loads in Initialize, not on first use.
// AudioWrapperTest covers it.
const SLazyWrapper kLazyWrappers[] = {
    {"converter", "GetConverterIntf", "NmDll::NmFFmpeg::CFfmpegAudioWrapper::LoadDll", CFfmpegAudioWrapper::SetDllPath,
     CFfmpegAudioWrapper::LoadDll, CFfmpegAudioWrapper::UnloadDll, CreateAllConverter, 2},
    {"txtsub", "GetIntf", "NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::LoadDll",
     CTxtSubLoaderDllWrapper::SetDllPath, CTxtSubLoaderDllWrapper::LoadDll, CTxtSubLoaderDllWrapper::UnloadDll,
     CreateAllTxtSub, 1},
    {"vobsub", "GetIntf", "NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::LoadDll", CVobSubLoaderDllWrapper::SetDllPath,
     CVobSubLoaderDllWrapper::LoadDll, CVobSubLoaderDllWrapper::UnloadDll, CreateAllVobSub, 2},
};

// The objects each stand-in engine records for one round of CreateAll.
QStringList ObjectCalls(const SLazyWrapper& a_Wrapper)
{
    // Any name other than "converter" or "txtsub" gets the vobsub list.
    const QString name = a_Wrapper.mName;
    if (name == "converter")
        return {"converter.created", "converter.Release", "decoder.created", "decoder.Release"};
    if (name == "txtsub")
        return {"loader.created", "loader.Release"};
    return {"vobsub.created", "vobsub.Release", "ripper.created", "ripper.Release"};
}

class LazyWrapperTest : public ::testing::TestWithParam<SLazyWrapper> {
protected:
    // Hands the QString's UTF-16 data to SetDllPath as the char16_t pointer it takes.
    void SetPath(const QString& a_Path) { GetParam().SetDllPath(reinterpret_cast<const char16_t*>(a_Path.utf16())); }
    QString Engine(const char* a_Variant) const
    {
        // For example, the parameter "txtsub" with the variant "good" asks the sandbox for
        // "txtsub_good".
        return m_Sandbox.Engine((QByteArray(GetParam().mName) + "_" + a_Variant).constData());
    }
    // Unloads after every test, even one that already unloaded, so the next test's SetDllPath
    // starts from an unloaded wrapper.
    void TearDown() override { GetParam().UnloadDll(); }

    CEngineSandbox m_Sandbox;
};

TEST_P(LazyWrapperTest, LoadsOnFirstUseAndUnloadsInOrder)
{
    const SLazyWrapper& w = GetParam();
    SetPath(Engine("good"));
    EXPECT_TRUE(m_Sandbox.TakeCalls().isEmpty()) << "setting the path loads nothing";

    const QList<SeenMsgBox> boxes = WatchMsgBoxes([&] {
        EXPECT_EQ(w.CreateAll(), w.mFactoryCount);
        // The second round must not load again: the expected calls hold one "load" before both
        // rounds.
        EXPECT_EQ(w.CreateAll(), w.mFactoryCount);
        EXPECT_EQ(w.UnloadDll(), 0);
    });

    // The order expected is: load, entry lookup, hand over the log callback, then Initialize. At
    // unload the callback is cleared between Uninitialize and the unload itself.
    QStringList expected = {"load", "GetIntf", "SetLogCallback", "Initialize"};
    expected += ObjectCalls(w);
    expected += ObjectCalls(w);
    expected += {"Uninitialize", "SetLogCallback(null)", "unload"};
    EXPECT_EQ(m_Sandbox.TakeCalls(), expected);
    EXPECT_TRUE(boxes.isEmpty());

    // The engine's messages reach the debug log through the callback it was given.
    const QString log = m_Sandbox.TakeLog();
    EXPECT_TRUE(log.contains("test engine up\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("test engine ready")) << log.toStdString();
    // Failure reports write "Err: " lines, so their absence means nothing failed.
    EXPECT_FALSE(log.contains("Err: ")) << log.toStdString();

    // Unloaded means loaded again on the next use, and LoadDll passes Initialize's answer on.
    EXPECT_TRUE(WatchMsgBoxes([&] {
                    // After UnloadDll, an explicit LoadDll loads again, and the CreateAll that
                    // follows must reuse that load, so exactly one "load" is recorded.
                    EXPECT_EQ(w.LoadDll(), kEngineInitResult);
                    EXPECT_EQ(w.CreateAll(), w.mFactoryCount);
                }).isEmpty());
    EXPECT_EQ(m_Sandbox.TakeCalls().count("load"), 1);
}

TEST_P(LazyWrapperTest, MissingLibraryIsReportedAndTriedAgainOnEveryUse)
{
    const SLazyWrapper& w = GetParam();
    // The "later" folder does not exist yet, so every load attempt fails until the file is copied
    // there.
    const QString path = m_Sandbox.Dir() + "/later/" + w.mName + ".so";
    SetPath(path);

    const QList<SeenMsgBox> boxes = WatchMsgBoxes([&] {
        EXPECT_EQ(w.CreateAll(), 0);
        EXPECT_EQ(w.CreateAll(), 0);
    });
    // Every factory call retries the load and reports it. For the converter that is 2 rounds × 2
    // factories = 4 boxes.
    ASSERT_EQ(boxes.size(), 2 * w.mFactoryCount);
    for (const SeenMsgBox& box : boxes) {
        ExpectLoadReportBox(box);
        const QString expected = LoadErrBoxText(kDllLoadErr_LoadDll, path);
        EXPECT_TRUE(box.text.startsWith(expected)) << box.text.toStdString();
        // dlerror()'s text follows and names the file.
        EXPECT_GT(box.text.size(), expected.size());
    }
    const QString log = m_Sandbox.TakeLog();
    // One such log line is expected per failed attempt, matching the box count.
    const QString line = QString("%1:: Cannot load dll %2!\n").arg(w.mLoadFuncName, path);
    EXPECT_EQ(log.count(line), 2 * w.mFactoryCount) << log.toStdString();
    EXPECT_EQ(log.count("Err: "), 2 * w.mFactoryCount);

    // Once the library is there, the next use loads it.
    QDir().mkpath(m_Sandbox.Dir() + "/later");
    // The path is not set again, so the next use retries the same path and now finds the library.
    ASSERT_TRUE(QFile::copy(Engine("good"), path));
    EXPECT_TRUE(WatchMsgBoxes([&] { EXPECT_EQ(w.CreateAll(), w.mFactoryCount); }).isEmpty());
}

TEST_P(LazyWrapperTest, MissingEntryIsReportedOnceAndNeverCalled)
{
    const SLazyWrapper& w = GetParam();
    SetPath(Engine("noentry"));

    const QList<SeenMsgBox> boxes = WatchMsgBoxes([&] {
        EXPECT_EQ(w.CreateAll(), 0);
        EXPECT_EQ(w.CreateAll(), 0);
    });
    // Two rounds still give one box: once the entry is missing, the wrapper makes no further load
    // or lookup attempts.
    ASSERT_EQ(boxes.size(), 1);
    ExpectLoadReportBox(boxes[0]);
    EXPECT_TRUE(boxes[0].text.startsWith(LoadErrBoxText(kDllLoadErr_GetIntf, w.mEntryName)))
        << boxes[0].text.toStdString();

    const QString log = m_Sandbox.TakeLog();
    EXPECT_TRUE(log.contains(QString("%1:: Canot get interface %2!\n").arg(w.mLoadFuncName, w.mEntryName)))
        << log.toStdString();

    EXPECT_EQ(w.UnloadDll(), 0);
    // No "GetIntf" is recorded, so the missing entry was never called. The library is loaded once
    // and unloaded once.
    EXPECT_EQ(m_Sandbox.TakeCalls(), QStringList({"load", "unload"}));
}

// Names each instance after its wrapper, for example
// "Engines/LazyWrapperTest.LoadsOnFirstUseAndUnloadsInOrder/converter".
INSTANTIATE_TEST_SUITE_P(Engines, LazyWrapperTest, ::testing::ValuesIn(kLazyWrappers),
                         [](const auto& a_Info) { return std::string(a_Info.param.mName); });

TEST(ConverterWrapperTest, EntryAnsweringNoTableIsReportedAndNotUsed)
{
    CEngineSandbox sandbox;
    // An engine whose entry function is found and called but returns no table.
    const QString path = sandbox.Engine("converter_notable");
    CFfmpegAudioWrapper::SetDllPath(reinterpret_cast<const char16_t*>(path.utf16()));

    const QList<SeenMsgBox> boxes = WatchMsgBoxes([] {
        EXPECT_EQ(CreateAllConverter(), 0);
        EXPECT_EQ(CFfmpegAudioWrapper::UnloadDll(), 0);
    });
    ASSERT_EQ(boxes.size(), 1);
    // The text must match exactly, so nothing is appended after the message in this case.
    EXPECT_EQ(boxes[0].text, LoadErrBoxText(kDllLoadErr_GetIntf, "GetConverterIntf"));
    // Neither SetLogCallback nor Initialize follows, so the engine is unloaded without being
    // started.
    EXPECT_EQ(sandbox.TakeCalls(), QStringList({"load", "GetIntf", "unload"}));
}

class AudioWrapperTest : public ::testing::Test {
protected:
    // Ends each test unloaded. The tests show that a second Uninitialize does nothing.
    void TearDown() override { CAudioDllWrapper::Uninitialize(); }

    static int Initialize(const QString& a_Path)
    {
        // CAudioDllWrapper takes a char path, so the name goes through QFile::encodeName, the
        // local file-name encoding.
        return CAudioDllWrapper::Initialize(QFile::encodeName(a_Path).constData());
    }

    CEngineSandbox m_Sandbox;
};

TEST_F(AudioWrapperTest, LoadsChecksAndUnloadsWithoutClearingTheLogCallback)
{
    // Unlike the lazy wrappers, Initialize loads and starts the engine right away.
    EXPECT_TRUE(
        WatchMsgBoxes([&] { EXPECT_EQ(Initialize(m_Sandbox.Engine("audio_good")), kEngineInitResult); }).isEmpty());

    IAudioPlayer* player = CAudioDllWrapper::CreatePlayer();
    NmDll::NmAudioDll::IAudioProvider* provider = CAudioDllWrapper::CreateAudioProvider();
    IAudioOut* out = CAudioDllWrapper::CreateAudioOut();
    ASSERT_TRUE(player && provider && out);
    player->Release(1);
    provider->Release(1);
    out->Release(1);
    EXPECT_EQ(CAudioDllWrapper::Uninitialize(), 0);

    // Only the player is initialised by the wrapper.
    EXPECT_EQ(m_Sandbox.TakeCalls(),
              QStringList({"load", "GetIntf", "GetVersion", "SetLogCallback", "Initialize", "player.created",
                           "player.Init", "provider.created", "out.created", "player.Release", "provider.Release",
                           "out.Release", "Uninitialize", "unload"}));
    const QString log = m_Sandbox.TakeLog();
    EXPECT_TRUE(log.contains("test engine up\n")) << log.toStdString();

    // After Uninitialize the factories return null instead of loading again.
    EXPECT_EQ(CAudioDllWrapper::CreatePlayer(), nullptr);
    EXPECT_EQ(CAudioDllWrapper::Uninitialize(), 0) << "a second Uninitialize does nothing";
    EXPECT_TRUE(m_Sandbox.TakeCalls().isEmpty());
}

TEST_F(AudioWrapperTest, RelativePathIsTakenFromTheWorkingFolderNotSearched)
{
    const QString engine = m_Sandbox.Engine("audio_good");
    const QString before = QDir::currentPath();
    // Makes the engine's folder the working folder, so the bare file name can resolve only there.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(engine).path()));
    int result = 0;
    const QList<SeenMsgBox> boxes = WatchMsgBoxes([&] { result = CAudioDllWrapper::Initialize("audio_good.so"); });
    // Restores the working folder before any check, so later tests run in the folder they started
    // in.
    QDir::setCurrent(before);
    EXPECT_EQ(result, kEngineInitResult);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AudioWrapperTest, FailedLoadIsReportedAndLeavesTheFactoriesEmpty)
{
    struct SCase {
        const char* mEngine;
        int mCode;
        bool mByPath;       // the report names the path, else the entry function
        bool mHasSysText;   // dlerror()'s text follows the message
        QStringList mCalls; // what the engine sees, through Uninitialize
    };
    const SCase cases[] = {
        {"audio_missing", kDllLoadErr_LoadDll, true, true, {}},
        {"audio_noentry", kDllLoadErr_GetIntf, false, true, {"load", "unload"}},
        {"audio_version1", kDllLoadErr_Version, true, false, {"load", "GetIntf", "GetVersion", "unload"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mEngine);
        const QString path = m_Sandbox.Engine(c.mEngine);

        const QList<SeenMsgBox> boxes = WatchMsgBoxes([&] {
            // -1 is what a failed load returns in every case, and afterwards all three factories
            // give null.
            EXPECT_EQ(Initialize(path), -1);
            EXPECT_EQ(CAudioDllWrapper::CreatePlayer(), nullptr);
            EXPECT_EQ(CAudioDllWrapper::CreateAudioProvider(), nullptr);
            EXPECT_EQ(CAudioDllWrapper::CreateAudioOut(), nullptr);
            EXPECT_EQ(CAudioDllWrapper::Uninitialize(), 0);
        });
        EXPECT_EQ(m_Sandbox.TakeCalls(), c.mCalls);

        ASSERT_EQ(boxes.size(), 1);
        ExpectLoadReportBox(boxes[0]);
        // Load and version failures name the path, while a missing entry names "AudioGetIntf".
        const QString name = c.mByPath ? path : QString("AudioGetIntf");
        const QString text = LoadErrBoxText(c.mCode, name);
        const QString shown = boxes[0].text;
        if (c.mHasSysText)
            EXPECT_TRUE(shown.startsWith(text) && shown.size() > text.size()) << shown.toStdString();
        else
            EXPECT_EQ(shown, text);

        const QString log = m_Sandbox.TakeLog();
        EXPECT_TRUE(log.contains("NmDll::NmAudioDll::CAudioDllWrapper::Initialize:: ")) << log.toStdString();
        // Exactly one "Err: " line per case, matching the single box.
        EXPECT_EQ(log.count("Err: "), 1) << log.toStdString();
    }
}

} // namespace
