/*
 * The position is a chunk index plus an offset, and it is shared by Seek, Tell, Read and Write.
 * New chunks come only from AppendChunk, which zero-fills them, so bytes never written read as
 * zeros. Read and Write take the lock; SetSize, Seek and Tell do not.
 */
#include "foundation/core/ChunkedBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace NmDataBuf {

namespace {
constexpr int kDefaultChunkSize = 65536;
}

// A chunk size of zero or less falls back to 64 KiB.
CChunkedBuffer::CChunkedBuffer(int aChunkSize) : m_ChunkSize(aChunkSize > 0 ? aChunkSize : kDefaultChunkSize) {}

CChunkedBuffer::~CChunkedBuffer()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Chunks.clear();
}

bool CChunkedBuffer::AppendChunk()
{
    // The trailing () value-initialises the new chunk to zeros, and nothrow turns a failed
    // allocation into false instead of an exception.
    std::unique_ptr<uint8_t[]> chunk(new (std::nothrow) uint8_t[m_ChunkSize]());
    if (!chunk)
        return false;
    try {
        m_Chunks.push_back(std::move(chunk));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int CChunkedBuffer::SetSize(int n)
{
    if (n < 0)
        return -1;
    const int64_t allocated = static_cast<int64_t>(m_Chunks.size()) * m_ChunkSize;
    if (allocated < n) {
        // Rounds up to whole chunks. Example: chunk 65536 with one chunk held, n = 100000: (100000
        // − 65536 + 65535) / 65536 = 1 more chunk, covering 131072 bytes.
        const int64_t add = (n - allocated + m_ChunkSize - 1) / m_ChunkSize;
        for (int64_t i = 0; i < add; ++i)
            if (!AppendChunk())
                return -1;
    }
    m_Size = n;
    return 0;
}

int CChunkedBuffer::Seek(int n)
{
    if (n < 0)
        return -1;
    // Example: n = 70000 with chunk 65536 gives chunk 1, offset 4464. A position beyond the chunks
    // is accepted: Read then returns 0, and Write appends chunks up to it.
    m_ChunkIndx = n / m_ChunkSize;
    m_ChunkOffset = n % m_ChunkSize;
    return 0;
}

int CChunkedBuffer::Tell() const { return m_ChunkIndx * m_ChunkSize + m_ChunkOffset; }

int CChunkedBuffer::Read(void* aBuf, int n)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    auto* out = static_cast<uint8_t*>(aBuf);
    int copied = 0;
    while (copied < n) {
        if (m_Size <= 0)
            break;
        // An offset equal to the chunk size is the state a full copy leaves behind; it is the same
        // position as the start of the next chunk.
        if (m_ChunkOffset == m_ChunkSize) {
            ++m_ChunkIndx;
            m_ChunkOffset = 0;
        }
        if (m_ChunkIndx >= static_cast<int>(m_Chunks.size()))
            break;
        const int64_t chunkStart = static_cast<int64_t>(m_ChunkIndx) * m_ChunkSize;
        if (chunkStart + m_ChunkOffset >= m_Size)
            break;
        // The end of readable bytes in this chunk. Example: chunk 65536, size 70000, chunk 1 gives
        // min(65536, 4464) = 4464.
        const int64_t availEnd = std::min<int64_t>(m_ChunkSize, m_Size - chunkStart);
        const int count = static_cast<int>(std::min<int64_t>(availEnd - m_ChunkOffset, n - copied));
        std::memcpy(out + copied, m_Chunks[m_ChunkIndx].get() + m_ChunkOffset, count);
        m_ChunkOffset += count;
        copied += count;
    }
    return copied;
}

int CChunkedBuffer::Write(const void* aBuf, int n)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (n < 0)
        return 0;
    // The position and the logical size are 32-bit: a write may not end beyond INT_MAX.
    if (static_cast<int64_t>(Tell()) + n > INT_MAX)
        return 0;
    const auto* in = static_cast<const uint8_t*>(aBuf);
    int written = 0;
    while (written < n) {
        if (m_ChunkOffset == m_ChunkSize) {
            ++m_ChunkIndx;
            m_ChunkOffset = 0;
        }
        bool short_of_memory = false;
        // Appends every missing chunk up to the position, so writing after a far Seek leaves
        // zero-filled chunks in between.
        while (m_ChunkIndx >= static_cast<int>(m_Chunks.size())) {
            if (!AppendChunk()) {
                short_of_memory = true;
                break;
            }
        }
        if (short_of_memory)
            break;
        const int count = std::min(m_ChunkSize - m_ChunkOffset, n - written);
        std::memcpy(m_Chunks[m_ChunkIndx].get() + m_ChunkOffset, in + written, count);
        m_ChunkOffset += count;
        written += count;
    }
    // The size only grows here; overwriting bytes inside the size never shrinks it.
    m_Size = std::max(m_Size, Tell());
    return written;
}

} // namespace NmDataBuf
