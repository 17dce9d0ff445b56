#include "mtrlinfo/object/MtrlInfoV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileNameCase.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "foundation/files/FileReplace.h"
#include "foundation/files/SaveGroup.h"
#include "foundation/files/SaveLock.h"
#include "mtrlinfo/container/FixedFilePeek.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace NmMtrlInfoV2 {

namespace {

// As the load's own check sees it: a file that passes is neither changed nor refused.
bool ReadAndWritable(const std::string& aPath)
{
    return ::faccessat(AT_FDCWD, aPath.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

// The file a path reaches through any links, where a save writes; the path itself while
// there is no such file yet.
QString RealPathOf(const QString& aPath)
{
    char resolved[PATH_MAX];
    if (::realpath(QFile::encodeName(aPath).constData(), resolved) == nullptr)
        return aPath;
    return QFile::decodeName(resolved);
}

// The files a material file names beside it, which no journal of a save may replace.
bool ExtsNamedByMaterial(const QByteArray& aPath, QList<QByteArray>& aExts)
{
    SFixedFilePeek peek;
    if (!PeekFixedFile(QFile::decodeName(aPath), peek))
        return false;
    aExts.append(peek.m_AudioExt.toUtf8());
    return true;
}

NmUtils::SMaterialRules MaterialRules(const std::string& aHistExt)
{
    return {QByteArray::fromStdString(aHistExt), &ExtsNamedByMaterial};
}

} // namespace

CIMtrlInfoV2::CIMtrlInfoV2()
    : m_IFixed(&m_Fixed, m_Fixed.GetPrgpBlock(), m_Fixed.GetDilgMgr()), m_IHist(&m_Hist), m_Modify(&m_Fixed, &m_Hist)
{}

CIMtrlInfoV2::~CIMtrlInfoV2() = default;

NmMtrlInfo::NmV2::IMtrlInfoFixed* CIMtrlInfoV2::GetMtrlInfoFixed() { return &m_IFixed; }
NmMtrlInfo::NmV2::IMtrlInfoHist* CIMtrlInfoV2::GetMtrlInfoHist() { return &m_IHist; }
NmMtrlInfo::NmV2::IMtrlInfoModify* CIMtrlInfoV2::GetMtrlInfoModify() { return &m_Modify; }

bool CIMtrlInfoV2::IsMtrlLoaded() { return m_Loaded; }

int CIMtrlInfoV2::SetHistFileExt(const char* aExt)
{
    m_HistExt = aExt != nullptr ? aExt : "";
    return 0;
}

int CIMtrlInfoV2::LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase)
{
    // Copies first: the arguments may be this object's own strings (a reload).
    const QString fixedBase = aFixedBase;
    const std::string histBase = aHistBase != nullptr ? aHistBase : "";
    CloseMtrl();
    m_FixedBase = fixedBase;
    m_HistBase = histBase;
    m_LoadedHistExt = m_HistExt;

    // A backslash wins over a later slash: paths of either kind name the material.
    int sep = m_FixedBase.lastIndexOf(QLatin1Char('\\'));
    if (sep < 0)
        sep = m_FixedBase.lastIndexOf(QLatin1Char('/'));
    if (sep < 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Incorrect dir name %s!\n",
                m_FixedBase.toUtf8().constData());
        return kMtrlErr_IncorrectDir;
    }
    m_MtrlName = m_FixedBase.mid(sep + 1);

    // The library takes a material's extension in any letter case.
    const QString fixedPath = FindFileIgnoringCase(m_FixedBase + QLatin1Char('.') + GetFixedFileExtV2());
    m_RealFixedPath = RealPathOf(fixedPath);
    m_OpenElsewhere = m_Lock.Acquire(m_RealFixedPath) == NmUtils::CFileLock::kLock_TakenElsewhere;
    const std::string histPath = m_HistBase + "." + m_HistExt;
    if (m_OpenElsewhere)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "%s is open in another copy of the program: it is not saved here.\n",
                QFile::encodeName(fixedPath).constData());
    else // a save of this material that was killed half-way is completed first
        RecoverSaves(m_HistExt);
    // The history goes first when the headers tell the dialogue count: its parse tree, about
    // as large as the dialogues' texts, is then gone before they are built. Only files that
    // the load leaves as they are take this way; the full load's count decides in the end.
    SFixedFilePeek peek;
    const bool histFirst = ReadAndWritable(QFile::encodeName(fixedPath).toStdString()) && ReadAndWritable(histPath) &&
                           PeekFixedFile(fixedPath, peek);
    int histResult = histFirst ? LoadHist(fixedPath, peek.m_AudioExt, peek.m_DilgCount) : 0;
    const int result = m_Fixed.LoadFromFixedFile(fixedPath);
    if (result != 0) {
        m_Hist.CloseHist();
        m_Lock.Release();
        return result;
    }
    const QString audioExt = m_Fixed.GetHdr()->GetAudioExt();
    if (!histFirst || peek.m_DilgCount != m_IFixed.getDilgCount() || peek.m_AudioExt != audioExt)
        histResult = LoadHist(fixedPath, audioExt, m_IFixed.getDilgCount());
    if (histResult != 0) {
        m_Lock.Release();
        return histResult;
    }
    m_Loaded = true;
    return 0;
}

void CIMtrlInfoV2::RecoverSaves(const std::string& aHistExt)
{
    const NmUtils::SMaterialRules rules = MaterialRules(aHistExt);
    const QString histPath = QFile::decodeName((m_HistBase + "." + aHistExt).c_str());
    NmUtils::RecoverSaveGroups(NmUtils::FolderOf(QFile::encodeName(m_RealFixedPath)),
                               NmUtils::FolderOf(QFile::encodeName(RealPathOf(histPath))), &rules);
}

int CIMtrlInfoV2::LoadHist(const QString& aFixedPath, const QString& aAudioExt, int aDilgCount)
{
    m_Hist.RefuseWrites(m_OpenElsewhere);
    m_Hist.SetForeignFiles({QFile::encodeName(aFixedPath).toStdString(),
                            QFile::encodeName(FindAudioFile(m_FixedBase, aAudioExt)).toStdString()});
    return m_Hist.LoadFromMtrlHistFile((m_HistBase + "." + m_HistExt).c_str(), aDilgCount);
}

int CIMtrlInfoV2::CloseMtrl()
{
    // Also after a failed load, which may have left a part half read. No recorded edit may
    // outlive its material: undone on the next one it would change the wrong dialogues.
    m_Modify.ClearUndoRedoList();
    m_Fixed.CloseFixedFile();
    m_Hist.CloseHist();
    m_Lock.Release();
    m_RealFixedPath.clear();
    m_OpenElsewhere = false;
    m_HistLeftToJournal = false;
    m_Loaded = false;
    return 0;
}

int CIMtrlInfoV2::UpdateToMtrlFile()
{
    const int result = SaveParts();
    if (result == 0 && m_Hist.ChangeDropped()) {
        // The marks or study times of this session were never taken: the save has lost them.
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "The history of %s is the material's or its audio's file: its changes are not saved.\n",
                m_FixedBase.toUtf8().constData());
        return kMtrlErr_HistWrite;
    }
    return result;
}

int CIMtrlInfoV2::SaveParts()
{
    if (m_OpenElsewhere) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "%s is open in another copy of the program: not saved.\n", m_FixedBase.toUtf8().constData());
        return kMtrlErr_Unwritable;
    }
    const bool changed = m_Fixed.HasChanges() || m_Hist.IsHistDirty();
    // Where flock is refused, nothing else keeps another copy's save of this material from
    // running between the checks below and the renames: the save lock orders the two saves,
    // and the second one finds the first one's files.
    NmUtils::CSaveLock saveLock;
    if (changed && !m_Lock.IsHeld() && !m_RealFixedPath.isEmpty()) {
        const NmUtils::CSaveLock::EnResult locked = saveLock.Acquire(m_RealFixedPath);
        if (locked == NmUtils::CSaveLock::kSaveLock_Busy) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                    "%s is being saved by another copy of the program: not saved.\n", m_FixedBase.toUtf8().constData());
            return kMtrlErr_OpenWrite;
        }
        if (locked == NmUtils::CSaveLock::kSaveLock_Unavailable)
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_MtrlInfo, 0,
                    "%s cannot be locked for the save: saved without a lock.\n", m_FixedBase.toUtf8().constData());
    }
    // The history of an earlier save that could not take its place beside its material file
    // is placed by its journal before anything else is written; until then nothing is.
    if (m_HistLeftToJournal) {
        RecoverSaves(m_LoadedHistExt);
        if (!m_Hist.IsFileAsLoaded()) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                    "The history of %s still waits for its journal: not saved.\n", m_FixedBase.toUtf8().constData());
            return kMtrlErr_HistWrite;
        }
        m_HistLeftToJournal = false;
    }
    // Both files must still be the ones loaded: this opening's changes written into a material
    // put in its place (a new one made under the same name, another copy's save) would mix two.
    if (changed && (!m_Fixed.IsFileAsLoaded() || !m_Hist.IsFileAsLoaded())) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "%s changed on disk since it was loaded: not saved.\n", m_FixedBase.toUtf8().constData());
        return kMtrlErr_ChangedOnDisk;
    }
    // The material file and its history belong together: both new files are written and
    // synced before either takes its old file's place, so a failure or a crash while writing
    // leaves the two old files. One whose new file fails leaves its old file; the other is
    // still saved when it fits that old file, which holds for every save whose dialogues
    // were not inserted or deleted (the history's records then still line up).
    const bool histFitsOldFile = !m_Hist.RecordsMoved();
    NmUtils::CFileReplace fixedOut;
    const int fixedResult = m_Fixed.PrepareUpdate(fixedOut);
    if (fixedResult != 0) {
        if (histFitsOldFile && fixedResult != kMtrlErr_ChangedOnDisk)
            m_Hist.UpdateToMtrlHistFile();
        else if (m_Hist.IsHistDirty())
            LogHeldBack("history");
        return fixedResult;
    }

    NmUtils::CFileReplace histOut;
    const int histResult = m_Hist.PrepareUpdate(histOut);
    if (histResult != 0 && (!histFitsOldFile || histResult == kMtrlErr_ChangedOnDisk)) {
        if (fixedOut.IsPrepared())
            LogHeldBack("material file");
        m_Fixed.FinishUpdate(fixedOut, false);
        return histResult;
    }
    if (fixedOut.IsPrepared() && histOut.IsPrepared()) {
        // Both take their places as one: a kill between the two renames is completed at the
        // next load, so the files on disk are both old or both new.
        NmUtils::CFileReplace* const both[] = {&fixedOut, &histOut};
        NmUtils::CommitSaveGroup(both, 2, MaterialRules(m_LoadedHistExt));
        const bool placed = fixedOut.IsCommitted() || histOut.IsCommitted();
        const int fixedDone = m_Fixed.FinishUpdate(fixedOut, placed);
        m_HistLeftToJournal = histOut.IsLeftToJournal();
        const int histDone = m_Hist.FinishUpdate(histOut, placed);
        if (!placed)
            return kMtrlErr_Write;
        return fixedDone != 0 ? fixedDone : histDone;
    }
    const int fixedCommit = fixedOut.IsPrepared() ? m_Fixed.FinishUpdate(fixedOut, true) : 0;
    if (fixedCommit != 0 && !histFitsOldFile) {
        LogHeldBack("history");
        m_Hist.FinishUpdate(histOut, false);
        return fixedCommit;
    }
    const int histCommit = histResult != 0 ? histResult : m_Hist.FinishUpdate(histOut, true);
    return fixedCommit != 0 ? fixedCommit : histCommit;
}

void CIMtrlInfoV2::LogHeldBack(const char* aWhat)
{
    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
            "The %s of %s is not saved: it would not match the other file, which cannot be saved.\n", aWhat,
            m_FixedBase.toUtf8().constData());
}

int CIMtrlInfoV2::ReloadMtrlFile() { return LoadFromMtrlFile(m_FixedBase, m_HistBase.c_str()); }

QString CIMtrlInfoV2::GetAudioFilePath()
{
    if (!m_Loaded)
        return QString();
    return FindAudioFile(m_FixedBase, m_Fixed.GetHdr()->GetAudioExt());
}

QString CIMtrlInfoV2::GetMtrlName() { return m_Loaded ? m_MtrlName : QString(); }

QString CIMtrlInfoV2::GetMtrlFileBase() { return m_Loaded ? m_FixedBase : QString(); }

QString FindAudioFile(const QString& aBase, const QString& aExt)
{
    return FindFileIgnoringCase(aBase + QLatin1Char('.') + aExt);
}

NmMtrlInfo::NmV2::IMtrlInfo* CreateMtrlInfoV2() { return new (std::nothrow) CIMtrlInfoV2(); }

} // namespace NmMtrlInfoV2
