#pragma once
// SEAM, to be removed when the learning thumbnail strips are merged: the frames are written
// against the strips' operations (SetMtrl, MtrlOpened, MtrlClosed, SetCurPos) and click
// signals, but the strips live on another branch. Until they arrive the frames hold these bare
// stand-ins, which draw nothing; replace the two aliases at the end with the strips' own
// classes (NmPlay::NmThumbnail::WThumbnailLrnDilg / WThumbnailLrnTime) and delete the rest.
#include <QFrame>

namespace NmMtrlInfo { class IMtrlInfo; }

namespace NmPlayMtrl {
namespace NmThumbSeam {

class WThumbnailSeamDilg : public QFrame {
    Q_OBJECT
public:
    explicit WThumbnailSeamDilg(QWidget* aParent) : QFrame(aParent) {}
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo*) { return 0; }
    virtual int MtrlOpened() { return 0; }
    virtual int MtrlClosed() { return 0; }
    int SetCurPos(int) { return 0; }

signals:
    void sigThumbnailDilgIndxClicked(int a_DilgIndx);
};

class WThumbnailSeamTime : public QFrame {
    Q_OBJECT
public:
    explicit WThumbnailSeamTime(QWidget* aParent) : QFrame(aParent) {}
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo*) { return 0; }
    virtual int MtrlOpened() { return 0; }
    virtual int MtrlClosed() { return 0; }
    int SetCurPos(int) { return 0; }

signals:
    void sigThumbnailPosMsClicked(int a_PosMs);
};

} // namespace NmThumbSeam

using TThumbnailLrnDilg = NmThumbSeam::WThumbnailSeamDilg;
using TThumbnailLrnTime = NmThumbSeam::WThumbnailSeamTime;

} // namespace NmPlayMtrl
