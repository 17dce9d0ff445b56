#include "mtrlmake/sub2mtrl/TxtSubToMtrl.h"

#include "foundation/app/ErrorProcessing.h"
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "foundation/files/FileNameCase.h"
#include "foundation/files/StrConv.h"
#include "foundation/widgets/ErrMsgBox.h"
#include "mtrlmake/grouping/MtrlName.h"
#include "mtrlmake/sub2mtrl/MtrlOutFile.h"
#include "mtrlmake/sub2mtrl/SubItemAlign.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace NmMtrlMake {
namespace {

constexpr const char* kFuncTxtSubToMtrl = "NmMtrlMake::CTxtSubToMtrl::MakeMtrl2Sub";

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("Sub2Mtrl");
} // namespace FILE_LOCAL

} // namespace

CTxtSubToMtrl::CTxtSubToMtrl()
    : CTxtSubToMtrl(STxtSubLoaderFuncs{&NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::CreateLoader,
                                       &NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::ReleaseLoader})
{}

CTxtSubToMtrl::CTxtSubToMtrl(const STxtSubLoaderFuncs& aLoaderFuncs) : m_LoaderFuncs(aLoaderFuncs) {}

CTxtSubToMtrl::~CTxtSubToMtrl()
{
    ReleaseSubLoader();
    Clear();
}

int CTxtSubToMtrl::InitializeSubLoader()
{
    ReleaseSubLoader();
    m_pNativeLoader = m_LoaderFuncs.mCreate();
    if (m_pNativeLoader != nullptr)
        m_pTargetLoader = m_LoaderFuncs.mCreate();
    return (m_pNativeLoader == nullptr || m_pTargetLoader == nullptr) ? -1 : 0;
}

int CTxtSubToMtrl::ReleaseSubLoader()
{
    if (m_pNativeLoader != nullptr)
        m_LoaderFuncs.mRelease(m_pNativeLoader);
    if (m_pTargetLoader != nullptr)
        m_LoaderFuncs.mRelease(m_pTargetLoader);
    m_pNativeLoader = nullptr;
    m_pTargetLoader = nullptr;
    return 0;
}

int CTxtSubToMtrl::SetOutDir(const QString& aOutDir)
{
    m_OutDir = aOutDir;
    return 0;
}

int CTxtSubToMtrl::SetAudioExt(const QString& aAudioExt)
{
    m_AudioExt = aAudioExt;
    return 0;
}

int CTxtSubToMtrl::SetMediaFile(const QString& aMediaFile)
{
    m_MediaFile = aMediaFile;
    return 0;
}

int CTxtSubToMtrl::MakeMtrl1Sub(const QString&, int, int, const QString&, QString*) { return 0; }

void CTxtSubToMtrl::Clear()
{
    m_TargetItems.clear();
    m_NativeItems.clear();
    m_pMtrlInfoCreateFixed = nullptr;
    m_pMtrlInfoCreate.reset();
    m_Groups.clear();
    m_Dilgs.clear();
}

int CTxtSubToMtrl::Fail(QString* aError, const QString& aText, const char* aFormat, const char* aArg)
{
    if (aError != nullptr)
        *aError = aText;
    DBG_LOG_AS(kFuncTxtSubToMtrl, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 4, aFormat, aArg);
    m_pMtrlInfoCreateFixed = nullptr;
    m_pMtrlInfoCreate.reset();
    return -1;
}

int CTxtSubToMtrl::LoadFile(ITxtSubLoader* aLoader, const QString& aFile)
{
    if (aFile.isEmpty() || !QFileInfo::exists(aFile)) {
        aLoader->Clear();
        return 0;
    }
    aLoader->SetMovie(QStrUtf16(m_MediaFile));
    return aLoader->Load(QStrUtf16(aFile), u"");
}

std::vector<SSubItemTime> CTxtSubToMtrl::LoadItemTimes(ITxtSubLoader* aLoader)
{
    std::vector<SSubItemTime> items;
    const int count = aLoader->GetItemCount();
    if (count <= 0)
        return items;
    items.resize(count);
    for (int i = 0; i < count; ++i) {
        items[i].mBeginMs = aLoader->GetItemBeginMs(i);
        items[i].mEndMs = aLoader->GetItemEndMs(i);
        items[i].mItem = i;
    }
    // The dialogues must come out in time order for the material's time lookups.
    SortItemsByBegin(items);
    return items;
}

int CTxtSubToMtrl::MakeMtrl2Sub(const QString& aTargetFile, const QString& aNativeFile, const QString& aMtrlName,
                                QString* aError)
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 4, "Make material from two subtitle files.\n");
    try {
        Clear();
        if (m_pTargetLoader == nullptr || m_pNativeLoader == nullptr)
            return Fail(aError, FILE_LOCAL::Tr("Internal error! lack of memory!\n"), "%s", "No subtitle loader.\n");
        // The name is joined to the output folder: it must stay one file inside it.
        if (!IsValidMtrlName(aMtrlName))
            return Fail(aError, FILE_LOCAL::Tr("Invalid material name!\n"), "Invalid material name: %s\n",
                        QStr2Str(aMtrlName).c_str());

        const std::pair<ITxtSubLoader*, const QString*> loads[] = {{m_pNativeLoader, &aNativeFile},
                                                                   {m_pTargetLoader, &aTargetFile}};
        for (const auto& load : loads) {
            const int code = LoadFile(load.first, *load.second);
            if (code != 0) {
                ShowTxtSubErrMsgBox(code, *load.second);
                return Fail(aError, CErrorProcessing::GetTxtSubErrText(code), "%s", "Load text sub file error!\n");
            }
        }

        const QString base = m_OutDir + aMtrlName;
        // Replacing a material is the wizard's question to ask; it removes the old files first.
        // The library also takes "x.MF2" for the material x.
        if (PathTaken(FindFileIgnoringCase(base + ".mf2")))
            return Fail(aError, FILE_LOCAL::Tr("Material file exists!\n"), "Material file exists: %s.mf2\n",
                        QStr2Str(base).c_str());
        MoveAsideLeftover(base);

        m_TargetItems = LoadItemTimes(m_pTargetLoader);
        m_NativeItems = LoadItemTimes(m_pNativeLoader);
        AlignNativeToTarget(m_TargetItems, m_NativeItems);
        m_Groups = GroupNativeItems(m_NativeItems);
        m_Dilgs = MergeDilgs(m_Groups, m_TargetItems);

        m_pMtrlInfoCreate.reset(NmMtrlInfo::CreateMtrlInfoCreate());
        if (!m_pMtrlInfoCreate)
            return Fail(aError, FILE_LOCAL::Tr("Internal error! lack of memory!\n"), "%s",
                        "new NmMtrlInfo::IMtrlInfoFixedCreate;  error");
        m_pMtrlInfoCreate->CreateMtrl(base, QStr2Str(base).c_str(), 0, static_cast<int>(m_Dilgs.size()), m_AudioExt,
                                      nullptr, kDilgKind_Txt);
        m_pMtrlInfoCreateFixed = m_pMtrlInfoCreate->GetMtrlInfoCreateFixed();
        if (m_pMtrlInfoCreateFixed == nullptr)
            return Fail(aError, FILE_LOCAL::Tr("Internal error! lack of memory!\n"), "%s",
                        "new NmMtrlInfo::CDilgInfoTxt();  error");

        WriteDilgs();

        const int code = m_pMtrlInfoCreate->SaveToMtrlFile();
        if (code != 0)
            return Fail(aError, CErrorProcessing::GetMtrlErrText(code, base), "%s", "Save mtrl fixed file error.\n");
        m_pMtrlInfoCreateFixed = nullptr;
        m_pMtrlInfoCreate.reset();
        return 0;
    } catch (const std::exception& ex) {
        return Fail(
            aError,
            FILE_LOCAL::Tr(
                "Error happens when importing txtsub. Maybe programming bug, please contact software provider!"),
            "std exception: %s\n", ex.what());
    } catch (...) {
        return Fail(aError, FILE_LOCAL::Tr("Unknown error when importing txtsub. we sorry about this!"), "%s",
                    "Unknown error when importing vobsub. \n");
    }
}

void CTxtSubToMtrl::WriteDilgs()
{
    auto textOf = [](ITxtSubLoader* aLoader, int aItem) {
        const char16_t* text = aLoader->GetItemText(aItem);
        return text != nullptr ? QString::fromUtf16(text) : QString();
    };
    for (size_t i = 0; i < m_Dilgs.size(); ++i) {
        const STxtSubDilg& dilg = m_Dilgs[i];
        QString target;
        for (const int item : dilg.mTargetItems)
            target += textOf(m_pTargetLoader, item);
        // Joined lines stay apart, one line each.
        QString native;
        for (size_t k = 0; k < dilg.mNativeItems.size(); ++k) {
            if (k > 0)
                native += u'\n';
            native += textOf(m_pNativeLoader, dilg.mNativeItems[k]);
        }
        const int indx = static_cast<int>(i);
        m_pMtrlInfoCreateFixed->setDilgBeginMs(indx, dilg.mBeginMs);
        m_pMtrlInfoCreateFixed->setDilgEndMs(indx, dilg.mEndMs);
        m_pMtrlInfoCreateFixed->setDilgOrigTxt(indx, target);
        m_pMtrlInfoCreateFixed->setDilgTranTxt(indx, native);
    }
}

} // namespace NmMtrlMake
