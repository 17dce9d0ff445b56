#pragma once
// Enumerations of the per-user settings. The value is the index into the texts the setting
// file stores (see SettingFieldTable.cpp). A setter keeps any value it is given.

namespace NmSetting {

// What happens at the material's end.
enum EnMtrlEnd : int {
    kMtrlEnd_Single = 0,
    kMtrlEnd_Lib = 1,
    kMtrlEnd_Stop = 2,
    kMtrlEnd_Dilg = 3,
    kMtrlEnd_Count = 4,
};

// What happens at a paragraph's end.
enum EnPrgpEndOper : int {
    kPrgpEndOper_Replay = 0,
    kPrgpEndOper_Nxt = 1,
    kPrgpEndOper_Stop = 2,
    kPrgpEndOper_Dilg = 3,
    kPrgpEndOper_Count = 4,
};

// What follows a dialogue.
enum EnNxtDlgOper : int {
    kNxtDlgOper_NxtDilg = 0,
    kNxtDlgOper_Pause = 1,
    kNxtDlgOper_Replay = 2,
    kNxtDlgOper_Count = 3,
};

// How a dialogue's difficulty mark is compared with the chosen level.
enum EnCmpRltn : int {
    kCmpRltn_GE = 0,
    kCmpRltn_GT = 1,
    kCmpRltn_EQ = 2,
    kCmpRltn_LE = 3,
    kCmpRltn_LT = 4,
    kCmpRltn_Count = 5,
};

// Audio quality of the creation wizards: the index into their quality list.
enum EnAudioQ : int {
    kAudioQ_Best = 0,
    kAudioQ_VeryGood = 1,
    kAudioQ_Good = 2,
    kAudioQ_Average = 3,
    kAudioQ_Bad = 4,
    kAudioQ_VeryBad = 5,
    kAudioQ_Worst = 6,
    kAudioQ_Count = 7,
};

} // namespace NmSetting
