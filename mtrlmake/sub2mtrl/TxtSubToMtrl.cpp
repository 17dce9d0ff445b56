/*
 * Turns a target-language and a native-language text subtitle file into one text material, each
 * file read by its own loader made through a create and release function pair. InitializeSubLoader
 * must succeed before MakeMtrl2Sub, which otherwise fails at once. A make call clears old results,
 * loads both files and refuses an existing .mf2. It then aligns native items to target ones and
 * merges them into dialogues, writes their times and texts into new material info and saves it,
 * leaving warnings in m_Warnings.
 */
#include "mtrlmake/sub2mtrl/TxtSubToMtrl.h"

#include "foundation/app/ErrorProcessing.h"
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "foundation/files/FileNameCase.h"
#include "foundation/files/PathText.h"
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
// The VobSub converter uses the same context, so the messages of both converters share one
// translation context.
constexpr NmApp::CTr Tr("Sub2Mtrl");

// The most units one text of a material holds.
constexpr qsizetype kMaxDilgTxtUnits = 16383;
} // namespace FILE_LOCAL

} // namespace

CTxtSubToMtrl::CTxtSubToMtrl()
    : CTxtSubToMtrl(STxtSubLoaderFuncs{&NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::CreateLoader,
                                       &NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::ReleaseLoader})
{}

// Only stores the functions; no loader exists until InitializeSubLoader runs.
CTxtSubToMtrl::CTxtSubToMtrl(const STxtSubLoaderFuncs& aLoaderFuncs)
    : CSubToMtrlBase(kFuncTxtSubToMtrl), m_LoaderFuncs(aLoaderFuncs)
{}

// Loaders go back through the stored release function before the item and dialogue vectors are
// cleared.
CTxtSubToMtrl::~CTxtSubToMtrl()
{
    ReleaseSubLoader();
    Clear();
}

// Releasing first keeps a repeat call from losing the loaders it already made. The target loader
// is made only after the native one. When either create fails, -1 is returned and any loader
// already made stays held until the next release.
int CTxtSubToMtrl::InitializeSubLoader()
{
    ReleaseSubLoader();
    m_pNativeLoader = m_LoaderFuncs.mCreate();
    if (m_pNativeLoader != nullptr)
        m_pTargetLoader = m_LoaderFuncs.mCreate();
    return (m_pNativeLoader == nullptr || m_pTargetLoader == nullptr) ? -1 : 0;
}

// Both pointers are nulled after release, so a repeat call, including the destructor's, does
// nothing; the result is always 0.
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

int CTxtSubToMtrl::SetMediaFile(const QString& aMediaFile)
{
    m_MediaFile = aMediaFile;
    return 0;
}

int CTxtSubToMtrl::MakeMtrl1Sub(const QString&, int, int, const QString&, QString*) { return 0; }

void CTxtSubToMtrl::Clear()
{
    CSubToMtrlBase::Clear();
    m_TargetItems.clear();
    m_NativeItems.clear();
    m_Groups.clear();
    m_Dilgs.clear();
}

int CTxtSubToMtrl::LoadFile(ITxtSubLoader* aLoader, const QString& aFile)
{
    // A blank or missing path is no error: the loader is cleared and 0 returned, so the make call
    // goes on instead of failing.
    if (aFile.isEmpty() || !QFileInfo::exists(aFile)) {
        aLoader->Clear();
        return 0;
    }
    aLoader->SetMovie(QStrUtf16(m_MediaFile));
    return aLoader->Load(QStrUtf16(aFile), u"");
}

std::vector<SSubItemTime> CTxtSubToMtrl::LoadFileItemTimes(ITxtSubLoader* aLoader, const QString& aFile)
{
    // The loader's count may grow inside LoadItemTimes. Any total above zero becomes one warning
    // naming the file, with %n picking the plural form.
    int damaged = aLoader->GetDamagedItemCount();
    std::vector<SSubItemTime> items = LoadItemTimes(aLoader, &damaged);
    if (damaged > 0)
        m_Warnings << FILE_LOCAL::Tr("%n damaged subtitle(s) skipped or repaired in \"%1\".", damaged).arg(aFile);
    return items;
}

int CTxtSubToMtrl::MakeMtrl2Sub(const QString& aTargetFile, const QString& aNativeFile, const QString& aMtrlName,
                                QString* aError)
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 4, "Make material from two subtitle files.\n");
    try {
        Clear();
        if (m_pTargetLoader == nullptr || m_pNativeLoader == nullptr)
            return Fail(aError, FILE_LOCAL::Tr("Internal error! lack of memory!\n"), MtrlFile(aMtrlName), "%s",
                        "No subtitle loader.\n");
        // The name is joined to the output folder: it must stay one file inside it.
        if (!IsValidMtrlName(aMtrlName))
            return Fail(aError, FILE_LOCAL::Tr("Invalid material name!\n"), aMtrlName, "Invalid material name: %s\n",
                        QStr2Str(aMtrlName).c_str());

        // Native loads before target, and the first non-zero code ends the call, so a bad native
        // file leaves the target unread. The message box shows only with m_bErrorBoxes set, while
        // the error text comes from the code either way.
        const std::pair<ITxtSubLoader*, const QString*> loads[] = {{m_pNativeLoader, &aNativeFile},
                                                                   {m_pTargetLoader, &aTargetFile}};
        for (const auto& load : loads) {
            const int code = LoadFile(load.first, *load.second);
            if (code != 0) {
                if (m_bErrorBoxes)
                    ShowTxtSubErrMsgBox(code, *load.second);
                return Fail(aError, CErrorProcessing::GetTxtSubErrText(code), *load.second, "%s",
                            "Load text sub file error!\n");
            }
        }

        const QString base = m_OutDir + aMtrlName;
        // Replacing a material is the wizard's question to ask; it removes the old files first.
        // The library also takes "x.MF2" for the material x.
        const QString existing = FindFileIgnoringCase(base + ".mf2");
        // Checked after loading, so a broken subtitle file is reported before a name clash.
        if (PathTaken(existing))
            return Fail(aError, FILE_LOCAL::Tr("Material file exists!\n"), existing, "Material file exists: %s.mf2\n",
                        QStr2Str(base).c_str());
        MoveAsideLeftover(base);

        // Dialogues exist only after this chain, and the material info below is sized by their
        // count.
        m_TargetItems = LoadFileItemTimes(m_pTargetLoader, aTargetFile);
        m_NativeItems = LoadFileItemTimes(m_pNativeLoader, aNativeFile);
        AlignNativeToTarget(m_TargetItems, m_NativeItems);
        m_Groups = GroupNativeItems(m_NativeItems);
        m_Dilgs = MergeDilgs(m_Groups, m_TargetItems);

        m_pMtrlInfoCreate.reset(NmMtrlInfo::CreateMtrlInfoCreate());
        if (!m_pMtrlInfoCreate)
            return Fail(aError, FILE_LOCAL::Tr("Internal error! lack of memory!\n"), MtrlFile(aMtrlName), "%s",
                        "new NmMtrlInfo::IMtrlInfoFixedCreate;  error");
        m_pMtrlInfoCreate->CreateMtrl(base, QStr2Str(base).c_str(), 0, static_cast<int>(m_Dilgs.size()), m_AudioExt,
                                      nullptr, kDilgKind_Txt);
        m_pMtrlInfoCreateFixed = m_pMtrlInfoCreate->GetMtrlInfoCreateFixed();
        if (m_pMtrlInfoCreateFixed == nullptr)
            return Fail(aError, FILE_LOCAL::Tr("Internal error! lack of memory!\n"), MtrlFile(aMtrlName), "%s",
                        "new NmMtrlInfo::CDilgInfoTxt();  error");

        if (WriteDilgs(aTargetFile, aNativeFile) != 0)
            return Fail(aError, FILE_LOCAL::Tr("The subtitle texts are too long for one material."),
                        MtrlFile(aMtrlName), "%s", "Texts do not fit the material.\n");

        const int code = m_pMtrlInfoCreate->SaveToMtrlFile();
        if (code != 0)
            return FailSave(aError, code, base, "Save mtrl fixed file error.\n");
        m_pMtrlInfoCreateFixed = nullptr;
        m_pMtrlInfoCreate.reset();
        return 0;
    } catch (const std::exception& ex) {
        // Standard exceptions from the steps above become an ordinary failure with what() in the
        // log; anything else is caught next.
        return Fail(
            aError,
            FILE_LOCAL::Tr(
                "Error happens when importing txtsub. Maybe programming bug, please contact software provider!"),
            MtrlFile(aMtrlName), "std exception: %s\n", ex.what());
    } catch (...) {
        return Fail(aError, FILE_LOCAL::Tr("Unknown error when importing txtsub. we sorry about this!"),
                    MtrlFile(aMtrlName), "%s", "Unknown error when importing txtsub. \n");
    }
}

// Target item texts are joined directly, native ones with a newline between them. Target items
// "Go" and "!" give "Go!", and native items "Hi" and "you" give "Hi\nyou". A null text counts as
// empty.
int CTxtSubToMtrl::WriteDilgs(const QString& aTargetFile, const QString& aNativeFile)
{
    auto textOf = [](ITxtSubLoader* aLoader, int aItem) {
        const char16_t* text = aLoader->GetItemText(aItem);
        return text != nullptr ? QString::fromUtf16(text) : QString();
    };
    int targetCut = 0, nativeCut = 0;
    // A longer text is refused by the material: it is cut at the limit, never saved empty.
    auto fit = [](QString aText, int& aCut) {
        if (aText.size() <= FILE_LOCAL::kMaxDilgTxtUnits)
            return aText;
        ++aCut;
        qsizetype size = FILE_LOCAL::kMaxDilgTxtUnits;
        if (aText.at(size - 1).isHighSurrogate())
            --size;
        aText.truncate(size);
        return aText;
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
        // The || skips the native text once the target one is refused, and returning -1 leaves
        // earlier dialogues already written.
        if (m_pMtrlInfoCreateFixed->setDilgOrigTxt(indx, fit(target, targetCut)) != 0 ||
            m_pMtrlInfoCreateFixed->setDilgTranTxt(indx, fit(native, nativeCut)) != 0)
            return -1;
    }
    // One warning per file whose texts were cut, target file first.
    const std::pair<int, const QString*> cuts[] = {{targetCut, &aTargetFile}, {nativeCut, &aNativeFile}};
    for (const auto& cut : cuts)
        if (cut.first > 0)
            m_Warnings << NameTheFile(
                FILE_LOCAL::Tr("%n subtitle text(s) longer than %1 characters cut at that length.", cut.first)
                    .arg(FILE_LOCAL::kMaxDilgTxtUnits),
                *cut.second);
    return 0;
}

} // namespace NmMtrlMake
