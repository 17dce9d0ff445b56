// The volume control: layout and texts, mute and un-mute, play states, and only the user's
// changes leave it.
#include "foundation/widgets/SoundVolume.h"

#include "foundation/app/AppDirs.h"
#include "foundation/widgets/ZorSlider.h"

#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using UIBase::QZorSlider;
using UIBase::TSoundVolume;

namespace {

// Each picture of the button in a colour of its own, so the icon shown tells which file
// was loaded.
const struct {
    const char* name;
    QRgb color;
} kPictures[] = {
    {"common_sound.png", qRgb(255, 0, 0)},
    {"common_soundoff.png", qRgb(0, 255, 0)},
    {"common_micro.png", qRgb(0, 0, 255)},
    {"common_microoff.png", qRgb(255, 255, 0)},
};

// Each test calls Show first. It builds a fresh application folder, window and control, and finds
// the button and slider inside it. The pointer members are set only by Show.
class SoundVolume : public ::testing::Test {
protected:
    // Widgets need a GUI application before any is created, so it is ensured once for the whole
    // suite.
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }

    // The control shown in a window; aWithPictures puts the button pictures into the images
    // folder of a fresh application folder.
    void Show(int kind, bool vertical, bool withPictures = true)
    {
        // A new temporary folder on each Show. Assigning the unique_ptr deletes the previous
        // folder, so each case in a loop starts with its own pictures.
        m_AppDir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_AppDir->isValid());
        // Set before the control is created, so the pictures written below are in the images
        // folder the control reads.
        SetAppDirs(m_AppDir->path() + QLatin1Char('/'));
        if (withPictures) {
            // mkpath also creates any missing parent folders of the images folder.
            ASSERT_TRUE(QDir().mkpath(GetImagesDir()));
            for (const auto& p : kPictures) {
                QImage image(20, 20, QImage::Format_RGB32);
                image.fill(p.color);
                ASSERT_TRUE(image.save(GetImagesDir() + QLatin1String(p.name)));
            }
        }
        m_Window = std::make_unique<QWidget>();
        // Parented to the window, so resetting m_Window on the next Show deletes this control with
        // its button and slider.
        m_pVolume = new TSoundVolume(m_Window.get(), kind, vertical);
        // 240 pixels along the slider's direction and 40 across it.
        m_pVolume->setGeometry(0, 0, vertical ? 40 : 240, vertical ? 240 : 40);
        m_Window->resize(300, 300);
        m_Window->show();
        // Clicks and icon checks need a window that is really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Window.get()));
        // findChild returns the first match, so these tests rely on the control holding one button
        // and one slider.
        m_pButton = m_pVolume->findChild<QToolButton*>();
        m_pSlider = m_pVolume->findChild<QZorSlider*>();
        ASSERT_NE(m_pButton, nullptr);
        ASSERT_NE(m_pSlider, nullptr);
    }

    // The colour at the centre of the icon drawn at 20x20, with alpha forced to opaque so it
    // compares equal to the qRgb values in kPictures. It returns 0 when there is no icon to draw,
    // which matches no picture.
    QRgb IconColor() const
    {
        const QImage image = m_pButton->icon().pixmap(20, 20).toImage();
        if (image.isNull())
            return 0;
        const QRgb px = image.pixel(10, 10);
        return qRgb(qRed(px), qGreen(px), qBlue(px));
    }

    void ClickButton() { QTest::mouseClick(m_pButton, Qt::LeftButton); }

    // A left click at the slider's high end.
    void ClickSliderTop()
    {
        // 5 pixels in from the maximum end: the right end when horizontal, the top end when
        // vertical.
        const QPoint p = m_pSlider->orientation() == Qt::Horizontal
                             ? QPoint(m_pSlider->width() - 5, m_pSlider->height() / 2)
                             : QPoint(m_pSlider->width() / 2, 5);
        QTest::mouseClick(m_pSlider, Qt::LeftButton, Qt::NoModifier, p);
    }

    // A left click at the slider's low end.
    void ClickSliderBottom()
    {
        // 5 pixels in from the minimum end: the left end when horizontal, the bottom end when
        // vertical.
        const QPoint p = m_pSlider->orientation() == Qt::Horizontal
                             ? QPoint(5, m_pSlider->height() / 2)
                             : QPoint(m_pSlider->width() / 2, m_pSlider->height() - 5);
        QTest::mouseClick(m_pSlider, Qt::LeftButton, Qt::NoModifier, p);
    }

    std::unique_ptr<QTemporaryDir> m_AppDir;
    std::unique_ptr<QWidget> m_Window;
    TSoundVolume* m_pVolume = nullptr;
    QToolButton* m_pButton = nullptr;
    QZorSlider* m_pSlider = nullptr;
};

TEST_F(SoundVolume, LayoutAndTextsOfEachVariant)
{
    // Kind 0 is expected to show the sound pictures and kind 1 the micro pictures, each with its
    // own muted picture.
    const struct {
        int kind;
        bool vertical;
        QRgb icon;
        QRgb mutedIcon;
    } cases[] = {
        {0, false, qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {0, true, qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {1, false, qRgb(0, 0, 255), qRgb(255, 255, 0)},
        {1, true, qRgb(0, 0, 255), qRgb(255, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " vertical " << c.vertical);
        Show(c.kind, c.vertical);
        EXPECT_EQ(m_pSlider->minimum(), 0);
        EXPECT_EQ(m_pSlider->maximum(), 255);
        EXPECT_EQ(m_pSlider->value(), 0);
        EXPECT_EQ(m_pSlider->tickPosition(), QSlider::TicksBothSides);
        EXPECT_EQ(m_pSlider->tickInterval(), 25);
        EXPECT_EQ(m_pSlider->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(m_pSlider->toolTip(), QStringLiteral("change sound volume"));
        EXPECT_EQ(m_pButton->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(m_pButton->autoRaise());
        EXPECT_EQ(m_pButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(m_pButton->iconSize(), QSize(20, 20));
        EXPECT_EQ(m_pButton->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(m_pButton->toolTip(), QStringLiteral("click to mute"));
        EXPECT_EQ(IconColor(), c.icon);
        if (c.vertical) {
            EXPECT_EQ(m_pSlider->orientation(), Qt::Vertical);
            EXPECT_LE(m_pButton->height(), 24);
            // When vertical, the button lies wholly below the slider.
            EXPECT_GT(m_pButton->y(), m_pSlider->y() + m_pSlider->height() - 1);
        } else {
            EXPECT_EQ(m_pSlider->orientation(), Qt::Horizontal);
            EXPECT_LE(m_pButton->height(), 28);
            EXPECT_LE(m_pSlider->height(), 28);
            // When horizontal, the slider starts to the right of the button.
            EXPECT_GT(m_pSlider->x(), m_pButton->x() + m_pButton->width() - 1);
        }
        // The first click mutes, and the second click restores both the icon and the tooltip.
        ClickButton();
        EXPECT_EQ(IconColor(), c.mutedIcon);
        EXPECT_EQ(m_pButton->toolTip(), QStringLiteral("click to resume"));
        ClickButton();
        EXPECT_EQ(IconColor(), c.icon);
        EXPECT_EQ(m_pButton->toolTip(), QStringLiteral("click to mute"));
    }
}

TEST_F(SoundVolume, MissingPicturesAreHarmless)
{
    Show(0, false, false);
    QSignalSpy sent(m_pVolume, &TSoundVolume::sigVolumeChanged);
    ClickButton();
    ClickButton();
    // Without pictures, each click still sends once: mute, then un-mute.
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(m_pButton->toolTip(), QStringLiteral("click to mute"));
}

TEST_F(SoundVolume, OnlyTheUsersChangesAreSent)
{
    Show(0, false);
    QSignalSpy sent(m_pVolume, &TSoundVolume::sigVolumeChanged);
    // Volume set from code moves the slider silently, whether the value repeats, is clamped or is
    // clamped onto the current value.
    m_pVolume->SetVolume(100);
    m_pVolume->SetVolume(100);
    m_pVolume->SetVolume(900); // clamped to 255
    m_pVolume->SetVolume(900); // clamped onto the value it has
    EXPECT_EQ(m_pSlider->value(), 255);
    EXPECT_TRUE(sent.isEmpty());

    // The clamped value changed nothing, and left nothing behind that would swallow the
    // user's next move.
    ClickSliderBottom();
    // A click at the low end moves the slider to 0 and sends exactly that value once.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.takeFirst()[0].toInt(), 0);

    // After a silent move to 10, a click at the top is reported again, with 255.
    m_pVolume->SetVolume(10);
    ClickSliderTop();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][0].toInt(), 255);
    // The click leaves focus on the control itself, since the slider takes no focus.
    EXPECT_EQ(m_Window->focusWidget(), m_pVolume);
}

TEST_F(SoundVolume, MuteSendsZeroAndUnmuteTheSliderValue)
{
    Show(0, true);
    // Set before the spy exists, so this value is not counted.
    m_pVolume->SetVolume(120);
    QSignalSpy sent(m_pVolume, &TSoundVolume::sigVolumeChanged);

    // Muting sends 0 once and disables the slider.
    ClickButton();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.takeFirst()[0].toInt(), 0);
    EXPECT_FALSE(m_pSlider->isEnabled());
    EXPECT_EQ(m_Window->focusWidget(), m_pVolume);

    // A muted control ignores the slider, whoever moves it.
    ClickSliderTop();
    m_pVolume->SetVolume(200);
    // Setting the slider directly also sends nothing while muted, but its value becomes 210.
    m_pSlider->setValue(210);
    EXPECT_TRUE(sent.isEmpty());

    // Un-muting sends the slider's current value. That is 210, not the 120 set before muting or
    // the 200 set while muted.
    ClickButton();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.takeFirst()[0].toInt(), 210);
    EXPECT_TRUE(m_pSlider->isEnabled());
    ClickSliderTop();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][0].toInt(), 255);
}

TEST_F(SoundVolume, PlayStatesEnableAndDisable)
{
    Show(0, false);
    const struct {
        int state;
        bool enabled;
    } states[] = {{2, true}, {0, false}, {3, true}, {1, false}, {4, true}, {5, false}, {-1, false}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        m_pVolume->SetPlayState(s.state);
        EXPECT_EQ(m_pButton->isEnabled(), s.enabled);
        EXPECT_EQ(m_pSlider->isEnabled(), s.enabled);
    }
}

TEST_F(SoundVolume, MutedControlKeepsItsSliderOffThroughPlayStates)
{
    Show(0, false);
    // A state that enables the control, so the button can be clicked to mute.
    m_pVolume->SetPlayState(3);
    m_pVolume->SetVolume(80);
    ClickButton();

    // An enabling state brings the button back, but the slider stays off while muted.
    m_pVolume->SetPlayState(4);
    EXPECT_TRUE(m_pButton->isEnabled());
    EXPECT_FALSE(m_pSlider->isEnabled());

    m_pVolume->SetPlayState(1);
    EXPECT_FALSE(m_pButton->isEnabled());
    EXPECT_FALSE(m_pSlider->isEnabled());

    // Once a material is open again the control can be un-muted.
    m_pVolume->SetPlayState(2);
    EXPECT_TRUE(m_pButton->isEnabled());
    EXPECT_FALSE(m_pSlider->isEnabled());
    // Created after the state changes, so only the un-mute is counted. It sends 80, the volume set
    // before muting.
    QSignalSpy sent(m_pVolume, &TSoundVolume::sigVolumeChanged);
    ClickButton();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][0].toInt(), 80);
    EXPECT_TRUE(m_pSlider->isEnabled());
}

} // namespace
