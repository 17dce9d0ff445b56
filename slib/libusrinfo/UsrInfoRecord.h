#pragma once
// One user's record and the list header, as kept in memory.
#include <QString>

#include <cstdint>
#include <vector>

namespace NmUsrMgr {

struct SUsrInfoHeader {
    int16_t m_Version = 1;
    int16_t m_Reserved = 0;
    int16_t m_Count = 0;
    int16_t m_CurUsr = 0;
};

struct SUsrRecord {
    int32_t m_UsrId = 0;
    QString m_UsrName = QStringLiteral("noname");
    int32_t m_StoredValue1 = 1;
    int32_t m_StoredValue2 = 20;
    QString m_SettingExt = QStringLiteral("sta");
    QString m_HistExt = QStringLiteral("mha");
    int32_t m_LastMode = 0;
    QString m_LastMtrl;
    int32_t m_FirstStartTime = 0; // memory only
    int32_t m_LastLrnTime = 0;
    int32_t m_TotalLrnTime = 0;
    int32_t m_TmpStartLrnTime = 0; // memory only: start of the open learning period
    bool m_LrnOpen = false;        // memory only
};

// The state the object and its two views share.
struct SUsrInfoData {
    SUsrInfoHeader m_Header;
    std::vector<SUsrRecord> m_Records;
    bool m_Dirty = false;

    // The current user's record, or null while the list is empty.
    SUsrRecord* Current();
    const SUsrRecord* Current() const;
};

// The extension the next user gets: the last character stepped to the next letter or digit
// ("sta" gives "stb"), or replaced by "aa" when it has no next one ("stz" gives "staa").
QString StepExt(const QString& aExt);

// True for an extension made only of ASCII letters and digits (it becomes part of file names).
bool IsSafeExt(const QString& aExt);

// True for a safe extension that is none of a material's own files ("mf2", "ogg", in any
// case): a history of that extension would be written over the material or its audio.
bool IsUsableHistExt(const QString& aExt);

} // namespace NmUsrMgr
