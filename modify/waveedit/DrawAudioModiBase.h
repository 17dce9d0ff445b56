#pragma once
// What the two waveform editors share: the material, the view (scale, begin, size), the
// pictures at the widget's device pixel ratio (the composed image, the displayed picture and
// its clean copy without cursor lines) and the play and hover lines drawn over it.
#include <QImage>
#include <QWidget>

#include <climits>
#include <vector>

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo

namespace NmDisplayAudio {

class FDrawAudioModiBase : public QWidget {
    Q_OBJECT
public:
    // aCursorOnce: each cursor line is drawn once per position it receives. aScrollPastEnd: a
    // scroll past the end shows the last second instead of stopping at the end.
    FDrawAudioModiBase(QWidget* aParent, const char* aClassName, bool aCursorOnce, bool aScrollPastEnd);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo, NmMtrlInfo::IMtrlInfoModify* aModify,
                NmMtrlInfo::IMtrlInfoFixed* aFixed);
    int SetSize(int aWidth, int aHeight);
    int DrawImages(int aLevel);
    // Moves the view to begin at aMs (kept inside the material) and tells it.
    int ScrollTo(int aMs);
    // The play line: aState 0 starts it, 1 takes it away, 2 moves it to aMs, scrolling the view
    // there when aMs lies outside.
    int PlayTo(int aState, int aMs);

    int BeginMs() const { return m_BeginMs; }
    int MsPerPixel() const { return m_MsPerPixel; }
    bool IsOpen() const { return m_bOpen; }
    int DurationMs() const { return m_DurationMs; }
    // The displayed picture, cursor lines included.
    const QImage& Picture() const { return m_Picture; }

signals:
    void sigBeginTimeChanged(int a_BeginTimeMs);
    void sigScrollingStts(bool a_bInScrolling);

protected:
    void paintEvent(QPaintEvent* aEvent) override;

    // Level 0: decode and paint the variants; level 0 and 1: compose m_Image and draw over it.
    virtual void DrawAll() = 0;
    virtual void DrawSel() = 0;
    virtual void SizePainters() = 0;
    // The displayed picture := m_Image (level 1), whose pixels are then the clean copy.
    void TakeImage();
    // The same for device columns [aFrom, aTo) of a picture that was taken before.
    void TakeImageCols(int aFrom, int aTo);
    // Device columns [aFrom, aTo) are all the painter paints from here on.
    void ClipToDeviceCols(QPainter& aPainter, int aFrom, int aTo) const;
    // aTo := aFrom, into aTo's own pixels when it has the same size.
    static void CopyPixels(const QImage& aFrom, QImage& aTo);
    void DrawGrid(QPainter& aPainter) const;
    void ClosePicture();
    // A view begin kept inside the material (never below 0).
    int ClampBeginMs(int aBeginMs, bool aPastEndShowsLastSecond) const;
    // A view beginning at aBeginMs: a new begin redraws everything and is told, the same one
    // redraws at aLevel.
    void ShowFrom(int aBeginMs, int aLevel);
    // The hover line at column aX, or gone.
    void ShowHover(int aX);
    void HideHover();
    int XOfEvent(const QMouseEvent* aEvent) const;
    int MsOfX(int aX) const;
    // The image's pixels, for a compose into it.
    uint32_t* Pixels();

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoModify* m_pModify = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pFixed = nullptr;
    int m_DurationMs = 0;
    bool m_bOpen = false;
    int m_MsPerPixel = 20;
    int m_BeginMs = -1;
    int m_Width = -1;
    int m_Height = -1;
    double m_Dpr = 1.0;

    // Level 0 ran since the material opened or the picture was resized.
    bool m_bAllDrawn = false;
    // The columns a level-1 redraw must draw again; the others stay as they are. All of them
    // but while a drag step redraws.
    int m_SelFromX = INT_MIN;
    int m_SelToX = INT_MAX;

    bool m_bPlaying = false;
    int m_PlayX = -1;
    int m_PlayLastX = -1;
    bool m_bHoverShown = false;
    int m_HoverX = -1;
    int m_HoverLastX = -1;

    QImage m_Image;
    QImage m_Picture;
    QImage m_CleanPicture;

private:
    void DrawCursorLines();
    void RestoreColumn(int aX);

    const char* m_ClassName;
    const bool m_bCursorOnce;
    const bool m_bScrollPastEnd;
};

} // namespace NmDisplayAudio
