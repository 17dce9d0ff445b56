#pragma once
// The volume control of the play frames: a mute button and a volume slider 0..255. Only the
// user's changes leave it as sigVolumeChanged; a muted control sends 0 and ignores the
// slider until it is un-muted.
#include <QWidget>

class QToolButton;

namespace UIBase {

class QZorSlider;

class TSoundVolume : public QWidget {
    Q_OBJECT
public:
    enum EnKind { kKind_Sound = 0, kKind_Micro = 1 };

    // aKind: 0 sound, 1 microphone. aVertical: slider above the button (modification frames),
    // else button left of the slider (learning frames).
    TSoundVolume(QWidget* aParent, int aKind, bool aVertical);

    // Emits nothing.
    void SetVolume(int aVolume);
    // A play state of the play frames: 2, 3 and 4 (stopped, playing, paused) enable the
    // control, any other state disables it. A muted control only gets its button back, so
    // that it can be un-muted; its slider stays off.
    void SetPlayState(int aState);

signals:
    int sigVolumeChanged(int aVolume);

private slots:
    void mSliderVolume_valueChanged(int aValue);
    void mBttnVolume_clicked();
    void mSliderVolume_sigSliderClickedGetFocus();

private:
    void ShowButtonState();

    QToolButton* m_pBttnVolume;
    QZorSlider* m_pSliderVolume;
    bool m_bSuppress;
    bool m_bMuted;
    int m_Kind;
};

} // namespace UIBase
