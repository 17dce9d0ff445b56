#pragma once
// The 64-byte header of a version-2 material file (".mf2"): magic "MTFH", version 2.0, the
// audio file extension, the material duration and where the paragraph block and the
// dialogue-manager block lie. The record is kept as its bytes so a rewrite keeps every
// field it does not change, reserved bytes included.
#include <QString>
#include <cstdint>
#include <cstdio>

namespace NmMtrlInfoV2 {

// "mf2": the version-2 fixed file extension, without the dot.
QString GetFixedFileExtV2();

class CMtrlInfoFixedHdrGlblV2 {
public:
    static constexpr int kHdrLen = 64;
    static constexpr int kMaxAudioExtLen = 3;

    // The header of a new file: magic, 2.0, length 64, everything else 0.
    CMtrlInfoFixedHdrGlblV2();
    virtual ~CMtrlInfoFixedHdrGlblV2() = default;
    CMtrlInfoFixedHdrGlblV2(const CMtrlInfoFixedHdrGlblV2&) = default;
    CMtrlInfoFixedHdrGlblV2& operator=(const CMtrlInfoFixedHdrGlblV2&) = default;

    // aFile positioned at 0. 0, kMtrlErr_Read, kMtrlErr_Format or kMtrlErr_Version.
    int LoadFromFileStream(FILE* aFile);
    // Writes the header at offset 0. 0, kMtrlErr_SeekWrite or kMtrlErr_Write.
    int SaveToFileStream(FILE* aFile);

    int GetHdrLen() const;
    QString GetAudioExt() const;
    // -1 and no change for more than three characters.
    int SetAudioExt(const QString& aExt);
    int GetDurationMs() const;
    void SetDurationMs(int aMs);
    int GetPrgpOffset() const;
    int GetPrgpLen() const;
    int GetDilgOffset() const;
    int GetDilgLen() const;
    void SetPrgpOffset(int aOffset);
    void SetDilgOffset(int aOffset);
    void SetPrgpLen(int aLen);
    void SetDilgLen(int aLen);

    bool IsChanged() const { return m_Changed; }
    void SetChanged(bool aChanged) { m_Changed = aChanged; }
    const uint8_t* GetBytes() const { return m_Bytes; }

private:
    int GetI32(int aAt) const;
    void SetI32(int aAt, int aValue);

    uint8_t m_Bytes[kHdrLen];
    bool m_Changed = false;
};

} // namespace NmMtrlInfoV2
