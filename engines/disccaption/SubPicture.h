#pragma once
// The engine's own reading of a DVD sub-picture packet: its control sequences (display area,
// field offsets, colours, contrast, stop time) and its two run-length coded fields.
#include <cstdint>
#include <vector>

namespace NmDiscCaption {

struct SSubPictureCtrl {
    int mCtrlOffset = 0;
    long long mStopMs = -1; // from the first stop-display command; -1 when there is none or it says 0xFFFF
    bool mHasArea = false;
    int mX1 = 0, mY1 = 0, mX2 = 0, mY2 = 0; // inclusive, as the packet states them
    bool mHasFields = false;
    int mTopOffset = 0, mBottomOffset = 0;
    unsigned mColourWord = 0x3210;   // palette index per code, code 3 in the top nibble
    unsigned mContrastWord = 0xFFF0; // contrast per code, same order
};

// Reads the control sequences; false when the packet's header or its first sequence is damaged.
bool ParseSubPictureCtrl(const unsigned char* a_Data, int a_Size, SSubPictureCtrl& a_Ctrl);

struct SSubPictureColours {
    uint32_t mArgb[4]; // colour of each pixel code 0..3, 0xAARRGGBB
};

// The four colours of the packet: palette entries with their contrast as alpha, or the custom
// colours (opaque unless marked transparent).
SSubPictureColours PacketColours(const SSubPictureCtrl& a_Ctrl, const uint32_t* a_Palette, bool a_CustomOn,
                                 const uint32_t* a_Custom, unsigned a_TransparentCodes);

// Decodes the display area clipped to the frame [0, a_FrameW) x [0, a_FrameH) into a_Pixels
// (row by row, a_Right - a_Left wide). Run data that ends early leaves the rest transparent;
// nothing is read outside the packet. An area outside the frame gives an empty rectangle.
void DecodeSubPicture(const unsigned char* a_Data, int a_Size, const SSubPictureCtrl& a_Ctrl,
                      const SSubPictureColours& a_Colours, int a_FrameW, int a_FrameH, int* a_Left, int* a_Top,
                      int* a_Right, int* a_Bottom, std::vector<uint32_t>& a_Pixels);

} // namespace NmDiscCaption
