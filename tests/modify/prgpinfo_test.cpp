// The paragraph list: rows and the current paragraph's box on a material of six paragraphs,
// selection and merging, double clicks, and a moved delimiter's two cells.
#include "modify/prgp/ModiPrgpInfo.h"
#include "modify/timeedit/ModifyPosWidget.h"
#include "foundation/widgets/ZorSpinBox.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/MsgBoxWatcher.h"

#include <QFile>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

// Lets gtest print QString operands of failed expectations as quoted text. Without it, they would
// be printed as raw object bytes.
inline void PrintTo(const QString& aText, std::ostream* aOut) { *aOut << '"' << aText.toStdString() << '"'; }

using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
using NmPlayMtrlModi::NmChpt::FModiPrgpInfo;

namespace {

// Twelve dialogues, dialogue i at [1000 i + 100, 1000 i + 800]; paragraph k covers dialogues
// 2k and 2k + 1, [2000 k, 2000 k + 2000).
class PrgpInfo : public ::testing::Test {
protected:
    // The material must be created and saved before it is loaded into a separate IMtrlInfo. The
    // list is then opened on that loaded copy, never on the creating object.
    void SetUp() override
    {
        ParlaTest::EnsureGuiApp();
        const QString base = m_Dir.filePath(QStringLiteral("prgp"));
        const QByteArray base8 = QFile::encodeName(base);
        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        // The counts 6 and 12 match the loops below, which fill in one time range per paragraph
        // and one begin and end per dialogue.
        ASSERT_EQ(0, create->CreateMtrl(base, base8.constData(), 6, 12, QStringLiteral("ogg"), "hst", kDilgKind_Txt));
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < 12; ++i) {
            // For example, dialogue 3 spans 3100..3800, so each paragraph of 2000 ms holds exactly
            // two dialogues.
            fixed->setDilgBeginMs(i, 1000 * i + 100);
            fixed->setDilgEndMs(i, 1000 * i + 800);
        }
        for (int k = 0; k < 6; ++k)
            fixed->setPrgpTimeRange(k, 2000 * k, 2000 * k + 2000);
        ASSERT_EQ(0, create->SaveToMtrlFile());
        m_Info.reset(NmMtrlInfo::CreateMtrlInfo());
        m_Info->SetHistFileExt("hst");
        ASSERT_EQ(0, m_Info->LoadFromMtrlFile(base, base8.constData()));
        // The duration is the end of the last paragraph, 12000 ms.
        m_Info->GetMtrlInfoFixed()->setMtrlDurationMs(12000);
        m_List = std::make_unique<FModiPrgpInfo>();
        m_List->SetMtrl(m_Info.get());
        m_List->OpenMtrl(nullptr);
    }

    // Joins each row's three cells as "first second-third", for example "#1 0-2000".
    QStringList Rows()
    {
        QStringList rows;
        QStandardItemModel* model = m_List->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->item(r, 0)->text() + QLatin1Char(' ') + model->item(r, 1)->text() + QLatin1Char('-') +
                        model->item(r, 2)->text();
        return rows;
    }

    // The box: title, times and dialogue range.
    QString Box()
    {
        // For example, paragraph 4 gives "Current Paragraph No.4 6000-8000 d6-7": its times, then
        // the spin boxes' first and last dialogue.
        return m_List->GroupCurPrgp()->title() + QStringLiteral(" %1-%2 d%3-%4")
                                                     .arg(m_List->PosCurPrgpBegin()->GetTimeMs())
                                                     .arg(m_List->PosCurPrgpEnd()->GetTimeMs())
                                                     .arg(m_List->SpinCurPrgpBeginDilg()->value())
                                                     .arg(m_List->SpinCurPrgpEndDilg()->value());
    }

    QList<int> SelectedRows()
    {
        QList<int> rows;
        for (const QModelIndex& index : m_List->PrgpView()->selectionModel()->selectedRows())
            rows << index.row();
        // Sorted, so comparisons do not depend on the order in which the selection model reports
        // rows.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Selects rows aFirst..aLast at once, as a shift-click does.
    void Select(int aFirst, int aLast)
    {
        QStandardItemModel* model = m_List->Model();
        // The range spans columns 0 to 2 so that whole rows are selected and selectedRows()
        // reports them.
        m_List->PrgpView()->selectionModel()->select(QItemSelection(model->index(aFirst, 0), model->index(aLast, 2)),
                                                     QItemSelectionModel::ClearAndSelect);
    }

    // Declared first, so it is destroyed last, after the list and the material that use its files.
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Info;
    std::unique_ptr<FModiPrgpInfo> m_List;
};

TEST_F(PrgpInfo, RowsAndTheCurrentParagraph)
{
    EXPECT_EQ(
        QStringList({"#1 0-2000", "#2 2000-4000", "#3 4000-6000", "#4 6000-8000", "#5 8000-10000", "#6 10000-12000"}),
        Rows());
    // No position has been set yet, so all four editors of the current paragraph start disabled.
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_List->PosCurPrgpBegin(), m_List->PosCurPrgpEnd(),
                                         m_List->SpinCurPrgpBeginDilg(), m_List->SpinCurPrgpEndDilg()})
        EXPECT_FALSE(editor->isEnabled());

    // Which paragraph a position shows: an existing delimiter the one after it, a plain or
    // proposed position the one that holds its time; past the last row the last one.
    const struct {
        // The first number is the type, then the delimiter index, then the time in ms.
        SActvPrgpDlmt pos;
        QString box;
    } cases[] = {
        {{1, 2, 6000}, "Current Paragraph No.4 6000-8000 d6-7"},
        {{0, 0, 2500}, "Current Paragraph No.2 2000-4000 d2-3"},
        {{2, 4, 9500}, "Current Paragraph No.5 8000-10000 d8-9"},
        {{1, 9, 0}, "Current Paragraph No.6 10000-12000 d10-11"},
    };
    for (const auto& c : cases) {
        SActvPrgpDlmt pos = c.pos;
        // SetActvPrgpDlmt takes a non-const pointer, so each const case is copied first.
        m_List->SetActvPrgpDlmt(&pos);
        EXPECT_EQ(c.box, Box());
        // Exactly the current row is selected, whichever way the position chose it.
        EXPECT_EQ(QList<int>({m_List->CurPrgpIndx()}), SelectedRows());
    }
}

TEST_F(PrgpInfo, SelectionShowsOneAndMergesARun)
{
    Select(3, 3);
    EXPECT_EQ(QStringLiteral("Current Paragraph No.4 6000-8000 d6-7"), Box());
    EXPECT_EQ(QList<int>({3}), SelectedRows());
    // A single selected row cannot be merged.
    EXPECT_FALSE(m_List->BttnMerge()->isEnabled());

    Select(1, 4);
    EXPECT_TRUE(m_List->BttnMerge()->isEnabled());
    // Selecting rows 1..4 enables merging, and the box keeps paragraph 4, which lies inside that
    // run.
    EXPECT_EQ(QStringLiteral("Current Paragraph No.4 6000-8000 d6-7"), Box());

    QSignalSpy changed(m_List.get(), &FModiPrgpInfo::sigPrgpInfoChanged);
    m_List->BttnMerge()->click();
    EXPECT_EQ(1, changed.count());
    // The rows are read only after RefreshMtrl rebuilds the list from the material.
    m_List->RefreshMtrl(nullptr);
    // Paragraphs #2..#5 became one paragraph, 2000-10000, leaving three rows.
    EXPECT_EQ(QStringList({"#1 0-2000", "#2 2000-10000", "#3 10000-12000"}), Rows());

    // One undo step brings the four paragraphs back.
    bool more = true;
    int ms = -1;
    // more comes back false: the merge was the only step recorded.
    m_Info->GetMtrlInfoModify()->Undo(&more, &ms);
    EXPECT_FALSE(more);
    m_List->RefreshMtrl(nullptr);
    EXPECT_EQ(6, m_List->Model()->rowCount());
}

TEST_F(PrgpInfo, DoubleClickReportsTheDelimiterBeforeTheRow)
{
    // Registered so that QSignalSpy can store the SActvPrgpDlmt argument.
    qRegisterMetaType<SActvPrgpDlmt>();
    QSignalSpy spy(m_List.get(), &FModiPrgpInfo::sigPrgpPosChanged);
    for (int row : {0, 3}) {
        // Row 0 gives type 0 at 0 ms. Row 3 gives delimiter 2, the one ending row 2, at 6000, the
        // start of row 3.
        m_List->mPrgpView_doubleClicked(m_List->Model()->index(row, 1));
        // takeFirst empties the spy, so each double click must add exactly one signal.
        ASSERT_EQ(1, spy.count());
        const auto pos = spy.takeFirst().at(0).value<SActvPrgpDlmt>();
        if (row == 0) {
            EXPECT_EQ(0, pos.mType);
            EXPECT_EQ(0, pos.mMs);
        } else {
            EXPECT_EQ(1, pos.mType);
            EXPECT_EQ(2, pos.mDlmtIndx);
            EXPECT_EQ(6000, pos.mMs);
        }
        EXPECT_EQ(row, m_List->CurPrgpIndx());
    }
}

TEST_F(PrgpInfo, MovedDelimiterUpdatesItsTwoCells)
{
    // Moves delimiter 2, between rows 2 and 3, in the material. SetDlmtTime then copies it into
    // both cells that show it.
    ASSERT_EQ(0, m_Info->GetMtrlInfoModify()->SetPrgpDelimitMs(2, 5950));
    EXPECT_EQ(0, m_List->SetDlmtTime(2));
    EXPECT_EQ(QStringLiteral("#3 4000-5950"), Rows()[2]);
    EXPECT_EQ(QStringLiteral("#4 5950-8000"), Rows()[3]);
    // Index 5 is accepted; 6 and -1 return -1.
    EXPECT_EQ(0, m_List->SetDlmtTime(5));
    EXPECT_EQ(-1, m_List->SetDlmtTime(6));
    EXPECT_EQ(-1, m_List->SetDlmtTime(-1));
}

// A material of more than 9,999 dialogues: the box's dialogue range is not cut.
TEST(PrgpInfoLong, DialogueRangeBoxesAreWideEnoughForFiveDigits)
{
    ParlaTest::EnsureGuiApp();
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("long"));
    const QByteArray base8 = QFile::encodeName(base);
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    // One paragraph holding 12345 dialogues, so the largest dialogue index, 12344, has five
    // digits.
    ASSERT_EQ(0, create->CreateMtrl(base, base8.constData(), 1, 12345, QStringLiteral("ogg"), "hst", kDilgKind_Txt));
    for (int i = 0; i < 12345; ++i) {
        create->GetMtrlInfoCreateFixed()->setDilgBeginMs(i, 100 * i);
        create->GetMtrlInfoCreateFixed()->setDilgEndMs(i, 100 * i + 50);
    }
    create->GetMtrlInfoCreateFixed()->setPrgpTimeRange(0, 0, 1234500);
    ASSERT_EQ(0, create->SaveToMtrlFile());
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    info->SetHistFileExt("hst");
    ASSERT_EQ(0, info->LoadFromMtrlFile(base, base8.constData()));
    FModiPrgpInfo list;
    list.SetMtrl(info.get());
    list.OpenMtrl(nullptr);
    const QList<UIBase::QZorSpinBox*> boxes = list.findChildren<UIBase::QZorSpinBox*>();
    int ranges = 0;
    for (UIBase::QZorSpinBox* box : boxes) {
        // Only the two dialogue-range boxes have the last dialogue index as their maximum.
        if (box->maximum() != 12344)
            continue; // the time fields' boxes
        ++ranges;
        // A maximum width below the size hint would clip the five-digit value.
        EXPECT_GE(box->maximumWidth(), box->sizeHint().width());
    }
    // The begin and end dialogue boxes.
    EXPECT_EQ(2, ranges);
}

} // namespace
