#pragma once
// The disc's title structure as the ripper hands it to the program: title sets, their program
// chains, the angles of each chain with the cells that make them up, and each chain's streams.
// Everything is copied out of the IFO files, so the tree stays valid after the disc is closed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/api/DVDSubRipper.h"

namespace NmDiscCaption {

using NmDll::NmDVDRipper::IDVDSubRipper;

struct SCellRange {
    uint32_t mFirst = 0; // sectors in the title set's VOB files
    uint32_t mLast = 0;
};

// A sub-picture stream of a program chain as the ".idx" names it.
struct SSubStreamInfo {
    std::string mLang;  // "en", or "--" when the disc names none
    int mSubstream = 0; // 0..31: 0x20 + this in the VOB's private stream 1
};

class CStream final : public IDVDSubRipper::IStream {
public:
    CStream(int a_Kind, std::string a_Name) : m_Kind(a_Kind), m_Name(std::move(a_Name)) {}
    ~CStream() override = default;
    int GetKind() const override { return m_Kind; }
    const char* GetName() const override { return m_Name.c_str(); }

private:
    int m_Kind;
    std::string m_Name;
};

class CStreamList final : public IDVDSubRipper::IStreamList {
public:
    ~CStreamList() override = default;
    int GetCount() const override { return static_cast<int>(m_Streams.size()); }
    const IDVDSubRipper::IStream* GetItem(int a_Index) const override;

    std::vector<std::unique_ptr<CStream>> m_Streams;
};

class CAngle final : public IDVDSubRipper::IAngle {
public:
    ~CAngle() override = default;
    int GetLengthSec() const override { return m_LengthSec; }
    int GetSizeKB() const override { return m_SizeKB; }

    int m_LengthSec = 0;
    int m_SizeKB = 0;
    std::vector<SCellRange> m_Cells; // in playing order
};

class CProgramChain final : public IDVDSubRipper::IProgramChain {
public:
    ~CProgramChain() override = default;
    int GetCount() const override { return static_cast<int>(m_Angles.size()); }
    const IDVDSubRipper::IAngle* GetItem(int a_Angle) const override;

    std::vector<std::unique_ptr<CAngle>> m_Angles;
    CStreamList m_Streams;
    std::vector<SSubStreamInfo> m_SubStreams;
    uint32_t m_Palette[16] = {}; // 0x00RRGGBB
};

class CTitleSet final : public IDVDSubRipper::ITitleSet {
public:
    ~CTitleSet() override = default;
    int GetCount() const override { return static_cast<int>(m_Pgcs.size()); }
    const IDVDSubRipper::IProgramChain* GetItem(int a_Pgc) const override;
    const IDVDSubRipper::IStreamList* GetStreams(int a_Pgc) const override;

    int m_VtsNumber = 0; // 1-based, as libdvdread counts title sets
    int m_Width = 720;
    int m_Height = 576;
    std::vector<std::unique_ptr<CProgramChain>> m_Pgcs;
};

class CTitleSetList final : public IDVDSubRipper::ITitleSetList {
public:
    ~CTitleSetList() override = default;
    int GetCount() const override { return static_cast<int>(m_Sets.size()); }
    const IDVDSubRipper::ITitleSet* GetItem(int a_TitleSet) const override;

    std::vector<std::unique_ptr<CTitleSet>> m_Sets;
};

} // namespace NmDiscCaption
