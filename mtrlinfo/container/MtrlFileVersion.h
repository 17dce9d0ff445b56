#pragma once
// Tells the version of a material fixed file (version 1 ".mtf" or version 2 ".mf2") from the
// 16-byte common header both versions open with.
#include <QString>
#include <cstdint>
#include <cstdio>

namespace NmMtrlInfo {

// "mtf": the version-1 fixed file extension, without the dot.
QString GetFixedFileExtV1();

class CFixedHdrGlbl {
public:
    static constexpr int kHdrLen = 16;

    virtual ~CFixedHdrGlbl() = default;
    // Reads the common header at the stream's position. 0, kMtrlErr_Read or kMtrlErr_Format.
    int LoadFromFileStream(FILE* aFile);
    int GetMajorVer() const;
    int GetMinorVer() const;

private:
    uint8_t m_Bytes[kHdrLen] = {};
};

class CMtrlInfoGetGlblInfo {
public:
    virtual ~CMtrlInfoGetGlblInfo() = default;
    // Reads the common header of aBase + "." + aExt. 0 or an EnMtrlErr code.
    int LoadFromMtrlFile(const QString& aBase, const QString& aExt);
    const CFixedHdrGlbl& GetHdr() const { return m_Hdr; }

private:
    CFixedHdrGlbl m_Hdr;
};

// The major version (1 or 2) of the file aBase + "." + aExt; 0 when it cannot be opened or
// read or is no material file.
int GetMtrlFileVersion(const QString& aBase, const QString& aExt);

} // namespace NmMtrlInfo
