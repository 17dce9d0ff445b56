#pragma once
// The page of the one-material wizards on which the user picks the audio stream of the media
// file that becomes the material's audio. A file with one stream needs no choice: the page asks
// the wizard to pass over it.
#include "mtrlmake/input/MediaProbe.h"

#include <QWizardPage>

class QLabel;

namespace UIBase {
class TDispSingleErrorWidget;
}

namespace NmMtrlMake {
namespace NmCommon {

class IRawStffsGrouping;
class TSelAudioStreamWidget;

class TSelAudioStreamPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TSelAudioStreamPage(QWidget* aParent = nullptr);
    ~TSelAudioStreamPage() override;

    int SetGrouping(IRawStffsGrouping* aGrouping);
    // Opens the grouping's media file (again when it changed) and lists its streams. 0 or -1.
    int OpenMediaFile();
    // -1 before the file is examined, 1 with one stream, 0 with several.
    int StreamCountState() const { return m_StreamCountState; }

    void initializePage() override;
    bool validatePage() override;
    // Going back: the preview stops and both files close.
    void cleanupPage() override;
    bool isComplete() const override;

    TSelAudioStreamWidget* SelAudio() const { return mSelAudio; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }

signals:
    void sigOnlyOneAudioStream();

public slots:
    void mSelAudio_sigSelAudioValid(bool aValid);

private:
    void CloseFiles(const char* aFuncName);

    QLabel* mLabelPath;
    TSelAudioStreamWidget* mSelAudio;
    UIBase::TDispSingleErrorWidget* mErrLine;
    int m_StreamCountState = -1;
    bool m_bFileOpen = false;
    QString m_OpenedFile;
    IRawStffsGrouping* m_pGrouping = nullptr;
    CMediaProbe m_Probe;
};

} // namespace NmCommon
} // namespace NmMtrlMake
