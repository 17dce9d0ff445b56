#pragma once
// The material object as the program and the version-2 object both see it: one object for the
// whole run that loads, saves and closes one material after another and hands out its parts.
// Every operation returns 0 on success, -1 for a bad index, otherwise an EnMtrlErr code.
#include "mtrlinfo/common/IMtrlInfoFixed.h"
#include "mtrlinfo/common/IMtrlInfoHist.h"

#include <QString>

namespace NmMtrlInfo {

// The modification part (edits with undo and redo) is declared and built with its commands.
class IMtrlInfoModify;

class IMtrlInfo {
public:
    // The parts live as long as the material object.
    virtual IMtrlInfoFixed* GetMtrlInfoFixed() = 0;
    virtual IMtrlInfoHist* GetMtrlInfoHist() = 0;
    virtual IMtrlInfoModify* GetMtrlInfoModify() = 0;
    virtual bool IsMtrlLoaded() = 0;
    // The user's history file extension (UTF-8, without the dot) for the following loads.
    virtual int SetHistFileExt(const char* aExt) = 0;
    // Closes what is loaded, then loads aFixedBase + ".mf2" and the history aHistBase + "." +
    // the extension (UTF-8). Both bases are the material's path without extension.
    virtual int LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase) = 0;
    virtual int CloseMtrl() = 0;
    // Saves the changed fixed part, then (only when that succeeded) the history; the first failure.
    // kMtrlErr_HistWrite as well when changes to the history were refused because its path
    // leads to the material's own file or its audio: they are lost.
    virtual int UpdateToMtrlFile() = 0;
    // Loads the material again from its stored paths; unsaved changes are lost.
    virtual int ReloadMtrlFile() = 0;
    // Empty while nothing is loaded.
    virtual QString GetAudioFilePath() = 0;
    virtual QString GetMtrlName() = 0;
    virtual QString GetMtrlFileBase() = 0;
    // Another running copy of the program has the loaded material open: it is shown, but
    // saving it is refused (kMtrlErr_Unwritable) so that the two never mix their files.
    virtual bool IsMtrlOpenElsewhere() { return false; }
    virtual ~IMtrlInfo() = default;
};

} // namespace NmMtrlInfo
