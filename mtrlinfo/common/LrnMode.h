#pragma once
// Learning-mode ids shared by the history, the learning frames and the main window's mode table.

enum EnLrnMode : int {
    kLrnMode_Extn = 0,    // extensive listening
    kLrnMode_Listen = 1,  // intensive listening
    kLrnMode_Imitate = 2, // no frame
    kLrnMode_Modify = 3,  // modification mode
    kLrnMode_None = 5,    // no open study period
};
