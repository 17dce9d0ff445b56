#pragma once
// One row of the material list: a folder or a material of the chosen library folder.
#include <QIcon>
#include <QString>

namespace NmMtrlMgr::UiListMtrl {

struct SMtrlListRow {
    int mItemType = 0; // NmMtrlMgr::EnItemType
    QString mName;
    QString mPath;
    QString mCreatedTime;  // empty for folders and when the file system keeps no birth time
    QString mModifiedTime; // empty for folders and unreadable files
    QIcon mIcon;
};

} // namespace NmMtrlMgr::UiListMtrl
