#pragma once
// Single-producer, single-consumer byte ring between a caller that pushes PCM and the audio
// callback. Allocation happens only in Allocate; Write/Read never allocate or block.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace NmAuralDeck {

class CByteRing {
public:
    // Not to be called while either side runs.
    void Allocate(size_t a_Bytes)
    {
        m_Data.assign(a_Bytes, 0);
        m_Write.store(0);
        m_Read.store(0);
    }
    size_t Capacity() const { return m_Data.size(); }
    size_t Used() const
    {
        return size_t(m_Write.load(std::memory_order_acquire) - m_Read.load(std::memory_order_acquire));
    }
    size_t Free() const { return Capacity() - Used(); }

    // Producer: copies up to a_Bytes; returns the bytes taken.
    size_t Write(const uint8_t* a_Src, size_t a_Bytes)
    {
        const uint64_t w = m_Write.load(std::memory_order_relaxed);
        const size_t n = std::min(a_Bytes, Capacity() - size_t(w - m_Read.load(std::memory_order_acquire)));
        CopyIn(w, a_Src, n);
        m_Write.store(w + n, std::memory_order_release);
        return n;
    }
    // Consumer: copies up to a_Bytes out; returns the bytes given.
    size_t Read(uint8_t* a_Dst, size_t a_Bytes)
    {
        const uint64_t r = m_Read.load(std::memory_order_relaxed);
        const size_t n = std::min(a_Bytes, size_t(m_Write.load(std::memory_order_acquire) - r));
        CopyOut(r, a_Dst, n);
        m_Read.store(r + n, std::memory_order_release);
        return n;
    }

private:
    void CopyIn(uint64_t a_At, const uint8_t* a_Src, size_t a_Bytes)
    {
        if (a_Bytes == 0)
            return;
        const size_t at = size_t(a_At % Capacity());
        const size_t first = std::min(a_Bytes, Capacity() - at);
        std::memcpy(m_Data.data() + at, a_Src, first);
        std::memcpy(m_Data.data(), a_Src + first, a_Bytes - first);
    }
    void CopyOut(uint64_t a_At, uint8_t* a_Dst, size_t a_Bytes) const
    {
        if (a_Bytes == 0)
            return;
        const size_t at = size_t(a_At % Capacity());
        const size_t first = std::min(a_Bytes, Capacity() - at);
        std::memcpy(a_Dst, m_Data.data() + at, first);
        std::memcpy(a_Dst + first, m_Data.data(), a_Bytes - first);
    }

    std::vector<uint8_t> m_Data;
    std::atomic<uint64_t> m_Write{0};
    std::atomic<uint64_t> m_Read{0};
};

} // namespace NmAuralDeck
