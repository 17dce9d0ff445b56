/*
 * Decodes a DVD sub-picture packet in three steps. ParseSubPictureCtrl walks the control sequences
 * into an SSubPictureCtrl. PacketColours turns its colour and contrast words, or the custom
 * colours, into four ARGB values. DecodeSubPicture then reads the two interlaced run-length fields
 * through CNibbles and NextCode into a pixel rectangle clipped to the frame. The decode needs the
 * area and field offsets that the parse of the same packet found; without them it returns an empty
 * rectangle.
 */
#include "engines/disccaption/SubPicture.h"

#include "engines/disccaption/ByteOrder.h"

#include <algorithm>

namespace NmDiscCaption {

namespace {

// Nibble reader over one field; reads nothing at or past a_End.
class CNibbles {
public:
    CNibbles(const unsigned char* a_Data, int a_Pos, int a_End) : m_Data(a_Data), m_Pos(a_Pos), m_End(a_End) {}

    // Nibbles come high first within each byte, and the position moves on only after the low one,
    // so byte 0xAB gives 0xA, then 0xB.
    bool Next(unsigned* a_Nibble)
    {
        if (m_Pos >= m_End)
            return false;
        const unsigned char byte = m_Data[m_Pos];
        *a_Nibble = m_High ? byte >> 4 : byte & 15;
        if (!m_High)
            ++m_Pos;
        m_High = !m_High;
        return true;
    }
    // Each row starts on a byte boundary: if only a byte's high nibble was read, its low nibble is
    // skipped.
    void AlignToByte()
    {
        if (!m_High) {
            m_High = true;
            ++m_Pos;
        }
    }

private:
    const unsigned char* m_Data;
    int m_Pos;
    int m_End;
    bool m_High = true;
};

// One run-length code: 4, 8, 12 or 16 bits as the leading nibbles tell; false at the field's end.
bool NextCode(CNibbles& a_In, unsigned* a_Code)
{
    unsigned value = 0, nibble = 0;
    for (int i = 0; i < 4; ++i) {
        if (!a_In.Next(&nibble))
            return false;
        value = (value << 4) | nibble;
        // A code ends at the first width whose value reaches 4, 16 or 64, or else at 16 bits. For
        // example, nibbles 0, 5, 3 give 0x053, which reaches 64 at 12 bits: a run of 20 in colour
        // 3.
        if (value >= (1u << (2 + 2 * i)) || i == 3)
            break;
    }
    *a_Code = value;
    return true;
}

} // namespace

bool ParseSubPictureCtrl(const unsigned char* a_Data, int a_Size, SSubPictureCtrl& a_Ctrl)
{
    a_Ctrl = SSubPictureCtrl();
    // The first word, the packet's stated size, may not exceed the bytes given. The second word is
    // the first control sequence's offset, and that sequence's 4-byte head must lie inside.
    if (!a_Data || a_Size < 4 || static_cast<int>(Be16(a_Data)) > a_Size)
        return false;
    const int ctrl = static_cast<int>(Be16(a_Data + 2));
    if (ctrl < 4 || ctrl + 4 > a_Size)
        return false;
    a_Ctrl.mCtrlOffset = ctrl;
    int seq = ctrl;
    // Sequences must move forward; the last one names itself.
    for (int guard = 0; guard < 256; ++guard) {
        // Each sequence starts with its delay and the offset of the next one. For the first
        // sequence ctrl + 4 <= a_Size holds, and for later ones the check at the loop's end keeps
        // these reads in bounds.
        const int delay = static_cast<int>(Be16(a_Data + seq));
        const int next = static_cast<int>(Be16(a_Data + seq + 2));
        int p = seq + 4;
        bool done = false;
        while (!done && p < a_Size) {
            const unsigned cmd = a_Data[p++];
            // Argument bytes per command: 2 for colour and contrast, 6 for the area, 4 for the
            // field offsets, none otherwise. A command whose arguments would run past the packet
            // ends the sequence.
            const int need = cmd == 3 || cmd == 4 ? 2 : cmd == 5 ? 6 : cmd == 6 ? 4 : 0;
            if (p + need > a_Size)
                break;
            switch (cmd) {
            case 0x00:
            case 0x01:
                break;
            case 0x02:
                // A date of 0xFFFF is what authoring tools write for "no stop".
                if (a_Ctrl.mStopMs < 0 && delay != 0xFFFF)
                    a_Ctrl.mStopMs = static_cast<long long>(delay) * 1024 / 90;
                break;
            case 0x03:
                a_Ctrl.mColourWord = Be16(a_Data + p);
                break;
            case 0x04:
                a_Ctrl.mContrastWord = Be16(a_Data + p);
                break;
            case 0x05:
                // Four 12-bit coordinates packed in 6 bytes: bytes 0x00, 0x21, 0x3F give X1 = 2
                // and X2 = 0x13F = 319.
                a_Ctrl.mX1 = (a_Data[p] << 4) | (a_Data[p + 1] >> 4);
                a_Ctrl.mX2 = ((a_Data[p + 1] & 15) << 8) | a_Data[p + 2];
                a_Ctrl.mY1 = (a_Data[p + 3] << 4) | (a_Data[p + 4] >> 4);
                a_Ctrl.mY2 = ((a_Data[p + 4] & 15) << 8) | a_Data[p + 5];
                a_Ctrl.mHasArea = true;
                break;
            case 0x06:
                a_Ctrl.mTopOffset = static_cast<int>(Be16(a_Data + p));
                a_Ctrl.mBottomOffset = static_cast<int>(Be16(a_Data + p + 2));
                a_Ctrl.mHasFields = true;
                break;
            // Any other byte, including the 0xFF that ends a sequence, stops reading this
            // sequence.
            default:
                done = true;
                break;
            }
            p += need;
        }
        if (next <= seq || next + 4 > a_Size)
            break;
        seq = next;
    }
    return true;
}

SSubPictureColours PacketColours(const SSubPictureCtrl& a_Ctrl, const uint32_t* a_Palette, bool a_CustomOn,
                                 const uint32_t* a_Custom, unsigned a_TransparentCodes)
{
    SSubPictureColours colours{};
    for (int k = 0; k < 4; ++k) {
        if (a_CustomOn) {
            const uint32_t alpha = (a_TransparentCodes >> k) & 1 ? 0 : 255;
            colours.mArgb[k] = (alpha << 24) | (a_Custom[k] & 0xFFFFFF);
        } else {
            // The 4-bit contrast is scaled to 8 bits by 17 (0 gives 0, 8 gives 136, 15 gives 255).
            // The palette index is nibble k of the colour word, so a_Palette is read at indices 0
            // to 15.
            const uint32_t alpha = ((a_Ctrl.mContrastWord >> (4 * k)) & 15) * 17;
            colours.mArgb[k] = (alpha << 24) | (a_Palette[(a_Ctrl.mColourWord >> (4 * k)) & 15] & 0xFFFFFF);
        }
    }
    return colours;
}

void DecodeSubPicture(const unsigned char* a_Data, int a_Size, const SSubPictureCtrl& a_Ctrl,
                      const SSubPictureColours& a_Colours, int a_FrameW, int a_FrameH, int* a_Left, int* a_Top,
                      int* a_Right, int* a_Bottom, std::vector<uint32_t>& a_Pixels)
{
    *a_Left = *a_Top = *a_Right = *a_Bottom = 0;
    a_Pixels.clear();
    if (!a_Ctrl.mHasArea || !a_Ctrl.mHasFields || a_Ctrl.mX2 < a_Ctrl.mX1 || a_Ctrl.mY2 < a_Ctrl.mY1)
        return;
    const int left = std::max(a_Ctrl.mX1, 0), top = std::max(a_Ctrl.mY1, 0);
    // The +1 is needed because X2 and Y2 are inclusive: an area 0..719 in a 720-wide frame gives
    // right = 720.
    const int right = std::min(a_Ctrl.mX2 + 1, a_FrameW), bottom = std::min(a_Ctrl.mY2 + 1, a_FrameH);
    if (right <= left || bottom <= top)
        return;
    const int outW = right - left;
    a_Pixels.assign(static_cast<size_t>(outW) * static_cast<size_t>(bottom - top), 0);
    *a_Left = left, *a_Top = top, *a_Right = right, *a_Bottom = bottom;

    // Field data lies between the header and the control sequences.
    const int dataEnd = std::min(a_Ctrl.mCtrlOffset, a_Size);
    // Offsets below 4 are raised to 4 so the packet's size header is never read as pixels; each
    // field stops at the control offset.
    CNibbles fields[2] = {CNibbles(a_Data, std::max(a_Ctrl.mTopOffset, 4), dataEnd),
                          CNibbles(a_Data, std::max(a_Ctrl.mBottomOffset, 4), dataEnd)};
    const int width = a_Ctrl.mX2 - a_Ctrl.mX1 + 1;
    const int lastRow = std::min(a_Ctrl.mY2, bottom - 1);
    for (int y = a_Ctrl.mY1; y <= lastRow; ++y) {
        // Rows alternate between the fields: even rows counted from mY1 come from the top field,
        // odd rows from the bottom one.
        CNibbles& in = fields[(y - a_Ctrl.mY1) & 1];
        uint32_t* row = y >= top ? &a_Pixels[static_cast<size_t>(y - top) * outW] : nullptr;
        int x = 0;
        while (x < width) {
            unsigned code = 0;
            if (!NextCode(in, &code))
                break;
            const int colour = code & 3;
            int run = static_cast<int>(code >> 2);
            if (run == 0)
                run = width - x; // the end-of-line code fills the row
            // x counts from the packet's own left edge mX1. Pixels past right are dropped, but x
            // still advances by the whole run, so the next code lands where the packet placed it.
            const int from = a_Ctrl.mX1 + x, to = std::min(a_Ctrl.mX1 + x + run, right);
            if (row)
                for (int px = std::max(from, left); px < to; ++px)
                    row[px - left] = a_Colours.mArgb[colour];
            x += run;
        }
        in.AlignToByte();
    }
    // Every pixel with zero alpha becomes 0, so transparent pixels compare equal whatever colour
    // the palette gave them.
    for (uint32_t& p : a_Pixels)
        if ((p >> 24) == 0)
            p = 0;
}

} // namespace NmDiscCaption
