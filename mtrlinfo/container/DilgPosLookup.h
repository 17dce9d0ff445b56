#pragma once
// Time and index lookups over the dialogues and paragraphs of a loaded material. Each fills
// the caller's record and returns 0. A hint is the dialogue of the caller's previous answer:
// while a material plays the answer then lies within a few dialogues of it.
#include "mtrlinfo/common/ActvModiDilgPos.h"
#include "mtrlinfo/common/ActvPrgpDlmt.h"
#include "mtrlinfo/common/DilgPos.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
}

// Where aMs lies among the dialogues. aHintIndx: a dialogue index, or -1 for none; an index
// outside the material is ignored.
int CalcDilgPosByMs(int aMs, NmMtrlInfo::IMtrlInfoFixed* aFixed, SDilgPos* aPos, int aHintIndx = -1);

// The dialogue of a time: inside or after a dialogue that one, after the last the last,
// otherwise 0.
int CalcDilgIndxByMs(int aMs, NmMtrlInfo::IMtrlInfoFixed* aFixed, int* aDilgIndx, int aHintIndx = -1);

// The dialogue aDilgIndx (clamped into the material) with the middle of its times.
int CalcDilgPosByIndx(int aDilgIndx, NmMtrlInfo::IMtrlInfoFixed* aFixed, SDilgPos* aPos);

// The first paragraph with begin <= aMs < end; 0 when none holds the time.
int CalcPrgpIndxByMs(int aMs, NmMtrlInfo::IMtrlInfoFixed* aFixed, int* aPrgpIndx);

// An existing delimiter at aMs, or a proposed new one inside a paragraph. mDlmtIndx keeps the
// caller's value when aMs lies in no paragraph and on no paragraph end.
int CalcActvPrgpDlmtByMs(int aMs, NmMtrlInfo::IMtrlInfoFixed* aFixed, NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);

// The dialogue that holds aMs with its own times, or the point aMs after the dialogue before it.
int CalcActvModiDilgPosByMs(int aMs, NmMtrlInfo::IMtrlInfoFixed* aFixed, NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos,
                            int aHintIndx = -1);

// The dialogue aDilgIndx (clamped into the material) with its times.
int CalcActvModiDilgPosByIndx(int aDilgIndx, NmMtrlInfo::IMtrlInfoFixed* aFixed,
                              NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos);
