#pragma once
// The thumbnail strip under the dialogue-timing editor: a click picks a dialogue or a point in
// a gap for the editor, a drag of the red block scrolls the editor's waveform.
#include "mtrlinfo/common/ActvModiDilgPos.h"
#include "modify/thumbnail/ThumbnailModiBase.h"

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawDilgModi;
class CThumbDrawPrgpDlmt;

class WThumbnailModiDilg : public WThumbnailModiBase {
    Q_OBJECT
public:
    explicit WThumbnailModiDilg(QWidget* aParent = nullptr);
    ~WThumbnailModiDilg() override;

    int Redraw(int aLevel) override;
    // The editor's active position; the strip draws nothing for it.
    int SetActvDilgPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    // Dialogues were added, deleted or retimed. aPos is not read.
    int RefreshMtrl(const NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos);
    // Only dialogue aDilgIndx was retimed (a drag step): it alone is read again, and only the
    // columns it left or reaches are drawn again.
    int RefreshDilg(int aDilgIndx);
    // Dialogues aFrom .. aTo were retimed (a typed time, a 500 ms step, a batch shift).
    int RefreshDilgs(int aFrom, int aTo);

signals:
    void sigThumbnailModiDilgClicked(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvDilgPos);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    // What the image was drawn for: it is drawn again only when one of these changes or the
    // material did.
    struct SImageKey {
        qint64 mCacheKey = 0;
        int mWidth = -1;
        int mHeight = -1;
        double mScale = 0;
        bool operator==(const SImageKey& aOther) const
        {
            return mCacheKey == aOther.mCacheKey && mWidth == aOther.mWidth && mHeight == aOther.mHeight &&
                   mScale == aOther.mScale;
        }
    };

    CThumbDrawDilgModi* DrawDilg() const;
    CThumbDrawPrgpDlmt* DrawDlmt() const;
    SImageKey ImageKey() const;
    // The background, the dialogue band and the delimiter ticks, as a recompose draws them.
    void BuildImage(bool aDrawable);
    // Draws columns aFrom .. aTo - 1 of image, picture and clean copy again.
    void RecomposeCols(int aFrom, int aTo);

    // The delimiter ticks alone on a transparent image: they do not move while dialogues do.
    QImage m_DlmtLayer;
    SImageKey m_LayerKey;
    SImageKey m_ImageKey;
    bool m_bImageStale = true;
    bool m_bLayerStale = true;
};

} // namespace NmThumbnail
} // namespace NmPlay
