/*
 * Every file operation forwards unchanged to the chunked buffer, whose chunk size is fixed at
 * construction. The block's byte image lives only in that buffer.
 */
#include "mtrlinfo/common/MemFileV2.h"

namespace NmDataBuf {

CMemFileV2::CMemFileV2(int aChunkSize) : m_Buf(aChunkSize) {}
CMemFileV2::~CMemFileV2() = default;

int CMemFileV2::SetSize(int n) { return m_Buf.SetSize(n); }
int CMemFileV2::GetSize() { return m_Buf.GetSize(); }
int CMemFileV2::Seek(int n) { return m_Buf.Seek(n); }
int CMemFileV2::Tell() { return m_Buf.Tell(); }
int CMemFileV2::Read(void* aBuf, int n) { return m_Buf.Read(aBuf, n); }
int CMemFileV2::Write(const void* aBuf, int n) { return m_Buf.Write(aBuf, n); }

} // namespace NmDataBuf
