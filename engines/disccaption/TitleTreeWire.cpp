/*
 * Turns a disc's title tree (sets, their program chains, angles, cells, streams and sub-streams)
 * and a result code into one byte string and back. CPacker appends every number as four
 * little-endian bytes and every text as its length followed by its raw bytes; CUnpacker reads the
 * same sequence from the front. PackTitleSets and PackChain fix the order of fields, and
 * UnpackSets and UnpackChain must read them in exactly that order. Every read is checked against
 * the bytes left, so a short or padded string is refused rather than misread.
 */
#include "engines/disccaption/TitleTreeWire.h"

#include <cstdint>

namespace NmDiscCaption {

namespace {

// Appends to m_Bytes only; the caller takes the finished string from m_Bytes.
class CPacker {
public:
    // Least significant byte first: 0x11223344 is written as 44 33 22 11.
    void U32(uint32_t a_Value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_Bytes += char(a_Value >> shift & 0xFF);
    }
    void Int(int a_Value) { U32(static_cast<uint32_t>(a_Value)); }
    void Count(size_t a_Count) { U32(static_cast<uint32_t>(a_Count)); }
    // No terminator is written, so a text may hold any bytes, including zeros.
    void Text(const std::string& a_Text)
    {
        Count(a_Text.size());
        m_Bytes += a_Text;
    }
    std::string m_Bytes;
};

// Holds a reference to the input, so the string passed in must outlive the unpacker; m_At only
// moves forward and never passes the end.
class CUnpacker {
public:
    explicit CUnpacker(const std::string& a_Bytes) : m_Bytes(a_Bytes) {}

    bool U32(uint32_t& a_Value)
    {
        if (m_Bytes.size() - m_At < 4)
            return false;
        a_Value = 0;
        for (int i = 0; i < 4; ++i)
            a_Value |= uint32_t(static_cast<unsigned char>(m_Bytes[m_At++])) << (8 * i);
        return true;
    }
    bool Int(int& a_Value)
    {
        uint32_t value = 0;
        const bool ok = U32(value);
        // a_Value is set even when the read fails; callers stop at the false result.
        a_Value = static_cast<int>(value);
        return ok;
    }
    // A count of items at least a_ItemBytes long each, which the bytes left can hold.
    bool Count(size_t& a_Count, size_t a_ItemBytes)
    {
        uint32_t count = 0;
        // The product is taken in 64 bits so that a huge count cannot wrap around; with 10 bytes
        // left, a count of 2 items of 8 bytes passes and a count of 2 items of 12 bytes is refused
        // before anything is allocated.
        if (!U32(count) || uint64_t(count) * a_ItemBytes > m_Bytes.size() - m_At)
            return false;
        a_Count = count;
        return true;
    }
    bool Text(std::string& a_Text)
    {
        size_t size = 0;
        if (!Count(size, 1))
            return false;
        // Count(size, 1) has already checked that size bytes remain, so substr takes the whole
        // text.
        a_Text = m_Bytes.substr(m_At, size);
        m_At += size;
        return true;
    }
    bool AtEnd() const { return m_At == m_Bytes.size(); }

private:
    const std::string& m_Bytes;
    size_t m_At = 0;
};

void PackChain(CPacker& a_Out, const CProgramChain& a_Chain)
{
    for (const uint32_t colour : a_Chain.m_Palette)
        a_Out.U32(colour);
    a_Out.Count(a_Chain.m_Angles.size());
    for (const auto& angle : a_Chain.m_Angles) {
        a_Out.Int(angle->m_LengthSec);
        a_Out.Int(angle->m_SizeKB);
        a_Out.Count(angle->m_Cells.size());
        for (const SCellRange& cell : angle->m_Cells) {
            a_Out.U32(cell.mFirst);
            a_Out.U32(cell.mLast);
        }
    }
    a_Out.Count(a_Chain.m_Streams.m_Streams.size());
    for (const auto& stream : a_Chain.m_Streams.m_Streams) {
        a_Out.Int(stream->GetKind());
        a_Out.Text(stream->GetName());
    }
    a_Out.Count(a_Chain.m_SubStreams.size());
    for (const SSubStreamInfo& sub : a_Chain.m_SubStreams) {
        a_Out.Text(sub.mLang);
        a_Out.Int(sub.mSubstream);
    }
}

bool UnpackChain(CUnpacker& a_In, CProgramChain& a_Chain)
{
    for (uint32_t& colour : a_Chain.m_Palette)
        if (!a_In.U32(colour))
            return false;
    size_t angles = 0;
    // 12 is the least an angle takes: its length, its size and its cell count, four bytes each;
    // each cell is two four-byte words, hence 8.
    if (!a_In.Count(angles, 12))
        return false;
    for (size_t k = 0; k < angles; ++k) {
        auto angle = std::make_unique<CAngle>();
        size_t cells = 0;
        if (!a_In.Int(angle->m_LengthSec) || !a_In.Int(angle->m_SizeKB) || !a_In.Count(cells, 8))
            return false;
        angle->m_Cells.resize(cells);
        for (SCellRange& cell : angle->m_Cells)
            if (!a_In.U32(cell.mFirst) || !a_In.U32(cell.mLast))
                return false;
        a_Chain.m_Angles.push_back(std::move(angle));
    }
    size_t streams = 0;
    // A stream is at least its kind and its name's length (8 bytes); a sub-stream is at least its
    // language's length and its number.
    if (!a_In.Count(streams, 8))
        return false;
    for (size_t i = 0; i < streams; ++i) {
        int kind = 0;
        std::string name;
        if (!a_In.Int(kind) || !a_In.Text(name))
            return false;
        a_Chain.m_Streams.m_Streams.push_back(std::make_unique<CStream>(kind, std::move(name)));
    }
    size_t subs = 0;
    if (!a_In.Count(subs, 8))
        return false;
    a_Chain.m_SubStreams.resize(subs);
    for (SSubStreamInfo& sub : a_Chain.m_SubStreams)
        if (!a_In.Text(sub.mLang) || !a_In.Int(sub.mSubstream))
            return false;
    return true;
}

bool UnpackSets(CUnpacker& a_In, CTitleSetList& a_List)
{
    size_t sets = 0;
    if (!a_In.Count(sets, 16))
        return false;
    for (size_t i = 0; i < sets; ++i) {
        auto set = std::make_unique<CTitleSet>();
        size_t chains = 0;
        if (!a_In.Int(set->m_VtsNumber) || !a_In.Int(set->m_Width) || !a_In.Int(set->m_Height) ||
            !a_In.Count(chains, 16 * 4 + 12))
            return false;
        for (size_t j = 0; j < chains; ++j) {
            auto chain = std::make_unique<CProgramChain>();
            if (!UnpackChain(a_In, *chain))
                return false;
            set->m_Pgcs.push_back(std::move(chain));
        }
        a_List.m_Sets.push_back(std::move(set));
    }
    // Bytes left over after the last set make the whole string invalid.
    return a_In.AtEnd();
}

} // namespace

// Layout: code, set count, then for each set its number, width, height, chain count and each chain
// as PackChain writes it.
std::string PackTitleSets(int a_Code, const CTitleSetList& a_List)
{
    CPacker out;
    out.Int(a_Code);
    out.Count(a_List.m_Sets.size());
    for (const auto& set : a_List.m_Sets) {
        out.Int(set->m_VtsNumber);
        out.Int(set->m_Width);
        out.Int(set->m_Height);
        out.Count(set->m_Pgcs.size());
        for (const auto& chain : set->m_Pgcs)
            PackChain(out, *chain);
    }
    return out.m_Bytes;
}

bool UnpackTitleSets(const std::string& a_Bytes, int& a_Code, CTitleSetList& a_List)
{
    // The list is emptied first, so a failed read can never leave earlier sets mixed with new
    // ones.
    a_List.m_Sets.clear();
    CUnpacker in(a_Bytes);
    if (in.Int(a_Code) && UnpackSets(in, a_List))
        return true;
    // Sets unpacked before the failure are dropped; a_Code may still hold the first word read.
    a_List.m_Sets.clear();
    return false;
}

} // namespace NmDiscCaption
