#pragma once
// The learner's history of one material, kept in an XML file beside the material file:
// per learning mode the first and last study time, the accumulated study time and the last
// position, and per dialogue five marks and two texts.
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/history/MtrlInfoHistRecordsV2.h"
#include "foundation/files/FileIdentity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NmUtils {
class CFileReplace;
}

namespace NmMtrlInfoV2 {

class CMtrlInfoHistV2 {
public:
    CMtrlInfoHistV2();
    ~CMtrlInfoHistV2();
    CMtrlInfoHistV2(const CMtrlInfoHistV2&) = delete;
    CMtrlInfoHistV2& operator=(const CMtrlInfoHistV2&) = delete;

    // Loads the history of a material of aDilgCount dialogues from aPath (UTF-8). The old
    // statistics and records go first. A missing file or one whose dialogue count differs
    // gives a fresh history that counts as loaded and is written at the next save; a file
    // that cannot be parsed gives a fresh history that is written only after a change; a
    // file of another version stays unloaded and is never written over. 0 or an EnMtrlErr code.
    int LoadFromMtrlHistFile(const char* aPath, int aDilgCount);
    // Files (UTF-8 paths) that a history must never be, the material file and its audio: a
    // history path that leads to one of them (the same name, or a link) is neither read nor
    // written. Kept until changed.
    void SetForeignFiles(std::vector<std::string> aPaths) { m_ForeignFiles = std::move(aPaths); }
    // The largest history file a material of aDilgCount dialogues can need; a larger one is
    // taken as damaged and kept aside unread.
    static int64_t MaxFileBytes(int aDilgCount);
    // While set, every write is refused with kMtrlErr_HistUnwritable (the material is open in
    // another running copy of the program, which writes it). Kept until changed.
    void RefuseWrites(bool aRefuse) { m_WritesRefused = aRefuse; }
    // Writes the file when something changed. 0, or an EnMtrlErr code with the change kept.
    // Only the file loaded (or last written) is replaced: a file put there or changed since,
    // or one removed since, is left as it is (kMtrlErr_ChangedOnDisk).
    // A file the load could not use (not XML, or records for another dialogue count) is kept
    // beside it (see NmUtils::KeepCopyAside) before the first write replaces it.
    int UpdateToMtrlHistFile();
    // The same in two steps, for a save together with the material file: the new file is
    // written and synced beside the old one (aOut stays unused when there is nothing to
    // write), then put in its place or dropped; only a commit clears the change. A new file
    // that the group's journal was left to place (NmUtils::CFileReplace::IsLeftToJournal) is
    // the one this history expects on disk from then on, the change kept: kMtrlErr_HistWrite.
    int PrepareUpdate(NmUtils::CFileReplace& aOut);
    int FinishUpdate(NmUtils::CFileReplace& aOut, bool aCommit);
    // Records were inserted or deleted since the file was read or written: the file on disk
    // then belongs to the material file as it was, this history only to the edited one.
    bool RecordsMoved() const { return m_RecordsMoved; }
    // The file on disk is still the one loaded or last written (or still missing).
    bool IsFileAsLoaded() const;
    // Forgets the path and the flags; records and statistics stay until the next load.
    int CloseHist();
    bool IsHistLoaded() const { return m_Loaded; }
    // A change the material's history part could not take because the history stays unloaded
    // for a file it must not touch: the save then fails instead of losing it unseen.
    void DropChange()
    {
        if (m_FileRefused)
            m_ChangeDropped = true;
    }
    bool ChangeDropped() const { return m_ChangeDropped; }
    bool IsHistDirty() const { return m_Dirty; }
    const std::string& GetPath() const { return m_Path; }
    // Zero statistics and aDilgCount fresh records.
    int ResetHist(int aDilgCount);

    int BeginLrnMode(int aMode, int64_t aTime);
    // -1 when another mode's study period is open.
    int EndLrnMode(int aMode, int64_t aTime);
    // Modes 0..2; 0 for others.
    int64_t getLrnModeTotalDur(int aMode) const;
    int64_t getLrnModeFrstTime(int aMode) const;
    int64_t getLrnModeLastTime(int aMode) const;
    // Modes 0..3; *aPos = 0 for others. Returns 0.
    int getLrnModeLastPos(int aMode, int* aPos) const;
    // 0 for modes 0..3, -1 otherwise.
    int setLrnModeLastPos(int aMode, int aPos);
    // -1 for an index outside the records; types 1..5 store the low byte of aValue.
    int setDilgMark(int aType, int aDilgIndx, int aValue);
    // 0 for a bad index or type 0, the mark's low byte for types 1..5, 255 for other types.
    uint8_t getDilgMark(int aType, int aDilgIndx) const;
    int InsertDilg(int aDilgIndx);
    int DelDilg(int aDilgIndx);
    int GetDilgCount() const { return m_Dilgs.GetCount(); }

    // Creation side: set modes 0..2, ignore others; the change flag is left alone.
    int setLrnModeTotalDur(int aMode, int64_t aValue);
    int setLrnModeFrstTime(int aMode, int64_t aValue);
    int setLrnModeLastTime(int aMode, int64_t aValue);

    const CMtrlInfoPrivLrnMode& GetLrnModes() const { return m_LrnMode; }
    const CMtrlInfoHistDilgV2& GetDilgs() const { return m_Dilgs; }

private:
    int ReadDocument(const char* aPath, int aDilgCount);
    bool IsForeignFile(const char* aPath) const;

    CMtrlInfoPrivLrnMode m_LrnMode;
    CMtrlInfoHistDilgV2 m_Dilgs;
    std::string m_Path;
    bool m_PathSet = false;
    bool m_Loaded = false;
    bool m_Dirty = false;
    // The file on disk is of another version: it is never written over.
    bool m_KeepFile = false;
    // The file on disk could not be used; it is kept aside before it is replaced.
    bool m_FileUnusable = false;
    bool m_RecordsMoved = false;
    // The path leads to the material's own file or its audio.
    bool m_FileRefused = false;
    bool m_ChangeDropped = false;
    std::vector<std::string> m_ForeignFiles;
    bool m_WritesRefused = false;
    NmUtils::CFileIdentity m_LoadedFile;
};

} // namespace NmMtrlInfoV2
