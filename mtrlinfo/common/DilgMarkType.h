#pragma once
// The per-dialogue marks of the history; each holds one byte. Intensive listening keeps its
// difficulty level under kDilgMark_Ls.

enum EnDilgMarkType : int {
    kDilgMark_Im = 1,
    kDilgMark_Ls = 2,
    kDilgMark_Pr = 3,
    kDilgMark_Vo = 4,
    kDilgMark_Wr = 5,
};
