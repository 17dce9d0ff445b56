#pragma once
// One language of the script in a graphics view: the rows the pane asks for, one item per
// dialogue and a line with paragraph labels per delimiter. A click on a row reports its dialogue.
#include "mtrlinfo/common/DilgKind.h"

#include <QGraphicsView>

class QGraphicsScene;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoHist;
} // namespace NmMtrlInfo

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

class WDrawScriptLrnBase : public QGraphicsView {
    Q_OBJECT
public:
    explicit WDrawScriptLrnBase(QWidget* aParent = nullptr);

    int FirstDilg() const { return m_FirstDilg; }
    int EndDilg() const { return m_EndDilg; }
    int CurDilg() const { return m_CurDilg; }
    QGraphicsScene* Scene() const { return m_pScene; }

signals:
    void sigDilgClicked(int a_DilgIndx);

protected:
    int DoSetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    int DoSetLanguage(int aLanguage);
    int DoMtrlOpened();
    int DoMtrlClosed();
    int DoBeginLayout(int aFirstDilg);
    int DoAddDlmtRow(int aDlmtIndx, int aTop, int* aBottom);
    // The row item of a dialogue: a text or a picture item, or null for other kinds.
    virtual QGraphicsItem* CreateTextItem(int aDilgIndx, int aTextWidth) = 0;
    virtual QGraphicsItem* CreatePixmapItem(int aDilgIndx, int aDispWidth, int* aPictureHeight) = 0;
    int DoAddDilgRow(int aDilgIndx, int aTop, int* aBottom);
    bool IsLaidOut(int aDilgIndx) const { return aDilgIndx >= m_FirstDilg && aDilgIndx < m_EndDilg; }

    void mousePressEvent(QMouseEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

    int m_Language;
    EnDilgKind m_DilgKind;
    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pMtrlInfoFixed;
    NmMtrlInfo::IMtrlInfoHist* m_pMtrlInfoHist;
    int m_FirstDilg;
    int m_EndDilg;
    int m_CurDilg;
    QGraphicsScene* m_pScene;
};

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
