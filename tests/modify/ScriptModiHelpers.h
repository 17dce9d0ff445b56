#pragma once
// Shared by the script editor tests: materials written from rows of "target/native" lines,
// the material read back in the same form, and the editor's lines found and dragged.
#include "foundation/app/HotKeyTable.h"
#include "modify/script/DilgItemArrow.h"
#include "modify/script/DilgItemBase.h"
#include "modify/script/DrawScriptModi.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/ScriptMtrl.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ScriptModiTest {

using namespace UIDrawMtrl::UiDrawScriptModi;

inline void EnsureApp()
{
    static int argc = 1;
    static char name[] = "script_modi_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
    g_HotKeyTable.Init();
}

using Rows = std::vector<std::string>;

// "target/native" per dialogue; an empty side is an empty line (text) or no picture (VobSub).
inline std::unique_ptr<ParlaTest::CTestMtrl> MakeMtrl(const Rows& aRows, EnDilgKind aKind = kDilgKind_Txt)
{
    auto side = [aRows](int i, bool aTarget) {
        const std::string& row = aRows[size_t(i)];
        const size_t slash = row.find('/');
        return QString::fromStdString(aTarget ? row.substr(0, slash) : row.substr(slash + 1));
    };
    ParlaTest::SMtrlShape shape = ParlaTest::Dilgs(int(aRows.size()));
    shape.kind = aKind;
    shape.orig = [side](int i) { return side(i, true); };
    shape.tran = [side](int i) { return side(i, false); };
    shape.origPicture = [side](int i) { return !side(i, true).isEmpty(); };
    shape.tranPicture = [side](int i) { return !side(i, false).isEmpty(); };
    return std::make_unique<ParlaTest::CTestMtrl>(shape);
}

// The material's dialogues in the form MakeMtrl takes. On a VobSub material the pictures are
// named after the texts given to MakeMtrl: aNames maps picture numbers to them.
struct SPictureNames {
    std::map<int, std::string> orig;
    std::map<int, std::string> tran;
};

inline SPictureNames NamePictures(NmMtrlInfo::IMtrlInfo* aInfo, const Rows& aRows)
{
    SPictureNames names;
    NmMtrlInfo::IMtrlInfoModify* modify = aInfo->GetMtrlInfoModify();
    for (int i = 0; i < int(aRows.size()); ++i) {
        const std::string& row = aRows[size_t(i)];
        const size_t slash = row.find('/');
        if (modify->getDilgOrigBitmapIndx(i) != -1)
            names.orig[modify->getDilgOrigBitmapIndx(i)] = row.substr(0, slash);
        if (modify->getDilgTranBitmapIndx(i) != -1)
            names.tran[modify->getDilgTranBitmapIndx(i)] = row.substr(slash + 1);
    }
    return names;
}

inline Rows ReadRows(NmMtrlInfo::IMtrlInfo* aInfo, const SPictureNames* aNames = nullptr)
{
    NmMtrlInfo::IMtrlInfoFixed* fixed = aInfo->GetMtrlInfoFixed();
    NmMtrlInfo::IMtrlInfoModify* modify = aInfo->GetMtrlInfoModify();
    Rows rows;
    for (int i = 0; i < fixed->getDilgCount(); ++i) {
        if (fixed->getDilgKind() == kDilgKind_VobSub) {
            auto name = [](const std::map<int, std::string>& aMap, int aIndx) -> std::string {
                if (aIndx == -1)
                    return "";
                auto it = aMap.find(aIndx);
                return it == aMap.end() ? "?" + std::to_string(aIndx) : it->second;
            };
            rows.push_back(name(aNames->orig, modify->getDilgOrigBitmapIndx(i)) + "/" +
                           name(aNames->tran, modify->getDilgTranBitmapIndx(i)));
        } else {
            rows.push_back(fixed->getDilgOrigTxt(i).toStdString() + "/" + fixed->getDilgTranTxt(i).toStdString());
        }
    }
    return rows;
}

// Every dialogue laid out the way the panes do: from y 10, 20 px between rows.
inline void LayoutAll(WDrawScriptModi* aScene, int aCount)
{
    aScene->BeginLayout(0);
    int y = 10;
    for (int d = 0; d < aCount; ++d) {
        int bottom = 0;
        aScene->AddDilgRow(d, y, &bottom);
        y = std::max(bottom, y + 25) + 20;
    }
    aScene->EndLayout();
}

inline CDilgItemBase* FindLine(QGraphicsScene* aScene, int aLang, int aDilgIndx)
{
    for (QGraphicsItem* item : aScene->items()) {
        CDilgItemBase* line = AsDilgItem(item);
        if (line && line->m_Lang == aLang && line->m_DilgIndx == aDilgIndx)
            return line;
    }
    return nullptr;
}

inline QPointF Centre(CDilgItemBase* aLine) { return AsGraphicsItem(aLine)->sceneBoundingRect().center(); }

inline void SendMouse(QGraphicsScene* aScene, QEvent::Type aType, const QPointF& aPos)
{
    QGraphicsSceneMouseEvent event(aType);
    event.setScenePos(aPos);
    event.setButton(Qt::LeftButton);
    event.setButtons(aType == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, aPos);
    QCoreApplication::sendEvent(aScene, &event);
}

inline void Drag(QGraphicsScene* aScene, const QPointF& aFrom, const QPointF& aTo)
{
    SendMouse(aScene, QEvent::GraphicsSceneMousePress, aFrom);
    SendMouse(aScene, QEvent::GraphicsSceneMouseMove, (aFrom + aTo) / 2);
    SendMouse(aScene, QEvent::GraphicsSceneMouseMove, aTo);
    SendMouse(aScene, QEvent::GraphicsSceneMouseRelease, aTo);
}

// A point on an arrow, a few pixels from its native or target end.
inline QPointF NearArrowEnd(TDilgItemArrow* aArrow, bool aNativeEnd)
{
    const QLineF line(aArrow->mapToScene(aArrow->line().p1()), aArrow->mapToScene(aArrow->line().p2()));
    return aNativeEnd ? line.pointAt(1 - 3 / line.length()) : line.pointAt(3 / line.length());
}

} // namespace ScriptModiTest
