// The language page of the VobSub wizards over the real VobSub engine: streams listed with a
// "None" entry, pictures browsed, the choice written into the job, the files reopened on a
// second visit, a file the engine refuses, and pictures without size.
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/vobsub/SelVobSubLangIndx.h"
#include "mtrlmake/vobsub/VobSubSelLangIndxPage.h"
#include "support/MsgBoxWatcher.h"
#include "support/StoredRarWriter.h"
#include "support/SubPictureWriter.h"
#include "support/Tools.h"
#include "support/VobSubPairWriter.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWizard>

#include <gtest/gtest.h>

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmVobSub;
using namespace ParlaTest;

namespace {

SSubPicture Block(int aW, int aH, int aSeed)
{
    SSubPicture pic;
    pic.x1 = 20, pic.y1 = 400, pic.width = aW, pic.height = aH;
    pic.codes.resize(size_t(aW * aH));
    for (int y = 0; y < aH; ++y)
        for (int x = 0; x < aW; ++x)
            pic.codes[size_t(y * aW + x)] = uint8_t(1 + (x / 8 + y / 4 + aSeed) % 3);
    pic.contrastWord = 0xFFF0;
    pic.stopDelay = 150;
    return pic;
}

// Two streams: three English pictures of growing width, two German ones.
SVobSubPair TwoLanguages()
{
    SVobSubPair pair;
    for (int i = 0; i < 16; ++i)
        pair.palette[i] = 0x111111u * uint32_t(i);
    pair.streams = {{"en", "", 0, ""}, {"de", "", 1, ""}};
    pair.entries = {{0, 1000, BuildSubPicture(Block(100, 20, 0))},
                    {1, 1100, BuildSubPicture(Block(60, 20, 1))},
                    {0, 4000, BuildSubPicture(Block(120, 20, 2))},
                    {1, 4100, BuildSubPicture(Block(80, 20, 0))},
                    {0, 8000, BuildSubPicture(Block(140, 20, 1))}};
    return pair;
}

class VobSubLang : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        const QString path = QString::fromUtf8(PARLA_PROGRAM_DIR "DiscCaption.so");
        NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(path.utf16()));
    }
    static void TearDownTestSuite() { NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll(); }

    void SetUp() override
    {
        m_Base = m_Dir.filePath(QStringLiteral("film"));
        Write(TwoLanguages(), m_Base);
        m_Page = new TVobSubSelLangIndxPage;
        m_Page->SetGrouping(&m_Grouping);
        m_Wizard.addPage(new QWizardPage);
        m_Wizard.addPage(m_Page);
        m_Grouping.SetMediaFile(m_Dir.filePath(QStringLiteral("film.mkv")));
        m_Grouping.SetVobSubFile(m_Base + QStringLiteral(".idx"));
        m_Grouping.MakeMtrlName();
    }
    static void Write(const SVobSubPair& aPair, const QString& aBase)
    {
        QByteArray idx, sub;
        WriteVobSubPair(aPair, &idx, &sub);
        ASSERT_TRUE(WriteAll(aBase + QStringLiteral(".idx"), idx));
        ASSERT_TRUE(WriteAll(aBase + QStringLiteral(".sub"), sub));
    }
    QList<SeenMsgBox> Enter()
    {
        return WatchMsgBoxes([&] {
            m_Wizard.restart();
            m_Wizard.next();
        });
    }
    static int ShownWidth(TSelVobSubLangIndx* aSel) { return aSel->ImageLabel()->pixmap().width(); }

    QTemporaryDir m_Dir;
    QString m_Base;
    NmCommon::C1SubGrouping m_Grouping;
    QWizard m_Wizard;
    TVobSubSelLangIndxPage* m_Page = nullptr;
};

TEST_F(VobSubLang, StreamsArePreviewedAndTheChoiceGoesIntoTheJob)
{
    EXPECT_TRUE(Enter().isEmpty());
    TSelVobSubLangIndx* target = m_Page->Target();
    TSelVobSubLangIndx* native = m_Page->Native();
    for (TSelVobSubLangIndx* sel : {target, native}) {
        ASSERT_EQ(3, sel->Combo()->count());
        EXPECT_EQ(QStringLiteral("None"), sel->Combo()->itemText(2));
        EXPECT_EQ(0, sel->Combo()->currentIndex());
        EXPECT_EQ(100, ShownWidth(sel)); // the first English picture, unscaled
    }
    EXPECT_TRUE(m_Page->isComplete());

    // Browsing stops at both ends of the stream.
    target->BttnPrev()->click();
    EXPECT_EQ(0, target->CurDilgIndx());
    target->BttnNext()->click();
    target->BttnNext()->click();
    EXPECT_EQ(140, ShownWidth(target));
    target->BttnNext()->click();
    EXPECT_EQ(2, target->CurDilgIndx());
    EXPECT_EQ(140, ShownWidth(target));

    // Another stream starts at its first picture; "None" shows nothing and cannot be browsed.
    native->Combo()->setCurrentIndex(1);
    EXPECT_EQ(60, ShownWidth(native));
    native->Combo()->setCurrentIndex(2);
    EXPECT_TRUE(native->ImageLabel()->pixmap().isNull());
    EXPECT_FALSE(native->BttnPrev()->isEnabled());
    EXPECT_FALSE(native->BttnNext()->isEnabled());

    ASSERT_TRUE(m_Page->validatePage());
    QString file;
    int t = -1, n = -1;
    m_Grouping.GetVobSubFile(0, file, t, n);
    EXPECT_EQ(0, t);
    EXPECT_EQ(2, n); // "None": one past the last stream

    // Coming back loads the file again, both choosers on their first stream.
    native->Combo()->setCurrentIndex(1);
    m_Page->OpenVobSub();
    EXPECT_EQ(0, native->Combo()->currentIndex());
    EXPECT_EQ(100, ShownWidth(native));
}

TEST_F(VobSubLang, FileTheEngineRefusesLeavesThePageIncomplete)
{
    // First a good file, so that stale streams would show if they were kept.
    Enter();
    ASSERT_EQ(3, m_Page->Target()->Combo()->count());
    ASSERT_TRUE(m_Page->validatePage());

    const QString bad = m_Dir.filePath(QStringLiteral("bad"));
    QByteArray idx, sub;
    WriteVobSubPair(TwoLanguages(), &idx, &sub);
    ASSERT_TRUE(WriteAll(bad + QStringLiteral(".idx"), idx));
    // The ".sub" comes in a ".rar" that was cut short.
    const QByteArray rar = BuildStoredRar({{"bad.sub", sub}});
    ASSERT_TRUE(WriteAll(bad + QStringLiteral(".rar"), rar.left(rar.size() - 200)));
    m_Grouping.SetVobSubFile(bad + QStringLiteral(".idx"));

    const auto boxes = WatchMsgBoxes([&] { m_Page->OpenVobSub(); });
    ASSERT_EQ(1, boxes.size()); // one message, not one per chooser
    EXPECT_EQ(QStringLiteral("Error"), boxes[0].title);
    for (TSelVobSubLangIndx* sel : {m_Page->Target(), m_Page->Native()}) {
        EXPECT_EQ(0, sel->Combo()->count());
        EXPECT_TRUE(sel->ImageLabel()->pixmap().isNull());
        EXPECT_FALSE(sel->BttnNext()->isEnabled());
    }
    EXPECT_FALSE(m_Page->isComplete());
    EXPECT_FALSE(m_Page->validatePage());

    // The user goes back, picks the good file again and comes forward.
    m_Grouping.SetVobSubFile(m_Base + QStringLiteral(".idx"));
    EXPECT_TRUE(WatchMsgBoxes([&] { m_Page->initializePage(); }).isEmpty());
    EXPECT_TRUE(m_Page->isComplete());
}

TEST_F(VobSubLang, SubInsideARarIsPreviewed)
{
    QByteArray idx, sub;
    WriteVobSubPair(TwoLanguages(), &idx, &sub);
    const QString packed = m_Dir.filePath(QStringLiteral("packed"));
    ASSERT_TRUE(WriteAll(packed + QStringLiteral(".idx"), idx));
    ASSERT_TRUE(WriteAll(packed + QStringLiteral(".rar"), BuildStoredRar({{"packed.sub", sub}})));
    m_Grouping.SetVobSubFile(packed + QStringLiteral(".idx"));
    EXPECT_TRUE(Enter().isEmpty());
    ASSERT_EQ(3, m_Page->Native()->Combo()->count());
    m_Page->Native()->Combo()->setCurrentIndex(1);
    EXPECT_EQ(60, ShownWidth(m_Page->Native()));
}

TEST_F(VobSubLang, PictureWithoutSizeShowsEmpty)
{
    SVobSubPair pair = TwoLanguages();
    SSubPicture empty = Block(1, 1, 0);
    empty.width = 0;
    empty.height = 0;
    empty.codes.clear();
    pair.entries.insert(pair.entries.begin(), {0, 500, BuildSubPicture(empty)});
    Write(pair, m_Base);
    Enter();
    TSelVobSubLangIndx* target = m_Page->Target();
    ASSERT_EQ(3, target->Combo()->count());
    EXPECT_TRUE(target->ImageLabel()->pixmap().isNull());
    target->BttnNext()->click();
    EXPECT_EQ(100, ShownWidth(target));
    target->BttnPrev()->click();
    EXPECT_TRUE(target->ImageLabel()->pixmap().isNull());
}

} // namespace
