/*
 * Reads a version-1 fixed material file. It checks the file's mode, opens the file, loads the
 * global header, then builds the dialogue block the header's kind names and loads it from the same
 * open file. m_pDilg owns the block; m_pTxt and m_pVobSub are typed pointers to the same object,
 * each set only for its matching kind.
 */
#include "mtrlinfo/v1/MtrlInfoFixedGetV1.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileMode.h"
#include "mtrlinfo/common/MtrlFileMode.h"
#include "foundation/files/RegularFile.h"
#include "mtrlinfo/v1/MtrlErrV1.h"

#include <QFile>

namespace NmMtrlInfoV1 {

namespace {}

CMtrlInfoFixedGet::CMtrlInfoFixedGet() : m_pHdr(std::make_unique<CMtrlInfoFixedHdrGlbl>()) {}

CMtrlInfoFixedGet::~CMtrlInfoFixedGet() { DropBlock(); }

// The typed pointers are cleared together with the owner, so neither outlives the block it points
// at.
void CMtrlInfoFixedGet::DropBlock()
{
    m_pTxt = nullptr;
    m_pVobSub = nullptr;
    m_pDilg.reset();
}

void CMtrlInfoFixedGet::Reset()
{
    DropBlock();
    // The block is dropped before the header it points at is replaced, so no block is left holding
    // the old header.
    m_pHdr = std::make_unique<CMtrlInfoFixedHdrGlbl>();
    m_Loaded = false;
}

int CMtrlInfoFixedGet::getDilgCount() const { return m_pDilg ? m_pDilg->getDilgCount() : 0; }

int CMtrlInfoFixedGet::LoadFromFixedFile(const QString& aPath)
{
    using NmUtils::CFileMode;
    m_Loaded = false;
    const QByteArray path = QFile::encodeName(aPath);
    // Only the mode is asked: a read-only file is read as it is, never made writable.
    switch (NmMtrlInfoCommon::NmBaseFileOper::CFileMode::GetFileMode(aPath)) {
    case CFileMode::kFileMode_ReadWrite:
    case CFileMode::kFileMode_ReadOnly:
        break;
    case CFileMode::kFileMode_NotExist:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "file %s not exist!\n", path.constData());
        return kMtrlErrV1_NotExist;
    case CFileMode::kFileMode_WriteOnly:
    case CFileMode::kFileMode_Neither:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "file %s is not readable.\n", path.constData());
        return kMtrlErrV1_Unreadable;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "prog bug!\n");
        return kMtrlErrV1_ProgBug;
    }

    FILE* file = NmUtils::OpenRegularFileForRead(path.constData());
    if (!file)
        return kMtrlErrV1_OpenRead;
    int result = m_pHdr->LoadFromFileStream(file);
    if (result == 0) {
        DropBlock();
        // Kind 0 builds a text block and kind 1 a VobSub block; any other kind is a format error
        // with no block left after DropBlock, so getDilgCount gives 0.
        const int kind = m_pHdr->GetDilgKind();
        if (kind == 0) {
            auto block = std::make_unique<CDilgInfoTxt>();
            // The header must be set before the load: the block seeks to the header's length and
            // fails as a program bug without it.
            block->SetFixedHdr(m_pHdr.get());
            result = block->LoadFromFileStream(file);
            m_pTxt = block.get();
            m_pDilg = std::move(block);
        } else if (kind == 1) {
            auto block = std::make_unique<CDilgInfoVobSubGet>();
            block->SetFixedHdr(m_pHdr.get());
            result = block->LoadFromFileStream(file);
            m_pVobSub = block.get();
            m_pDilg = std::move(block);
        } else {
            // No block of this kind can be read.
            result = kMtrlErrV1_Format;
        }
    }
    // The file is closed on every path that opened it, and m_Loaded turns true only when both the
    // header and the block have read.
    std::fclose(file);
    if (result != 0)
        return result;
    m_Loaded = true;
    return 0;
}

} // namespace NmMtrlInfoV1
