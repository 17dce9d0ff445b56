/*
 * Decodes one VobSub subpicture packet into a cropped picture. GetPacketInfo walks the chain of
 * control sequences for the area, the two field offsets and the colour and contrast words.
 * DecodeFields run-length-decodes the interlaced fields into an index buffer, recording how each
 * row ended. DecodePacket picks a background code, crops to the non-background pixels and adds a
 * one-pixel background frame. MakeImage turns the indices into ARGB pixels, optionally tinted.
 * Buffers and per-packet state are members reused by each call, so every returned pointer refers
 * to memory the next decode overwrites.
 */
#include "mtrlinfo/vobsubimage/VobSubImageFast.h"

#include "foundation/dbglog/DbgLog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace NmMtrlInfoCommon {

namespace {

constexpr int kPalFrameW = 720;
constexpr int kPalFrameH = 576;

// Packet fields are big-endian 16-bit values.
inline int Be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

} // namespace

CVobSubImageFast::CVobSubImageFast()
{
    // Failing here only means the first packet tries again.
    EnsureBuffers(kPalFrameW, kPalFrameH);
}

CVobSubImageFast::~CVobSubImageFast() = default;

void CVobSubImageFast::SetPalette(bool customOn, const uint32_t* palette16, const uint32_t* custom4)
{
    m_CustomOn = customOn;
    for (int i = 0; i < 16; ++i)
        m_Palette[i] = palette16 ? palette16[i] : 0;
    for (int i = 0; i < 4; ++i)
        m_Custom[i] = custom4 ? custom4[i] : 0;
}

int CVobSubImageFast::GetPacketInfo(const uint8_t* packet, int size, int controlOffset)
{
    // Nothing of an earlier packet may leak into this one.
    m_Forced = false;
    m_StopMs = 0;
    m_X1 = m_Y1 = m_X2 = m_Y2 = 0;
    m_TopOffset = m_BottomOffset = 0;
    m_ColorWord = m_ContrastWord = 0;
    std::fill(std::begin(m_ColorTable), std::end(m_ColorTable), 0u);

    // Null or empty packets fail after the reset, so the caller sees cleared state.
    if (!packet || size <= 0)
        return -1;

    int pos = controlOffset;
    for (;;) {
        // Each control sequence starts with four bytes, a delay and the offset of the next
        // sequence, followed by commands. A header that would run past the packet fails.
        if (pos < 0 || pos > size - 4)
            return -1;
        const int delay = Be16(packet + pos);
        const int next = Be16(packet + pos + 2);
        // The next offset must lie inside the packet and not before the control area.
        if (next > size || next < controlOffset) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                    "nextctrlblk > packetsize || nextctrlblk < datasize\n");
            return -1;
        }
        int p = pos + 4;
        bool endSeq = false;
        while (!endSeq && p < size) {
            const int cmd = packet[p++];
            switch (cmd) {
            case 0x00:
                m_Forced = true;
                break;
            case 0x01:
                m_Forced = false;
                break;
            case 0x02:
                // The delay counts units of 1024/90 ms: a delay of 90 gives a stop of 1024 ms.
                m_StopMs = int64_t(delay) * 1024 / 90;
                break;
            case 0x03:
                // A command whose arguments would run past the packet ends the sequence instead of
                // reading beyond it.
                if (p + 2 > size) {
                    endSeq = true;
                    break;
                }
                m_ColorWord = uint16_t(Be16(packet + p));
                p += 2;
                break;
            case 0x04:
                if (p + 2 > size) {
                    endSeq = true;
                    break;
                }
                m_ContrastWord = uint16_t(Be16(packet + p));
                p += 2;
                break;
            case 0x05: {
                if (p + 6 > size) {
                    endSeq = true;
                    break;
                }
                const uint8_t* a = packet + p;
                // Two 12-bit values share three bytes, and the stored end is inclusive, hence the
                // +1. Example: bytes 00 02 CF give X1 0 and X2 0x2CF + 1 = 720.
                m_X1 = (a[0] << 4) | (a[1] >> 4);
                m_X2 = (((a[1] & 15) << 8) | a[2]) + 1;
                m_Y1 = (a[3] << 4) | (a[4] >> 4);
                m_Y2 = (((a[4] & 15) << 8) | a[5]) + 1;
                p += 6;
                break;
            }
            case 0x06:
                if (p + 4 > size) {
                    endSeq = true;
                    break;
                }
                // Offsets of the top and bottom fields' pixel data inside the packet.
                m_TopOffset = Be16(packet + p);
                m_BottomOffset = Be16(packet + p + 2);
                p += 4;
                break;
            default: // 0xFF and every unknown command
                endSeq = true;
                break;
            }
        }
        // The last sequence names itself, so the read position has passed it.
        if (p > next || p >= size)
            break;
        // Reaching here means p <= next while p >= pos + 4, so pos moves forward on each pass and
        // the walk ends.
        pos = next;
    }

    for (int k = 0; k < 4; ++k) {
        // Nibble k of the colour word picks a palette entry, and the matching contrast nibble
        // times 17 becomes alpha: 0 gives 0, 8 gives 136, 15 gives 255. Entry 0 uses the lowest
        // nibbles.
        const uint32_t rgb = m_Palette[(m_ColorWord >> (4 * k)) & 15] & 0x00FFFFFFu;
        const uint32_t alpha = ((m_ContrastWord >> (4 * k)) & 15) * 17u;
        m_ColorTable[k] = (alpha << 24) | rgb;
    }
    return 0;
}

void CVobSubImageFast::ReleaseBuffers()
{
    m_Index.reset();
    m_Framed.reset();
    m_Pixels.reset();
    m_RowKind.reset();
    m_RowColor.reset();
    m_RowEndX.reset();
    // Capacities drop to 0, so the next EnsureBuffers allocates everything again.
    m_IndexCap = m_FramedCap = m_RowCap = 0;
}

bool CVobSubImageFast::EnsureBuffers(int width, int height)
{
    // Each buffer grows on its own to what this picture needs: a tall sliver after a wide
    // picture must not cost the widest width times the tallest height.
    const int64_t area = int64_t(width) * height;
    // The framed buffers hold the crop plus one frame pixel on each side; m_Pixels shares this
    // size.
    const int64_t framedArea = int64_t(width + 2) * (height + 2);
    bool ok = true;
    if (area > m_IndexCap) {
        m_Index.reset(new (std::nothrow) uint8_t[size_t(area)]);
        m_IndexCap = area;
        ok = ok && m_Index;
    }
    if (framedArea > m_FramedCap) {
        m_Framed.reset(new (std::nothrow) uint8_t[size_t(framedArea)]);
        m_Pixels.reset(new (std::nothrow) uint32_t[size_t(framedArea)]);
        m_FramedCap = framedArea;
        ok = ok && m_Framed && m_Pixels;
    }
    if (height > m_RowCap) {
        // The row arrays get one spare entry beyond the height.
        m_RowKind.reset(new (std::nothrow) EnRow[size_t(height) + 1]);
        m_RowColor.reset(new (std::nothrow) uint8_t[size_t(height) + 1]);
        m_RowEndX.reset(new (std::nothrow) int[size_t(height) + 1]);
        m_RowCap = height;
        ok = ok && m_RowKind && m_RowColor && m_RowEndX;
    }
    if (!ok)
        ReleaseBuffers();
    return ok;
}

int CVobSubImageFast::ReadNibble()
{
    int& pos = m_FieldPos[m_Field];
    // Reading past the packet sets m_OutOfData and returns 0. DecodeFields checks the flag only
    // after it has assembled a whole code.
    if (pos < 0 || pos >= m_PacketSize) {
        m_OutOfData = true;
        return 0;
    }
    const uint8_t b = m_Packet[pos];
    // The high nibble comes first; the byte position advances only after its low nibble.
    if (!m_LowNibble) {
        m_LowNibble = true;
        return b >> 4;
    }
    m_LowNibble = false;
    ++pos;
    return b & 15;
}

void CVobSubImageFast::PaintRun(int y, int x, int run, int code)
{
    if (y >= m_Height || x >= m_Width)
        return;
    // Runs are clipped at the row's right edge, and only the clipped length is counted for the
    // code.
    const int n = std::min(run, m_Width - x);
    std::memset(m_Index.get() + int64_t(y) * m_Width + x, code, size_t(n));
    m_PixelCount[code] += n;
}

void CVobSubImageFast::EndLine(int code)
{
    if (m_Y < m_Height) {
        // An end-of-line code with no runs before it gives a whole-row colour. It is recorded in
        // m_RowKind, not painted, and DecodePacket fills it only if the row lies inside the crop.
        if (m_X == 0) {
            m_RowKind[m_Y] = EnRow::Uniform;
            m_RowColor[m_Y] = uint8_t(code);
        } else {
            m_RowKind[m_Y] = EnRow::Runs;
            // Otherwise the rest of the row takes the end code's colour.
            if (m_X < m_Width)
                PaintRun(m_Y, m_X, m_Width - m_X, code);
        }
    }
    // Each line starts on a byte boundary, so a half-read byte is skipped.
    if (m_LowNibble) {
        m_LowNibble = false;
        ++m_FieldPos[m_Field];
    }
    ++m_Y;
    m_X = 0;
    // Rows alternate between the fields: even rows come from the top field, odd rows from the
    // bottom.
    m_Field ^= 1;
}

int CVobSubImageFast::DecodeFields(const uint8_t* packet, int size, int controlOffset)
{
    m_Packet = packet;
    m_PacketSize = size;
    m_Field = 0;
    m_LowNibble = false;
    m_OutOfData = false;
    m_FieldPos[0] = m_TopOffset;
    m_FieldPos[1] = m_BottomOffset;
    m_X = m_Y = 0;
    std::fill(std::begin(m_PixelCount), std::end(m_PixelCount), 0);
    // Every row starts as unreached; only EndLine or the partial-row step below changes that.
    std::fill(m_RowKind.get(), m_RowKind.get() + m_Height, EnRow::Unreached);

    for (;;) {
        // The top field's data ends where the bottom field's starts, and the bottom field's data
        // ends at the control area.
        const int limit = m_Field == 0 ? m_BottomOffset : controlOffset;
        if (m_FieldPos[m_Field] >= limit)
            break;
        int v = ReadNibble();
        bool endOfLine = false;
        // Leading zero nibbles set the code's length of 1 to 4 nibbles. Nibble 0x7 is a run of 1
        // in code 3. Nibbles 1, 2 give 0x12, a run of 4 in code 2. Four nibbles below 0x100 end
        // the line with code v & 3.
        if (v < 0x4) {
            v = (v << 4) | ReadNibble();
            if (v < 0x10) {
                v = (v << 4) | ReadNibble();
                if (v < 0x40) {
                    v = (v << 4) | ReadNibble();
                    endOfLine = v < 0x100;
                }
            }
        }
        if (m_OutOfData)
            break;
        if (endOfLine) {
            EndLine(v & 3);
            continue;
        }
        const int run = v >> 2;
        const int code = v & 3;
        PaintRun(m_Y, m_X, run, code);
        m_X += run;
        // A run reaching the right edge ends the line without a code of its own.
        if (m_X >= m_Width)
            EndLine(code);
    }
    // A row cut short by the end of the data keeps what its runs painted.
    if (m_X > 0 && m_Y < m_Height) {
        m_RowKind[m_Y] = EnRow::Partial;
        m_RowEndX[m_Y] = std::min(m_X, m_Width);
    }
    m_Packet = nullptr;
    return 0;
}

int CVobSubImageFast::DecodePacket(const uint8_t* packet, int size, int controlOffset, const uint8_t** framed,
                                   const uint32_t** colors, int* width, int* height)
{
    // -1 means no background; it is set only when a picture has painted pixels.
    m_Background = -1;
    if (framed)
        *framed = nullptr;
    if (width)
        *width = 0;
    if (height)
        *height = 0;

    const bool infoOk = GetPacketInfo(packet, size, controlOffset) == 0;
    if (colors)
        *colors = m_CustomOn ? m_Custom : m_ColorTable;
    if (!infoOk)
        return 0;

    // The corners may come in either order, hence abs; each side is capped at kMaxAreaSide.
    m_Width = std::min(std::abs(m_X2 - m_X1), kMaxAreaSide);
    m_Height = std::min(std::abs(m_Y2 - m_Y1), kMaxAreaSide);
    // A failed allocation is the only -1 result. An empty area or nothing painted returns 0 with
    // zero size.
    if (!EnsureBuffers(m_Width, m_Height)) {
        m_Width = m_Height = 0;
        return -1;
    }
    if (m_Width == 0 || m_Height == 0)
        return 0;

    DecodeFields(packet, size, controlOffset);

    const int64_t painted = m_PixelCount[0] + m_PixelCount[1] + m_PixelCount[2] + m_PixelCount[3];
    // Whole-row colours are not counted as painted, so a picture made only of such rows yields no
    // image.
    if (painted == 0)
        return 0;

    // Only rows ended by their own runs set the vertical crop, while whole-colour rows vote for
    // the background by their colour.
    int firstRuns = -1, lastRuns = -1;
    int uniformRows[4] = {};
    for (int y = 0; y < m_Height; ++y) {
        if (m_RowKind[y] == EnRow::Runs) {
            if (firstRuns < 0)
                firstRuns = y;
            lastRuns = y;
        } else if (m_RowKind[y] == EnRow::Uniform) {
            ++uniformRows[m_RowColor[y]];
        }
    }
    // The background is the colour with the most whole-colour rows or, with none, the most painted
    // code. Ties go to the lower code.
    int bg = 0;
    if (uniformRows[0] + uniformRows[1] + uniformRows[2] + uniformRows[3] > 0) {
        for (int k = 1; k < 4; ++k)
            if (uniformRows[k] > uniformRows[bg])
                bg = k;
    } else {
        for (int k = 1; k < 4; ++k)
            if (m_PixelCount[k] > m_PixelCount[bg])
                bg = k;
    }
    m_Background = bg;

    // The crop runs from one row above the first run row (not below 0) to the last run row, or
    // over the whole height without run rows. Example: run rows 5..9 give rows 4..9.
    const int r0 = firstRuns < 0 ? 0 : std::max(firstRuns - 1, 0);
    const int r1 = firstRuns < 0 ? m_Height - 1 : lastRuns;

    // Every row in the range gets all its pixels: rows the runs never reached are background.
    int c0 = m_Width, c1 = -1;
    for (int y = r0; y <= r1; ++y) {
        uint8_t* row = m_Index.get() + int64_t(y) * m_Width;
        switch (m_RowKind[y]) {
        case EnRow::Uniform:
            std::memset(row, m_RowColor[y], size_t(m_Width));
            break;
        case EnRow::Unreached:
            std::memset(row, bg, size_t(m_Width));
            break;
        case EnRow::Partial:
            std::memset(row + m_RowEndX[y], bg, size_t(m_Width - m_RowEndX[y]));
            break;
        case EnRow::Runs:
            break;
        }
        int x = 0;
        // Columns narrow to the leftmost and rightmost non-background pixel over all rows in the
        // range. A row of only background adds nothing.
        while (x < m_Width && row[x] == bg)
            ++x;
        if (x == m_Width)
            continue;
        c0 = std::min(c0, x);
        int xe = m_Width - 1;
        while (row[xe] == bg)
            --xe;
        c1 = std::max(c1, xe);
    }
    // Every row was background: no picture.
    if (c1 < 0)
        return 0;

    // The crop plus one background pixel on each side. Example: rows 4..9 and columns 10..19 give
    // a 12 by 8 framed picture.
    const int fw = c1 - c0 + 1 + 2;
    const int fh = r1 - r0 + 1 + 2;
    uint8_t* out = m_Framed.get();
    // A top frame row, inner rows with a background pixel at both ends, then a bottom frame row.
    std::memset(out, bg, size_t(fw));
    for (int y = r0; y <= r1; ++y) {
        uint8_t* line = out + int64_t(y - r0 + 1) * fw;
        line[0] = uint8_t(bg);
        std::memcpy(line + 1, m_Index.get() + int64_t(y) * m_Width + c0, size_t(fw - 2));
        line[fw - 1] = uint8_t(bg);
    }
    std::memset(out + int64_t(fh - 1) * fw, bg, size_t(fw));

    if (framed)
        *framed = out;
    if (width)
        *width = fw;
    if (height)
        *height = fh;
    return 0;
}

int CVobSubImageFast::MakeImage(const uint8_t* packet, int size, int controlOffset, bool tint, const uint32_t* color,
                                const uint32_t** pixels, int* width, int* height)
{
    if (pixels)
        *pixels = nullptr;
    if (width)
        *width = 0;
    if (height)
        *height = 0;

    const uint8_t* framed = nullptr;
    const uint32_t* colors = nullptr;
    int w = 0, h = 0;
    if (DecodePacket(packet, size, controlOffset, &framed, &colors, &w, &h) != 0)
        return -1;
    // A packet that decodes to nothing is a success with no image.
    if (w == 0 || h == 0)
        return 0;

    // A copy: the stored palette and custom colours never change.
    uint32_t table[4];
    std::memcpy(table, colors, sizeof table);
    // Non-background colours with zero alpha are made opaque so they show.
    for (int k = 0; k < 4; ++k)
        if (k != m_Background && (table[k] >> 24) == 0)
            table[k] |= 0xFF000000u;

    // Darkness is 765 minus the RGB sum. The darkest used code gets exactly the tint colour, and
    // lighter ones move toward white. Example: a tint channel of 0 at half the highest darkness
    // gives 255 - 255 * 1/2 = 128.
    if (tint) {
        int dark[4] = {};
        int maxDark = 0;
        for (int k = 0; k < 4; ++k) {
            if (k == m_Background || m_PixelCount[k] == 0)
                continue;
            const int sum = int((table[k] >> 16) & 255) + int((table[k] >> 8) & 255) + int(table[k] & 255);
            dark[k] = 765 - sum;
            maxDark = std::max(maxDark, dark[k]);
        }
        // Without a colour, or when no used code is darker than white, only the alpha step above
        // applies.
        if (color && maxDark > 0) {
            const int tr = int((*color >> 16) & 255), tg = int((*color >> 8) & 255), tb = int(*color & 255);
            for (int k = 0; k < 4; ++k) {
                if (k == m_Background || m_PixelCount[k] == 0 || dark[k] <= 0)
                    continue;
                const uint32_t r = uint32_t(255 - (255 - tr) * dark[k] / maxDark);
                const uint32_t g = uint32_t(255 - (255 - tg) * dark[k] / maxDark);
                const uint32_t b = uint32_t(255 - (255 - tb) * dark[k] / maxDark);
                table[k] = (table[k] & 0xFF000000u) | (r << 16) | (g << 8) | b;
            }
        }
    }
    // The background becomes fully transparent after tinting, whatever its palette colour.
    table[m_Background] = 0;

    uint32_t* px = m_Pixels.get();
    const int64_t n = int64_t(w) * h;
    for (int64_t i = 0; i < n; ++i)
        px[i] = table[framed[i] & 3];
    if (pixels)
        *pixels = px;
    if (width)
        *width = w;
    if (height)
        *height = h;
    return 0;
}

int CVobSubImageFast::GetImage(const uint8_t* packet, int size, int controlOffset, const uint32_t** pixels, int* width,
                               int* height)
{
    // GetImage and GetImageColor differ only in the tint flag. Both return pixels in a member
    // buffer that the next decode overwrites.
    return MakeImage(packet, size, controlOffset, false, nullptr, pixels, width, height);
}

int CVobSubImageFast::GetImageColor(const uint8_t* packet, int size, int controlOffset, const uint32_t* color,
                                    const uint32_t** pixels, int* width, int* height)
{
    return MakeImage(packet, size, controlOffset, true, color, pixels, width, height);
}

} // namespace NmMtrlInfoCommon
