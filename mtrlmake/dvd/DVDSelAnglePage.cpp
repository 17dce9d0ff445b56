/*
 * Lists the disc's title sets, program chains and angles as a three-level tree, read through a
 * CDiscWait when the page opens, and shows the chosen angle's length, size and streams.
 * initializePage clears the tree and starts the reading; Listing_sigDone fills the tree and
 * selects the longest angle. That selection fills the stream tree and the counts that isComplete
 * checks. Only angle rows can stay selected. validatePage passes the set, chain and angle indices
 * to the ripper's Select, and the wizard moves on only when Select returns 0.
 */
#include "mtrlmake/dvd/DVDSelAnglePage.h"

#include "engines/api/DVDSubRipper.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/dvd/DVDTreeItem.h"
#include "mtrlmake/dvd/DVDWizardStage.h"
#include "mtrlmake/dvd/DiscBusyLine.h"
#include "mtrlmake/dvd/DiscWait.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

using NmDll::NmDVDRipper::IDVDSubRipper;

namespace NmMtrlMake {
namespace NmDVD {

namespace {

// Valid only for angle-level rows, which FillTree builds from IAngle pointers.
const IDVDSubRipper::IAngle* AngleOf(const TDVDTreeItem* aItem)
{
    return static_cast<const IDVDSubRipper::IAngle*>(aItem->m_pDVDObj);
}

} // namespace

TDVDSelAnglePage::TDVDSelAnglePage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TDVDSelAnglePage", "Select DVD PGC angle used to create material"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo1)));
    mDVDTree = new QTreeWidget(this);
    mDVDTree->setHeaderLabel(QCoreApplication::translate("TDVDSelAnglePage", "List all angle"));
    // The header text is set but not shown.
    mDVDTree->setHeaderHidden(true);
    // Even with single selection, the selection slot walks every selected item and keeps the
    // longest angle.
    mDVDTree->setSelectionMode(QAbstractItemView::SingleSelection);
    mDVDTree->setFocusPolicy(Qt::NoFocus);
    mStreamTree = new QTreeWidget(this);
    mStreamTree->setHeaderHidden(true);
    mStreamTree->setFocusPolicy(Qt::NoFocus);
    mLabelSelLength = new QLabel(this);
    mErrLine = new UIBase::TDispSingleErrorWidget(this);
    mBusyLine =
        new TDiscBusyLine(QCoreApplication::translate("TDVDSelAnglePage", "Reading the titles of the disc..."), this);
    // Created before any caller can run: CancelListing and IsListing use it without a null check.
    m_pListing = new CDiscWait(this);

    // The line shows beside the label, above the trees that are empty meanwhile.
    auto* top = new QHBoxLayout;
    top->setSpacing(15);
    top->addWidget(new QLabel(QCoreApplication::translate("TDVDInputPage", "Select angle"), this));
    top->addWidget(mBusyLine, 1);
    top->addStretch();
    auto* trees = new QHBoxLayout;
    trees->addWidget(mDVDTree);
    trees->addWidget(mStreamTree);
    auto* column = new QVBoxLayout(this);
    column->addSpacing(5);
    column->addLayout(top);
    column->addLayout(trees, 1);
    column->addSpacing(15);
    column->addWidget(mLabelSelLength);
    column->addSpacing(15);
    column->addWidget(mErrLine);
    column->addSpacing(5);

    connect(mDVDTree, &QTreeWidget::itemSelectionChanged, this, &TDVDSelAnglePage::mDVDTree_itemSelectionChanged);
    connect(m_pListing, &CDiscWait::sigDone, this, &TDVDSelAnglePage::Listing_sigDone);
}

void TDVDSelAnglePage::SetRipper(IDVDSubRipper* aRipper)
{
    // Cancelled first so a reading on the old ripper does not end in FillTree, which reads from
    // m_pRipper.
    CancelListing();
    m_pRipper = aRipper;
}

QString TDVDSelAnglePage::LengthText(int aSec, int aKb)
{
    // Splits the seconds into hours, minutes and seconds and the kilobytes into whole megabytes.
    // Example: 3725 s and 5242880 KB give "Selected length: 1:2:5  5120MByte"; minutes and seconds
    // are not zero-padded.
    return QStringLiteral("Selected length: %1:%2:%3  %4MByte")
        .arg(aSec / 3600)
        .arg((aSec % 3600) / 60)
        .arg(aSec % 60)
        .arg(aKb / 1024);
}

void TDVDSelAnglePage::initializePage()
{
    emit sigChangeWizardStage(kDVDStage_SelAngle);
    // The items point into the title list that the reading builds anew, and nothing of an
    // earlier disc may stay choosable.
    ClearTree();
    mErrLine->ClearErrText();
    // With no angle chosen, Next turns off while the titles are read.
    emit completeChanged();
    // Without a ripper, only the error shows; the tree stays empty and Next stays off.
    if (!m_pRipper) {
        mErrLine->SetErrText(CErrorProcessing::GetDVDRipErrText(kDVDRipErr_Unknown));
        return;
    }
    mBusyLine->SetBusy(true);
    m_pListing->Start(m_pRipper, CDiscWait::kCall_OpenIFO);
}

void TDVDSelAnglePage::cleanupPage()
{
    CancelListing();
    QWizardPage::cleanupPage();
}

void TDVDSelAnglePage::CancelListing()
{
    if (!m_pListing->IsRunning())
        return;
    m_pListing->Cancel();
    // The busy line goes off at once; the tree stays empty until the next reading.
    mBusyLine->SetBusy(false);
}

bool TDVDSelAnglePage::IsListing() const { return m_pListing->IsRunning(); }

void TDVDSelAnglePage::Listing_sigDone(int aCode)
{
    mBusyLine->SetBusy(false);
    // A failed reading leaves the tree empty with the error shown, so no angle can be chosen.
    if (aCode != 0)
        mErrLine->SetErrText(CErrorProcessing::GetDVDRipErrText(aCode));
    else
        FillTree();
}

void TDVDSelAnglePage::ClearTree()
{
    {
        // Signals are blocked so the selection slot does not run on rows being deleted; the lines
        // below reset what it would have reset.
        const QSignalBlocker block(mDVDTree);
        mDVDTree->clear();
    }
    mStreamTree->clear();
    mLabelSelLength->clear();
    m_pCurAngleItem = nullptr;
    m_AudioStreamCount = m_SubStreamCount = 0;
}

void TDVDSelAnglePage::FillTree()
{
    ClearTree();
    // longestSec starts at 0, so only an angle longer than 0 s is preselected, and on a tie the
    // first one met wins because the comparison is strict.
    TDVDTreeItem* longest = nullptr;
    int longestSec = 0;
    const IDVDSubRipper::ITitleSetList* sets = m_pRipper->GetTitleSets();
    // A null list, set or chain counts as empty and only removes those rows. Each row keeps its
    // index within its parent, which validatePage later passes to Select.
    const int setCount = sets ? sets->GetCount() : 0;
    for (int i = 0; i < setCount; ++i) {
        const IDVDSubRipper::ITitleSet* set = sets->GetItem(i);
        // Labels count from 0, as in VTS 0, PGC 0 and Angle 0.
        auto* setItem = new TDVDTreeItem(mDVDTree, QStringLiteral("VTS %1").arg(i), i, set);
        const int pgcCount = set ? set->GetCount() : 0;
        for (int j = 0; j < pgcCount; ++j) {
            const IDVDSubRipper::IProgramChain* pgc = set->GetItem(j);
            auto* pgcItem = new TDVDTreeItem(setItem, QStringLiteral("PGC %1").arg(j), j, pgc);
            const int angleCount = pgc ? pgc->GetCount() : 0;
            for (int k = 0; k < angleCount; ++k) {
                const IDVDSubRipper::IAngle* angle = pgc->GetItem(k);
                auto* angleItem = new TDVDTreeItem(pgcItem, QStringLiteral("Angle %1").arg(k), k, angle);
                const int sec = angle ? angle->GetLengthSec() : 0;
                if (sec > longestSec) {
                    longestSec = sec;
                    longest = angleItem;
                }
            }
        }
    }
    mErrLine->ClearErrText();
    // The set and chain above the longest angle are expanded and the angle is selected; the
    // selection slot then fills the streams and emits completeChanged.
    if (longest) {
        longest->m_pParentItem->m_pParentItem->setExpanded(true);
        longest->m_pParentItem->setExpanded(true);
        longest->setSelected(true);
    } else {
        emit completeChanged();
    }
}

void TDVDSelAnglePage::mDVDTree_itemSelectionChanged()
{
    // Non-angle rows are unselected with signals blocked so this slot does not run again; among
    // the selected angle rows the longest wins, and the first one met wins a tie.
    m_pCurAngleItem = nullptr;
    TDVDTreeItem* best = nullptr;
    int bestSec = 0;
    for (QTreeWidgetItem* selected : mDVDTree->selectedItems()) {
        auto* item = static_cast<TDVDTreeItem*>(selected);
        if (item->m_Level != TDVDTreeItem::kLevel_Angle) {
            const QSignalBlocker block(mDVDTree);
            item->setSelected(false);
            continue;
        }
        const int sec = AngleOf(item) ? AngleOf(item)->GetLengthSec() : 0;
        if (!best || sec > bestSec) {
            best = item;
            bestSec = sec;
        }
    }
    mErrLine->ClearErrText();
    // The streams and both counts are rebuilt from scratch on every selection change.
    mStreamTree->clear();
    m_AudioStreamCount = m_SubStreamCount = 0;
    if (!best) {
        mLabelSelLength->setText(QString());
        emit completeChanged();
        return;
    }
    m_pCurAngleItem = best;
    const IDVDSubRipper::IAngle* angle = AngleOf(best);
    mLabelSelLength->setText(LengthText(angle ? angle->GetLengthSec() : 0, angle ? angle->GetSizeKB() : 0));

    // Streams belong to the chain: the title set two levels up is asked with the chain's index.
    TDVDTreeItem* pgcItem = best->m_pParentItem;
    const auto* set = static_cast<const IDVDSubRipper::ITitleSet*>(pgcItem->m_pParentItem->m_pDVDObj);
    const IDVDSubRipper::IStreamList* streams = set ? set->GetStreams(pgcItem->m_Indx) : nullptr;
    const int count = streams ? streams->GetCount() : 0;
    // The audio and subtitle groups are always added, even when empty; streams of other kinds are
    // not listed, and a null name shows as an empty row.
    auto* audio = new QTreeWidgetItem(mStreamTree, QStringList(QStringLiteral("Audio streams")));
    for (int i = 0; i < count; ++i) {
        const IDVDSubRipper::IStream* s = streams->GetItem(i);
        if (s && s->GetKind() == NmDll::NmDVDRipper::kDVDStream_Audio) {
            new QTreeWidgetItem(audio, QStringList(QString::fromUtf8(s->GetName() ? s->GetName() : "")));
            ++m_AudioStreamCount;
        }
    }
    audio->setExpanded(true);
    auto* subs = new QTreeWidgetItem(mStreamTree, QStringList(QStringLiteral("Subtitle streams")));
    for (int i = 0; i < count; ++i) {
        const IDVDSubRipper::IStream* s = streams->GetItem(i);
        if (s && s->GetKind() == NmDll::NmDVDRipper::kDVDStream_Sub) {
            new QTreeWidgetItem(subs, QStringList(QString::fromUtf8(s->GetName() ? s->GetName() : "")));
            ++m_SubStreamCount;
        }
    }
    subs->setExpanded(true);
    emit completeChanged();
}

bool TDVDSelAnglePage::isComplete() const
{
    // With no angle chosen, Next is off and no message is shown.
    if (!m_pCurAngleItem)
        return false;
    // Both an audio stream and a subtitle stream are needed. Otherwise, each time the wizard asks,
    // the error line names what is missing, checking audio first.
    if (m_AudioStreamCount > 0 && m_SubStreamCount > 0)
        return true;
    mErrLine->SetErrText(m_AudioStreamCount <= 0
                             ? QCoreApplication::translate("TDVDInputPage", "No audio track exist!")
                             : QCoreApplication::translate("TDVDInputPage", "No subtitle stream exist!"));
    return false;
}

bool TDVDSelAnglePage::validatePage()
{
    // Without an angle or a ripper, Next does nothing.
    if (!m_pCurAngleItem || !m_pRipper)
        return false;
    // Select runs inside this call, so the window waits, with the wait cursor shown meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDVDTreeItem* pgc = m_pCurAngleItem->m_pParentItem;
    // Each index is the row's position in its parent; for example VTS 1, PGC 0, Angle 2 gives
    // Select(1, 0, 2).
    const int code = m_pRipper->Select(pgc->m_pParentItem->m_Indx, pgc->m_Indx, m_pCurAngleItem->m_Indx);
    QApplication::restoreOverrideCursor();
    // A nonzero code keeps the wizard on this page and shows the message.
    if (code != 0) {
        mErrLine->SetErrText(CErrorProcessing::GetDVDRipErrText(code));
        return false;
    }
    mErrLine->ClearErrText();
    // Tells the wizard that the choice is made before it moves on.
    emit sigChangeWizardStage(kDVDStage_Idle);
    return true;
}

} // namespace NmDVD
} // namespace NmMtrlMake
