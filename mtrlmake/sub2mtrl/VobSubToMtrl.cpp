/*
 * Turns one VobSub file that carries both languages as streams into a VobSub material, through a
 * single loader made by a create function. InitializeSubLoader must succeed before MakeMtrl1Sub. A
 * make call opens the file and checks the name and any existing .mf2. It then creates material
 * info, reads each chosen stream's item times, and aligns and pairs native items with target ones
 * into dialogues. The header, palette and each dialogue's times and picture packets are written
 * before saving. Pictures the ".sub" lacks, summed over both streams, give a warning, or a failure
 * when no dialogue is left.
 */
#include "mtrlmake/sub2mtrl/VobSubToMtrl.h"

#include "foundation/app/ErrorProcessing.h"
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "foundation/files/FileNameCase.h"
#include "foundation/files/StrConv.h"
#include "foundation/widgets/ErrMsgBox.h"
#include "mtrlmake/grouping/MtrlName.h"
#include "mtrlmake/sub2mtrl/MtrlOutFile.h"
#include "mtrlmake/sub2mtrl/SubItemAlign.h"

#include <QCoreApplication>

#include <exception>

namespace NmMtrlMake {
namespace {

constexpr const char* kFuncVobSubToMtrl = "NmMtrlMake::CVobSubToMtrl::MakeMtrl1Sub";

namespace FILE_LOCAL {
// Same translation context as the text converter.
constexpr NmApp::CTr Tr("Sub2Mtrl");
} // namespace FILE_LOCAL

} // namespace

CVobSubToMtrl::CVobSubToMtrl() : CVobSubToMtrl(&NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::CreateVobSubLoader) {}

CVobSubToMtrl::CVobSubToMtrl(FnCreateVobSubLoader aCreateLoader)
    : CSubToMtrlBase(kFuncVobSubToMtrl), m_CreateLoader(aCreateLoader)
{}

CVobSubToMtrl::~CVobSubToMtrl()
{
    ReleaseSubLoader();
    Clear();
}

// Releasing first keeps a repeat call from losing the loader it already holds; -1 when creation
// fails.
int CVobSubToMtrl::InitializeSubLoader()
{
    ReleaseSubLoader();
    m_pIVobSubLoader = m_CreateLoader();
    return m_pIVobSubLoader == nullptr ? -1 : 0;
}

// The loader goes back through its own Release rather than a stored function. The pointer is
// nulled so a repeat call, including the destructor's, does nothing.
int CVobSubToMtrl::ReleaseSubLoader()
{
    if (m_pIVobSubLoader != nullptr)
        m_pIVobSubLoader->Release(1);
    m_pIVobSubLoader = nullptr;
    return 0;
}

int CVobSubToMtrl::MakeMtrl2Sub(const QString&, const QString&, const QString&, QString*) { return 0; }

void CVobSubToMtrl::Clear()
{
    CSubToMtrlBase::Clear();
    m_TargetItems.clear();
    m_NativeItems.clear();
    m_Pairs.clear();
    m_Dilgs.clear();
}

std::vector<SSubItemTime> CVobSubToMtrl::LoadLangItemTimes(int aLang, int* aLost)
{
    // SelectLang switches the loader's current stream, and the lost count and item times read next
    // belong to it; this is why WriteDilgs selects again before each picture. A negative index or
    // a refused selection returns no items and leaves *aLost unchanged.
    if (aLang < 0 || m_pIVobSubLoader->SelectLang(aLang) != 0)
        return {};
    *aLost += m_pIVobSubLoader->GetLostItemCount();
    int empty = 0;
    return LoadItemTimes(m_pIVobSubLoader, &empty);
}

int CVobSubToMtrl::MakeMtrl1Sub(const QString& aVobSubPathNoExt, int aTargetLang, int aNativeLang,
                                const QString& aMtrlName, QString* aError)
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 4, "Make material from vobsub subtitle file.\n");
    try {
        Clear();
        if (m_pIVobSubLoader == nullptr)
            return Fail(aError, FILE_LOCAL::Tr("Internal error! lack of memory!\n"), MtrlFile(aMtrlName), "%s",
                        "No vobsub loader.\n");
        // The name is joined to the output folder: it must stay one file inside it.
        if (!IsValidMtrlName(aMtrlName))
            return Fail(aError, FILE_LOCAL::Tr("Invalid material name!\n"), aMtrlName, "Invalid material name: %s\n",
                        QStr2Str(aMtrlName).c_str());

        // Open takes the path without extension, and a failure is reported against the ".idx"
        // file.
        const int openCode = m_pIVobSubLoader->Open(QStrUtf16(aVobSubPathNoExt));
        if (openCode != 0) {
            const QString idxFile = aVobSubPathNoExt + ".idx";
            if (m_bErrorBoxes)
                ShowVobSubErrMsgBox(openCode, idxFile);
            return Fail(aError, CErrorProcessing::GetVobSubErrText(openCode), idxFile, "%s",
                        "Load vob sub file error!\n");
        }
        // A stream index at or past the count becomes -1, so that side has no items. With two
        // streams, target 0 and native 3 give a material of target pictures only. WriteHdr still
        // receives the indices as passed, while item loading and WriteDilgs get the checked ones.
        const int langCount = m_pIVobSubLoader->GetLangCount();
        if (aTargetLang >= langCount)
            DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 4, "Have no target language subtitle!\n");
        if (aNativeLang >= langCount)
            DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 4, "Have no native language subtitle!\n");
        const int targetLang = aTargetLang < langCount ? aTargetLang : -1;
        const int nativeLang = aNativeLang < langCount ? aNativeLang : -1;

        const QString base = m_OutDir + aMtrlName;
        // Replacing a material is the wizard's question to ask; it removes the old files first.
        // The library also takes "x.MF2" for the material x.
        const QString existing = FindFileIgnoringCase(base + ".mf2");
        if (PathTaken(existing))
            return Fail(aError, FILE_LOCAL::Tr("Material file exists!\n"), existing, "Material file exists: %s.mf2\n",
                        QStr2Str(base).c_str());
        MoveAsideLeftover(base);

        // Material info is made before any item is read, but CreateMtrl waits until the dialogue
        // count is known.
        m_pMtrlInfoCreate.reset(NmMtrlInfo::CreateMtrlInfoCreate());
        if (!m_pMtrlInfoCreate)
            return Fail(aError, FILE_LOCAL::Tr("Internal error!lack of memory!\n"), MtrlFile(aMtrlName), "%s",
                        "new NmMtrlInfo::IntfMtrlInfoCreate;  error");
        m_pMtrlInfoCreateFixed = m_pMtrlInfoCreate->GetMtrlInfoCreateFixed();
        if (m_pMtrlInfoCreateFixed == nullptr)
            return Fail(aError, FILE_LOCAL::Tr("Internal error! lack of memory!\n"), MtrlFile(aMtrlName), "%s",
                        "new NmMtrlInfo::IntfMtrlInfoCreateFixed;  error");

        // One counter serves both streams, so the warning reports their sum.
        int lost = 0;
        m_TargetItems = LoadLangItemTimes(targetLang, &lost);
        for (const SSubItemTime& item : LoadLangItemTimes(nativeLang, &lost)) {
            SVobSubItem native;
            native.mBeginMs = item.mBeginMs;
            native.mEndMs = item.mEndMs;
            native.mItem = item.mItem;
            m_NativeItems.push_back(native);
        }
        // Native items are aligned to target ones first; then same-begin items are spread, paired
        // and combined into dialogues.
        AlignVobSubNativeToTarget(m_TargetItems, m_NativeItems);
        SpreadSameBeginItems(m_NativeItems);
        m_Pairs = PairItems(m_TargetItems, m_NativeItems);
        m_Dilgs = CombineSingleItems(m_Pairs);
        // A ".sub" cut short: the pictures it still holds make the material, the others are
        // reported; without any picture there is no material.
        const QString subFile = aVobSubPathNoExt + ".sub";
        // Lost pictures with no dialogue left fail the call, and lost pictures otherwise only
        // warn. With nothing lost and no dialogue, the call goes on to save a material of zero
        // dialogues.
        if (lost > 0 && m_Dilgs.empty())
            return Fail(aError, FILE_LOCAL::Tr("No subtitle picture could be read from the file."), subFile, "%s",
                        "No picture in the sub file.\n");
        if (lost > 0)
            m_Warnings
                << FILE_LOCAL::Tr("%n subtitle picture(s) missing from \"%1\" were left out.", lost).arg(subFile);

        // Header, palette and pictures are written only after CreateMtrl has been given the
        // dialogue count.
        m_pMtrlInfoCreate->CreateMtrl(base, QStr2Str(base).c_str(), 0, static_cast<int>(m_Dilgs.size()), m_AudioExt,
                                      nullptr, kDilgKind_VobSub);
        WriteHdr(aTargetLang, aNativeLang);
        WritePalette();
        WriteDilgs(targetLang, nativeLang);

        const int code = m_pMtrlInfoCreate->SaveToMtrlFile();
        if (code != 0)
            return FailSave(aError, code, base, "Save mtrl fixed file error\n");
        m_pMtrlInfoCreateFixed = nullptr;
        m_pMtrlInfoCreate.reset();
        return 0;
    } catch (const std::exception& ex) {
        return Fail(
            aError,
            FILE_LOCAL::Tr(
                "Error happens when importing vobsub. Maybe programming bug, please contact software provider!"),
            MtrlFile(aMtrlName), "std exception: %s\n", ex.what());
    } catch (...) {
        return Fail(aError, FILE_LOCAL::Tr("Unknown error when importing vobsub. we sorry about this!"),
                    MtrlFile(aMtrlName), "%s", "Unknown error when importing vobsub. \n");
    }
}

void CVobSubToMtrl::WriteHdr(int aTargetLang, int aNativeLang)
{
    // Both buffers start zeroed, and their last unit is forced to zero after the call. An id
    // therefore keeps at most 15 units and a name 63, whatever the loader wrote.
    constexpr int kIdSize = 16;
    constexpr int kNameSize = 64;
    auto langInfo = [&](int aLang, QString& aId, QString& aName) {
        char16_t id[kIdSize] = {};
        char16_t name[kNameSize] = {};
        m_pIVobSubLoader->GetLangInfo(aLang, id, kIdSize, name, kNameSize);
        // A loader that fills the buffer without terminating it must not make us read past it.
        id[kIdSize - 1] = 0;
        name[kNameSize - 1] = 0;
        aId = QString::fromUtf16(id);
        aName = QString::fromUtf16(name);
    };
    QString targetId, targetName, nativeId, nativeName;
    langInfo(aTargetLang, targetId, targetName);
    langInfo(aNativeLang, nativeId, nativeName);
    m_pMtrlInfoCreateFixed->setVobSubHdrTxt(targetId, targetName, nativeId, nativeName);
}

void CVobSubToMtrl::WritePalette()
{
    const uint32_t* palette = nullptr;
    int useCustom = 0;
    const uint32_t* custom = nullptr;
    m_pIVobSubLoader->GetPalette(&palette);
    m_pIVobSubLoader->GetCustomColors(&useCustom, &custom);
    // A null palette or custom-color table is replaced by these 16 zero entries; being static,
    // they stay valid after return.
    static const uint32_t kNoColors[16] = {};
    m_pMtrlInfoCreateFixed->setVobSubPalette(palette != nullptr ? palette : kNoColors, useCustom != 0,
                                             custom != nullptr ? custom : kNoColors);
}

void CVobSubToMtrl::WriteDilgs(int aTargetLang, int aNativeLang)
{
    for (size_t i = 0; i < m_Dilgs.size(); ++i) {
        const SVobSubDilg& dilg = m_Dilgs[i];
        const int indx = static_cast<int>(i);
        m_pMtrlInfoCreateFixed->setDilgBeginMs(indx, dilg.mBeginMs);
        m_pMtrlInfoCreateFixed->setDilgEndMs(indx, dilg.mEndMs);
        const struct {
            int mItem;
            int mLang;
            bool mOrig;
        } pictures[] = {{dilg.mTargetItem, aTargetLang, true}, {dilg.mNativeItem, aNativeLang, false}};
        for (const auto& picture : pictures) {
            // A side without a picture in this dialogue (item -1) or without a chosen stream is
            // skipped, so a dialogue may carry one picture or none.
            if (picture.mItem == -1 || picture.mLang < 0)
                continue;
            // Item indices belong to one stream, so the stream is selected before each packet is
            // read.
            m_pIVobSubLoader->SelectLang(picture.mLang);
            const unsigned char* data = nullptr;
            int size = 0;
            int ctrlOffset = 0;
            m_pIVobSubLoader->GetItemPacket(picture.mItem, &data, &size, &ctrlOffset);
            // An empty packet is left out without failing. Target packets become original glyphs,
            // native ones translated glyphs.
            if (data == nullptr || size <= 0)
                continue;
            if (picture.mOrig)
                m_pMtrlInfoCreateFixed->AddDilgOrigGlyph(indx, data, size, ctrlOffset);
            else
                m_pMtrlInfoCreateFixed->AddDilgTranGlyph(indx, data, size, ctrlOffset);
        }
    }
}

} // namespace NmMtrlMake
