// The VobSub wizard end to end on the real engines: a movie and a two-language VobSub file made
// by spumux (the ".sub" beside the index or inside a ".rar") become a material whose dialogues
// carry the pictures unchanged and which intensive listening shows; a ".sub" the engine cannot
// read shows its message and the wizard goes on with another file.
#include "CreationWizardTest.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "modify/script/DilgItemPixmap.h"
#include "modify/script/DrawMtrlModify.h"
#include "modify/script/DrawScriptModi.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/vobsub/SelVobSubLangIndx.h"
#include "mtrlmake/vobsub/VobSubPages.h"
#include "mtrlmake/vobsub/VobSubSelLangIndxPage.h"
#include "mtrlmake/vobsub/VobSubWizard.h"
#include "study/lrnmode/LrnModeListen.h"
#include "study/script/DilgPixmapItemDiff.h"
#include "study/script/DrawMtrlLrnDilg.h"
#include "study/script/DrawScriptLrnDilg.h"
#include "support/AudioFixtures.h"
#include "support/Mf2VobSubReader.h"
#include "support/MsgBoxWatcher.h"
#include "support/SpumuxVobSub.h"
#include "support/StoredRarWriter.h"
#include "support/Tools.h"
#include "support/WizardDriver.h"
#include "foundation/widgets/DispLogsWidget.h"

#include <QComboBox>
#include <QDir>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmVobSub;

namespace {

const std::vector<ParlaTest::SSpumuxStream> kStreams = {
    {"en",
     {{1000, 2500, "Where were you last night?"}, {4000, 5500, "At the station."}, {8000, 9500, "It never came."}}},
    {"de", {{1000, 2400, "Wo warst du gestern Nacht?"}, {4100, 5500, "Am Bahnhof."}, {8000, 9600, "Er kam nie."}}},
};

void Click(QAbstractButton* aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }

// The rows of a script scene that show a picture; each keeps it while the material decodes other
// pictures (the material reuses one buffer for them, and a row must not draw from it).
template <class TItem>
void ExpectRowsKeepTheirPictures(QGraphicsScene* aScene, NmMtrlInfo::IMtrlInfoFixed* aFixed, int aRows)
{
    std::vector<std::pair<TItem*, QImage>> rows;
    for (QGraphicsItem* item : aScene->items()) {
        auto* row = dynamic_cast<TItem*>(item);
        if (row && !row->pixmap().isNull())
            rows.push_back({row, row->pixmap().toImage().copy()});
    }
    EXPECT_EQ(size_t(aRows), rows.size());
    for (int i = 0; i < 3; ++i) {
        const uint32_t* pixels = nullptr;
        int width = 0, height = 0;
        aFixed->getDilgTranBitmap(i, 40 + 10 * i, &pixels, &width, &height);
    }
    for (const auto& [row, shown] : rows)
        EXPECT_TRUE(shown == row->pixmap().toImage()) << "the picture of a row changed";
}

class VobSubWizard : public ParlaTest::CreationWizardTest {
protected:
    static void SetUpTestSuite()
    {
        CreationWizardTest::SetUpTestSuite();
        if (HasFatalFailure())
            return;
        QDir().mkpath(In(""));
        // One audio stream: the audio page passes by itself.
        ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(In("Night Train.mkv"),
                                              {"-f", "lavfi", "-i", "color=c=gray:s=160x120:r=5:d=12", "-f", "lavfi",
                                               "-i", "sine=f=440:d=12", "-c:v", "mpeg4", "-c:a", "aac"}));
        ParlaTest::SVobSubPair pair;
        const std::string made = ParlaTest::MakeSpumuxVobSub(s_Dir->path(), kStreams, &pair, &s_Units);
        ASSERT_TRUE(made.empty()) << made;
        QByteArray idx, sub;
        ParlaTest::WriteVobSubPair(pair, &idx, &sub);
        ASSERT_TRUE(ParlaTest::WriteAll(In("Night Train.idx"), idx));
        ASSERT_TRUE(ParlaTest::WriteAll(In("Night Train.sub"), sub));
        // The same subtitles with the ".sub" packed, and once more in an archive cut short.
        ASSERT_TRUE(ParlaTest::WriteAll(In("Packed.idx"), idx));
        ASSERT_TRUE(ParlaTest::WriteAll(In("Packed.rar"), ParlaTest::BuildStoredRar({{"Packed.sub", sub}})));
        // A ".sub" cut short, and one that holds nothing.
        ASSERT_TRUE(ParlaTest::WriteAll(In("Cut.idx"), idx));
        ASSERT_TRUE(ParlaTest::WriteAll(In("Cut.sub"), sub.left(sub.size() / 2)));
        ASSERT_TRUE(ParlaTest::WriteAll(In("Empty.idx"), idx));
        ASSERT_TRUE(ParlaTest::WriteAll(In("Empty.sub"), QByteArray()));
        ASSERT_TRUE(ParlaTest::WriteAll(In("Damaged.idx"), idx));
        const QByteArray rar = ParlaTest::BuildStoredRar({{"Damaged.sub", sub}});
        ASSERT_TRUE(ParlaTest::WriteAll(In("Damaged.rar"), rar.left(rar.size() / 2)));
    }

    void SetUp() override
    {
        CreationWizardTest::SetUp();
        if (!HasFatalFailure())
            StartWizard();
    }
    // A new wizard on its input page.
    void StartWizard()
    {
        m_Wizard = std::make_unique<TVobSubWizard>();
        m_Wizard->SetMtrlMgr(&m_Mgr);
        m_Wizard->show();
        Click(Next());
        ASSERT_EQ(1, m_Wizard->currentId());
    }

    static QString In(const QString& aName) { return s_Dir->path() + "/in/" + aName; }
    QAbstractButton* Next() const { return m_Wizard->button(QWizard::NextButton); }
    QAbstractButton* Back() const { return m_Wizard->button(QWizard::BackButton); }
    TSelVobSubLangIndx* Target() const { return m_Wizard->LangPage()->Target(); }
    TSelVobSubLangIndx* Native() const { return m_Wizard->LangPage()->Native(); }

    // Picks the files on the input page and goes to the language page (the audio page passes
    // by itself); returns the message boxes shown on the way.
    QList<ParlaTest::SeenMsgBox> ToLangPage(const QString& aIdx)
    {
        TVobSubInputPage* input = m_Wizard->InputPage();
        EXPECT_TRUE(ParlaTest::AnswerFileDialog({In(aIdx)}, [&] { Click(input->VobSubInput()->BttnBrowse()); }));
        if (input->MediaInput()->GetFileName().isEmpty()) {
            EXPECT_TRUE(ParlaTest::AnswerFileDialog({In("Night Train.mkv")},
                                                    [&] { Click(input->MediaInput()->BttnBrowse()); }));
        }
        return ParlaTest::WatchMsgBoxes([&] {
            Click(Next());
            EXPECT_TRUE(QTest::qWaitFor([&] { return m_Wizard->currentId() == m_Wizard->LangIndxPageId(); }, 5000));
        });
    }
    // Back from the language page passes over the audio page to the input page.
    void BackToInputPage()
    {
        Click(Back());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_Wizard->currentId() == 1; }, 5000));
    }
    static QStringList Entries(TSelVobSubLangIndx* aSel)
    {
        QStringList entries;
        for (int i = 0; i < aSel->Combo()->count(); ++i)
            entries << aSel->Combo()->itemText(i);
        return entries;
    }

    static inline std::vector<std::vector<QByteArray>> s_Units;
    std::unique_ptr<TVobSubWizard> m_Wizard;
};

TEST_F(VobSubWizard, MakesAMaterialWithBothLanguagesPicturesThatIntensiveListeningShows)
{
    struct SCase {
        const char* idx;
        const char* name;
    };
    for (const SCase& c : {SCase{"Night Train.idx", "Night Train"}, SCase{"Packed.idx", "Packed"}}) {
        SCOPED_TRACE(c.idx);
        StartWizard();
        EXPECT_TRUE(ToLangPage(c.idx).isEmpty());
        const QStringList entries = {"English", "German", "None"};
        EXPECT_EQ(entries, Entries(Target()));
        EXPECT_EQ(entries, Entries(Native()));
        EXPECT_FALSE(Target()->ImageLabel()->pixmap().isNull());
        Native()->Combo()->setCurrentIndex(1);
        Native()->BttnNext()->click();
        EXPECT_EQ(1, Native()->CurDilgIndx());
        EXPECT_FALSE(Native()->ImageLabel()->pixmap().isNull());

        // Back from the name page shows the file again from its first stream.
        Click(Next());
        ASSERT_EQ(4, m_Wizard->currentId());
        QLineEdit* name = m_Wizard->ChangeMtrlNamePage()->EditName();
        EXPECT_EQ("Night Train", name->text()); // the movie's name
        Click(Back());
        ASSERT_EQ(3, m_Wizard->currentId());
        EXPECT_EQ(0, Native()->Combo()->currentIndex());
        EXPECT_EQ(3, Native()->Combo()->count());
        Native()->Combo()->setCurrentIndex(1);

        Click(Next());
        ASSERT_EQ(4, m_Wizard->currentId());
        name->selectAll();
        QTest::keyClicks(name, c.name);
        Click(Next()); // output: the library
        Click(Next());
        ASSERT_EQ(6, m_Wizard->currentId());
        Click(m_Wizard->ConvertPageSingle()->BttnStart());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_Wizard->currentId() == 7; }, 30000))
            << m_Wizard->ConvertPageSingle()->DispLogs()->findChild<QTextEdit*>()->toPlainText().toStdString();
        EXPECT_TRUE(m_Wizard->ConclusionPage()->Label()->text().contains("finished successfully"));

        // Each English picture with its German one, the packets as spumux made them.
        const QString base = m_Lib.path() + "/" + c.name;
        ParlaTest::SMf2VobSub stored;
        ASSERT_TRUE(ParlaTest::ReadMf2VobSub(ParlaTest::ReadAll(base + ".mf2"), stored));
        EXPECT_EQ(1, stored.dilgKind);
        EXPECT_EQ("en", stored.origId);
        EXPECT_EQ("de", stored.tranId);
        ASSERT_EQ(3u, stored.dilgs.size());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(kStreams[0].lines[size_t(i)].beginMs, stored.dilgs[size_t(i)].beginMs);
            EXPECT_EQ(s_Units[0][size_t(i)], stored.OrigPacket(i)) << i;
            EXPECT_EQ(s_Units[1][size_t(i)], stored.TranPacket(i)) << i;
        }
        EXPECT_NE(nullptr, m_Mgr.FindItem(base));

        // Intensive listening shows a picture in both columns of every dialogue.
        std::shared_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
        ASSERT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        NmLrnMode::TLrnModeListen frame;
        frame.SetMtrl(info.get());
        frame.SetSetting(s_Setting.get());
        frame.resize(1000, 700);
        ASSERT_EQ(0, frame.Activate());
        frame.show();
        for (auto* column : {frame.GetDrawMtrl()->TargetColumn(), frame.GetDrawMtrl()->NativeColumn()}) {
            ExpectRowsKeepTheirPictures<UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgPixmapItemDiff>(
                column->Scene(), info->GetMtrlInfoFixed(), 3);
        }
        frame.DeActivate();
        frame.CloseMtrl();

        // So does the script editor of the editing mode.
        UIDrawMtrl::WDrawMtrlModify editor;
        editor.resize(900, 600);
        editor.SetMtrl(info.get());
        editor.MtrlOpened();
        NmMtrlInfo::IMtrlInfoFixed* fixed = info->GetMtrlInfoFixed();
        editor.SetActvDilgPos(
            {NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, 0, fixed->getDilgBeginMs(0), fixed->getDilgEndMs(0)});
        editor.show();
        ExpectRowsKeepTheirPictures<UIDrawMtrl::UiDrawScriptModi::TDilgItemPixmap>(editor.DrawScene(),
                                                                                   info->GetMtrlInfoFixed(), 6);
        editor.MtrlClosed();
    }
}

TEST_F(VobSubWizard, SubTheEngineCannotReadShowsTheMessageAndAnotherFileGoesOn)
{
    // A good file first, left by Back without passing the page's own close.
    ASSERT_TRUE(ToLangPage("Night Train.idx").isEmpty());
    ASSERT_EQ(3, Target()->Combo()->count());
    BackToInputPage();

    const auto boxes = ToLangPage("Damaged.idx");
    ASSERT_EQ(1, boxes.size());
    EXPECT_EQ("Error", boxes[0].title);
    for (TSelVobSubLangIndx* sel : {Target(), Native()}) {
        EXPECT_EQ(0, sel->Combo()->count()); // nothing of the earlier file is left to choose
        EXPECT_TRUE(sel->ImageLabel()->pixmap().isNull());
    }
    EXPECT_FALSE(Next()->isEnabled());
    EXPECT_TRUE(Back()->isEnabled());

    BackToInputPage();
    EXPECT_TRUE(ToLangPage("Packed.idx").isEmpty());
    EXPECT_EQ(3, Native()->Combo()->count());
    EXPECT_TRUE(Next()->isEnabled());
    Click(Next());
    EXPECT_EQ(4, m_Wizard->currentId());
    EXPECT_EQ("Night Train", m_Wizard->ChangeMtrlNamePage()->EditName()->text());
}

// A ".sub" cut short makes a material of the pictures it still holds and says how many were lost;
// one without any picture makes no material. Never a dialogue without a picture.
TEST_F(VobSubWizard, CutSubMakesOnlyDialoguesWithPicturesAndSaysHowManyWereLost)
{
    const struct {
        const char* idx;
        const char* name;
        bool made;
        const char* says;
    } cases[] = {{"Cut.idx", "Cut", true, "subtitle picture(s) missing from \""},
                 {"Empty.idx", "Empty", false, "No subtitle picture could be read from the file. \""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idx);
        StartWizard();
        ToLangPage(c.idx);
        ASSERT_EQ(m_Wizard->LangIndxPageId(), m_Wizard->currentId());
        Native()->Combo()->setCurrentIndex(1);
        Click(Next());
        ASSERT_EQ(4, m_Wizard->currentId());
        QLineEdit* name = m_Wizard->ChangeMtrlNamePage()->EditName();
        name->selectAll();
        QTest::keyClicks(name, c.name);
        Click(Next());
        Click(Next());
        ASSERT_EQ(6, m_Wizard->currentId());
        auto* convert = m_Wizard->ConvertPageSingle();
        const auto boxes = ParlaTest::WatchMsgBoxes([&] {
            Click(convert->BttnStart());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return m_Wizard->currentId() == 7 || convert->ConvState() == NmCommon::kConvState_MtrlError; },
                30000));
        });
        EXPECT_TRUE(boxes.isEmpty());
        const QString logs = convert->DispLogs()->findChild<QTextEdit*>()->toPlainText();
        EXPECT_TRUE(logs.contains(c.says + In(QString(c.name) + ".sub") + "\"")) << logs.toStdString();
        const QString base = m_Lib.path() + "/" + c.name;
        if (!c.made) {
            EXPECT_EQ(6, m_Wizard->currentId());
            EXPECT_FALSE(QFile::exists(base + ".mf2"));
            continue;
        }
        ASSERT_EQ(7, m_Wizard->currentId());
        EXPECT_TRUE(m_Wizard->ConclusionPage()->Label()->text().contains("1 made with warnings"));
        ParlaTest::SMf2VobSub stored;
        ASSERT_TRUE(ParlaTest::ReadMf2VobSub(ParlaTest::ReadAll(base + ".mf2"), stored));
        ASSERT_GE(stored.dilgs.size(), 1u);
        EXPECT_LT(stored.dilgs.size(), 3u);
        for (int i = 0; i < int(stored.dilgs.size()); ++i) {
            EXPECT_FALSE(stored.OrigPacket(i).isEmpty() && stored.TranPacket(i).isEmpty()) << i;
            EXPECT_EQ(s_Units[0][size_t(i)], stored.OrigPacket(i)) << i;
        }
    }
}

TEST_F(VobSubWizard, InputPageRefusesMissingFiles)
{
    struct SCase {
        const char* idx;
        const char* media;
        const char* message;
    } cases[] = {
        {"Night Train.idx", nullptr, "Multimedia file cannot be empty!"},
        {nullptr, "Night Train.mkv", "The subtile file cannot be empty simultaneously!"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.message);
        StartWizard();
        TVobSubInputPage* input = m_Wizard->InputPage();
        if (c.idx) {
            ASSERT_TRUE(ParlaTest::AnswerFileDialog({In(c.idx)}, [&] { Click(input->VobSubInput()->BttnBrowse()); }));
        }
        if (c.media) {
            ASSERT_TRUE(ParlaTest::AnswerFileDialog({In(c.media)}, [&] { Click(input->MediaInput()->BttnBrowse()); }));
        }
        const auto boxes = ParlaTest::WatchMsgBoxes([&] { Click(Next()); });
        ASSERT_EQ(1, boxes.size());
        EXPECT_EQ("Error", boxes[0].title);
        EXPECT_EQ(c.message, boxes[0].text);
        EXPECT_EQ(1, m_Wizard->currentId());
    }
}

} // namespace
