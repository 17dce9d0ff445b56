#pragma once
// A growable byte store made of equal fixed-size chunks with a read/write position. Growth
// appends zeroed chunks and never moves the bytes already stored. Both memory files
// (NmDataBuf::CMemFile and NmDataBuf::CMemFileV2) keep their bytes in one of these.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace NmDataBuf {

class CChunkedBuffer {
public:
    explicit CChunkedBuffer(int aChunkSize);
    ~CChunkedBuffer();
    CChunkedBuffer(const CChunkedBuffer&) = delete;
    CChunkedBuffer& operator=(const CChunkedBuffer&) = delete;

    // Makes the chunks cover at least n bytes and sets the logical size to n (also when it
    // shrinks: chunks are never freed). 0, or -1 for a negative n or when memory is short.
    int SetSize(int n);
    int GetSize() const { return m_Size; }
    // 0, or -1 (position unchanged) for a negative position.
    int Seek(int n);
    int Tell() const;
    // Copies up to n bytes from the position, stopping at the logical size or at the last
    // chunk; returns the count copied and advances the position by it. Takes the lock.
    int Read(void* aBuf, int n);
    // Copies n bytes at the position, appending zeroed chunks as needed, and raises the
    // logical size to the new position; returns n. Returns 0 and writes nothing when the
    // write would end beyond the largest 32-bit position, and fewer than n when memory ran
    // short (what fitted stays written). Takes the lock.
    int Write(const void* aBuf, int n);

    int GetChunkCount() const { return static_cast<int>(m_Chunks.size()); }

private:
    bool AppendChunk();

    int m_Size = 0;
    int m_ChunkIndx = 0;
    int m_ChunkOffset = 0;
    int m_ChunkSize;
    std::vector<std::unique_ptr<uint8_t[]>> m_Chunks;
    std::mutex m_Lock;
};

} // namespace NmDataBuf
