#include "study/script/DrawScriptLrnBase.h"

#include "foundation/widgets/GraphicsTextItemCorrectBoundRect.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/script/DilgItemBase.h"

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPen>
#include <QResizeEvent>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

namespace {
// Rows ending closer than this to the bottom leave the column full.
const int kBottomRoom = 20;
const int kDlmtHeight = 36;
const int kDlmtRoom = 56;
const int kMinRowHeightDrawScriptLrnBase = 25;
// A delimiter row from its top: the ending paragraph's label, the line, the next paragraph's
// label right under the line.
const int kDlmtUpperLabelTop = -3;
const int kDlmtLineY = 18;
const int kDlmtPenWidth = 5;
// Free pixels kept between the line and the text of either label.
const double kDlmtLineClearance = 1;

// The first and last pixel rows a label's text may take, in the label's coordinates.
double LabelTextTop(const QGraphicsTextItem* aLabel)
{
    return aLabel->boundingRect().top() + aLabel->document()->documentMargin();
}

double LabelTextBottom(const QGraphicsTextItem* aLabel)
{
    return aLabel->boundingRect().bottom() - aLabel->document()->documentMargin();
}
} // namespace

WDrawScriptLrnBase::WDrawScriptLrnBase(QWidget* aParent)
    : QGraphicsView(aParent), m_Language(0), m_DilgKind(kDilgKind_Txt), m_pMtrlInfo(nullptr), m_pMtrlInfoFixed(nullptr),
      m_pMtrlInfoHist(nullptr), m_FirstDilg(0), m_EndDilg(0), m_CurDilg(-1), m_pScene(new QGraphicsScene(this))
{
    setScene(m_pScene);
    setFrameShape(QFrame::WinPanel);
    setFrameShadow(QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A scene without a rectangle of its own grows with its rows, and the column would never be full.
    m_pScene->setSceneRect(0, 0, width(), height());
}

int WDrawScriptLrnBase::DoSetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pMtrlInfoHist = aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr;
    return 0;
}

int WDrawScriptLrnBase::DoSetLanguage(int aLanguage)
{
    m_Language = aLanguage;
    return 0;
}

int WDrawScriptLrnBase::DoMtrlOpened()
{
    m_DilgKind = m_pMtrlInfoFixed ? m_pMtrlInfoFixed->getDilgKind() : kDilgKind_Txt;
    m_pScene->clear();
    return 0;
}

int WDrawScriptLrnBase::DoMtrlClosed()
{
    m_pScene->clear();
    return 0;
}

int WDrawScriptLrnBase::DoBeginLayout(int aFirstDilg)
{
    m_pScene->clear();
    // Before the column is shown its resize events wait; its size is already the right one.
    if (m_pScene->sceneRect() != QRectF(0, 0, width(), height()))
        m_pScene->setSceneRect(0, 0, width(), height());
    m_FirstDilg = aFirstDilg;
    m_EndDilg = aFirstDilg;
    return 0;
}

int WDrawScriptLrnBase::DoAddDilgRow(int aDilgIndx, int aTop, int* aBottom)
{
    const int w = int(m_pScene->sceneRect().width());
    const int h = int(m_pScene->sceneRect().height());
    if (m_DilgKind == kDilgKind_Txt) {
        QGraphicsItem* item = CreateTextItem(aDilgIndx, w - 20);
        m_pScene->addItem(item);
        item->setPos(0, aTop);
        *aBottom = aTop + int(item->boundingRect().height());
    } else if (m_DilgKind == kDilgKind_VobSub) {
        int pictureHeight = 0;
        QGraphicsItem* item = CreatePixmapItem(aDilgIndx, w - 20, &pictureHeight);
        m_pScene->addItem(item);
        item->setPos(0, aTop);
        *aBottom = aTop + std::max(pictureHeight, kMinRowHeightDrawScriptLrnBase);
    }
    ++m_EndDilg;
    return *aBottom + kBottomRoom > h ? 1 : 0;
}

int WDrawScriptLrnBase::DoAddDlmtRow(int aDlmtIndx, int aTop, int* aBottom)
{
    const int w = int(m_pScene->sceneRect().width());
    const int h = int(m_pScene->sceneRect().height());
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    font.setBold(true);
    const QColor color(Qt::black);

    auto addLabel = [&](int aPrgpNo) {
        auto* label = new UIBase::WGraphicsTextItemCorrectBoundRect;
        label->setFont(font);
        label->setDefaultTextColor(color);
        label->setPlainText(QCoreApplication::translate("DrawMtrl", "Paragraph No.%1").arg(aPrgpNo));
        label->setTextWidth(w);
        m_pScene->addItem(label);
        return label;
    };
    QGraphicsTextItem* upper = aDlmtIndx >= 0 ? addLabel(aDlmtIndx + 1) : nullptr;
    QGraphicsTextItem* lower = addLabel(aDlmtIndx + 2);

    // The offsets above leave each label room for a text line of about 13 px. A taller font (or
    // a label that wraps) would put the line through the upper label's descenders and the two
    // labels into each other, so whatever a label's text needs beyond that room moves the line,
    // the lower label and the row's bottom down, keeping their order and spacing. Rows without
    // an upper label measure the lower one, so that every delimiter row of a column is equally
    // high.
    const QGraphicsTextItem* measured = upper ? upper : lower;
    const double halfPen = kDlmtPenWidth / 2.0;
    const double labelRoom = kDlmtLineY - halfPen - kDlmtLineClearance - kDlmtUpperLabelTop;
    auto excess = [labelRoom](const QGraphicsTextItem* aLabel) {
        return std::max(0, int(std::ceil(LabelTextBottom(aLabel) - labelRoom)));
    };
    const int lineY = kDlmtLineY + excess(measured);
    const int lowerTop = lineY + std::max(0, int(std::ceil(halfPen + kDlmtLineClearance - LabelTextTop(lower))));
    const int grown = lowerTop - kDlmtLineY + excess(lower);

    QGraphicsLineItem* line = m_pScene->addLine(5, aTop + lineY, w - 5, aTop + lineY);
    QPen pen(color);
    pen.setWidth(kDlmtPenWidth);
    line->setPen(pen);

    auto place = [w](QGraphicsTextItem* aLabel, int aY) {
        aLabel->setPos(int((w - aLabel->boundingRect().width()) / 2), aY);
    };
    if (upper)
        place(upper, aTop + kDlmtUpperLabelTop);
    place(lower, aTop + lowerTop);

    *aBottom = aTop + kDlmtHeight + grown;
    return aTop + kDlmtRoom + grown > h ? 1 : 0;
}

void WDrawScriptLrnBase::mousePressEvent(QMouseEvent* aEvent)
{
    const QList<QGraphicsItem*> hit = m_pScene->items(mapToScene(aEvent->position().toPoint()), Qt::IntersectsItemShape,
                                                      Qt::DescendingOrder, transform());
    for (QGraphicsItem* item : hit) {
        if (auto* row = dynamic_cast<UiDrawDilgItemLrn::WDilgItemBase*>(item)) {
            emit sigDilgClicked(row->DilgIndx());
            return;
        }
    }
}

void WDrawScriptLrnBase::resizeEvent(QResizeEvent* aEvent)
{
    QGraphicsView::resizeEvent(aEvent);
    if (aEvent->oldSize() != aEvent->size())
        m_pScene->setSceneRect(0, 0, aEvent->size().width(), aEvent->size().height());
}

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
