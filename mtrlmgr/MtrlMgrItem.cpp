/*
 * Builds and keeps the library tree in memory from the file system. Load normalises a path and
 * sets the item's name and path, and for a library or folder it calls ScanDir. ScanDir lists the
 * folder, loads its sorted sub-folders recursively, then loads the files with the material
 * extension. Find, refresh and add normalise the path once at the public entry, then walk down,
 * skipping every branch the path is not below. Each readable folder keeps its directory id, which
 * LeadsBack checks up the parent chain so a link back up is not followed.
 */
#include "mtrlmgr/MtrlMgrItem.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/PathText.h"
#include "foundation/files/StrConv.h"
#include "mtrlmgr/MtrlMgrPath.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace NmMtrlMgr {

namespace {

// Joins without doubling the separator: ("/", "a") gives "/a", and ("/lib", "a") gives "/lib/a".
QString JoinPath(const QString& aDir, const QString& aName)
{
    return aDir.endsWith(QLatin1Char('/')) ? aDir + aName : aDir + QLatin1Char('/') + aName;
}

// The folder holding the file of a normalised path ("/" for a file in the root folder).
QString FolderOfFile(const QString& aPath)
{
    const qsizetype sep = aPath.lastIndexOf(QLatin1Char('/'));
    if (sep < 0)
        return QString();
    return sep == 0 ? QStringLiteral("/") : aPath.left(sep);
}

// A normalised file path without the extension of its last component.
QString PathNoExt(const QString& aPath)
{
    const qsizetype sep = aPath.lastIndexOf(QLatin1Char('/'));
    // Only the last component loses its extension: "/lib/v1.0/a.b.mf2" gives "/lib/v1.0/" + "a.b".
    // With no separator, sep is -1 and the whole path goes to ItemNameOf.
    return aPath.left(sep + 1) + ItemNameOf(aPath.mid(sep + 1));
}

// Case-insensitive order with a case-sensitive tie-break, so std::sort gets a strict weak order:
// "ABC" and "abc" compare equal at first, then "ABC" goes first because 'A' sorts before 'a'.
bool FolderOrder(const QString& aLeft, const QString& aRight)
{
    const int c = aLeft.compare(aRight, Qt::CaseInsensitive);
    // Names differing in case only both exist here; keep their order fixed.
    return c != 0 ? c < 0 : aLeft < aRight;
}

} // namespace

CMtrlMgrItem::CMtrlMgrItem(int aItemType, CMtrlMgrItem* aParent) : m_ItemType(aItemType), m_pParent(aParent) {}

CMtrlMgrItem::~CMtrlMgrItem() = default;

int CMtrlMgrItem::GetItemType() { return m_ItemType; }

QString CMtrlMgrItem::GetName() { return m_Name; }

QString CMtrlMgrItem::GetPath() { return m_Path; }

int CMtrlMgrItem::GetChildCount() { return static_cast<int>(m_Children.size()); }

IMtrlMgrItem* CMtrlMgrItem::GetChild(int aPos)
{
    if (aPos < 0 || aPos >= GetChildCount())
        return nullptr;
    return m_Children[static_cast<size_t>(aPos)].get();
}

IMtrlMgrItem* CMtrlMgrItem::GetParent() { return m_pParent; }

int CMtrlMgrItem::Load(const QString& aPath, const QString& aExt)
{
    m_MtrlExt = aExt;
    const QString path = NormLibPath(aPath);
    const QString fileName = GetFileNameOfPath(path);
    m_Folder = GetDirOfPath(path);
    m_Name = ItemNameOf(fileName);
    if (m_ItemType == kItemType_Mtrl) {
        m_Path = PathNoExt(path);
        return HasMtrlExt(fileName, m_MtrlExt) ? 0 : -1;
    }
    m_Path = path;
    return ScanDir();
}

int CMtrlMgrItem::ScanDir()
{
    if (m_ItemType == kItemType_Mtrl)
        return 0;
    // Cleared first, so a missing or unreadable folder ends with no children and no directory id.
    ClearChildren();
    m_HasDirId = false;

    SMtrlDirEntries entries;
    const int listed = ReadMtrlDirEntries(m_Path, entries);
    if (listed == kDirList_Missing)
        return 0;
    if (listed == kDirList_Failed) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMgr, 1, "cannot read folder(%s): %s\n",
                QStr2Str(m_Path).c_str(), std::strerror(errno));
        return -1;
    }
    // Must be recorded before the children load: their own scans call LeadsBack, which walks up to
    // this item and compares its id.
    m_HasDirId = GetMtrlDirId(m_Path, m_DirId);

    int result = 0;
    std::sort(entries.m_Dirs.begin(), entries.m_Dirs.end(), FolderOrder);
    for (const QString& name : entries.m_Dirs) {
        const QString childPath = JoinPath(m_Path, name);
        SMtrlDirId id;
        // A folder whose id cannot be read is followed without the loop check.
        if (GetMtrlDirId(childPath, id) && LeadsBack(id)) {
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_MtrlMgr, 1,
                    "folder(%s) leads back to a folder above it: not followed\n", QStr2Str(childPath).c_str());
            continue;
        }
        auto child = std::make_unique<CMtrlMgrItem>(kItemType_Dir, this);
        // A sub-folder that failed in part is still kept with what it read; the failure only turns
        // the result to -1.
        if (child->Load(childPath, m_MtrlExt) != 0)
            result = -1;
        m_Children.push_back(std::move(child));
    }

    // Plain QString order, by UTF-16 code unit, so "B.mf2" comes before "a.mf2".
    std::sort(entries.m_Files.begin(), entries.m_Files.end());
    for (const QString& name : entries.m_Files) {
        if (!HasMtrlExt(name, m_MtrlExt))
            continue;
        auto child = std::make_unique<CMtrlMgrItem>(kItemType_Mtrl, this);
        // Unlike a folder, a material that fails to load is not kept.
        if (child->Load(JoinPath(m_Path, name), m_MtrlExt) != 0) {
            result = -1;
            continue;
        }
        m_Children.push_back(std::move(child));
    }
    return result;
}

void CMtrlMgrItem::ClearChildren() { m_Children.clear(); }

CMtrlMgrItem* CMtrlMgrItem::FindItem(const QString& aPath) { return FindNormItem(NormLibPath(aPath)); }

CMtrlMgrItem* CMtrlMgrItem::FindNormItem(const QString& aPath)
{
    // Material paths have no extension, so "/lib/a.mf2" finds nothing where "/lib/a" finds the
    // material.
    if (aPath == m_Path)
        return this;
    // A path that is not below this item cannot be below any child, so the whole branch is
    // skipped.
    if (!IsPathBelow(aPath, m_Path))
        return nullptr;
    for (const auto& child : m_Children) {
        if (CMtrlMgrItem* found = child->FindNormItem(aPath))
            return found;
    }
    return nullptr;
}

int CMtrlMgrItem::RefreshDir(const QString& aDir) { return RefreshNormDir(NormLibPath(aDir)); }

int CMtrlMgrItem::RefreshNormDir(const QString& aDir)
{
    if (m_ItemType == kItemType_Mtrl)
        return -1;
    if (aDir == m_Path) {
        // The scan's result is not passed on: a folder read only in part still gives 0.
        ScanDir();
        return 0;
    }
    if (!IsPathBelow(aDir, m_Path))
        return -1;
    for (const auto& child : m_Children) {
        if (child->m_ItemType == kItemType_Dir && child->RefreshNormDir(aDir) == 0)
            return 0;
    }
    return -1;
}

int CMtrlMgrItem::AddMtrl(const QString& aFilePath)
{
    if (m_ItemType == kItemType_Mtrl)
        return -1;
    const QString file = NormLibPath(aFilePath);
    const QFileInfo info(file);
    // Unlike Load, this needs the file to exist on disk and not be a folder.
    if (!info.exists() || info.isDir() || !HasMtrlExt(GetFileNameOfPath(file), m_MtrlExt))
        return -1;
    return AddNormMtrl(file);
}

int CMtrlMgrItem::AddNormMtrl(const QString& aFilePath)
{
    const QString fileDir = FolderOfFile(aFilePath);
    if (fileDir == m_Path) {
        for (const auto& child : m_Children) {
            // Paths compare without the extension, so "a.MF2" counts as the same material as
            // "a.mf2".
            if (child->IsSameMtrl(aFilePath)) {
                DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMgr, 1, "material already exists in reptory\n");
                return -1;
            }
        }
        auto child = std::make_unique<CMtrlMgrItem>(kItemType_Mtrl, this);
        if (child->Load(aFilePath, m_MtrlExt) != 0)
            return -1;
        m_Children.push_back(std::move(child));
        return 0;
    }
    if (!IsPathBelow(fileDir, m_Path))
        return -1;

    // Only the child folder on the file's way can take it; when the tree has it, its answer
    // stands, so a refusal there never adds the same folder a second time.
    const qsizetype start = m_Path.endsWith(QLatin1Char('/')) ? m_Path.size() : m_Path.size() + 1;
    // The child folder one step down towards the file: m_Path "/lib" and fileDir "/lib/x/y" give
    // start 5, end 6 and subDir "/lib/x". For fileDir "/lib/x", end is -1 and subDir is fileDir
    // itself.
    const qsizetype end = fileDir.indexOf(QLatin1Char('/'), start);
    const QString subDir = end < 0 ? fileDir : fileDir.left(end);
    for (const auto& child : m_Children) {
        if (child->m_ItemType == kItemType_Dir && child->m_Path == subDir)
            return child->AddNormMtrl(aFilePath);
    }
    // The new folder's scan reads the file from disk along with everything else there, so it is
    // not added separately.
    return AddSubDir(subDir);
}

int CMtrlMgrItem::AddSubDir(const QString& aDir)
{
    const QString dir = NormLibPath(aDir);
    SMtrlDirId id;
    if (GetMtrlDirId(dir, id) && LeadsBack(id)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMgr, 1, "folder(%s) leads back to a folder above it\n",
                QStr2Str(dir).c_str());
        return -1;
    }
    auto child = std::make_unique<CMtrlMgrItem>(kItemType_Dir, this);
    // A folder that fails to load is dropped here, where ScanDir would keep it.
    if (child->Load(dir, m_MtrlExt) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMgr, 1, "folder(%s) failed to load\n", QStr2Str(dir).c_str());
        return -1;
    }
    m_Children.push_back(std::move(child));
    return 0;
}

bool CMtrlMgrItem::IsSameMtrl(const QString& aFilePath)
{
    return m_ItemType == kItemType_Mtrl && m_Path == PathNoExt(NormLibPath(aFilePath));
}

bool CMtrlMgrItem::LeadsBack(const SMtrlDirId& aId) const
{
    // Walks from this item up through every parent; items whose folder could not be read have no
    // id and never match.
    for (const CMtrlMgrItem* item = this; item; item = item->m_pParent) {
        if (item->m_HasDirId && item->m_DirId == aId)
            return true;
    }
    return false;
}

} // namespace NmMtrlMgr
