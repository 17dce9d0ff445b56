/*
 * Builds the difficulty column. For each dialogue row it draws the row's stored level in that
 * level's colour. A release over a dialogue row opens a menu with one checkable entry per level.
 * The current level is checked, and a different choice is stored through the history interface
 * before sigSetDiff is sent. SetScope chooses which mark type is read and written.
 */
#include "study/script/DrawLabelDiff.h"

#include "foundation/app/DiffColor.h"
#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace UIDrawMtrl {
namespace UiDrawLabel {

WDrawLabelDiff::WDrawLabelDiff(QWidget* aParent)
    : WDrawLabelBase(aParent), m_MarkType(0), m_pMenu(new QMenu(this)), m_LevelCount(g_DiffLevelCount)
{
    // The level count is read once at construction, so the menu keeps the number of entries it was
    // built with.
    for (int i = 0; i < m_LevelCount; ++i) {
        QAction* action = m_pMenu->addAction(QString::number(i));
        action->setCheckable(true);
        m_Actions.append(action);
    }
}

int WDrawLabelDiff::SetScope(int aMarkType)
{
    // Only stores the mark type; the column shows it at its next paint.
    m_MarkType = aMarkType;
    return 0;
}

void WDrawLabelDiff::mouseReleaseEvent(QMouseEvent* aEvent)
{
    const SLabelRow* row = DilgRowAt(int(aEvent->position().y()));
    // The menu needs a dialogue row, a history interface to read and write the mark, and at least
    // one level.
    if (!row || row->mIndx == -1 || !m_pMtrlInfoHist || m_LevelCount <= 0)
        return;
    const int dilg = row->mIndx;
    int level = m_pMtrlInfoHist->getDilgMark(m_MarkType, dilg);
    // Example: with 4 levels a stored mark of 7 is shown as level 3, the highest entry.
    if (level > m_LevelCount - 1)
        level = m_LevelCount - 1;
    for (QAction* action : m_Actions)
        action->setChecked(false);
    m_Actions[level]->setChecked(true);

    // Waits until the menu closes. When the menu is dismissed, chosen is null and indexOf gives
    // -1, which leaves the mark unchanged.
    QAction* chosen = m_pMenu->exec(aEvent->globalPosition().toPoint());
    const int choice = int(m_Actions.indexOf(chosen));
    if (choice < 0 || choice == level)
        return;
    // The signal is sent only after the level is stored. On failure it is logged and nothing is
    // sent, so listeners never see a level that was not saved.
    const int rc = m_pMtrlInfoHist->setDilgMark(m_MarkType, dilg, choice);
    if (rc != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_LrnMode, 0, "dialogue %d: storing level %d failed with 0x%x", dilg,
                choice, rc);
        return;
    }
    emit sigSetDiff(dilg);
}

void WDrawLabelDiff::paintEvent(QPaintEvent*)
{
    if (!m_pMtrlInfoHist)
        return;
    QPainter painter(this);
    QFont font(QStringLiteral("Times"));
    font.setPointSize(14);
    painter.setFont(font);
    const int w = width();
    for (const SLabelRow& row : m_Rows) {
        if (row.mKind != 0)
            continue;
        // Reads the level at every paint, so a level stored through the menu shows at the next
        // repaint.
        int level = m_pMtrlInfoHist->getDilgMark(m_MarkType, row.mIndx);
        if (level > g_DiffLevelCount - 1)
            level = g_DiffLevelCount - 1;
        painter.setPen(GetDiffColor(short(level)));
        // The text band is moved 2 px down inside the row.
        painter.drawText(QRect(0, row.mTop + 2, w, row.mBottom - row.mTop), Qt::AlignCenter,
                         QString::asprintf("%d", level));
    }
}

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
