#pragma once
// The picture pipeline of every thumbnail strip, learning and editor: one row of pixel columns
// standing for the whole material, built in three levels (a rebuild reloads the material, a
// recompose redraws the layers at the current scale, the hover line is moved in place), kept as
// images so that the hover line is moved by rewriting single pixel columns.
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

class WThumbnailBase : public QFrame {
    Q_OBJECT
public:
    // aLogCategory files the strip's log lines; aResizeLevel is the redraw a resize asks for.
    explicit WThumbnailBase(QWidget* aParent = nullptr, int aLogCategory = kDefaultLogCategory, int aResizeLevel = 1);
    ~WThumbnailBase() override;

    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    virtual int MtrlOpened();
    virtual int MtrlClosed();
    // 0 rebuild, 1 recompose, 2 hover line only (a learning strip: above 2 only a repaint); -1
    // while no material is loaded.
    virtual int Redraw(int aLevel) = 0;

    double Scale() const { return m_Scale; }
    int ColCount() const { return m_Width; }
    const QImage& Picture() const { return m_Picture; }

protected:
    void leaveEvent(QEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

    int SetWidth(int aWidth);
    bool IsLoaded() const;
    // Loaded, opened and with a duration to map times onto columns.
    bool IsDrawable() const;
    // The logical column under a mouse event, -1 outside 0 .. width - 1.
    int ColOf(const QMouseEvent* aEvent) const;
    // Picture := image, then the clean copy once the caller has drawn its overlays.
    void ComposeFromImage();
    void KeepCleanCopy();
    void DrawHover();

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pMtrlInfoFixed = nullptr;
    bool m_bOpened = false;
    double m_Scale = 0.001;
    int m_Width = 0;
    QImage m_Image;
    QImage m_Picture;
    QImage m_CleanPicture;
    QColor m_BackColor;
    CThumbDrawDilgBase* m_pDrawDilg = nullptr;
    CThumbDrawPrgpDlmtBase* m_pDrawDlmt = nullptr;
    CThumbDrawMousePos* m_pDrawMousePos = nullptr;

private:
    static const int kDefaultLogCategory;
    const int m_LogCategory;
    const int m_ResizeLevel;
};

} // namespace NmThumbnail
} // namespace NmPlay
