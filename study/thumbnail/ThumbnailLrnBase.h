#pragma once
// The picture pipeline shared by the thumbnail strips of the learning play frames: one row of
// pixel columns standing for the whole material, built in three levels so that a mouse move
// only touches the hover line and a new position only recomposes the picture.
#include <QColor>
#include <QFrame>
#include <QImage>

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
} // namespace NmMtrlInfo

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawDilgBase;
class CThumbDrawPrgpDlmtBase;
class CThumbDrawMousePos;

class WThumbnailLrnBase : public QFrame {
    Q_OBJECT
public:
    explicit WThumbnailLrnBase(QWidget* aParent = nullptr);
    ~WThumbnailLrnBase() override;

    // Kept for the whole run; the strip owns nothing of it.
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    // Takes the strip's current width and the material's scale, then rebuilds.
    virtual int MtrlOpened();
    // Leaves plain background.
    virtual int MtrlClosed();
    // 0 rebuild, 1 recompose, 2 hover line only, above 2 only a repaint. -1 while no material
    // is loaded.
    virtual int Redraw(int aLevel) = 0;

    // Pixels per ms of the picture; 0 for a material without a duration.
    double Scale() const { return m_Scale; }
    // The column count the picture is built for.
    int ColCount() const { return m_Width; }
    // What paint shows: the strip's size at the widget's device pixel ratio.
    const QImage& Picture() const { return m_Picture; }

protected:
    void leaveEvent(QEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

    // The background image and the painters' column tables for aWidth columns.
    int SetWidth(int aWidth);
    // A material is loaded, opened here and long enough to map times onto columns.
    bool IsDrawable() const;
    // Picture := background image, the hover line removed.
    void ComposeFromImage();
    // The hover line onto the picture, then a repaint.
    void DrawHover();
    void DrawPosPin(QPainter& aPainter, int aMs, int aHeight) const;

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pMtrlInfoFixed = nullptr;
    bool m_bOpened = false;
    double m_Scale = 0.001;
    int m_Width = 0;
    QImage m_Image;
    // Kept as images: the hover line is moved by rewriting single pixel columns in place.
    QImage m_Picture;
    QImage m_CleanPicture;
    QColor m_BackColor;
    CThumbDrawDilgBase* m_pDrawDilg = nullptr;
    CThumbDrawPrgpDlmtBase* m_pDrawDlmt = nullptr;
    CThumbDrawMousePos* m_pDrawMousePos = nullptr;
};

} // namespace NmThumbnail
} // namespace NmPlay
