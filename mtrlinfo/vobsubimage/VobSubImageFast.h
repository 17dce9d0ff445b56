#pragma once
// Decoder of DVD sub-picture units ("packets") into cropped 32-bit ARGB pictures.
#include <cstdint>
#include <memory>

namespace NmMtrlInfoCommon {

class CVobSubImageFast {
public:
    // The largest display area side decoded; the 12-bit fields allow 4095, which would cost
    // about 100 MB of buffers for a picture no subtitle stream holds.
    static constexpr int kMaxAreaSide = 2048;

    CVobSubImageFast();
    virtual ~CVobSubImageFast();

    CVobSubImageFast(const CVobSubImageFast&) = delete;
    CVobSubImageFast& operator=(const CVobSubImageFast&) = delete;

    // Colours are 0xAARRGGBB (0x00RRGGBB as stored). Null arrays count as all black.
    void SetPalette(bool customOn, const uint32_t* palette16, const uint32_t* custom4);

    // Parses the control sequences. 0, or -1 when a sequence is out of the packet (the
    // colour table is then not computed and the packet decodes to an empty picture).
    int GetPacketInfo(const uint8_t* packet, int size, int controlOffset);

    // Decodes both fields and crops. The framed picture holds one code 0..3 per pixel
    // (width x height, a one-pixel background frame included); 0 x 0 when empty.
    // 0, or -1 when the buffers cannot be allocated.
    int DecodePacket(const uint8_t* packet, int size, int controlOffset, const uint8_t** framed,
                     const uint32_t** colors, int* width, int* height);

    // The picture in plain colours, background transparent (straight alpha). 0, or -1 as above.
    int GetImage(const uint8_t* packet, int size, int controlOffset, const uint32_t** pixels, int* width, int* height);
    // The same with the text tinted towards *color (0xAARRGGBB, alpha ignored); null: no tint.
    int GetImageColor(const uint8_t* packet, int size, int controlOffset, const uint32_t* color,
                      const uint32_t** pixels, int* width, int* height);

    // What the last packet's control sequences said.
    bool IsForced() const { return m_Forced; }
    int64_t GetStopMs() const { return m_StopMs; }
    int GetAreaX1() const { return m_X1; }
    int GetAreaY1() const { return m_Y1; }
    int GetAreaX2() const { return m_X2; } // x2 + 1
    int GetAreaY2() const { return m_Y2; } // y2 + 1
    int GetTopFieldOffset() const { return m_TopOffset; }
    int GetBottomFieldOffset() const { return m_BottomOffset; }

protected:
    enum class EnRow : uint8_t { Unreached, Runs, Uniform, Partial };

    bool EnsureBuffers(int width, int height);
    void ReleaseBuffers();
    int ReadNibble();
    void PaintRun(int y, int x, int run, int code);
    void EndLine(int code);
    int DecodeFields(const uint8_t* packet, int size, int controlOffset);
    int MakeImage(const uint8_t* packet, int size, int controlOffset, bool tint, const uint32_t* color,
                  const uint32_t** pixels, int* width, int* height);

    // Palette source.
    bool m_CustomOn = false;
    uint32_t m_Palette[16] = {};
    uint32_t m_Custom[4] = {};

    // From the control sequences.
    bool m_Forced = false;
    int64_t m_StopMs = 0;
    int m_X1 = 0, m_Y1 = 0, m_X2 = 0, m_Y2 = 0;
    int m_TopOffset = 0, m_BottomOffset = 0;
    uint16_t m_ColorWord = 0, m_ContrastWord = 0;

    // Display area actually decoded (capped).
    int m_Width = 0, m_Height = 0;

    // Buffers: they only grow. Capacities are counted separately, so the framed and pixel
    // pictures always have room for (width + 2) x (height + 2).
    std::unique_ptr<uint8_t[]> m_Index;   // width x height codes
    std::unique_ptr<uint8_t[]> m_Framed;  // cropped codes with their frame
    std::unique_ptr<uint32_t[]> m_Pixels; // framed picture in colours
    std::unique_ptr<EnRow[]> m_RowKind;
    std::unique_ptr<uint8_t[]> m_RowColor; // uniform rows' colour
    std::unique_ptr<int[]> m_RowEndX;      // where a partial row stopped
    int64_t m_IndexCap = 0, m_FramedCap = 0, m_RowCap = 0;

    uint32_t m_ColorTable[4] = {};
    int64_t m_PixelCount[4] = {};
    int m_Background = -1;

    // Run-length reading state.
    const uint8_t* m_Packet = nullptr;
    int m_PacketSize = 0;
    int m_FieldPos[2] = {};
    int m_Field = 0; // 0 top, 1 bottom
    bool m_LowNibble = false;
    bool m_OutOfData = false;
    int m_X = 0, m_Y = 0;
};

} // namespace NmMtrlInfoCommon
