#pragma once
// One node of the title tree of the angle page: a title set, a program chain or an angle,
// with its index in its parent's list and the disc object it stands for.
#include <QTreeWidgetItem>

namespace NmMtrlMake {
namespace NmDVD {

class TDVDTreeItem : public QTreeWidgetItem {
public:
    enum EnLevel : int { kLevel_TitleSet = 0, kLevel_Pgc = 1, kLevel_Angle = 2 };

    // A title set at the top of aTree.
    TDVDTreeItem(QTreeWidget* aTree, const QString& aText, int aIndx, const void* aDVDObj);
    // A program chain or an angle below aParent.
    TDVDTreeItem(TDVDTreeItem* aParent, const QString& aText, int aIndx, const void* aDVDObj);

    int m_Level = kLevel_TitleSet;
    int m_Indx = 0;
    const void* m_pDVDObj = nullptr; // owned by the ripper
    TDVDTreeItem* m_pParentItem = nullptr;
};

} // namespace NmDVD
} // namespace NmMtrlMake
