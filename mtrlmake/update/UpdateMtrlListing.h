#pragma once
// The old (version-1) materials of one update run. Each record keeps the folder the user chose,
// the material's folder below it and its name, so that a whole folder tree of old materials is
// rebuilt below the chosen library folder.
#include <QString>
#include <vector>

namespace NmMtrlMgr {
class IMtrlMgrItem;
}

namespace NmMtrlMake {
namespace NmUpdate {

struct SUpdateMtrlItem {
    QString mRootDir; // the chosen folder (a single file's folder), ending in "/"
    QString mRelDir;  // the material's folder below mRootDir, ending in "/", or ""
    QString mName;    // the file name without extension
};

class CUpdateMtrlListing {
public:
    virtual ~CUpdateMtrlListing() = default;

    void Clear();
    // One ".mtf" file; always 0.
    int AddMtrlFile(const QString& aPath);
    // Every ".mtf" file in aDir and below; *aAdded gets their number. 0, or -1 when some folder
    // below could not be read (what could be read is still added).
    int AddMtrlDir(const QString& aDir, int* aAdded);
    // aItem and everything below it, relative to aRootDir; *aAdded gets the materials added.
    int AddMtrlMgrItem(NmMtrlMgr::IMtrlMgrItem* aItem, const QString& aRootDir, int* aAdded);

    int Count() const { return static_cast<int>(m_Items.size()); }
    const SUpdateMtrlItem& Item(int aIndx) const { return m_Items.at(static_cast<size_t>(aIndx)); }
    const std::vector<SUpdateMtrlItem>& Items() const { return m_Items; }

private:
    std::vector<SUpdateMtrlItem> m_Items;
};

} // namespace NmUpdate
} // namespace NmMtrlMake
