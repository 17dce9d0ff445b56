#pragma once
// Single-producer, single-consumer ring of fixed-size PCM blocks between the decoder thread and
// the audio callback. Each block carries the seek generation it was decoded for and its first
// frame index, so the callback can drop blocks made before a seek and knows what it plays.
// All memory is allocated by Allocate; Push/Pop never allocate or block.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace NmAuralDeck {

struct SPcmBlock {
    uint32_t m_Gen = 0;
    int64_t m_Start = 0; // frame index of the first frame
    int m_Frames = 0;
    int16_t* m_Data = nullptr;
};

class CBlockRing {
public:
    // a_Count must be a power of two. Not to be called while either side runs.
    void Allocate(int a_Count, int a_FramesPerBlock, int a_Channels)
    {
        m_Storage.assign(size_t(a_Count) * a_FramesPerBlock * a_Channels, 0);
        m_Blocks.assign(size_t(a_Count), SPcmBlock());
        for (int i = 0; i < a_Count; ++i)
            m_Blocks[size_t(i)].m_Data = m_Storage.data() + size_t(i) * a_FramesPerBlock * a_Channels;
        m_FramesPerBlock = a_FramesPerBlock;
        m_Mask = uint32_t(a_Count - 1);
        m_Write.store(0);
        m_Read.store(0);
    }
    void Free()
    {
        m_Blocks.clear();
        m_Storage.clear();
        m_Write.store(0);
        m_Read.store(0);
    }
    int FramesPerBlock() const { return m_FramesPerBlock; }

    // Producer: the next free block, or null when the ring is full.
    SPcmBlock* WriteSlot()
    {
        const uint32_t w = m_Write.load(std::memory_order_relaxed);
        if (m_Blocks.empty() || w - m_Read.load(std::memory_order_acquire) > m_Mask)
            return nullptr;
        return &m_Blocks[w & m_Mask];
    }
    void Commit() { m_Write.store(m_Write.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    // Consumer: the oldest filled block, or null when the ring is empty.
    SPcmBlock* ReadSlot()
    {
        const uint32_t r = m_Read.load(std::memory_order_relaxed);
        if (m_Blocks.empty() || r == m_Write.load(std::memory_order_acquire))
            return nullptr;
        return &m_Blocks[r & m_Mask];
    }
    void Pop() { m_Read.store(m_Read.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

private:
    std::vector<int16_t> m_Storage;
    std::vector<SPcmBlock> m_Blocks;
    int m_FramesPerBlock = 0;
    uint32_t m_Mask = 0;
    std::atomic<uint32_t> m_Write{0};
    std::atomic<uint32_t> m_Read{0};
};

} // namespace NmAuralDeck
