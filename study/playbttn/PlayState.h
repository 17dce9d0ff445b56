#pragma once
// The play state of a play frame and the causes of the requests that pass through a frame's
// dispatch. The modification frames and the volume widget use the same state numbering.
namespace NmPlayMtrl {

enum EnPlayState : int {
    kPlayState_NoMtrl = 0,
    kPlayState_OpenFailed = 1, // a material is open but its audio file could not be opened
    kPlayState_Stopped = 2,
    kPlayState_Playing = 3,
    kPlayState_Paused = 4,
};

// Whether a request plays, moves the frame's own widgets and tells the learning-mode frame:
//   Seek       plays only when playing or paused; moves the widgets
//   SeekPlay   always plays; moves the widgets
//   Open       never plays (position only); moves the widgets
//   User       plays only when playing or paused; moves the widgets; signals the position
//   Bar        plays only when playing or paused; the track bar or strip moved itself; signals
//   PlayEnded  always plays; moves the widgets; signals the position
enum EnPlayCtrlSrc : int {
    kPlayCtrlSrc_Seek = 0,
    kPlayCtrlSrc_SeekPlay = 1,
    kPlayCtrlSrc_Open = 2,
    kPlayCtrlSrc_User = 3,
    kPlayCtrlSrc_Bar = 4,
    kPlayCtrlSrc_PlayEnded = 5,
};

inline bool IsOpenPlayState(int aState)
{
    return aState == kPlayState_Stopped || aState == kPlayState_Playing || aState == kPlayState_Paused;
}

} // namespace NmPlayMtrl
