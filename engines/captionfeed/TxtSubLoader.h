/*
 * Holds the cues of one subtitle file, which Load reads, decodes, parses and sorts after first
 * clearing any earlier result. The getters read m_Items by index; an index outside the list yields
 * 0 or empty text.
 */
#pragma once
// The engine's ITxtSubLoader: reads one subtitle file into items sorted by begin time.
#include <string>
#include <vector>

#include "engines/api/TxtSubDllIntf.h"
#include "engines/captionfeed/SubItem.h"

namespace NmCaptionFeed {

class CTxtSubLoader final : public ITxtSubLoader {
public:
    CTxtSubLoader() = default;
    ~CTxtSubLoader() override = default;

    int Load(const char16_t* a_Path, const char16_t* a_CharSet) override;
    void Clear() override;
    int GetItemCount() override;
    int GetItemBeginMs(int a_Item) override;
    int GetItemEndMs(int a_Item) override;
    const char16_t* GetItemText(int a_Item) override;
    void SetMovie(const char16_t* a_MediaPath) override;
    int GetDamagedItemCount() override;

private:
    struct SItem {
        int mBeginMs;
        // Load stores at least mBeginMs here.
        int mEndMs;
        std::u16string mText;
    };

    // Every item getter checks this first.
    bool Valid(int a_Item) const { return a_Item >= 0 && static_cast<size_t>(a_Item) < m_Items.size(); }

    std::vector<SItem> m_Items;
    std::string m_MoviePath;
    int m_Damaged = 0;
};

} // namespace NmCaptionFeed
