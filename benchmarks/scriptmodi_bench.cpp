// What the learner waits for in the script editor of a 5000-dialogue material: one layout of
// the dialogue pane around a new active dialogue (text and pictures), and one re-pairing drop
// with its undo. Targets: under 50 ms and under 10 ms.
#include "foundation/app/HotKeyTable.h"
#include "modify/script/DilgItemArrow.h"
#include "modify/script/DilgItemBase.h"
#include "modify/script/DrawMtrlModify.h"
#include "modify/script/DrawScriptModi.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/QtBenchMain.h"
#include "support/ScriptMtrl.h"

#include <QFrame>
#include <QGraphicsSceneMouseEvent>
#include <QToolButton>

namespace {

using namespace UIDrawMtrl::UiDrawScriptModi;
using NmGlblDef::NmModiDilg::SActvModiDilgPos;

const int kDilgCount = 5000;

ParlaTest::SMtrlShape Shape(EnDilgKind aKind)
{
    ParlaTest::SMtrlShape shape = ParlaTest::Dilgs(kDilgCount, 50);
    shape.kind = aKind;
    shape.orig = [](int i) {
        return QStringLiteral("Line %1 of the target language, long enough to wrap once in a column.").arg(i);
    };
    shape.tran = [](int i) {
        return QStringLiteral("Zeile %1 in der Muttersprache, lang genug für einen Umbruch.").arg(i);
    };
    shape.origPicture = [](int) { return true; };
    shape.tranPicture = [](int) { return true; };
    return shape;
}

SActvModiDilgPos PosOf(NmMtrlInfo::IMtrlInfo* aInfo, int aDilg)
{
    NmMtrlInfo::IMtrlInfoFixed* fixed = aInfo->GetMtrlInfoFixed();
    return SActvModiDilgPos{NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, aDilg, fixed->getDilgBeginMs(aDilg),
                            fixed->getDilgEndMs(aDilg)};
}

void BM_LayoutAroundActiveDialogue(benchmark::State& state)
{
    g_HotKeyTable.Init();
    ParlaTest::CTestMtrl mtrl(Shape(state.range(0) ? kDilgKind_VobSub : kDilgKind_Txt));
    UIDrawMtrl::WDrawMtrlModify pane;
    // The page shows the tool bar in its own button column.
    pane.mFrameToolBar->hide();
    pane.SetMtrl(mtrl.Info());
    pane.resize(900, 700);
    pane.show();
    QCoreApplication::processEvents();
    pane.MtrlOpened();
    int active = 0;
    for (auto _ : state) {
        active = (active + 97) % kDilgCount;
        pane.SetActvDilgPos(PosOf(mtrl.Info(), active));
    }
    if (pane.DrawScene()->RowList().isEmpty())
        state.SkipWithError("nothing was laid out");
    state.SetLabel(state.range(0) ? "pictures" : "text");
}
BENCHMARK(BM_LayoutAroundActiveDialogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Send(QGraphicsScene* aScene, QEvent::Type aType, const QPointF& aPos)
{
    QGraphicsSceneMouseEvent event(aType);
    event.setScenePos(aPos);
    event.setButton(Qt::LeftButton);
    event.setButtons(aType == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(aScene, &event);
}

QPointF LineCentre(QGraphicsScene* aScene, int aLang, int aDilg)
{
    for (QGraphicsItem* item : aScene->items()) {
        CDilgItemBase* line = AsDilgItem(item);
        if (line && line->m_Lang == aLang && line->m_DilgIndx == aDilg)
            return item->sceneBoundingRect().center();
    }
    return QPointF(-100, -100);
}

// A drop that connects the target line of the third shown dialogue with the native line of
// the fourth (two splits, a move and a deletion), then its undo.
void BM_RegroupAndUndo(benchmark::State& state)
{
    g_HotKeyTable.Init();
    ParlaTest::CTestMtrl mtrl(Shape(state.range(0) ? kDilgKind_VobSub : kDilgKind_Txt));
    UIDrawMtrl::WDrawMtrlModify pane;
    // The page shows the tool bar in its own button column.
    pane.mFrameToolBar->hide();
    pane.SetMtrl(mtrl.Info());
    pane.resize(900, 700);
    pane.show();
    QCoreApplication::processEvents();
    pane.MtrlOpened();
    pane.mBttnAutoRefresh->setChecked(false);
    WDrawScriptModi* scene = pane.DrawScene();
    NmMtrlInfo::IMtrlInfoModify* modify = mtrl.Info()->GetMtrlInfoModify();
    const int active = 2500;
    bool regrouped = true;
    for (auto _ : state) {
        state.PauseTiming();
        pane.SetActvDilgPos(PosOf(mtrl.Info(), active));
        pane.Relayout();
        scene->SetSceneMode(kSceneMode_Connect);
        const QPointF from = LineCentre(scene, kDilgItemLang_Target, active);
        const QPointF to = LineCentre(scene, kDilgItemLang_Native, active + 1);
        state.ResumeTiming();
        Send(scene, QEvent::GraphicsSceneMousePress, from);
        Send(scene, QEvent::GraphicsSceneMouseMove, to);
        Send(scene, QEvent::GraphicsSceneMouseRelease, to);
        regrouped = regrouped && mtrl.Info()->GetMtrlInfoFixed()->getDilgCount() == kDilgCount + 1;
        bool more = false;
        int ms = 0;
        modify->Undo(&more, &ms);
    }
    if (!regrouped)
        state.SkipWithError("the drop did not regroup");
    else if (mtrl.Info()->GetMtrlInfoFixed()->getDilgCount() != kDilgCount)
        state.SkipWithError("the undo did not restore the material");
    state.SetLabel(state.range(0) ? "pictures" : "text");
}
BENCHMARK(BM_RegroupAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
