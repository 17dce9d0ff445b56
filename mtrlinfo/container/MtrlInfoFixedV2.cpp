/*
 * Loads, edits and saves a version-2 material file made of the 64-byte header, a paragraph block
 * and a dialogue block. Loading checks the header's offsets against the file size before either
 * block is read, then records which file was opened. Saving an edited material works on a copy
 * made through CFileReplace: only the changed blocks and the header are rewritten, and a commit
 * replaces the file. PrepareUpdate snapshots the header and the change flags, and FinishUpdate
 * must follow it, restoring them if the save fails or is dropped. Creating a new material lays out
 * the blocks from scratch after Prepare has sized them.
 */
#include "mtrlinfo/container/MtrlInfoFixedV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileReplace.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/common/MtrlFileMode.h"
#include "foundation/files/RegularFile.h"
#include "mtrlinfo/blocks/BlockImageIO.h"

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <unistd.h>

using NmUtils::CFileReplace;
using NmUtils::SaveFaultPoint;

namespace NmMtrlInfoV2 {

namespace {

// Rounds up to a multiple of kBlockUnit in 64 bits; with a unit u, a length of u + 1 becomes 2u
// and a length of 2u stays 2u.
int RoundUpToUnit(int64_t aLen)
{
    const int64_t unit = CMtrlInfoFixedBaseV2::kBlockUnit;
    return int((aLen + unit - 1) / unit * unit);
}

// A block of the header must lie after the header and inside the file.
bool BlockInFile(int64_t aOffset, int64_t aLength, int64_t aMinLength, int64_t aMaxLength, int64_t aFileSize)
{
    // Computed in 64 bits, so an offset plus a length near the int limit cannot wrap.
    return aOffset >= CMtrlInfoFixedHdrGlblV2::kHdrLen && aLength >= aMinLength && aLength <= aMaxLength &&
           aOffset + aLength <= aFileSize;
}

// The new file takes the old one's place by a rename, which the folder allows even when the
// file itself is write-protected: a file that could not be opened for writing is refused.
bool MayReplace(const QString& aPath)
{
    // A missing file (ENOENT) may be created; any other access failure refuses the replacement.
    return ::access(QFile::encodeName(aPath).constData(), W_OK) == 0 || errno == ENOENT;
}

} // namespace

CMtrlInfoFixedBaseV2::CMtrlInfoFixedBaseV2() : m_pHdr(new CMtrlInfoFixedHdrGlblV2()) {}
CMtrlInfoFixedBaseV2::~CMtrlInfoFixedBaseV2() = default;

CMtrlInfoFixedV2::CMtrlInfoFixedV2() = default;
CMtrlInfoFixedV2::~CMtrlInfoFixedV2() = default;

int CMtrlInfoFixedV2::LoadFromFixedFile(const QString& aPath)
{
    // State is reset before any check, so a failed load leaves the object unloaded but with the
    // name set.
    m_Loaded = false;
    m_FileName = aPath;
    m_NameAssigned = true;
    m_LoadedFile = NmUtils::CFileIdentity();

    const QByteArray path8 = QFile::encodeName(aPath);
    // CheckChangeToRW codes: 1 means a readable and writable file, 0 a missing one, 2 not
    // writable, 3 and 4 not readable.
    switch (NmMtrlInfoCommon::NmBaseFileOper::CFileMode::CheckChangeToRW(aPath)) {
    case 1:
        break;
    case 0:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "file %s not exist!\n", path8.constData());
        return kMtrlErr_NotExist;
    case 2:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "file %s is not writable.\n", path8.constData());
        return kMtrlErr_Unwritable;
    case 3:
    case 4:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "file %s is not readable.\n", path8.constData());
        return kMtrlErr_Unreadable;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "prog bug!\n");
        return kMtrlErr_ProgBug;
    }

    FILE* file = NmUtils::OpenRegularFileForRead(path8.constData());
    if (!file) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Cannot open read+binary file.\n");
        return kMtrlErr_OpenRead;
    }

    // Later saves compare against the identity of the opened file to detect that it was replaced
    // on disk.
    m_LoadedFile = NmUtils::CFileIdentity::OfOpen(fileno(file));
    m_Changed = false;
    const char* raised = nullptr;
    int result = m_pHdr->LoadFromFileStream(file);
    if (result != 0) {
        raised = "read global header error!";
    } else {
        // Offsets and lengths come from the file: they must describe blocks inside it before
        // anything is read or allocated for them. The dialogue block may end before the length
        // it records: a VobSub block does not write the gaps in front of an empty picture table
        // or picture data. Here only its manager header must be in the file; the block checks
        // each of its parts against the file when it loads.
        const int64_t size = NmMtrlInfoCommon::StreamFileSize(file);
        // The paragraph block must hold at least 16 bytes and at most its maximum length. The
        // dialogue block's recorded length must at least cover its manager header.
        if (!BlockInFile(m_pHdr->GetPrgpOffset(), m_pHdr->GetPrgpLen(), 16, CBlockPrgpV2::kMaxBlockLen, size) ||
            !BlockInFile(m_pHdr->GetDilgOffset(), CDilgMgrHdrV2::kHdrLen, CDilgMgrHdrV2::kHdrLen,
                         CDilgMgrHdrV2::kHdrLen, size) ||
            m_pHdr->GetDilgLen() < CDilgMgrHdrV2::kHdrLen) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                    "Block out of the file: prgp (%d, %d), dilg (%d, %d), file size %lld!\n", m_pHdr->GetPrgpOffset(),
                    m_pHdr->GetPrgpLen(), m_pHdr->GetDilgOffset(), m_pHdr->GetDilgLen(), (long long)size);
            result = kMtrlErr_Format;
            raised = "read global header error!";
        }
    }
    // Each step runs only if the previous one passed, and raised keeps the message of the step
    // that failed.
    if (result == 0) {
        result = m_BlockPrgp.LoadFromFileStream(file, m_pHdr->GetPrgpOffset(), m_pHdr->GetPrgpLen());
        if (result != 0)
            raised = "load prgp block error!";
    }
    if (result == 0) {
        result = m_DilgMgr.LoadFromFileStream(file, m_pHdr->GetDilgOffset(), m_pHdr->GetDilgLen());
        if (result != 0)
            raised = "load dilg block error!";
    }
    // Closed on every path once the file was opened.
    std::fclose(file);
    if (result != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "%s\n", raised);
        return result;
    }

    m_Loaded = true;
    m_Changed = false;
    // Built from the freshly loaded blocks, and only after a successful load.
    RebuildPrgpDilgInfo();
    return 0;
}

// The in-place update, applied to the copy of the file. aRaised names a failing step.
int CMtrlInfoFixedV2::WriteChanges(FILE* aFile, const char*& aRaised)
{
    // moved is set when the dialogue block has to move because the paragraph block outgrew its
    // room.
    bool moved = false;
    if (m_BlockPrgp.IsChanged()) {
        int len = 0;
        if (int r = m_BlockPrgp.GetBlockLen(len)) {
            aRaised = "Get Paragraph block length error!/n";
            return r;
        }
        const int prgpOffset = m_pHdr->GetPrgpOffset();
        // If the new paragraph length exceeds the room before the dialogue block, the dialogue
        // block moves to the next unit boundary after the paragraphs, plus one spare unit. With
        // prgpOffset P on a unit boundary, a unit u and a new length of 2u + 1, the offset becomes
        // P + 3u + u = P + 4u.
        if (int64_t(len) > int64_t(m_pHdr->GetDilgOffset()) - prgpOffset) {
            m_pHdr->SetDilgOffset(prgpOffset + RoundUpToUnit(len) + kBlockUnit);
            moved = true;
        }
        m_pHdr->SetPrgpLen(len);
        // The paragraph block gets all the room up to the dialogue offset, whether or not that
        // offset just moved.
        if (int r = m_BlockPrgp.SaveToFileStream(aFile, prgpOffset, m_pHdr->GetDilgOffset() - prgpOffset, false)) {
            aRaised = "Update Paragraph block error!/n";
            return r;
        }
        // A nonzero result from the named point counts as a write failure of this step.
        if (SaveFaultPoint("prgp") != 0) {
            aRaised = "Update Paragraph block error!/n";
            return kMtrlErr_Write;
        }
    }

    // A moved dialogue block is rewritten at its new offset even when its content is unchanged,
    // with moved passed through.
    if (moved || m_DilgMgr.IsChanged()) {
        int len = 0;
        if (int r = m_DilgMgr.GetBlockLen(len)) {
            aRaised = "Get dilg block length error!/n";
            return r;
        }
        if (int r = m_DilgMgr.SaveToFileStream(aFile, m_pHdr->GetDilgOffset(), CDilgMgrV2::kNoLimit, moved)) {
            aRaised = "Update Dilogue block error!/n";
            return r;
        }
        // The recorded dialogue length is updated after the block is written; SetDilgLen marks the
        // header only when the length differs.
        m_pHdr->SetDilgLen(len);
        if (SaveFaultPoint("dilg") != 0) {
            aRaised = "Update Dilogue block error!/n";
            return kMtrlErr_Write;
        }
    }

    // The header is written last, so it describes blocks already in the copy; it is saved only if
    // a setter changed it.
    if (m_pHdr->IsChanged()) {
        if (int r = m_pHdr->SaveToFileStream(aFile)) {
            aRaised = "Update file header error!/n";
            return r;
        }
        if (SaveFaultPoint("hdr") != 0) {
            aRaised = "Update file header error!/n";
            return kMtrlErr_Write;
        }
    }
    return 0;
}

int CMtrlInfoFixedV2::UpdateToMtrlFixedFile()
{
    CFileReplace out;
    const int result = PrepareUpdate(out);
    // A material without changes returns 0 with nothing prepared, so there is nothing to finish.
    if (result != 0 || !out.IsPrepared())
        return result;
    return FinishUpdate(out, true);
}

int CMtrlInfoFixedV2::PrepareUpdate(CFileReplace& aOut)
{
    const bool prgpChanged = m_BlockPrgp.IsChanged();
    const bool dilgChanged = m_DilgMgr.IsChanged();
    // With no change of any kind, nothing is written and aOut is left untouched.
    if (!m_Changed && !prgpChanged && !dilgChanged)
        return 0;
    if (!m_NameAssigned) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "File name is not assigned yet.\n");
        return kMtrlErr_ProgBug;
    }

    // The changes apply to the file loaded: written into another one they would mix two materials.
    if (!IsFileAsLoaded()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "%s changed on disk since it was loaded: not saved.\n", QFile::encodeName(m_FileName).constData());
        return kMtrlErr_ChangedOnDisk;
    }
    // This failure comes before the snapshot is taken, so FinishUpdate has nothing to restore;
    // Abort releases whatever Begin set up.
    if (!MayReplace(m_FileName) || aOut.Begin(m_FileName, true) != 0 || SaveFaultPoint("copied") != 0) {
        aOut.Abort();
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Cannot open append+binary file.\n");
        return kMtrlErr_OpenWrite;
    }

    // A save that fails or is dropped must leave the object as it found it, so that the next
    // save writes the same changes again into the old file.
    m_Before.hdr = *m_pHdr;
    // The header copy holds the offsets and lengths WriteChanges may alter. The block flags are
    // recorded so that FinishUpdate can mark the blocks changed again.
    m_Before.prgpChanged = prgpChanged;
    m_Before.dilgChanged = dilgChanged;
    m_Before.pending = true;
    const char* raised = "";
    int result = WriteChanges(aOut.Stream(), raised);
    // Prepare readies the written copy; the file is replaced only by the Commit in FinishUpdate.
    if (result == 0 && aOut.Prepare() != 0) {
        raised = "Commit the new file error!/n";
        result = kMtrlErr_Write;
    }
    // The copy was taken from the file loaded only if that is still the file there.
    if (result == 0 && !IsFileAsLoaded()) {
        raised = "The file changed on disk while it was copied!/n";
        result = kMtrlErr_ChangedOnDisk;
    }
    // A failed step finishes the update unsaved, which aborts the copy and restores the snapshot.
    if (result != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "%s\n", raised);
        FinishUpdate(aOut, false);
    }
    return result;
}

int CMtrlInfoFixedV2::FinishUpdate(CFileReplace& aOut, bool aCommit)
{
    // Only the first call after a PrepareUpdate that took a snapshot acts; clearing pending first
    // makes any repeat call return 0.
    if (!m_Before.pending)
        return 0;
    m_Before.pending = false;
    if (aCommit && aOut.Commit() == 0) {
        m_Changed = false;
        // The committed file is a new file, so its identity is taken again from the path for the
        // next save's check.
        m_LoadedFile = NmUtils::CFileIdentity::Of(QFile::encodeName(m_FileName));
        return 0;
    }
    if (aCommit)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "%s\n", "Commit the new file error!/n");
    // The copy is dropped, and the header and change flags go back to the snapshot so the next
    // save writes the same changes again.
    aOut.Abort();
    *m_pHdr = m_Before.hdr;
    if (m_Before.prgpChanged)
        m_BlockPrgp.MarkChanged();
    if (m_Before.dilgChanged)
        m_DilgMgr.MarkChanged();
    // A dropped update returns 0; a commit that failed returns kMtrlErr_Write.
    return aCommit ? int(kMtrlErr_Write) : 0;
}

bool CMtrlInfoFixedV2::IsFileAsLoaded() const { return m_LoadedFile.StillAt(QFile::encodeName(m_FileName)); }

int CMtrlInfoFixedV2::CloseFixedFile()
{
    // Returns to the state of a new object: a fresh default header, empty blocks, no name and no
    // loaded identity. A save of later changes then fails with kMtrlErr_ProgBug until a name is
    // assigned again.
    m_LoadedFile = NmUtils::CFileIdentity();
    m_pHdr.reset(new CMtrlInfoFixedHdrGlblV2());
    m_BlockPrgp.ClearPrgps();
    m_DilgMgr.Empty();
    m_PrgpDilgInfo.clear();
    m_FileName.clear();
    m_Loaded = false;
    m_Changed = false;
    m_NameAssigned = false;
    return 0;
}

CMtrlInfoFixedCreateV2::CMtrlInfoFixedCreateV2() = default;
CMtrlInfoFixedCreateV2::~CMtrlInfoFixedCreateV2() = default;

int CMtrlInfoFixedCreateV2::Prepare(const QString& aPath, int aPrgpCount, int aDilgCount, const QString& aAudioExt,
                                    int aKind)
{
    m_FileName = aPath;
    m_NameAssigned = true;
    if (!m_pHdr)
        m_pHdr.reset(new CMtrlInfoFixedHdrGlblV2());
    m_pHdr->SetAudioExt(aAudioExt);
    m_BlockPrgp.ClearPrgps();
    // The dialogue preparation runs even when the paragraph one failed, and the first failure of
    // the two is kept for SaveToMtrlFixedFile to report.
    m_PrepareResult = m_BlockPrgp.CreatePrgps(aPrgpCount);
    const int dilgResult = m_DilgMgr.Prepare(aDilgCount, aKind);
    if (m_PrepareResult == 0)
        m_PrepareResult = dilgResult;
    // Marked changed even on failure, so that a save reaches the check on m_PrepareResult instead
    // of returning 0.
    m_Changed = true;
    return m_PrepareResult;
}

int CMtrlInfoFixedCreateV2::SaveToMtrlFixedFile(bool aDeferFolderSync)
{
    if (!m_Changed)
        return 0;
    if (!m_NameAssigned) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "File name is not assigned yet!\n");
        return kMtrlErr_ProgBug;
    }
    // Without this the material would be written with no paragraphs or no dialogues and the
    // save reported as a success.
    if (m_PrepareResult != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "More paragraphs or dialogues than a file holds!\n");
        return m_PrepareResult;
    }

    CFileReplace out;
    // An existing write-protected file is refused before the replacement starts.
    if (!MayReplace(m_FileName) || out.Begin(m_FileName, false) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Open file in write+binary mode error.\n");
        return kMtrlErr_OpenWrite;
    }
    if (aDeferFolderSync)
        out.DeferFolderSync();
    FILE* file = out.Stream();

    const char* raised = nullptr;
    int result = 0;
    int prgpLen = 0;
    int dilgLen = 0;
    if ((result = m_BlockPrgp.GetBlockLen(prgpLen)) != 0) {
        raised = "Get Paragraph block length error!/n";
    } else if ((result = m_DilgMgr.GetBlockLen(dilgLen)) != 0) {
        raised = "Get dilg block length error!/n";
    } else {
        // Paragraphs go at the header length rounded up to a unit. Dialogues go at the end of the
        // paragraphs rounded up, plus one spare unit, the same gap WriteChanges leaves. With the
        // paragraphs at P, a multiple of the unit u, and a length of u + 1, the dialogues go to P
        // + 3u.
        const int prgpOffset = RoundUpToUnit(m_pHdr->GetHdrLen());
        m_pHdr->SetPrgpOffset(prgpOffset);
        m_pHdr->SetPrgpLen(prgpLen);
        const int dilgOffset = int((int64_t(prgpOffset) + prgpLen + 2 * kBlockUnit - 1) / kBlockUnit * kBlockUnit);
        m_pHdr->SetDilgOffset(dilgOffset);
        m_pHdr->SetDilgLen(dilgLen);

        // The header with the new layout is written first, then each block at its offset, and only
        // a commit after all of them replaces the file.
        if ((result = m_pHdr->SaveToFileStream(file)) != 0)
            raised = "Update file header error!";
        else if ((result = m_BlockPrgp.SaveToFileStream(file, prgpOffset, dilgOffset - prgpOffset, true)) != 0)
            raised = "Updat Paragraph block error!";
        else if ((result = m_DilgMgr.SaveToFileStream(file, dilgOffset, dilgLen)) != 0)
            raised = "Updat Dilogue block error!";
        else if (out.Commit() != 0) {
            raised = "Commit the new file error!";
            result = kMtrlErr_Write;
        }
    }
    // Any failure aborts the replacement and logs the step that failed.
    if (result != 0) {
        out.Abort();
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "%s\n", raised);
        return result;
    }
    return 0;
}

} // namespace NmMtrlInfoV2
