#pragma once
// The dialogue kind of a material, as stored in its dialogue-manager header.

enum EnDilgKind : int {
    kDilgKind_Txt = 0,    // target and native lines as text
    kDilgKind_VobSub = 1, // target and native lines as sub-pictures
    kDilgKind_Other = 2,  // any other stored value
};
