/*
 * Builds a mute button and a 0..255 slider, side by side or stacked, and turns slider moves and
 * button clicks into sigVolumeChanged. SetVolume raises m_bSuppress before moving the slider, and
 * the valueChanged slot swallows that one change and lowers the flag. Muting is a flag of its own:
 * it swaps the button's picture and tooltip, disables the slider and sends 0. SetPlayState only
 * enables or disables the two parts and emits nothing.
 */
#include "foundation/widgets/SoundVolume.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/PictureFile.h"
#include "foundation/widgets/ZorSlider.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QIcon>
#include <QToolButton>

namespace UIBase {

namespace {

// Also the slider's maximum; with ticks every 25 they fall at 0, 25, … 250.
const int kVolumeMax = 255;

// The play states that have an open material.
bool IsOpenState(int aState) { return aState == 2 || aState == 3 || aState == 4; }

} // namespace

TSoundVolume::TSoundVolume(QWidget* aParent, int aKind, bool aVertical)
    : QWidget(aParent), m_pBttnVolume(new QToolButton(this)), m_pSliderVolume(new QZorSlider(this)), m_bSuppress(false),
      m_bMuted(false), m_Kind(aKind)
{
    m_pBttnVolume->setFocusPolicy(Qt::NoFocus);
    m_pBttnVolume->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pBttnVolume->setAutoRaise(true);
    m_pBttnVolume->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pBttnVolume->setIconSize(QSize(20, 20));
    // Nothing is muted yet, so this picks the unmuted picture for aKind.
    ShowButtonState();

    m_pSliderVolume->setFocusPolicy(Qt::NoFocus);
    m_pSliderVolume->setRange(0, kVolumeMax);
    m_pSliderVolume->setTickPosition(QSlider::TicksBothSides);
    m_pSliderVolume->setTickInterval(25);
    m_pSliderVolume->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pSliderVolume->setToolTip(QCoreApplication::translate("TSoundVolume", "change sound volume"));

    if (aVertical) {
        m_pBttnVolume->setMaximumHeight(24);
        m_pSliderVolume->setOrientation(Qt::Vertical);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(2);
        layout->addWidget(m_pSliderVolume);
        layout->addWidget(m_pBttnVolume);
    } else {
        m_pBttnVolume->setMaximumHeight(28);
        m_pSliderVolume->setMaximumHeight(28);
        m_pSliderVolume->setOrientation(Qt::Horizontal);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        layout->addWidget(m_pBttnVolume);
        layout->addWidget(m_pSliderVolume);
    }

    connect(m_pSliderVolume, &QSlider::valueChanged, this, &TSoundVolume::mSliderVolume_valueChanged);
    connect(m_pBttnVolume, &QToolButton::clicked, this, &TSoundVolume::mBttnVolume_clicked);
    connect(m_pSliderVolume, &QZorSlider::sigSliderClickedGetFocus, this,
            &TSoundVolume::mSliderVolume_sigSliderClickedGetFocus);
}

void TSoundVolume::SetVolume(int aVolume)
{
    if (m_pSliderVolume->value() != aVolume) {
        // Raised only when the slider will actually move, so the valueChanged it sends finds the
        // flag up.
        m_bSuppress = true;
        m_pSliderVolume->setValue(aVolume);
    }
    // Also when the slider clamped the value back to the one it had and so sent nothing.
    m_bSuppress = false;
}

void TSoundVolume::SetPlayState(int aState)
{
    if (!IsOpenState(aState)) {
        m_pBttnVolume->setEnabled(false);
        m_pSliderVolume->setEnabled(false);
        return;
    }
    // A muted control keeps its slider disabled, but its button must work again, or a control
    // muted before the material was closed could never be un-muted.
    m_pBttnVolume->setEnabled(true);
    if (!m_bMuted)
        m_pSliderVolume->setEnabled(true);
}

void TSoundVolume::mSliderVolume_valueChanged(int /*aValue*/)
{
    // While muted, slider changes are kept but not sent; un-muting sends the value then.
    if (!m_bSuppress && !m_bMuted)
        emit sigVolumeChanged(m_pSliderVolume->value());
    // Lowered after every change, so only the one change SetVolume caused is swallowed.
    m_bSuppress = false;
}

void TSoundVolume::mBttnVolume_clicked()
{
    // The button has no focus policy, so the control takes the focus itself, as a slider press
    // does.
    setFocus(Qt::OtherFocusReason);
    m_bMuted = !m_bMuted;
    ShowButtonState();
    m_pSliderVolume->setEnabled(!m_bMuted);
    // Un-muting sends the slider's current value, which SetVolume may have changed while muted.
    emit sigVolumeChanged(m_bMuted ? 0 : m_pSliderVolume->value());
}

void TSoundVolume::mSliderVolume_sigSliderClickedGetFocus() { setFocus(Qt::OtherFocusReason); }

void TSoundVolume::ShowButtonState()
{
    // Any kind other than kKind_Micro gets the sound pictures.
    const bool micro = m_Kind == kKind_Micro;
    const char* picture = m_bMuted ? (micro ? "common_microoff.png" : "common_soundoff.png")
                                   : (micro ? "common_micro.png" : "common_sound.png");
    // A missing picture leaves the button without an icon.
    m_pBttnVolume->setIcon(PictureIcon(GetImagesDir() + QLatin1String(picture)));
    m_pBttnVolume->setToolTip(m_bMuted ? QCoreApplication::translate("TSoundVolume", "click to resume")
                                       : QCoreApplication::translate("TSoundVolume", "click to mute"));
}

} // namespace UIBase
