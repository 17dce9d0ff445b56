#pragma once
// The block memory file that keeps VobSub picture data in memory. Same behaviour as
// NmDataBuf::CMemFileV2, without the virtual interface.
#include "foundation/core/ChunkedBuffer.h"

namespace NmDataBuf {

class CMemFile {
public:
    explicit CMemFile(int aBlockSize);
    virtual ~CMemFile();
    CMemFile(const CMemFile&) = delete;
    CMemFile& operator=(const CMemFile&) = delete;

    // See CChunkedBuffer: a negative size or position is refused with -1.
    int SetSize(int n) { return m_Buf.SetSize(n); }
    int GetSize() const { return m_Buf.GetSize(); }
    int Seek(int n) { return m_Buf.Seek(n); }
    int Tell() const { return m_Buf.Tell(); }
    int Read(void* aBuf, int n) { return m_Buf.Read(aBuf, n); }
    int Write(const void* aBuf, int n) { return m_Buf.Write(aBuf, n); }

    int GetBlockCount() const { return m_Buf.GetChunkCount(); }

private:
    CChunkedBuffer m_Buf;
};

} // namespace NmDataBuf
