#pragma once
// The media-file inputs: a file is taken only when the conversion engine opens it and finds a
// decodable audio stream; each rejection is said in the error line under the widget.
#include "mtrlmake/input/FileInputWidget.h"
#include "mtrlmake/input/FilesInputWidget.h"
#include "mtrlmake/input/MediaProbe.h"

namespace UIBase {
class TDispSingleErrorWidget;
}

namespace NmMtrlMake {
namespace NmCommon {

class TFileInputAudioWidget : public TFileInputWidget {
    Q_OBJECT

public:
    explicit TFileInputAudioWidget(QWidget* aParent = nullptr);
    // The media filters stay.
    void SetFilters(const QStringList& aFilters) override;

    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }

public slots:
    void BrowseClicked() override;

private:
    UIBase::TDispSingleErrorWidget* mErrLine;
    CMediaProbe m_Probe;
};

class TFilesInputAudioWidget : public TFilesInputWidget {
    Q_OBJECT

public:
    explicit TFilesInputAudioWidget(QWidget* aParent = nullptr);
    // The media filters stay.
    void SetFilters(const QStringList& aFilters) override;

    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }

public slots:
    void mBttnAdd_clicked() override;

private:
    UIBase::TDispSingleErrorWidget* mErrLine;
    CMediaProbe m_Probe;
};

} // namespace NmCommon
} // namespace NmMtrlMake
