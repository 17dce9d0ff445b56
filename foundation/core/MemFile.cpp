/*
 * Every call is passed on to the chunked buffer, which does all the work.
 */
#include "foundation/core/MemFile.h"

namespace NmDataBuf {

CMemFile::CMemFile(int aBlockSize) : m_Buf(aBlockSize) {}

CMemFile::~CMemFile() = default;

} // namespace NmDataBuf
