/*
 * Loads, holds and saves the learner's history file beside a material. It keeps per-mode study
 * times and one record of marks and texts per dialogue. A load first resets every flag and record,
 * then checks the file in turn: foreign, missing, access, size, XML parse, version and dialogue
 * count. A failed check leaves fresh records, or marks the file as one to keep or as unusable.
 * Saving takes two steps through CFileReplace: PrepareUpdate writes the whole XML straight from
 * the records, and FinishUpdate commits or aborts it. m_Dirty, m_KeepFile, m_FileUnusable and
 * m_LoadedFile decide whether anything is written.
 */
#include "mtrlinfo/history/MtrlInfoHistV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlWriter.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/common/MtrlFileMode.h"
#include "foundation/files/FileReplace.h"
#include "foundation/files/KeptCopy.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace NmMtrlInfoV2 {

namespace {

// Each index matches m_Modes, and the names are the XML element names, so reordering them would
// load old files into the wrong modes.
const char* const kModeNames[CMtrlInfoPrivLrnMode::kModeCount] = {"Extn", "Listen", "Imit", "Modify"};
// The index is the mark type minus 1, matching SHistDilgRecord::m_Marks.
const char* const kMarkNames[CMtrlInfoHistDilgV2::kMarkCount] = {"Im", "Ls", "Pr", "Vo", "Wr"};

void GetInt64(const NmXml::CXmlElement& aParent, const char* aName, int64_t& aValue)
{
    // When no text comes back, aValue keeps its preset value; the load zeroes the stats
    // beforehand.
    if (const char* text = aParent.FirstChildElement(aName).GetText())
        aValue = std::strtoll(text, nullptr, 10); // like atoi, but 64-bit and clamped
}

void GetInt(const NmXml::CXmlElement& aParent, const char* aName, int& aValue)
{
    // The load presets every target first, so an absent element leaves the fresh value unless
    // CXmlElement::GetInt changes it.
    aParent.FirstChildElement(aName).GetInt(aValue);
}

void GetText(const NmXml::CXmlElement& aParent, const char* aName, std::string& aText)
{
    if (const char* text = aParent.FirstChildElement(aName).GetText())
        aText = text;
}

bool FileMissing(const char* aPath)
{
    struct stat st;
    // Only a missing entry counts. Other stat failures, such as no permission, count as present,
    // so such a file is not taken for a new material.
    return ::stat(aPath, &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Room for the fixed part of a history and for one record per dialogue with texts far longer
// than anything the program writes (a record of empty texts takes some 200 bytes).
constexpr int64_t kHistBaseBytes = 64 * 1024;
constexpr int64_t kHistBytesPerDilg = 1024;

} // namespace

CMtrlInfoHistV2::CMtrlInfoHistV2() = default;
CMtrlInfoHistV2::~CMtrlInfoHistV2() = default;

int64_t CMtrlInfoHistV2::MaxFileBytes(int aDilgCount)
{
    // A negative count counts as zero, so the limit never drops below 64 KiB. For example, 100
    // dialogues give 65536 + 102400 = 167936 bytes.
    return kHistBaseBytes + kHistBytesPerDilg * (aDilgCount > 0 ? aDilgCount : 0);
}

bool CMtrlInfoHistV2::IsForeignFile(const char* aPath) const
{
    // A path that cannot be stat'ed is not foreign. The comparison is by device and inode, so the
    // same file reached through another name or a link is still caught. Empty entries are skipped.
    struct stat hist {};
    if (::stat(aPath, &hist) != 0)
        return false;
    for (const std::string& foreign : m_ForeignFiles) {
        struct stat other {};
        if (!foreign.empty() && ::stat(foreign.c_str(), &other) == 0 && other.st_dev == hist.st_dev &&
            other.st_ino == hist.st_ino)
            return true;
    }
    return false;
}

int CMtrlInfoHistV2::LoadFromMtrlHistFile(const char* aPath, int aDilgCount)
{
    try {
        // A null path becomes an empty string.
        m_Path = aPath != nullptr ? aPath : "";
        m_PathSet = true;
        m_Loaded = false;
        m_Dirty = false;
        m_KeepFile = false;
        m_FileUnusable = false;
        m_RecordsMoved = false;
        m_FileRefused = false;
        m_ChangeDropped = false;
        // Nothing of the previous material may survive into this one, whatever the file holds.
        m_LrnMode.ZeroStats();
        m_Dilgs.Reset(aDilgCount);
        // Recorded now so that a later save can tell whether another file has taken this path.
        m_LoadedFile = NmUtils::CFileIdentity::Of(QByteArray::fromStdString(m_Path));

        if (IsForeignFile(m_Path.c_str())) {
            // Its extension or a link makes it the material's own file or its audio.
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                    "hist file %s is the material's or its audio's file: neither read nor written.\n", m_Path.c_str());
            // m_KeepFile makes every later PrepareUpdate return 0 without writing. m_Loaded stays
            // false.
            m_KeepFile = true;
            m_FileRefused = true;
            return 0;
        }
        if (FileMissing(m_Path.c_str())) {
            // A new material: its first session is kept and written at the next save.
            m_Dirty = true;
            m_Loaded = true;
            return 0;
        }

        // Result 1 goes on to read. Result 0 is only logged and the read is still tried. Results
        // 2, 3 and 4 refuse the load with their own codes. Any other value is reported as a
        // program error.
        switch (NmMtrlInfoCommon::NmBaseFileOper::CFileMode::CheckChangeToRWA(m_Path.c_str())) {
        case 1:
            break;
        case 0:
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s not exist!\n", m_Path.c_str());
            break;
        case 2:
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s is not writable.\n",
                    m_Path.c_str());
            return kMtrlErr_HistUnwritable;
        case 3:
        case 4:
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s is not readable.\n",
                    m_Path.c_str());
            return kMtrlErr_HistUnreadable;
        default:
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "prog bug!\n");
            return kMtrlErr_ProgBug;
        }
        return ReadDocument(m_Path.c_str(), aDilgCount);
    } catch (...) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "unexpected error!\n");
        return kMtrlErr_Unexpected;
    }
}

int CMtrlInfoHistV2::ReadDocument(const char* aPath, int aDilgCount)
{
    // Not even parsed: the parse of a huge file alone takes minutes and gigabytes.
    struct stat st {};
    // If stat fails, the size check is skipped and the parse is tried. For example, with 10
    // dialogues the limit is 75776 bytes, and an 80000-byte file is marked unusable without being
    // parsed.
    if (::stat(aPath, &st) == 0 && int64_t(st.st_size) > MaxFileBytes(aDilgCount)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s is too large for its material.\n",
                aPath);
        // The material still opens with fresh records. m_FileUnusable makes the next save keep the
        // old file aside before replacing it.
        m_FileUnusable = true;
        m_Loaded = true;
        return 0;
    }
    NmXml::CXmlDocument doc;
    if (doc.LoadFile(aPath) != 1) {
        // Left on disk as it is; the fresh history replaces it only once something changes.
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s is not readable XML.\n", aPath);
        m_FileUnusable = true;
        m_Loaded = true;
        return 0;
    }

    // A file with no Ver element is accepted; only a present one whose value is not 1 stops the
    // load.
    if (const NmXml::CXmlElement ver = doc.FirstChildElement("Ver")) {
        int version = -1;
        ver.GetInt(version);
        if (version != 1) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "%s\n", "Version error\n");
            // The file is kept and never rewritten. m_Loaded stays false, and the records stay
            // fresh.
            m_KeepFile = true;
            return 0;
        }
    }

    if (const NmXml::CXmlElement hdr = doc.FirstChildElement("Hdr")) {
        for (int m = 0; m < CMtrlInfoPrivLrnMode::kModeCount; ++m) {
            const NmXml::CXmlElement mode = hdr.FirstChildElement(kModeNames[m]);
            // A mode missing from Hdr keeps its zeroed stats.
            if (!mode)
                continue;
            SLrnModeStat& stat = m_LrnMode.m_Modes[m];
            GetInt64(mode, "FrstTime", stat.m_FrstTime);
            GetInt64(mode, "LastTime", stat.m_LastTime);
            GetInt64(mode, "TotalDurS", stat.m_TotalDurS);
            GetInt(mode, "LastPos", stat.m_LastPos);
        }
    }

    const NmXml::CXmlElement dilgSet = doc.FirstChildElement("DilgSet");
    const NmXml::CXmlElement countElem = dilgSet.FirstChildElement("DilgCount");
    if (!countElem) {
        // No records stored: the fresh ones stand.
        m_Loaded = true;
        return 0;
    }
    // Checked before anything is read: the material's count bounds every allocation.
    int count = -1;
    countElem.GetInt(count);
    // ResetHist also zeroes the Hdr stats just read, and marks the history dirty. The next save
    // then writes a fresh file, keeping the old one aside because m_FileUnusable is set.
    if (count != aDilgCount) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "Dialogue count of hist file is not equal to that of fixed file!\n");
        ResetHist(aDilgCount);
        m_FileUnusable = true;
        m_Loaded = true;
        return 0;
    }

    NmXml::CXmlElement dlg;
    // With fewer Dlg elements than the count, the loop stops and the remaining records stay fresh.
    // Extra Dlg elements are never read.
    for (int i = 0; i < count; ++i) {
        dlg = i == 0 ? dilgSet.FirstChildElement("Dlg") : dlg.NextSiblingElement("Dlg");
        if (!dlg) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                    i == 0 ? "Get first child dilg xmlelem error!\n" : "Get next child dilg xmlelem error!\n");
            break;
        }
        SHistDilgRecord& rec = m_Dilgs.At(i);
        for (int k = 0; k < CMtrlInfoHistDilgV2::kMarkCount; ++k)
            GetInt(dlg, kMarkNames[k], rec.m_Marks[k]);
        GetText(dlg, "Cmnt", rec.m_Cmnt);
        GetText(dlg, "Wrd", rec.m_Wrd);
    }
    m_Loaded = true;
    return 0;
}

int CMtrlInfoHistV2::UpdateToMtrlHistFile()
{
    NmUtils::CFileReplace out;
    const int result = PrepareUpdate(out);
    // Nothing prepared, for example no changes or a kept file, returns the result without a finish
    // step.
    if (result != 0 || !out.IsPrepared())
        return result;
    return FinishUpdate(out, true);
}

int CMtrlInfoHistV2::PrepareUpdate(NmUtils::CFileReplace& aOut)
{
    // An unchanged history returns 0 before any check, even when no path was set.
    if (!m_Dirty)
        return 0;
    if (!m_PathSet) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file name %s not set!\n", m_Path.c_str());
        return kMtrlErr_ProgBug;
    }
    // A kept file is skipped with 0 and m_Dirty stays true, so the changes are dropped without an
    // error.
    if (m_KeepFile)
        return 0;
    if (m_WritesRefused) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "hist file %s is written by another program: not written!\n", m_Path.c_str());
        return kMtrlErr_HistUnwritable;
    }
    // Checked again at save time, because a link or rename may have appeared since the load.
    if (IsForeignFile(m_Path.c_str())) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "hist file %s is the material's or its audio's file: not written!\n", m_Path.c_str());
        return kMtrlErr_HistWrite;
    }
    // This history's records line up with the material loaded, not with one put in its place.
    if (!IsFileAsLoaded()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "hist file %s changed on disk since it was loaded: not written!\n", m_Path.c_str());
        return kMtrlErr_ChangedOnDisk;
    }
    try {
        // Written straight from the records: a tree of some 50,000 elements would only be
        // built to be printed. Some 200 bytes a dialogue, and room for comments.
        NmXml::CXmlWriter xml(4096 + size_t(m_Dilgs.GetCount()) * 256);
        xml.AddDeclaration();
        // Version 1 is the only one ReadDocument accepts.
        xml.IntElement("Ver", 1);
        xml.OpenElement("Hdr");
        // All four modes are written. Mode 3 keeps whatever times were read, since the setters
        // here store none for it.
        for (int m = 0; m < CMtrlInfoPrivLrnMode::kModeCount; ++m) {
            xml.OpenElement(kModeNames[m]);
            const SLrnModeStat& stat = m_LrnMode.m_Modes[m];
            xml.IntElement("FrstTime", stat.m_FrstTime);
            xml.IntElement("LastTime", stat.m_LastTime);
            xml.IntElement("TotalDurS", stat.m_TotalDurS);
            xml.IntElement("LastPos", stat.m_LastPos);
            xml.CloseElement();
        }
        xml.CloseElement();

        xml.OpenElement("DilgSet");
        // Written from the record count, which ReadDocument compares with the material's dialogue
        // count on the next load.
        xml.IntElement("DilgCount", m_Dilgs.GetCount());
        for (int i = 0; i < m_Dilgs.GetCount(); ++i) {
            const SHistDilgRecord& rec = m_Dilgs.At(i);
            xml.OpenElement("Dlg");
            for (int k = 0; k < CMtrlInfoHistDilgV2::kMarkCount; ++k)
                xml.IntElement(kMarkNames[k], rec.m_Marks[k]);
            xml.TextElement("Cmnt", rec.m_Cmnt.c_str());
            xml.TextElement("Wrd", rec.m_Wrd.c_str());
            xml.CloseElement();
        }
        xml.CloseElement();

        const std::string& text = xml.Text();
        const QString path = QFile::decodeName(m_Path.c_str());
        QString error;
        // fromRawData wraps the writer's buffer without copying, so xml must outlive the call, as
        // it does here. An empty text is refused with a write error.
        if (text.empty() || !NmUtils::PrepareFileWhole(
                                aOut, path, QByteArray::fromRawData(text.data(), qsizetype(text.size())), &error)) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s cannot be written: %s\n",
                    m_Path.c_str(), error.toUtf8().constData());
            return kMtrlErr_HistWrite;
        }
        // A file that could not be used is about to be replaced by a history that carries
        // nothing of it: the learner's only copy of those marks is kept beside it first.
        if (m_FileUnusable && !FileMissing(m_Path.c_str())) {
            const QString kept = NmUtils::KeepCopyAside(path);
            if (kept.isEmpty()) {
                DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                        "hist file %s could not be used and cannot be kept aside: not replaced!\n", m_Path.c_str());
                aOut.Abort();
                return kMtrlErr_HistWrite;
            }
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s could not be used: kept as %s\n",
                    m_Path.c_str(), QFile::encodeName(kept).constData());
        }
        // Cleared once the old file is kept, or was already gone, so a later save does not copy it
        // aside again.
        m_FileUnusable = false;
    } catch (...) {
        // Aborted so that no prepared file is left behind after an exception.
        aOut.Abort();
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "unexpected error!\n");
        return kMtrlErr_Unexpected;
    }
    return 0;
}

int CMtrlInfoHistV2::FinishUpdate(NmUtils::CFileReplace& aOut, bool aCommit)
{
    // Nothing was prepared, for example because PrepareUpdate returned early, so there is nothing
    // to finish and the state is unchanged.
    if (!aOut.IsPrepared() && !aOut.IsCommitted() && !aOut.IsLeftToJournal())
        return 0;
    // Checked before aCommit, so even a caller dropping the save gets this error. m_Dirty stays
    // set.
    if (aOut.IsLeftToJournal()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "hist file %s cannot take its place: its journal places it at the next load or save.\n",
                m_Path.c_str());
        m_LoadedFile = NmUtils::CFileIdentity::Of(aOut.TempName());
        m_RecordsMoved = false; // they line up with the material file now on disk
        return kMtrlErr_HistWrite;
    }
    // An abort keeps m_Dirty, so a later save writes the changes.
    if (!aCommit) {
        aOut.Abort();
        return 0;
    }
    if (aOut.Commit() != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s cannot be written!\n", m_Path.c_str());
        return kMtrlErr_HistWrite;
    }
    // Only a successful commit clears m_Dirty and re-records the identity of the file now at the
    // path.
    m_Dirty = false;
    m_RecordsMoved = false;
    m_LoadedFile = NmUtils::CFileIdentity::Of(QByteArray::fromStdString(m_Path));
    return 0;
}

// Compares the identity recorded at the load, or at the last commit or journal hand-off, with the
// file now at m_Path.
bool CMtrlInfoHistV2::IsFileAsLoaded() const { return m_LoadedFile.StillAt(QByteArray::fromStdString(m_Path)); }

int CMtrlInfoHistV2::CloseHist()
{
    // Only the path and the flags are cleared. The stats and records stay in memory until the next
    // load resets them.
    m_LoadedFile = NmUtils::CFileIdentity();
    m_Path.clear();
    m_PathSet = false;
    m_Dirty = false;
    m_Loaded = false;
    m_KeepFile = false;
    m_FileUnusable = false;
    m_RecordsMoved = false;
    m_FileRefused = false;
    m_ChangeDropped = false;
    return 0;
}

int CMtrlInfoHistV2::ResetHist(int aDilgCount)
{
    // Marking the history dirty makes the fresh records replace the file at the next save.
    m_Dirty = true;
    m_LrnMode.ZeroStats();
    m_Dilgs.Reset(aDilgCount);
    return 0;
}

int CMtrlInfoHistV2::BeginLrnMode(int aMode, int64_t aTime)
{
    m_Dirty = true;
    // Beginning the open mode again keeps its original start. For example, Begin(1, 1000) followed
    // by Begin(2, 1300) drops the mode-1 period and opens mode 2 at 1300.
    if (aMode == m_LrnMode.m_OpenMode)
        return 0;
    // A period of another mode that is still open is dropped uncounted.
    m_LrnMode.m_OpenMode = aMode;
    m_LrnMode.m_OpenStart = aTime;
    // The first time is set once per mode, while it is still 0. Mode 3 opens a period but keeps no
    // times.
    if (CMtrlInfoPrivLrnMode::HasTimes(aMode) && m_LrnMode.m_Modes[aMode].m_FrstTime == 0)
        m_LrnMode.m_Modes[aMode].m_FrstTime = aTime;
    return 0;
}

int CMtrlInfoHistV2::EndLrnMode(int aMode, int64_t aTime)
{
    m_Dirty = true;
    // A mismatched mode returns -1 and leaves the open period as it is, though m_Dirty is already
    // set.
    if (aMode != m_LrnMode.m_OpenMode)
        return -1;
    if (m_LrnMode.m_OpenMode == kLrnMode_None)
        return 0;
    if (CMtrlInfoPrivLrnMode::HasTimes(aMode)) {
        SLrnModeStat& stat = m_LrnMode.m_Modes[aMode];
        // For example, Begin(0, 1000) followed by End(0, 1600) adds 600 to TotalDurS and sets
        // LastTime to 1600.
        stat.m_TotalDurS += aTime - m_LrnMode.m_OpenStart;
        stat.m_LastTime = aTime;
    }
    m_LrnMode.m_OpenMode = kLrnMode_None;
    m_LrnMode.m_OpenStart = 0;
    return 0;
}

int64_t CMtrlInfoHistV2::getLrnModeTotalDur(int aMode) const
{
    // Modes outside 0..2 read as 0, as do the two getters below.
    return CMtrlInfoPrivLrnMode::HasTimes(aMode) ? m_LrnMode.m_Modes[aMode].m_TotalDurS : 0;
}

int64_t CMtrlInfoHistV2::getLrnModeFrstTime(int aMode) const
{
    return CMtrlInfoPrivLrnMode::HasTimes(aMode) ? m_LrnMode.m_Modes[aMode].m_FrstTime : 0;
}

int64_t CMtrlInfoHistV2::getLrnModeLastTime(int aMode) const
{
    return CMtrlInfoPrivLrnMode::HasTimes(aMode) ? m_LrnMode.m_Modes[aMode].m_LastTime : 0;
}

int CMtrlInfoHistV2::getLrnModeLastPos(int aMode, int* aPos) const
{
    // Modes 0..3 have a position and others read as 0. A null aPos is ignored, and the call always
    // returns 0.
    if (aPos != nullptr)
        *aPos = CMtrlInfoPrivLrnMode::HasRecord(aMode) ? m_LrnMode.m_Modes[aMode].m_LastPos : 0;
    return 0;
}

int CMtrlInfoHistV2::setLrnModeLastPos(int aMode, int aPos)
{
    m_Dirty = true;
    // Mode 3 is accepted here even though it keeps no times.
    if (!CMtrlInfoPrivLrnMode::HasRecord(aMode))
        return -1;
    m_LrnMode.m_Modes[aMode].m_LastPos = aPos;
    return 0;
}

int CMtrlInfoHistV2::setDilgMark(int aType, int aDilgIndx, int aValue)
{
    m_Dirty = true;
    if (!m_Dilgs.IsValidIndx(aDilgIndx))
        return -1;
    // A type outside 1..5 changes nothing and still returns 0. The value keeps only its low byte;
    // for example, 300 is stored as 44.
    if (aType >= 1 && aType <= CMtrlInfoHistDilgV2::kMarkCount)
        m_Dilgs.At(aDilgIndx).m_Marks[aType - 1] = aValue & 0xff;
    return 0;
}

uint8_t CMtrlInfoHistV2::getDilgMark(int aType, int aDilgIndx) const
{
    // An invalid index or type 0 reads as 0, and any other type outside 1..5, including negative
    // ones, reads as 255.
    if (!m_Dilgs.IsValidIndx(aDilgIndx) || aType == 0)
        return 0;
    if (aType >= 1 && aType <= CMtrlInfoHistDilgV2::kMarkCount)
        return uint8_t(m_Dilgs.At(aDilgIndx).m_Marks[aType - 1] & 0xff);
    return 255;
}

int CMtrlInfoHistV2::InsertDilg(int aDilgIndx)
{
    m_Dirty = true;
    // m_RecordsMoved marks that record indexes have shifted since the last save. Only a commit or
    // a journal hand-off clears it.
    m_RecordsMoved = true;
    m_Dilgs.Insert(aDilgIndx);
    return 0;
}

int CMtrlInfoHistV2::DelDilg(int aDilgIndx)
{
    m_Dirty = true;
    m_RecordsMoved = true;
    m_Dilgs.Delete(aDilgIndx);
    return 0;
}

int CMtrlInfoHistV2::setLrnModeTotalDur(int aMode, int64_t aValue)
{
    // Only modes 0..2 take a value; others are ignored with 0. These three setters leave m_Dirty
    // as it is.
    if (CMtrlInfoPrivLrnMode::HasTimes(aMode))
        m_LrnMode.m_Modes[aMode].m_TotalDurS = aValue;
    return 0;
}

int CMtrlInfoHistV2::setLrnModeFrstTime(int aMode, int64_t aValue)
{
    if (CMtrlInfoPrivLrnMode::HasTimes(aMode))
        m_LrnMode.m_Modes[aMode].m_FrstTime = aValue;
    return 0;
}

int CMtrlInfoHistV2::setLrnModeLastTime(int aMode, int64_t aValue)
{
    if (CMtrlInfoPrivLrnMode::HasTimes(aMode))
        m_LrnMode.m_Modes[aMode].m_LastTime = aValue;
    return 0;
}

} // namespace NmMtrlInfoV2
