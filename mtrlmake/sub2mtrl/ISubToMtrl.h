#pragma once
// Turns the subtitle files of one material job into the material file. The converting page
// calls InitializeSubLoader once, then per material SetOutDir, SetAudioExt, SetMediaFile and one
// make call, and ReleaseSubLoader at the end; each make call starts afresh.
#include <QString>
#include <QStringList>

namespace NmMtrlMake {

enum EnSubSrcType : int {
    kSubSrc_Txt = 1,    // a target and a native text subtitle file
    kSubSrc_VobSub = 2, // one VobSub file with two language streams
};

class ISubToMtrl {
public:
    // 0, or -1 when a loader cannot be created.
    virtual int InitializeSubLoader() = 0;
    virtual int ReleaseSubLoader() = 0;
    // The output folder, ending with a separator.
    virtual int SetOutDir(const QString& aOutDir) = 0;
    // The extension of the material's audio file, without the dot.
    virtual int SetAudioExt(const QString& aAudioExt) = 0;
    // A VobSub path without extension and its two language stream indexes (-1 or beyond the
    // streams for none). 0, or -1 with aError set.
    virtual int MakeMtrl1Sub(const QString& aVobSubPathNoExt, int aTargetLang, int aNativeLang,
                             const QString& aMtrlName, QString* aError) = 0;
    // Two text subtitle files (a missing one gives no lines of that language). 0, or -1 with
    // aError set.
    virtual int MakeMtrl2Sub(const QString& aTargetFile, const QString& aNativeFile, const QString& aMtrlName,
                             QString* aError) = 0;
    // The movie or audio file of the next make calls (empty for none): text subtitles timed in
    // frames without stating their rate are timed at its video frame rate. 0.
    virtual int SetMediaFile(const QString& aMediaFile)
    {
        (void)aMediaFile;
        return 0;
    }
    // What the last make call made of damaged input (cues skipped or repaired, pictures lost,
    // texts cut), one message each; empty for clean input.
    virtual QStringList Warnings() const { return {}; }
    // Whether a file the engine cannot read is also shown in an error box (the default); an
    // unattended group run only lists it.
    virtual void SetErrorBoxes(bool aShow) { (void)aShow; }
    virtual ~ISubToMtrl() = default;
};

} // namespace NmMtrlMake
