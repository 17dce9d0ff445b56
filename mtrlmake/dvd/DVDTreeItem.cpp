/*
 * Builds title-tree nodes: top-level ones are title sets, and child nodes keep a pointer to their
 * parent item.
 */
#include "mtrlmake/dvd/DVDTreeItem.h"

namespace NmMtrlMake {
namespace NmDVD {

TDVDTreeItem::TDVDTreeItem(QTreeWidget* aTree, const QString& aText, int aIndx, const void* aDVDObj)
    : QTreeWidgetItem(aTree, QStringList(aText)), m_Level(kLevel_TitleSet), m_Indx(aIndx), m_pDVDObj(aDVDObj)
{}

// The level is the parent's plus one, so a title set's child is kLevel_Pgc and that node's child
// is kLevel_Angle.
TDVDTreeItem::TDVDTreeItem(TDVDTreeItem* aParent, const QString& aText, int aIndx, const void* aDVDObj)
    : QTreeWidgetItem(aParent, QStringList(aText)), m_Level(aParent->m_Level + 1), m_Indx(aIndx), m_pDVDObj(aDVDObj),
      m_pParentItem(aParent)
{}

} // namespace NmDVD
} // namespace NmMtrlMake
