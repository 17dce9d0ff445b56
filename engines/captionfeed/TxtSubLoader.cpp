#include "engines/captionfeed/TxtSubLoader.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/captionfeed/AssParser.h"
#include "engines/captionfeed/EngineLog.h"
#include "engines/captionfeed/FfSubReader.h"
#include "engines/captionfeed/SrtParser.h"
#include "engines/captionfeed/TextDecoding.h"
#include "engines/captionfeed/WebVtt.h"
#include "engines/common/Utf.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace NmCaptionFeed {

using NmEngineCommon::Utf16ToUtf8;
using NmEngineCommon::Utf8ToUtf16;

namespace {

// Far above any real subtitle file; keeps a wrong file from taking all memory.
constexpr long long kMaxFileBytes = 64LL * 1024 * 1024;

int ReadFile(const std::string& a_Path, std::string& a_Bytes)
{
    // A folder or a pipe is no subtitle file (and reading a pipe could block).
    struct stat info {};
    if (a_Path.empty() || stat(a_Path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        CF_LOG(kLog_Error, "CTxtSubLoader::Load", "no such file: \"%s\"\n", a_Path.c_str());
        return kTxtSubErr_NoInputFile;
    }
    if (info.st_size > kMaxFileBytes) {
        CF_LOG(kLog_Error, "CTxtSubLoader::Load", "too large for a subtitle file (%lld bytes): \"%s\"\n",
               static_cast<long long>(info.st_size), a_Path.c_str());
        return kTxtSubErr_Parse;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(a_Path.c_str(), "rb"), std::fclose);
    if (!file) {
        CF_LOG(kLog_Error, "CTxtSubLoader::Load", "cannot open \"%s\"\n", a_Path.c_str());
        return kTxtSubErr_NoInputFile;
    }
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        a_Bytes.append(buffer, n);
        if (static_cast<long long>(a_Bytes.size()) > kMaxFileBytes)
            return kTxtSubErr_Parse;
    }
    if (std::ferror(file.get())) {
        CF_LOG(kLog_Error, "CTxtSubLoader::Load", "read error: \"%s\"\n", a_Path.c_str());
        return kTxtSubErr_NoInputFile;
    }
    return 0;
}

// Drops the C0 and C1 control characters (a tab becomes a space; line breaks stay) that binary
// garbage decodes to. True when the text changed.
bool DropControlChars(std::string& a_Text)
{
    std::string kept;
    kept.reserve(a_Text.size());
    bool changed = false;
    for (size_t i = 0; i < a_Text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a_Text[i]);
        const bool c1 = c == 0xC2 && i + 1 < a_Text.size() && static_cast<unsigned char>(a_Text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(a_Text[i + 1]) <= 0x9F;
        if (c == '\n' || (c >= 0x20 && c != 0x7F && !c1)) {
            kept += a_Text[i];
            continue;
        }
        changed = true;
        if (c == '\t')
            kept += ' ';
        if (c1)
            ++i;
    }
    if (changed)
        a_Text.swap(kept);
    return changed;
}

// Removes control characters from every item; an item with nothing else left is dropped. Returns
// how many items were repaired or dropped.
int CleanControlChars(SubItemList& a_Items)
{
    int damaged = 0;
    SubItemList kept;
    kept.reserve(a_Items.size());
    for (SSubItem& item : a_Items) {
        if (DropControlChars(item.mText)) {
            ++damaged;
            if (item.mText.find_first_not_of(" \n") == std::string::npos)
                continue;
        }
        kept.push_back(std::move(item));
    }
    a_Items.swap(kept);
    return damaged;
}

// a_OnlyEmptyCues is set for a file whose cues were all read but none has text; a_Damaged counts
// the cues skipped or repaired.
int Parse(const std::string& a_Text, const std::string& a_Path, const std::string& a_Movie, SubItemList& a_Items,
          bool& a_OnlyEmptyCues, int* a_Damaged)
{
    a_OnlyEmptyCues = false;
    if (a_Text.find_first_not_of(" \t\n") == std::string::npos)
        return kTxtSubErr_Parse;
    // SubRip and SSA/ASS are read here: FFmpeg's readers take a fraction of one or two digits as
    // milliseconds, need cue numbers, and expect Layer first in an ASS Format line.
    if (!IsWebVtt(a_Text)) {
        if (LooksLikeAss(a_Text)) {
            a_OnlyEmptyCues = ParseAss(a_Text, a_Items) > 0 && a_Items.empty();
            return 0;
        }
        if (LooksLikeSrt(a_Text)) {
            *a_Damaged += ParseSrt(a_Text, a_Items);
            return 0;
        }
    }
    const size_t slash = a_Path.find_last_of('/');
    return ReadWithFfmpeg(a_Text, slash == std::string::npos ? a_Path : a_Path.substr(slash + 1), a_Movie, a_Items);
}

} // namespace

int CTxtSubLoader::Load(const char16_t* a_Path, const char16_t* a_CharSet)
{
    Clear();
    const std::string path = Utf16ToUtf8(a_Path);
    std::string bytes;
    int code = ReadFile(path, bytes);
    if (code != 0)
        return code;

    const SDecodedText decoded = DecodeSubtitleText(bytes, Utf16ToUtf8(a_CharSet));
    bytes.clear();
    bytes.shrink_to_fit();
    if (decoded.mFallbackLines > 0)
        CF_LOG(kLog_Info, "CTxtSubLoader::Load", "%d lines not in %s, read as windows-1252: \"%s\"\n",
               decoded.mFallbackLines, decoded.mCharSet.c_str(), path.c_str());

    SubItemList items;
    bool onlyEmptyCues = false;
    code = Parse(decoded.mText, path, m_MoviePath, items, onlyEmptyCues, &m_Damaged);
    if (code != 0) {
        CF_LOG(kLog_Error, "CTxtSubLoader::Load", "cannot parse \"%s\"\n", path.c_str());
        return code;
    }
    m_Damaged += CleanControlChars(items);
    if (m_Damaged > 0)
        CF_LOG(kLog_Error, "CTxtSubLoader::Load", "%d cues skipped or repaired: \"%s\"\n", m_Damaged, path.c_str());
    // Cues without text make a file without subtitles; a format known but not one cue in it
    // gave nothing to read: no success.
    if (items.empty() && onlyEmptyCues) {
        CF_LOG(kLog_Info, "CTxtSubLoader::Load", "no subtitle text in \"%s\"\n", path.c_str());
        return 0;
    }
    if (items.empty()) {
        CF_LOG(kLog_Error, "CTxtSubLoader::Load", "no subtitle in \"%s\"\n", path.c_str());
        return kTxtSubErr_Parse;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const SSubItem& a, const SSubItem& b) { return a.mBeginMs < b.mBeginMs; });
    m_Items.reserve(items.size());
    for (SSubItem& item : items)
        m_Items.push_back({item.mBeginMs, std::max(item.mBeginMs, item.mEndMs), Utf8ToUtf16(item.mText)});
    CF_LOG(kLog_Info, "CTxtSubLoader::Load", "%zu items (%s): \"%s\"\n", m_Items.size(), decoded.mCharSet.c_str(),
           path.c_str());
    return 0;
}

void CTxtSubLoader::SetMovie(const char16_t* a_MediaPath) { m_MoviePath = Utf16ToUtf8(a_MediaPath); }

void CTxtSubLoader::Clear()
{
    m_Damaged = 0;
    m_Items.clear();
    m_Items.shrink_to_fit();
}

int CTxtSubLoader::GetDamagedItemCount() { return m_Damaged; }

int CTxtSubLoader::GetItemCount() { return static_cast<int>(m_Items.size()); }

int CTxtSubLoader::GetItemBeginMs(int a_Item) { return Valid(a_Item) ? m_Items[a_Item].mBeginMs : 0; }

int CTxtSubLoader::GetItemEndMs(int a_Item) { return Valid(a_Item) ? m_Items[a_Item].mEndMs : 0; }

const char16_t* CTxtSubLoader::GetItemText(int a_Item)
{
    static const char16_t kEmpty[] = u"";
    return Valid(a_Item) ? m_Items[a_Item].mText.c_str() : kEmpty;
}

} // namespace NmCaptionFeed
