#pragma once
// What the thumbnail painters keep per dialogue, per delimiter and per pixel column, and the
// mapping between times and columns. A strip shows the whole material in one row of columns:
// column x stands for the time x / scale, the scale being pixels per ms.
namespace NmPlay {
namespace NmThumbnail {

struct SThumbDilg {
    int mDilgIndx;
    int mBeginMs;
    int mEndMs;
};

// Delimiter i is the end of paragraph i.
struct SThumbDlmt {
    int mDlmtIndx;
    int mMs;
};

// mKind: kDilgPos_InDilg inside a dialogue, else kDilgPos_Unset with index -1.
struct SThumbDilgCol {
    int mKind;
    int mDilgIndx;
};

// mKind: an EnDilgPosType; mMs: the dialogue's begin inside one, else the column's own time.
struct SThumbDilgColModi {
    int mKind;
    int mDilgIndx;
    int mMs;
};

// mKind: an EnActvPrgpDlmtType, kActvPrgpDlmt_None for a column near no delimiter.
struct SThumbDlmtCol {
    int mKind;
    int mDlmtIndx;
    int mMs;
    int mSelected;
};

struct SThumbDlmtTick {
    int mKind;
    int mMs;
    int mDlmtIndx;
    int mCol;
    bool mSelected;
};

// Truncation toward zero into an int, bounded so that a time far beyond the material's end
// stays a (far away) column instead of overflowing.
inline int ThumbTruncCol(double aValue)
{
    const double bound = 1.0e9;
    if (aValue > bound)
        return int(bound);
    if (aValue < -bound)
        return -int(bound);
    return int(aValue);
}

// The column of a time, rounded: trunc(ms x scale + 0.5).
inline int ThumbMsToColRnd(int aMs, double aScale) { return ThumbTruncCol(aMs * aScale + 0.5); }
// The column of a time, truncated.
inline int ThumbMsToColTrunc(int aMs, double aScale) { return ThumbTruncCol(aMs * aScale); }
// The time of a column; the scale is above 0.
inline int ThumbColToMs(int aCol, double aScale) { return ThumbTruncCol(aCol / aScale); }
// Into 0 .. count - 1.
inline int ThumbClampCol(int aCol, int aCount)
{
    if (aCol >= aCount)
        aCol = aCount - 1;
    return aCol < 0 ? 0 : aCol;
}

} // namespace NmThumbnail
} // namespace NmPlay
