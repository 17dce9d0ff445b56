#pragma once
// The version-2 material file (".mf2"): the 64-byte header, the paragraph block at 1024 and
// the dialogue-manager block, always the file's last. CMtrlInfoFixedV2 is the fixed part of a
// loaded material (load, save of its changes, the paragraph-to-dialogue table and the edit
// primitives); CMtrlInfoFixedCreateV2 writes a new material file.
#include "mtrlinfo/blocks/BlockPrgpV2.h"
#include "mtrlinfo/container/DilgMgrCreateV2.h"
#include "mtrlinfo/container/DilgMgrV2.h"
#include "mtrlinfo/container/MtrlInfoFixedHdrGlblV2.h"
#include "foundation/files/FileIdentity.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace NmUtils {
class CFileReplace;
}

namespace NmMtrlInfoV2 {

class CMtrlInfoFixedBaseV2 {
public:
    // Blocks start on multiples of this; the paragraph block gets one unit of room to grow.
    static constexpr int kBlockUnit = 1024;

    CMtrlInfoFixedBaseV2();
    virtual ~CMtrlInfoFixedBaseV2();
    CMtrlInfoFixedBaseV2(const CMtrlInfoFixedBaseV2&) = delete;
    CMtrlInfoFixedBaseV2& operator=(const CMtrlInfoFixedBaseV2&) = delete;

    CMtrlInfoFixedHdrGlblV2* GetHdr() { return m_pHdr.get(); }
    CBlockPrgpV2* GetPrgpBlock() { return &m_BlockPrgp; }
    const QString& GetFileName() const { return m_FileName; }
    bool IsNameAssigned() const { return m_NameAssigned; }
    bool IsLoaded() const { return m_Loaded; }
    bool IsChanged() const { return m_Changed; }

protected:
    std::unique_ptr<CMtrlInfoFixedHdrGlblV2> m_pHdr;
    CBlockPrgpV2 m_BlockPrgp;
    QString m_FileName; // full path with extension
    bool m_NameAssigned = false;
    bool m_Loaded = false;
    bool m_Changed = false; // set only by the creation side
};

class CMtrlInfoFixedV2 : public CMtrlInfoFixedBaseV2 {
public:
    CMtrlInfoFixedV2();
    ~CMtrlInfoFixedV2() override;

    CDilgMgrV2* GetDilgMgr() { return &m_DilgMgr; }

    // 0 or an EnMtrlErr code; a file that fails any check is not loaded.
    int LoadFromFixedFile(const QString& aPath);
    // Writes the changes back to the same file. Nothing changed: writes nothing. Otherwise
    // the whole new file is built beside the old one and takes its place, with the layout an
    // in-place update gives; a failure leaves the old file and every changed flag as they were.
    int UpdateToMtrlFixedFile();
    // The same in two steps, for a save of more than one file: the new file is written and
    // synced beside the old one (aOut stays unused when nothing changed), then put in its
    // place or dropped. Whatever does not end in a commit leaves the changed flags as they were.
    // The changes are written only into the file loaded (or last saved): when the file on
    // disk is another one or was changed since, nothing is written (kMtrlErr_ChangedOnDisk).
    int PrepareUpdate(NmUtils::CFileReplace& aOut);
    int FinishUpdate(NmUtils::CFileReplace& aOut, bool aCommit);
    // The file on disk is still the one loaded or last saved.
    bool IsFileAsLoaded() const;
    // Something changed since the load or the last save.
    bool HasChanges() { return m_Changed || m_BlockPrgp.IsChanged() || m_DilgMgr.IsChanged(); }
    // Forgets the loaded material.
    int CloseFixedFile();

    // The paragraph-to-dialogue table: one (first, last) dialogue pair per paragraph,
    // (-1, -1) for a paragraph without dialogues.
    int RebuildPrgpDilgInfo();
    // The same after only dialogue aDilgIndx was retimed since the last rebuild: the walk is
    // redone from that dialogue until it meets the old one again.
    int UpdatePrgpDilgInfoForDilg(int aDilgIndx);
    // The table's pair; -1 with (0, 0) for an index outside it.
    int GetPrgpDilgRange(int aPrgpIndx, int& aFirstDilg, int& aLastDilg) const;
    int GetPrgpEndMs(int aPrgpIndx, int& aMs);

    // Edit primitives; each returns 0 and leaves the table rebuilt.
    int SetMtrlDurationMs(int aMs);
    int InsertDialogue(int aDilgIndx, int aBeginMs, int aEndMs);
    int DelDialogue(int aDilgIndx);
    int SetDilgBeginMs(int aDilgIndx, int aMs);
    int SetDilgEndMs(int aDilgIndx, int aMs);
    // Shifts begin and end of dialogues aFirst..aLast by aDeltaMs (none when aFirst > aLast).
    int AdjustGroupTime(int aFirst, int aLast, int aDeltaMs);
    int InsertPrgp(int aPrgpIndx, int aMs);
    int MergePrgp(int aFirst, int aLast);
    // Moves the delimiter after paragraph aPrgpIndx: its end and the next one's begin.
    int SetPrgpDelimitMs(int aPrgpIndx, int aMs);

private:
    int WriteChanges(FILE* aFile, const char*& aRaised);
    // Whether paragraph aPrgpBeginMs..aPrgpEndMs takes dialogue aDilgIndx, and whether the walk
    // goes on to the next paragraph after it.
    bool TakeDilg(int aPrgpBeginMs, int aPrgpEndMs, int aDilgIndx, bool& aNextPrgp);
    // Paragraph aPrgpIndx's share of the walk from dialogue aDilgIndx on, which it advances.
    void WalkPrgp(int aPrgpIndx, int& aDilgIndx, int aDilgCount, int& aFirst, int& aLast);
    // The paragraph the table gives dialogue aDilgIndx, -1 for none.
    int PrgpOfDilg(int aDilgIndx) const;

    // What a save in progress puts back when it does not end in a commit.
    struct SBeforeSave {
        CMtrlInfoFixedHdrGlblV2 hdr;
        bool prgpChanged = false;
        bool dilgChanged = false;
        bool pending = false;
    };

    CDilgMgrV2 m_DilgMgr;
    std::vector<std::pair<int, int>> m_PrgpDilgInfo;
    SBeforeSave m_Before;
    NmUtils::CFileIdentity m_LoadedFile;
};

class CMtrlInfoFixedCreateV2 : public CMtrlInfoFixedBaseV2 {
public:
    CMtrlInfoFixedCreateV2();
    ~CMtrlInfoFixedCreateV2() override;

    CDilgMgrCreateV2* GetDilgMgr() { return &m_DilgMgr; }

    // Names the file and starts it empty: the audio extension (more than three characters
    // leave it empty), aPrgpCount paragraphs [0, -1), aDilgCount empty dialogues of aKind.
    // 0, or the code of a block that cannot hold that many; the save then returns it too.
    int Prepare(const QString& aPath, int aPrgpCount, int aDilgCount, const QString& aAudioExt, int aKind);
    // Writes the whole file; again on every call while the object is prepared. With
    // aDeferFolderSync the caller syncs the file's folder after the rename.
    int SaveToMtrlFixedFile(bool aDeferFolderSync = false);

private:
    CDilgMgrCreateV2 m_DilgMgr;
    int m_PrepareResult = 0; // a refused preparation: nothing may be written as if it had worked
};

} // namespace NmMtrlInfoV2
