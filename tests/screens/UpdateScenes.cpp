// The update wizard on a folder tree of old materials: the input page with its entries and the
// converting page of the run it starts.
#include "SceneRegistry.h"

#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/update/UpdateInputPage.h"
#include "mtrlmake/update/WizardUpdate.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/MtrlV1Samples.h"
#include "support/Tools.h"

#include <QDir>

namespace ParlaScreens {
namespace {

// Old materials as a learner kept them: a course in chapters, and two films.
QString WriteOldTree(const QString& aRoot)
{
    const QString old = aRoot + QStringLiteral("/Old materials");
    const QByteArray mtf = ParlaTest::MtfTxtBytes(ParlaTest::SampleMtfTxtDilgs());
    for (const char* rel : {"English course/Chapter 1/Lesson 01", "English course/Chapter 1/Lesson 02",
                            "English course/Chapter 2/Lesson 03", "Films/Roman Holiday", "Films/Casablanca"}) {
        const QString base = old + QLatin1Char('/') + QString::fromUtf8(rel);
        QDir().mkpath(QFileInfo(base).path());
        ParlaTest::WriteAll(base + QStringLiteral(".mtf"), mtf);
        ParlaTest::WriteAll(base + QStringLiteral(".ogg"), "audio");
    }
    return old;
}

SScene Update(const QString& aRoot, int aId)
{
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    scene.m_Keep.push_back(mgr);
    auto* wizard = new NmMtrlMake::NmUpdate::TWizardUpdate();
    wizard->SetMtrlMgr(mgr.get());
    const QString old = WriteOldTree(aRoot);
    NmMtrlMake::NmUpdate::TUpdateInputPage* input = wizard->InputPage();
    input->AddMtrlDir(old + QStringLiteral("/English course"));
    input->AddMtrlFiles(
        {old + QStringLiteral("/Films/Roman Holiday.mtf"), old + QStringLiteral("/Films/Casablanca.mtf")});
    if (aId > 1) {
        input->validatePage();
        wizard->SelOutPage()->initializePage();
    }
    wizard->setStartId(aId);
    wizard->restart();
    scene.m_pWidget.reset(wizard);
    return scene;
}

const CSceneRegistration kUpdateInput(
    "wiz-update-input", [](const QString& r) { return Update(r, 1); }, 0, 0);
const CSceneRegistration kUpdateConvert(
    "wiz-update-convert", [](const QString& r) { return Update(r, 3); }, 0, 0);

} // namespace
} // namespace ParlaScreens
