/*
 * Loads and saves the whole setting tree as one XML document: a "Ver" element followed by one
 * element per part (Glbl, Exten, Listen, Imit, Modify, MtrlMake). LoadFromSettingFile records the
 * path, resets every part to its defaults, parses the file and hands each section to its part
 * through ReadSection, so an exception in one part resets only that part. UpdateToSettingFile
 * needs the path that LoadFromSettingFile stored; it builds a fresh document from the current
 * values, prints it to text and writes it back to that path. CreateSetting returns a new instance,
 * or null when allocation fails.
 */
#include "foundation/setting/SettingImpl.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileMode.h"
#include "foundation/xml/XmlFile.h"
#include "foundation/xml/XmlText.h"

#include <exception>
#include <functional>
#include <new>
#include <sys/stat.h>

namespace NmSetting {

namespace {

const char* const kVerName = "Ver";
const char* const kGlblName = "Glbl";
const char* const kExtnName = "Exten";
const char* const kListenName = "Listen";
const char* const kImitName = "Imit";
const char* const kModifyName = "Modify";
const char* const kMtrlMakeName = "MtrlMake";

// Only a mismatch against this value is logged, and BuildDocument writes the literal "1", so the
// two must change together.
const int kFileVersion = 1;

// A damaged section must not keep the others from loading.
void ReadSection(const char* aName, const std::function<void()>& aRead, const std::function<void()>& aReset)
{
    // Only std::exception is caught; the reset drops whatever aRead had already changed in the
    // part instead of keeping a half-read section.
    try {
        aRead();
    } catch (const std::exception& e) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 1, "section %s: %s\n", aName, e.what());
        aReset();
    }
}

} // namespace

void CSetting::SetDefaults()
{
    m_Glbl.SetDefaults();
    m_Extn.SetDefaults();
    m_Listen.SetDefaults();
    m_Imitate.SetDefaults();
    m_Modify.SetDefaults();
    m_MtrlMake.SetDefaults();
}

int CSetting::LoadFromSettingFile(const char* aPath)
{
    // A null path becomes an empty name, which the check below rejects with -1.
    m_SettingFileName = aPath != nullptr ? aPath : "";
    // Defaults are set before any check, so a missing or unreadable file still leaves every part
    // holding defined values.
    SetDefaults();

    struct stat st {};
    // -1 is returned only for an empty name or a failed stat; every later problem still returns 0.
    if (m_SettingFileName.empty() || stat(m_SettingFileName.c_str(), &st) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_Setting, 0, "setting file not exist!\n");
        return -1;
    }
    NmUtils::CFileMode::CheckChangeToRW(m_SettingFileName.c_str());

    // A file that does not parse is used as far as the parser got with it.
    NmXml::CXmlDocument doc;
    try {
        doc.LoadFile(m_SettingFileName.c_str());
    } catch (const std::exception& e) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 0, "read error: %s\n", e.what());
        // When LoadFile throws, no section is read and every part keeps the defaults set above,
        // yet the caller still gets 0.
        return 0;
    }
    LoadSections(doc);
    return 0;
}

void CSetting::LoadSections(const NmXml::CXmlDocument& aDoc)
{
    // Another version is read all the same: every element found is used.
    const char* verText = aDoc.FirstChildElement(kVerName).GetText();
    // A missing "Ver" gives -1, which differs from kFileVersion and so is only logged.
    const int version = verText != nullptr ? NmXml::TextToInt(verText) : -1;
    if (version != kFileVersion)
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_Setting, 0, "setting file version %d, read anyway\n", version);

    // A missing section comes back as a null element and each part decides what that means: Glbl
    // sets ShowTips true, Exten, Listen and Imit keep the defaults set before loading, Modify
    // forces both show flags true, and MtrlMake resets to its defaults.
    ReadSection(
        kGlblName, [&] { m_Glbl.LoadSettingFromFile(aDoc.FirstChildElement(kGlblName)); },
        [&] { m_Glbl.SetDefaults(); });
    ReadSection(
        kExtnName, [&] { m_Extn.LoadSettingFromFile(aDoc.FirstChildElement(kExtnName)); },
        [&] { m_Extn.SetDefaults(); });
    ReadSection(
        kListenName, [&] { m_Listen.LoadSettingFromFile(aDoc.FirstChildElement(kListenName)); },
        [&] { m_Listen.SetDefaults(); });
    ReadSection(
        kImitName, [&] { m_Imitate.LoadSettingFromFile(aDoc.FirstChildElement(kImitName)); },
        [&] { m_Imitate.SetDefaults(); });
    ReadSection(
        kModifyName, [&] { m_Modify.LoadSettingFromFile(aDoc.FirstChildElement(kModifyName)); },
        [&] { m_Modify.SetDefaults(); });
    ReadSection(
        kMtrlMakeName, [&] { m_MtrlMake.LoadSettingFromFile(aDoc.FirstChildElement(kMtrlMakeName)); },
        [&] { m_MtrlMake.SetDefaults(); });
}

// The parts' UpdateSettingToFile return codes are ignored; only an escaping std::exception makes
// this false, and UpdateToSettingFile then never writes the partly built aDoc.
bool CSetting::BuildDocument(NmXml::CXmlDocument& aDoc) const
{
    try {
        aDoc.AddDeclaration();
        aDoc.NewChildElement(kVerName).SetText("1");
        m_Glbl.UpdateSettingToFile(aDoc.NewChildElement(kGlblName));
        // A part that cannot write its children has logged it; the rest is saved all the same.
        m_Extn.UpdateSettingToFile(aDoc.NewChildElement(kExtnName));
        m_Listen.UpdateSettingToFile(aDoc.NewChildElement(kListenName));
        m_Imitate.UpdateSettingToFile(aDoc.NewChildElement(kImitName));
        m_Modify.UpdateSettingToFile(aDoc.NewChildElement(kModifyName));
        m_MtrlMake.UpdateSettingToFile(aDoc.NewChildElement(kMtrlMakeName));
        return true;
    } catch (const std::exception& e) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 0, "build setting document error: %s\n", e.what());
        return false;
    }
}

// Returns -1 when no file name is set, the document cannot be built, printing throws, or
// SaveTextFile reports kSave_Failed; any other save result counts as success.
int CSetting::UpdateToSettingFile()
{
    if (m_SettingFileName.empty()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 0, "setting file name not set!\n");
        return -1;
    }
    NmXml::CXmlDocument doc;
    if (!BuildDocument(doc))
        return -1;
    std::string text;
    try {
        text = doc.PrintText();
    } catch (const std::exception& e) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 0, "print setting document error: %s\n", e.what());
        return -1;
    }
    // The same content already on disk is left alone.
    if (NmXml::SaveTextFile(m_SettingFileName.c_str(), text, true) == NmXml::kSave_Failed) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 0, "write setting file %s error!\n",
                m_SettingFileName.c_str());
        return -1;
    }
    return 0;
}

// std::nothrow makes allocation failure return null instead of throwing; the caller owns the
// object.
ISetting* CreateSetting() { return new (std::nothrow) CSetting(); }

} // namespace NmSetting
