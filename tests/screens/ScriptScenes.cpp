// The script editor of the modification mode: a text material in the connecting mode, with a
// split dialogue, a selected arrow and a connection being drawn, and a VobSub material.
#include "SceneRegistry.h"

#include "foundation/app/HotKeyTable.h"
#include "modify/script/DilgItemArrow.h"
#include "modify/script/DilgItemBase.h"
#include "modify/script/DrawMtrlModiPrgp.h"
#include "modify/script/DrawMtrlModify.h"
#include "modify/script/DrawScriptModi.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/SubPictureWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGraphicsSceneMouseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace ParlaScreens {
namespace {

using namespace UIDrawMtrl::UiDrawScriptModi;
using NmGlblDef::NmModiDilg::SActvModiDilgPos;

// The pane with its tool bar on the left, as the dialogue page holds them.
QWidget* PageLike(UIDrawMtrl::WDrawMtrlModify* aPane)
{
    // The pane's tool bar is taken out of the pane and laid out beside it on a new page; stretch 1
    // gives the pane all the width the bar does not use.
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(aPane->mFrameToolBar, 0, Qt::AlignTop);
    layout->addWidget(aPane, 1);
    return page;
}

// The position is marked as existing and carries the dialogue's own times; dialogue 2 of the night
// material gives 6200 to 8400 ms.
SActvModiDilgPos PosOf(NmMtrlInfo::IMtrlInfo* aInfo, int aDilg)
{
    NmMtrlInfo::IMtrlInfoFixed* fixed = aInfo->GetMtrlInfoFixed();
    return SActvModiDilgPos{NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, aDilg, fixed->getDilgBeginMs(aDilg),
                            fixed->getDilgEndMs(aDilg)};
}

// Returns the centre of the first line item matching both the language and the dialogue index;
// with no match it returns (0, 0), so a press sent there lands at the scene's origin.
QPointF LineCentre(QGraphicsScene* aScene, int aLang, int aDilg)
{
    for (QGraphicsItem* item : aScene->items()) {
        CDilgItemBase* line = AsDilgItem(item);
        if (line && line->m_Lang == aLang && line->m_DilgIndx == aDilg)
            return item->sceneBoundingRect().center();
    }
    return QPointF();
}

// Both button and buttons are set, so a move event also reports the left button as held; sendEvent
// delivers the event at once, before the next step of the caller.
void Mouse(QGraphicsScene* aScene, QEvent::Type aType, const QPointF& aPos)
{
    QGraphicsSceneMouseEvent event(aType);
    event.setScenePos(aPos);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    QCoreApplication::sendEvent(aScene, &event);
}

// Once shown: the connecting mode, the arrow of the active dialogue selected and a new
// connection drawn from a target line towards a native line, the button still held.
void ConnectingAfterShow(UIDrawMtrl::WDrawMtrlModify* aPane, int aSelected, int aFrom, int aTo)
{
    // The pane is the timer's context, so nothing runs if the pane is gone; 150 ms falls after the
    // show and before the host's picture at 500 ms.
    QTimer::singleShot(150, aPane, [aPane, aSelected, aFrom, aTo] {
        QToolButton* connect = aPane->mBttnConnect;
        connect->click();
        WDrawScriptModi* scene = aPane->DrawScene();
        const QPointF from = LineCentre(scene, kDilgItemLang_Target, aFrom);
        const QPointF to = LineCentre(scene, kDilgItemLang_Native, aTo);
        Mouse(scene, QEvent::GraphicsSceneMousePress, from);
        // The move stops at 80% of the way and no release is sent, so the new connection stays
        // half drawn in the picture.
        Mouse(scene, QEvent::GraphicsSceneMouseMove, from + (to - from) * 0.8);
        // The arrow is selected after the press and move, on every line item of the selected
        // dialogue that has one.
        for (QGraphicsItem* item : scene->items()) {
            CDilgItemBase* line = AsDilgItem(item);
            if (line && line->m_DilgIndx == aSelected && line->m_pArrow)
                line->m_pArrow->setSelected(true);
        }
    });
}

SScene ScriptText(const QString& aRoot)
{
    SScene scene;
    auto info = NightMaterial(aRoot);
    // One dialogue split into its two lines, as after deleting its connection.
    NmMtrlInfo::IMtrlInfoModify* modify = info->GetMtrlInfoModify();
    NmMtrlInfo::IMtrlInfoFixed* fixed = info->GetMtrlInfoFixed();
    // The new dialogue 4 gets dialogue 3's times (9200 to 11,400 ms) and its native text, and
    // dialogue 3's native text is emptied, so the pair shows one line each.
    modify->InsertDialogue(4, fixed->getDilgBeginMs(3), fixed->getDilgEndMs(3));
    modify->setDilgTranTxt(4, fixed->getDilgTranTxt(3));
    modify->setDilgTranTxt(3, QString());
    auto* pane = new UIDrawMtrl::WDrawMtrlModify;
    pane->SetMtrl(info.get());
    pane->MtrlOpened();
    pane->SetActvDilgPos(PosOf(info.get(), 2));
    scene.m_pWidget.reset(PageLike(pane));
    scene.m_Keep.push_back(info);
    // Dialogue 1's arrow is selected and a connection is drawn from dialogue 2's target line
    // towards dialogue 5's native line.
    ConnectingAfterShow(pane, 1, 2, 5);
    return scene;
}

// A sub-picture of a line of text, white with a black outline, as a DVD shows a subtitle.
QByteArray TextPicture(const QString& aText, int* aCtrl)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    // The width is the text's advance plus 13, rounded down to an even number: an advance of 200
    // gives 213 / 2 × 2 = 212.
    const int width = (QFontMetrics(font).horizontalAdvance(aText) + 13) / 2 * 2;
    const int height = 40;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        QPainterPath path;
        // The text's baseline is at y = 30 in the 40-pixel image, 6 pixels in from the left.
        path.addText(6, 30, font, aText);
        // The 4-pixel black stroke is drawn first and the white fill after it, so the fill covers
        // the inner half of the stroke and only an outline stays black.
        painter.setPen(QPen(Qt::black, 4));
        painter.drawPath(path);
        painter.fillPath(path, Qt::white);
    }
    ParlaTest::SSubPicture pic;
    pic.x1 = 100;
    pic.y1 = 400;
    pic.width = width;
    pic.height = height;
    // Codes are row-major, y × width + x, one per pixel.
    pic.codes.resize(size_t(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = image.pixel(x, y);
            // Pixels with alpha under 128 become 0, light ones (gray over 128) 1, and the rest 2.
            pic.codes[size_t(y * width + x)] = qAlpha(p) < 128 ? 0 : qGray(p) > 128 ? 1 : 2;
        }
    }
    pic.uniformRowsAsLineEnd = false;
    // aCtrl is passed on to BuildSubPicture, and the caller hands its value on with the packet.
    return ParlaTest::BuildSubPicture(pic, aCtrl);
}

SScene ScriptVobSub(const QString& aRoot)
{
    // Each row holds the original and then the native line; a null entry leaves that language
    // empty, so dialogues 2 and 3 form a split pair with one line each.
    static const char* const kLines[][2] = {
        {"Where were you last night?", "Wo warst du gestern Nacht?"},
        {"At the station.", "Am Bahnhof."},
        {"It never came.", nullptr},
        {nullptr, "Er kam nie."},
        {"Then how did you get home?", "Wie kamst du dann nach Hause?"},
        {"I walked.", "Ich bin gelaufen."},
        {"You could have called me.", "Du hättest mich anrufen können."},
        {"My phone was dead.", "Mein Handy war leer."},
    };
    // The count must equal the eight rows of kLines.
    const int count = 8;
    g_HotKeyTable.Init();
    const QString base = aRoot + QStringLiteral("/night-dvd");
    const QByteArray base8 = QFile::encodeName(base);
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    // Eight dialogues at 3000 ms steps end by 7 × 3000 + 2400 = 23,400 ms, inside the two
    // 12-second paragraphs and the 24,000 ms duration.
    create->CreateMtrl(base, base8.constData(), 2, count, QStringLiteral("ogg"), "hst", kDilgKind_VobSub);
    NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
    uint32_t palette[16];
    // All sixteen palette entries get the same value; the four custom colours are passed with the
    // flag set to true.
    for (uint32_t& c : palette)
        c = 0x808080;
    const uint32_t custom[4] = {0x000000, 0xF8F8F8, 0x101010, 0x101010};
    fixed->setVobSubPalette(palette, true, custom);
    // kept holds every packet until the function returns, so the pointers handed to the glyph
    // calls stay valid through SaveToMtrlFile.
    std::vector<QByteArray> kept;
    for (int i = 0; i < count; ++i) {
        fixed->setDilgBeginMs(i, i * 3000 + 200);
        fixed->setDilgEndMs(i, i * 3000 + 2400);
        // ctrl starts at 0 for each dialogue and is shared by that dialogue's two languages.
        int ctrl = 0;
        for (int lang = 0; lang < 2; ++lang) {
            if (!kLines[i][lang])
                continue;
            kept.push_back(TextPicture(QString::fromUtf8(kLines[i][lang]), &ctrl));
            // The reference to kept.back() is used before the next push_back, which could move the
            // vector's elements.
            const QByteArray& packet = kept.back();
            const auto* bytes = reinterpret_cast<const uint8_t*>(packet.constData());
            if (lang == 0)
                fixed->AddDilgOrigGlyph(i, bytes, int(packet.size()), ctrl);
            else
                fixed->AddDilgTranGlyph(i, bytes, int(packet.size()), ctrl);
        }
    }
    // Dialogue 3 ends at 11,400 ms and dialogue 4 begins at 12,200 ms, so each paragraph holds
    // four dialogues.
    fixed->setPrgpTimeRange(0, 0, 12000);
    fixed->setPrgpTimeRange(1, 12000, 24000);
    create->SaveToMtrlFile();
    auto info = std::shared_ptr<NmMtrlInfo::IMtrlInfo>(NmMtrlInfo::CreateMtrlInfo());
    info->SetHistFileExt("hst");
    info->LoadFromMtrlFile(base, base8.constData());
    info->GetMtrlInfoFixed()->setMtrlDurationMs(24000);

    SScene scene;
    auto* pane = new UIDrawMtrl::WDrawMtrlModify;
    pane->SetMtrl(info.get());
    pane->MtrlOpened();
    pane->SetActvDilgPos(PosOf(info.get(), 1));
    scene.m_pWidget.reset(PageLike(pane));
    scene.m_Keep.push_back(info);
    // Dialogue 0's arrow is selected and the connection is drawn between the split pair, from
    // dialogue 2's target line to dialogue 3's native line.
    ConnectingAfterShow(pane, 0, 2, 3);
    return scene;
}

// The paragraphing page's pane: the paragraph column and the script in the selecting mode.
SScene ScriptPrgp(const QString& aRoot)
{
    SScene scene;
    auto info = NightMaterial(aRoot);
    auto* pane = new UIDrawMtrl::WDrawMtrlModiPrgp;
    pane->SetMtrl(info.get());
    pane->MtrlOpened();
    // The active delimiter is the night material's first paragraph, 0 to 12,000 ms, which holds
    // dialogues 0 to 3.
    pane->SetActvPrgpDlmt(NmGlblDef::NmModiPrgp::SActvPrgpDlmt{NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist, 0, 12000});
    scene.m_pWidget.reset(pane);
    scene.m_Keep.push_back(info);
    return scene;
}

// These sizes are the defaults; the host's width and height arguments override them.
const CSceneRegistration kScriptText("script-text", ScriptText, 900, 620);
const CSceneRegistration kScriptVobSub("script-vobsub", ScriptVobSub, 900, 620);
const CSceneRegistration kScriptPrgp("script-prgp", ScriptPrgp, 800, 500);

} // namespace
} // namespace ParlaScreens
