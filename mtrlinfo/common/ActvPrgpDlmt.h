#pragma once
// The active paragraph delimiter of the paragraphing page, passed by value in signals.
// Delimiter i is the end of paragraph i, the boundary between paragraphs i and i + 1.
#include <QMetaType>

#include <cstdint>

namespace NmGlblDef {
namespace NmModiPrgp {

enum EnActvPrgpDlmtType : int32_t {
    kActvPrgpDlmt_None = 0,  // a position inside a paragraph
    kActvPrgpDlmt_Exist = 1, // an existing delimiter
    kActvPrgpDlmt_New = 2,   // a proposed new delimiter
};

struct SActvPrgpDlmt {
    int32_t mType; // EnActvPrgpDlmtType
    int32_t mDlmtIndx;
    int32_t mMs;
};

} // namespace NmModiPrgp
} // namespace NmGlblDef

// Declared beside the type, so that every signal that carries it sees the declaration first.
Q_DECLARE_METATYPE(NmGlblDef::NmModiPrgp::SActvPrgpDlmt)
