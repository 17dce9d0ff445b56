#include "mtrlmake/wizard/WizardBase.h"

#include "foundation/app/AppDirs.h"
#include "foundation/widgets/ScreenFit.h"
#include "mtrlmake/convert/ConvertPageBase.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmCommon {

namespace {

// The wizard gives a page the height its size hint asks; a scroll area would ask too little for
// wrapped texts, whose height follows the width they get.
class CPageScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QWidget* content = widget();
        QSize hint = content->sizeHint();
        if (content->hasHeightForWidth() && viewport()->width() > 0)
            hint.setHeight(content->heightForWidth(viewport()->width()));
        return hint;
    }
};

// A wizard kept on a small screen has less room than its pages were laid out for: their content
// scrolls instead of being squeezed over itself.
void ScrollPageContent(QWizardPage* aPage)
{
    QLayout* content = aPage->layout();
    if (content == nullptr)
        return;
    auto* inner = new QWidget;
    inner->setLayout(content); // takes the layout and its widgets from the page
    auto* scroll = new CPageScrollArea(aPage);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    // The wizard's background shows through, as on a page without a scroll area.
    scroll->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(aPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

// The wizard's header takes its banner's size in device pixels for its own, but draws it at its
// size in units: a picture drawn for high resolution would make the header twice as large as the
// banner it shows.
QPixmap AtOnePixelPerUnit(const QPixmap& aPicture)
{
    if (aPicture.isNull() || aPicture.devicePixelRatio() == 1.0)
        return aPicture;
    QImage image = aPicture.toImage().scaled(aPicture.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
    image.setDevicePixelRatio(1.0);
    return QPixmap::fromImage(image);
}

// The label the wizard shows the current page's intro or conclusion picture in: the one tall
// picture outside the pages.
QLabel* WatermarkLabel(QWizard* aWizard)
{
    for (QLabel* label : aWizard->findChildren<QLabel*>()) {
        if (label->pixmap().isNull() || label->pixmap().deviceIndependentSize().height() < 100)
            continue;
        bool inPage = false;
        for (QWidget* w = label->parentWidget(); w != nullptr && w != aWizard; w = w->parentWidget())
            inPage = inPage || qobject_cast<QWizardPage*>(w) != nullptr;
        if (!inPage)
            return label;
    }
    return nullptr;
}

// The intro and conclusion pictures are the wizard's tallest part: on a screen without room for
// them (a scale factor of 2 on 1280x720) the wizard's layout gives them less than their height,
// and they are drawn smaller to that room rather than cut.
void FitWatermark(QWizard* aWizard)
{
    QWizardPage* page = aWizard->currentPage();
    QLabel* label = WatermarkLabel(aWizard);
    if (page == nullptr || label == nullptr || !label->isVisible())
        return;
    QPixmap picture = page->pixmap(QWizard::WatermarkPixmap);
    const qreal height = picture.deviceIndependentSize().height();
    const int room = label->height();
    if (picture.isNull() || room <= 0 || height <= room)
        return;
    picture.setDevicePixelRatio(picture.devicePixelRatio() * height / room);
    page->setPixmap(QWizard::WatermarkPixmap, picture);
}

// Once the wizard's layout has placed the picture.
void FitWatermarkLater(QWizard* aWizard)
{
    QTimer::singleShot(0, aWizard, [aWizard] { FitWatermark(aWizard); });
}

// Qt opens a window at two thirds of the screen at most, and a wizard's size hint is the current
// page's: on a 1280x720 screen that has the room, the pages would scroll. The wizard grows to the
// page it shows, and never shrinks. Returns what the page asks for.
QSize GrowToPage(QWizard* aWizard)
{
    const QSize needs = aWizard->sizeHint();
    const QSize room = UIBase::RoomOnScreen(aWizard);
    if (!room.isEmpty())
        aWizard->resize(aWizard->size().expandedTo(needs.boundedTo(room)));
    return needs;
}

// The pages are added after the look is set, by the wizards' constructors. On Show the wizard has
// been kept on the screen (that filter comes first); where even its smallest size has the room its
// pages asked for, they stay as they are. A window manager lets the user make it that small.
class CPageScroll : public QObject {
public:
    explicit CPageScroll(QWizard* aWizard) : QObject(aWizard) {}
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        auto* wizard = qobject_cast<QWizard*>(aWatched);
        if (aEvent->type() != QEvent::Show || wizard == nullptr || wizard != parent())
            return false;
        const QSize needs = GrowToPage(wizard);
        const QSize least = wizard->minimumSize();
        if (needs.width() > least.width() || needs.height() > least.height()) {
            for (const int id : wizard->pageIds()) {
                QWizardPage* page = wizard->page(id);
                if (!m_Done.contains(page)) {
                    m_Done.append(page);
                    ScrollPageContent(page);
                }
            }
        }
        FitWatermarkLater(wizard);
        return false;
    }

private:
    QList<QWizardPage*> m_Done;
};

} // namespace

void SetWizardLook(QWizard* aWizard)
{
    // The classic look of the platform's default style draws neither the banner nor the intro
    // and conclusion pictures; this one draws both.
    aWizard->setWizardStyle(QWizard::ModernStyle);
    aWizard->setMinimumSize(600, 450);
    aWizard->installEventFilter(new CPageScroll(aWizard));
    // A page may change its picture when it is entered (the conclusion's tells how the run went).
    QObject::connect(aWizard, &QWizard::currentIdChanged, aWizard, [aWizard] {
        if (aWizard->isVisible())
            GrowToPage(aWizard);
        FitWatermarkLater(aWizard);
    });
    UIBase::KeepOnScreen(aWizard);
    for (QWizard::WizardButton which : {QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton})
        aWizard->button(which)->setFocusPolicy(Qt::NoFocus);
    aWizard->setPixmap(QWizard::BannerPixmap, AtOnePixelPerUnit(NmResources::LoadPicture(
                                                  GetImagesDir() + QLatin1String(NmResources::kImage_Banner))));
    aWizard->setPixmap(QWizard::BackgroundPixmap,
                       NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledBackground)));
    aWizard->setButtonLayout(
        {QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton, QWizard::CancelButton});
}

bool AskCloseWizard(QWidget* aParent, bool aConverting)
{
    if (aConverting) {
        QMessageBox box(QMessageBox::Information, QCoreApplication::translate("QtAppBase", "Warning"),
                        QCoreApplication::translate("TMtrlMgrDialog", "First stop converting"), QMessageBox::Yes,
                        aParent);
        box.setDefaultButton(QMessageBox::Yes);
        box.exec();
        return false;
    }
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("QtAppBase", "Info"),
                    QCoreApplication::translate("TMtrlMgrDialog", "Do you really want to close this wizard?"),
                    QMessageBox::Yes | QMessageBox::No, aParent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ApplyConvertStatus(QWizard* aWizard, EuConvertStatus aStatus, bool& aConverting)
{
    aConverting = aStatus == kConvertStatus_Converting;
    switch (aStatus) {
    case kConvertStatus_Converting:
        aWizard->button(QWizard::BackButton)->setEnabled(false);
        aWizard->button(QWizard::CancelButton)->setEnabled(false);
        break;
    case kConvertStatus_Finished:
        aWizard->button(QWizard::CancelButton)->setEnabled(true);
        aWizard->next();
        break;
    case kConvertStatus_FinishedWithError:
        aWizard->button(QWizard::BackButton)->setEnabled(true);
        aWizard->button(QWizard::NextButton)->setEnabled(false);
        aWizard->button(QWizard::CancelButton)->setEnabled(true);
        break;
    default:
        aWizard->button(QWizard::BackButton)->setEnabled(true);
        aWizard->button(QWizard::CancelButton)->setEnabled(true);
        break;
    }
}

TWizardBase::TWizardBase(QWidget* aParent, Qt::WindowFlags aFlags) : QWizard(aParent, aFlags)
{
    mSelOutPage = new TSelOutPage(this);
    mConclusionPage = new TConclusionPage(this);
    mConclusionPage->SetTallySource([this] { return mConvertPage ? mConvertPage->Tally() : SConvertTally(); });
    SetWizardLook(this);
    connect(this, &QWizard::currentIdChanged, this, &TWizardBase::Wizard_currentIdChanged);
}

void TWizardBase::AdoptConvertPage(TConvertPageBase* aPage)
{
    mConvertPage = aPage;
    connect(aPage, &TConvertPageBase::sigConvertingStateChanged, this,
            &TWizardBase::mConvertPage_sigConvertingStateChanged);
    connect(aPage, &TConvertPageBase::mtrlMgrChanged, this, &TWizardBase::sigMtrlLibChanged);
    connect(aPage, &TConvertPageBase::sigReplacingMtrl, this, &TWizardBase::sigReplacingMtrl);
}

int TWizardBase::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr)
{
    m_pMtrlMgr = aMtrlMgr;
    mSelOutPage->SetMtrlMgr(aMtrlMgr);
    if (mConvertPage)
        mConvertPage->SetMtrlMgr(aMtrlMgr);
    return 0;
}

int TWizardBase::SetSelLibDir(const QString& aDir) { return mSelOutPage->SetSelLibDir(aDir); }

void TWizardBase::Wizard_currentIdChanged(int) {}

void TWizardBase::mConvertPage_sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus)
{
    ApplyConvertStatus(this, aConvStatus, m_bConverting);
}

void TWizardBase::reject()
{
    if (AskCloseWizard(this, m_bConverting))
        QWizard::reject();
}

void TWizardBase::closeEvent(QCloseEvent* aEvent)
{
    if (AskCloseWizard(this, m_bConverting)) {
        QWizard::reject();
        aEvent->accept();
    } else
        aEvent->ignore();
}

} // namespace NmCommon
} // namespace NmMtrlMake
