/*
 * Loads a VobSub subtitle pair: the text index named by the path plus ".idx", and the picture
 * packets from the ".sub" beside it or from the ".sub" of the same base name inside a ".rar". Open
 * clears any earlier state, then reads and parses the index, loads the packet bytes, and turns
 * each index stream into a language whose items hold their own packet copies and computed start
 * and end times. After Open, the index keeps only its palette, colours and frame size. SelectLang
 * picks the language that every item getter reads, and GetItemImage decodes one picture at a time
 * into a buffer shared across calls.
 */
#include "engines/disccaption/VobSubLoader.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/EngineLog.h"
#include "engines/disccaption/LangName.h"
#include "engines/disccaption/SubPacketReader.h"
#include "engines/disccaption/SubPicture.h"
#include "engines/disccaption/SubSource.h"
#include "engines/common/Utf.h"

#include <algorithm>
#include <climits>
#include <new>

namespace NmDiscCaption {

using NmEngineCommon::BytesToUtf16;
using NmEngineCommon::Utf16ToUtf8;

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::CVobSubLoader::Open";
} // namespace FILE_LOCAL
// An index is text of a few hundred KiB at most.
constexpr long long kMaxIdxBytes = 32LL * 1024 * 1024;
// A picture without a stop command stays until the next one, but not longer than this.
constexpr long long kMaxShowMs = 5000;

// Negative times become 0 and times past INT_MAX become INT_MAX, e.g. -40 gives 0.
int ClampMs(long long a_Ms) { return static_cast<int>(std::min<long long>(std::max<long long>(a_Ms, 0), INT_MAX)); }

// Copies at most a_Size - 1 characters and always terminates: "eng" into a buffer of 2 gives "e".
// A null buffer or a size of 0 or less is left untouched.
void CopyCut(const std::u16string& a_Text, char16_t* a_Out, int a_Size)
{
    if (!a_Out || a_Size <= 0)
        return;
    const size_t n = std::min(a_Text.size(), static_cast<size_t>(a_Size - 1));
    std::copy(a_Text.begin(), a_Text.begin() + static_cast<std::ptrdiff_t>(n), a_Out);
    a_Out[n] = 0;
}

// Splits on '/' only; a path without one is returned whole.
std::string BaseName(const std::string& a_Path)
{
    const size_t cut = a_Path.find_last_of('/');
    return cut == std::string::npos ? a_Path : a_Path.substr(cut + 1);
}

} // namespace

int CVobSubLoader::Open(const char16_t* a_PathNoExt)
{
    // Open starts from a cleared loader, so a failed Open leaves no languages and no selection.
    Close();
    try {
        const std::string base = Utf16ToUtf8(a_PathNoExt);
        if (base.empty())
            return kVobSubErr_NoInputFile;
        std::string text;
        if (!IsRegularFile(base + ".idx")) {
            DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "no index \"%s.idx\"\n", base.c_str());
            return kVobSubErr_OpenIdx;
        }
        // The read is capped at kMaxIdxBytes; a nonzero code from ReadTextFile is passed straight
        // back.
        int code = ReadTextFile(base + ".idx", kMaxIdxBytes, text);
        if (code != 0)
            return code;
        SIdxFile idx;
        if (!ParseIdx(text, idx)) {
            DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot parse \"%s.idx\"\n", base.c_str());
            return kVobSubErr_ParseIdx;
        }
        // The index text is released before the packet file is loaded, so both are not held at
        // once.
        text.clear();
        text.shrink_to_fit();
        std::vector<unsigned char> sub;
        code = ReadSub(base, sub);
        if (code != 0)
            return code;
        // BuildLangs reads the streams from the local idx, so m_Idx is copied only afterwards;
        // FitFrameToPictures then grows m_Idx's frame from the pictures just loaded.
        BuildLangs(idx, sub);
        m_Idx = idx;
        if (!idx.mHasSize)
            FitFrameToPictures();
        // Items now hold their own packets and times, so the index entries are no longer needed.
        m_Idx.mStreams.clear();
        DC_LOG(kLog_Info, FILE_LOCAL::kWhere, "%zu streams: \"%s\"\n", m_Langs.size(), base.c_str());
        return 0;
    } catch (const std::bad_alloc&) {
        // Any languages already built are dropped so an out-of-memory failure leaves the loader
        // empty.
        Close();
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "out of memory\n");
        return kVobSubErr_Internal;
    }
}

int CVobSubLoader::ReadSub(const std::string& a_PathNoExt, std::vector<unsigned char>& a_Bytes)
{
    // A loose ".sub" takes precedence over a ".rar" with the same base name.
    if (IsRegularFile(a_PathNoExt + ".sub"))
        return ReadSubFile(a_PathNoExt + ".sub", a_Bytes);
    if (IsRegularFile(a_PathNoExt + ".rar"))
        return ReadSubFromRar(a_PathNoExt + ".rar", BaseName(a_PathNoExt) + ".sub", a_Bytes);
    DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "neither \"%s.sub\" nor a \".rar\"\n", a_PathNoExt.c_str());
    return kVobSubErr_OpenSub;
}

void CVobSubLoader::BuildLangs(const SIdxFile& a_Idx, const std::vector<unsigned char>& a_Sub)
{
    int missing = 0;
    m_Langs.reserve(a_Idx.mStreams.size());
    for (const SIdxStream& stream : a_Idx.mStreams) {
        SLang lang;
        lang.mId = BytesToUtf16(stream.mId);
        // The display name is the index's alternative name, else the name LanguageName gives for
        // the id, else the id itself.
        std::string name = stream.mAltName.empty() ? LanguageName(stream.mId) : stream.mAltName;
        lang.mName = BytesToUtf16(name.empty() ? stream.mId : name);

        // Entries are sorted by start on a copy; stable_sort keeps entries with equal starts in
        // index order.
        std::vector<SIdxEntry> entries = stream.mEntries;
        std::stable_sort(entries.begin(), entries.end(),
                         [](const SIdxEntry& a, const SIdxEntry& b) { return a.mBeginMs < b.mBeginMs; });
        lang.mItems.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            SItem& item = lang.mItems[i];
            item.mBeginMs = ClampMs(entries[i].mBeginMs);
            SSubPictureCtrl ctrl;
            // A packet that cannot be read or whose control block does not parse is cleared here
            // and removed below.
            if (ReadSubPacket(a_Sub.data(), a_Sub.size(), entries[i].mFilePos, stream.mIndex, item.mPacket) &&
                ParseSubPictureCtrl(item.mPacket.data(), static_cast<int>(item.mPacket.size()), ctrl)) {
                item.mCtrlOffset = ctrl.mCtrlOffset;
            } else {
                item.mPacket.clear();
                ++missing;
            }
            // Without a stop time, an item ends at the next item's start but shows at most
            // kMaxShowMs: begin 1000 with the next at 3000 ends at 3000, and with the next at 9000
            // it ends at 6000. The last item always gets 5000 ms.
            long long end = -1;
            if (ctrl.mStopMs >= 0)
                end = static_cast<long long>(item.mBeginMs) + ctrl.mStopMs;
            else if (i + 1 < entries.size())
                end = std::min<long long>(ClampMs(entries[i + 1].mBeginMs), item.mBeginMs + kMaxShowMs);
            else
                end = item.mBeginMs + kMaxShowMs;
            // The end is never earlier than the start, even for a stop time that is negative or
            // out of range.
            item.mEndMs = std::max(item.mBeginMs, ClampMs(end));
        }
        // An item without its picture (a ".sub" cut short) would show nothing: it is counted as
        // lost instead of handed out.
        const size_t listed = lang.mItems.size();
        lang.mItems.erase(
            std::remove_if(lang.mItems.begin(), lang.mItems.end(), [](const SItem& a) { return a.mPacket.empty(); }),
            lang.mItems.end());
        lang.mLost = static_cast<int>(listed - lang.mItems.size());
        m_Langs.push_back(std::move(lang));
    }
    // missing totals the lost items over all languages, while each mLost counts one language.
    if (missing > 0)
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "%d items without a readable packet in the \".sub\"\n", missing);
}

// Without a "size:" line the frame is the DVD default, grown to hold every picture: a high
// definition rip would otherwise be cut to 720x576.
void CVobSubLoader::FitFrameToPictures()
{
    for (const SLang& lang : m_Langs)
        for (const SItem& item : lang.mItems) {
            SSubPictureCtrl ctrl;
            if (item.mPacket.empty() ||
                !ParseSubPictureCtrl(item.mPacket.data(), static_cast<int>(item.mPacket.size()), ctrl) ||
                !ctrl.mHasArea)
                continue;
            // The frame only grows, and each side is capped at 4096: a picture ending at column
            // 1919 widens the frame to 1920.
            m_Idx.mWidth = std::max(m_Idx.mWidth, std::min(ctrl.mX2 + 1, 4096));
            m_Idx.mHeight = std::max(m_Idx.mHeight, std::min(ctrl.mY2 + 1, 4096));
        }
    if (m_Idx.mWidth != 720 || m_Idx.mHeight != 576)
        DC_LOG(kLog_Info, FILE_LOCAL::kWhere, "no size in the index: the pictures need %dx%d\n", m_Idx.mWidth,
               m_Idx.mHeight);
}

void CVobSubLoader::Close()
{
    // shrink_to_fit returns the memory of packets and pixels, not just their contents; m_Current
    // of -1 makes every item query answer as empty.
    m_Langs.clear();
    m_Langs.shrink_to_fit();
    m_Idx = SIdxFile();
    m_Current = -1;
    m_Pixels.clear();
    m_Pixels.shrink_to_fit();
}

int CVobSubLoader::GetLangCount() { return static_cast<int>(m_Langs.size()); }

int CVobSubLoader::GetLangInfo(int a_Lang, char16_t* a_Id, int a_IdSize, char16_t* a_Name, int a_NameSize)
{
    // An invalid index still writes empty strings into both buffers, so callers never read stale
    // text.
    const bool valid = a_Lang >= 0 && a_Lang < GetLangCount();
    CopyCut(valid ? m_Langs[a_Lang].mId : std::u16string(), a_Id, a_IdSize);
    CopyCut(valid ? m_Langs[a_Lang].mName : std::u16string(), a_Name, a_NameSize);
    return valid ? 0 : kVobSubErr_Unknown;
}

int CVobSubLoader::SelectLang(int a_Lang)
{
    if (a_Lang < 0 || a_Lang >= GetLangCount())
        return kVobSubErr_Unknown;
    m_Current = a_Lang;
    return 0;
}

// The shared lookup for every item getter: null when no language is selected or the index is
// outside the selected language's items.
const CVobSubLoader::SItem* CVobSubLoader::Item(int a_Item) const
{
    if (m_Current < 0 || a_Item < 0)
        return nullptr;
    const std::vector<SItem>& items = m_Langs[m_Current].mItems;
    return static_cast<size_t>(a_Item) < items.size() ? &items[a_Item] : nullptr;
}

// Counts only items with a readable packet; lost ones are left out of the numbering.
int CVobSubLoader::GetItemCount() { return m_Current < 0 ? 0 : static_cast<int>(m_Langs[m_Current].mItems.size()); }

int CVobSubLoader::GetLostItemCount() { return m_Current < 0 ? 0 : m_Langs[m_Current].mLost; }

int CVobSubLoader::GetItemBeginMs(int a_Item)
{
    const SItem* item = Item(a_Item);
    return item ? item->mBeginMs : 0;
}

int CVobSubLoader::GetItemEndMs(int a_Item)
{
    const SItem* item = Item(a_Item);
    return item ? item->mEndMs : 0;
}

int CVobSubLoader::GetItemPacket(int a_Item, const unsigned char** a_Data, int* a_Size, int* a_CtrlOffset)
{
    const SItem* item = Item(a_Item);
    // The outputs are zero or null whenever there is no packet; the return is 0 whenever the item
    // exists.
    const bool has = item && !item->mPacket.empty();
    if (a_Data)
        *a_Data = has ? item->mPacket.data() : nullptr;
    if (a_Size)
        *a_Size = has ? static_cast<int>(item->mPacket.size()) : 0;
    if (a_CtrlOffset)
        *a_CtrlOffset = has ? item->mCtrlOffset : 0;
    return item ? 0 : kVobSubErr_Unknown;
}

int CVobSubLoader::GetItemImage(int a_Item, int* a_Left, int* a_Top, int* a_Right, int* a_Bottom,
                                const std::uint32_t** a_Pixels)
{
    const SItem* item = Item(a_Item);
    int left = 0, top = 0, right = 0, bottom = 0;
    // m_Pixels is reused by every call, so a pointer handed out earlier is no longer valid after
    // the next GetItemImage or Close.
    m_Pixels.clear();
    try {
        SSubPictureCtrl ctrl;
        const int size = item ? static_cast<int>(item->mPacket.size()) : 0;
        // An item whose control block does not parse returns 0 with an empty rectangle and a null
        // pixel pointer.
        if (item && ParseSubPictureCtrl(item->mPacket.data(), size, ctrl)) {
            const SSubPictureColours colours =
                PacketColours(ctrl, m_Idx.mPalette, m_Idx.mCustomOn, m_Idx.mCustom, m_Idx.mTransparentCodes);
            DecodeSubPicture(item->mPacket.data(), size, ctrl, colours, m_Idx.mWidth, m_Idx.mHeight, &left, &top,
                             &right, &bottom, m_Pixels);
        }
    } catch (const std::bad_alloc&) {
        m_Pixels.clear();
        left = top = right = bottom = 0;
        DC_LOG(kLog_Error, "NmDiscCaption::CVobSubLoader::GetItemImage", "out of memory\n");
    }
    if (a_Left)
        *a_Left = left;
    if (a_Top)
        *a_Top = top;
    if (a_Right)
        *a_Right = right;
    if (a_Bottom)
        *a_Bottom = bottom;
    if (a_Pixels)
        *a_Pixels = m_Pixels.empty() ? nullptr : m_Pixels.data();
    return item ? 0 : kVobSubErr_Unknown;
}

int CVobSubLoader::GetPalette(const std::uint32_t** a_Palette)
{
    // Points into m_Idx, so the palette is valid only until the next Open or Close.
    if (a_Palette)
        *a_Palette = m_Idx.mPalette;
    return 0;
}

int CVobSubLoader::GetCustomColors(int* a_UseCustom, const std::uint32_t** a_Colors)
{
    if (a_UseCustom)
        *a_UseCustom = m_Idx.mCustomOn ? 1 : 0;
    if (a_Colors)
        *a_Colors = m_Idx.mCustom;
    return 0;
}

int CVobSubLoader::Release(int a_Flag)
{
    // Only flag 1 destroys the loader; the object must not be touched after that, and any other
    // flag does nothing.
    if (a_Flag == 1)
        delete this;
    return 0;
}

} // namespace NmDiscCaption
