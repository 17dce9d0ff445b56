#pragma once
// The ids of the play-button bars' buttons: each button's id in its bar's button group and the
// argument of the bar's click signal. The frames act on them exactly as on the matching hotkey.
namespace NmPlayMtrl {

enum EnPlayBttn : int {
    kPlayBttn_Play = 0,
    kPlayBttn_Pause = 1,
    kPlayBttn_Stop = 2,
    kPlayBttn_BwdPrgp = 3,
    kPlayBttn_FwdPrgp = 4,
    // dialogue bar
    kPlayBttn_DilgMtrlBegin = 5,
    kPlayBttn_DilgMtrlEnd = 6,
    kPlayBttn_DilgPrgpBegin = 7,
    kPlayBttn_DilgPrgpEnd = 8,
    kPlayBttn_BwdDilg = 9,
    kPlayBttn_FwdDilg = 10,
    // time bar
    kPlayBttn_TimeMtrlBegin = 11,
    kPlayBttn_TimeMtrlEnd = 12,
    kPlayBttn_TimePrgpBegin = 13,
    kPlayBttn_TimePrgpEnd = 14,
    kPlayBttn_Bwd5S = 15,
    kPlayBttn_Fwd5S = 16,
    // carried by no button; the frames accept and ignore them
    kPlayBttn_Spare17 = 17,
    kPlayBttn_Spare18 = 18,
};

} // namespace NmPlayMtrl
