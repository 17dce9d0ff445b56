#pragma once
// The button bar of the paragraphing play frame: play around the delimiter, pause, stop, seek
// between delimiters, move one by 500 ms, automatic paragraphing, add and delete a delimiter.
// A click reports the button's id; which buttons are enabled follows the play state and the
// kind of the active position.
#include <QWidget>

class QButtonGroup;
class QToolButton;

namespace NmPlayMtrlModi {
namespace NmChpt {

enum EnModiPrgpBttn : int {
    kModiPrgpBttn_Play2s = 0,
    kModiPrgpBttn_Play5s = 1,
    kModiPrgpBttn_Play10s = 2,
    kModiPrgpBttn_PlayToEnd = 3,
    kModiPrgpBttn_Pause = 4,
    kModiPrgpBttn_Stop = 5,
    kModiPrgpBttn_FirstDlmt = 6,
    kModiPrgpBttn_LastDlmt = 7,
    kModiPrgpBttn_PrevDlmt = 8,
    kModiPrgpBttn_NextDlmt = 9,
    kModiPrgpBttn_DlmtDecr = 10,
    kModiPrgpBttn_DlmtIncr = 11,
    kModiPrgpBttn_AutoPrgp = 12,
    kModiPrgpBttn_AddDlmt = 13,
    kModiPrgpBttn_DelDlmt = 14,
    kModiPrgpBttn_Count = 15,
};

class FPlayMtrlModiPrgpBttns : public QWidget {
    Q_OBJECT

public:
    explicit FPlayMtrlModiPrgpBttns(QWidget* aParent = nullptr);
    ~FPlayMtrlModiPrgpBttns() override;

    // An EnPlayState.
    void SetPlayState(int aState);
    // An EnActvPrgpDlmtType.
    void SetActvDlmtType(int aType);

    QToolButton* Bttn(int aId) const { return m_Bttns[aId]; }

signals:
    void sigBttnClicked(int a_Bttn);

private:
    QButtonGroup* mBttnGroup = nullptr;
    QToolButton* m_Bttns[kModiPrgpBttn_Count] = {};
    int m_PlayState = 0;
    int m_PrevPlayState = 0;
};

} // namespace NmChpt
} // namespace NmPlayMtrlModi
