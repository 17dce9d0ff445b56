/*
 * Backs IVobSubLoader with data that lives only in memory: languages are numbered in index order,
 * items are numbered after lost ones are dropped, and every pointer handed out refers to member
 * storage that Open and Close replace.
 */
#pragma once
// The engine's IVobSubLoader: Open reads the index and every stream's packets at once, so
// selecting a language and asking for items only looks things up.
#include <cstdint>
#include <string>
#include <vector>

#include "engines/api/VobSubDllIntf.h"
#include "engines/disccaption/IdxFile.h"

namespace NmDiscCaption {

class CVobSubLoader final : public IVobSubLoader {
public:
    CVobSubLoader() = default;
    ~CVobSubLoader() override = default;

    int Open(const char16_t* a_PathNoExt) override;
    void Close() override;
    int GetLangCount() override;
    int GetLangInfo(int a_Lang, char16_t* a_Id, int a_IdSize, char16_t* a_Name, int a_NameSize) override;
    int SelectLang(int a_Lang) override;
    int GetItemCount() override;
    int GetItemBeginMs(int a_Item) override;
    int GetItemEndMs(int a_Item) override;
    int GetItemPacket(int a_Item, const unsigned char** a_Data, int* a_Size, int* a_CtrlOffset) override;
    int GetItemImage(int a_Item, int* a_Left, int* a_Top, int* a_Right, int* a_Bottom,
                     const std::uint32_t** a_Pixels) override;
    int GetPalette(const std::uint32_t** a_Palette) override;
    int GetCustomColors(int* a_UseCustom, const std::uint32_t** a_Colors) override;
    int Release(int a_Flag) override;
    int GetLostItemCount() override;

private:
    struct SItem {
        // Begin and end are clamped to 0..INT_MAX, and end is never below begin.
        int mBeginMs = 0;
        int mEndMs = 0;
        // Offset of the control block inside mPacket, as ParseSubPictureCtrl reported it.
        int mCtrlOffset = 0;
        std::vector<unsigned char> mPacket;
    };
    struct SLang {
        std::u16string mId;
        std::u16string mName;
        std::vector<SItem> mItems;
        int mLost = 0; // items of the index without a readable packet
    };

    int ReadSub(const std::string& a_PathNoExt, std::vector<unsigned char>& a_Bytes);
    void BuildLangs(const SIdxFile& a_Idx, const std::vector<unsigned char>& a_Sub);
    void FitFrameToPictures();
    const SItem* Item(int a_Item) const;

    // The parsed index with its stream entries cleared after Open; its frame size may have been
    // grown to fit the pictures.
    SIdxFile m_Idx;
    std::vector<SLang> m_Langs;
    // The selected language, or -1 when none is selected.
    int m_Current = -1;
    // Decoded pixels of the last GetItemImage call, handed out by pointer.
    std::vector<std::uint32_t> m_Pixels;
};

} // namespace NmDiscCaption
