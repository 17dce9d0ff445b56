#pragma once
// A narrow column beside the script columns that repeats the pane's rows: the pane hands it
// every row it lays out, the column paints them its own way.
#include <QList>
#include <QWidget>

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoHist;
class IMtrlInfoModify;
} // namespace NmMtrlInfo

namespace UIDrawMtrl {
namespace UiDrawLabel {

struct SLabelRow {
    int mKind; // 0 dialogue, 1 delimiter
    int mIndx; // dialogue index, or delimiter index (-1 the start of paragraph 0)
    int mTop;
    int mBottom;
};

class WDrawLabelBase : public QWidget {
    Q_OBJECT
public:
    explicit WDrawLabelBase(QWidget* aParent = nullptr);

    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    virtual int ClearRows();
    virtual int BeginRows();
    virtual int Refresh();

    // Both return true when aBottom lies below the column.
    bool AddDilgRow(int aDilgIndx, int aTop, int aBottom);
    bool AddDlmtRow(int aDlmtIndx, int aTop, int aBottom);
    // Times of a row: a dialogue's begin and end, a delimiter's time twice; -1 twice otherwise.
    void GetRowTimes(const SLabelRow& aRow, int* aBeginMs, int* aEndMs) const;

    const QList<SLabelRow>& Rows() const { return m_Rows; }
    // The width the dialogue indexes up to aLargest need, with a little room on either side.
    static int IndexWidth(int aLargest);

protected:
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    // The first row with top < y < bottom, or null.
    const SLabelRow* RowAt(int aY) const;
    const SLabelRow* DilgRowAt(int aY) const;
    // A delimiter's time: 0 for the start of paragraph 0, else the end of paragraph k.
    int DlmtMs(int aDlmtIndx) const;
    // The delimiter sign across the column at the middle of a row.
    void PaintDlmtSign(class QPainter& aPainter, const SLabelRow& aRow) const;
    // The paint of the dialogue-number and paragraph columns: the marker, the dialogue
    // indexes and the delimiter signs.
    void PaintIndexes(QPainter& aPainter, bool aMarker, int aMarkerTop, int aMarkerBottom) const;

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pMtrlInfoFixed;
    NmMtrlInfo::IMtrlInfoHist* m_pMtrlInfoHist;
    QList<SLabelRow> m_Rows;
};

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
