#pragma once
// The memory file that holds the byte image of a material file block while the material is
// open, behind the file interface the block items read and write through.
#include "foundation/core/ChunkedBuffer.h"

namespace NmDataBuf {

class IFile {
public:
    // 0; -1 for a negative size or when memory is short.
    virtual int SetSize(int n) = 0;
    virtual int GetSize() = 0;
    // 0; -1 for a negative position, which is refused.
    virtual int Seek(int n) = 0;
    virtual int Tell() = 0;
    // Bytes copied (0..n); stops at the logical size.
    virtual int Read(void* aBuf, int n) = 0;
    // Bytes written: n; 0 past the largest 32-bit position, fewer when memory is short.
    virtual int Write(const void* aBuf, int n) = 0;
    virtual ~IFile() = default;
};

class CMemFileV2 : public IFile {
public:
    // Every block uses chunks of this size.
    static constexpr int kBlockChunkSize = 65536;

    explicit CMemFileV2(int aChunkSize);
    int SetSize(int n) override;
    int GetSize() override;
    int Seek(int n) override;
    int Tell() override;
    int Read(void* aBuf, int n) override;
    int Write(const void* aBuf, int n) override;
    ~CMemFileV2() override;

    int GetChunkCount() const { return m_Buf.GetChunkCount(); }

private:
    CChunkedBuffer m_Buf;
};

} // namespace NmDataBuf
