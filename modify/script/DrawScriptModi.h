#pragma once
// The script editor: the dialogues the pane lays out, one row each, the target line on the
// left, the native line on the right and an arrow between the two lines of a dialogue;
// a labelled separator row at each paragraph delimiter. Depending on its mode a click reports
// a dialogue, texts are edited in place, or lines are re-paired by dragging (which regroups
// the dialogues of the material as one undo step). Every change goes through the material's
// modification part.
#include "modify/script/ScriptModiTypes.h"

#include <QGraphicsScene>
#include <QList>
#include <QString>

class QGraphicsLineItem;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

class CDilgItemBase;
class TDilgItemArrow;
class TDilgItemText;

struct SRowRange {
    int mTop;
    int mBottom;
};

// One dialogue to write at the end of a regrouping.
struct SRegroupRec {
    int mDilgIndx;
    int mBeginMs;
    int mEndMs;
    QString mOrigTxt;
    QString mTranTxt;
    int mOrigBitmapIndx;
    int mTranBitmapIndx;
};

class WDrawScriptModi : public QGraphicsScene {
    Q_OBJECT
public:
    explicit WDrawScriptModi(QObject* aParent = nullptr);
    ~WDrawScriptModi() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    int ClearScene();
    int SetSceneMode(int aSceneMode);
    int RefreshDilgTimes(int aFrom, int aTo);

    // Layout, row by row from a top y. Each row result is true when the row reaches the
    // bottom of the scene rectangle.
    virtual int BeginLayout(int aFirst);
    virtual bool AddDilgRow(int aDilgIndx, int aTop, int* aBottom);
    virtual bool AddDlmtRow(int aDlmtIndx, int aTop, int* aBottom);
    virtual int EndLayout() { return 0; }

    int AddArrow(TDilgItemArrow* aArrow);

    // Connections (the connecting mode).
    int FindArrowEnd(const QPointF& aPoint, TDilgItemArrow** aArrow, bool* aNear, QPointF* aAnchor);
    int RemoveConnection(TDilgItemArrow* aArrow, bool aKeepRows, bool aNotInScene);
    int DeleteSelConnections();
    int ApplyConnection(TDilgItemArrow* aArrow);
    int RebuildRowList();

    int SceneMode() const { return m_SceneMode; }
    int DragState() const { return m_DragState; }
    const QList<SRowRange>& RowList() const { return m_RowList; }

signals:
    void sigDilgItemClicked(int aDilgIndx);
    void ConnectionChanged(int newDrawDilgCount);
    void SelectedConnectChange(bool aSelValid);
    void sigDilgTxtChanged(int aDilgIndx);

public slots:
    void This_selectionChanged();
    void mDilgItemTxt_txtChanged(TDilgItemText* aItem);

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* aEvent) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* aEvent) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* aEvent) override;

private:
    bool AddTextRow(int aDilgIndx, int aTop, int* aBottom);
    bool AddPictureRow(int aDilgIndx, int aTop, int* aBottom);
    // Deletes every item and forgets whatever pointed at them.
    void DeleteAllItems();
    // Line items topmost first at a point, or touching the small square around it.
    QList<QGraphicsItem*> ItemsNear(const QPointF& aPoint) const;
    void StartDrag(const QPointF& aPoint);
    void EndDrag(const QPointF& aPoint);
    // Every line of a dialogue above aDilgIndx moves by aDelta.
    void RenumberAbove(int aDilgIndx, int aDelta);
    // The line of aLang showing dialogue aDilgIndx, or null.
    CDilgItemBase* FindLine(int aDilgIndx, int aLang) const;
    // Moves a native line the material holds in aDilgIndx into a native-only dialogue right
    // after it, so that nothing overwrites it.
    void SplitOffNative(int aDilgIndx);
    bool HasOrigLine(int aDilgIndx);
    bool HasTranLine(int aDilgIndx);
    void WriteRecord(const SRegroupRec& aRec);
    qreal DevicePixelRatio() const;

    QList<SRowRange> m_RowList;
    NmMtrlInfo::IMtrlInfo* m_IMtrlInfo;
    NmMtrlInfo::IMtrlInfoModify* m_IMtrlInfoModify;
    NmMtrlInfo::IMtrlInfoFixed* m_IMtrlInfoFixed;
    QGraphicsLineItem* mLineDrag;
    TDilgItemArrow* mArrowDrag;
    int m_SceneMode;
    int m_DragState;
};

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
