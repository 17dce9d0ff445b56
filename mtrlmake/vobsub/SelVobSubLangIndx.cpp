/*
 * Lets the user pick one stream of a VobSub file by looking at its pictures. OpenVobSub opens the
 * file through this widget's own loader and fills the combo with one entry per stream plus a final
 * "None". Choosing an entry selects that stream in the loader and draws its first picture, and the
 * two arrow buttons step through its pictures. InitializeSubLoader must run before OpenVobSub can
 * do anything.
 */
#include "mtrlmake/vobsub/SelVobSubLangIndx.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "foundation/files/PathText.h"
#include "foundation/widgets/ErrMsgBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmVobSub {

namespace {

QString LangName(IVobSubLoader* aLoader, int aLang)
{
    // Both buffers start zeroed, and name's last slot is forced to 0 after the call, so fromUtf16
    // always finds an end inside the 64 units.
    char16_t id[16] = {};
    char16_t name[64] = {};
    aLoader->GetLangInfo(aLang, id, 16, name, 64);
    name[63] = 0;
    return QString::fromUtf16(name);
}

} // namespace

TSelVobSubLangIndx::TSelVobSubLangIndx(QWidget* aParent) : QWidget(aParent)
{
    mLabelTitle = new QLabel(this);
    mComboLangIdx = new QComboBox(this);
    mComboLangIdx->setFocusPolicy(Qt::NoFocus);
    mComboLangIdx->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    mBttnPrev = new QToolButton(this);
    mBttnPrev->setText(QStringLiteral("<<"));
    mBttnPrev->setToolTip(QCoreApplication::translate("TDrawVobSub", "Privious dialogue"));
    mBttnPrev->setFocusPolicy(Qt::NoFocus);
    mBttnNext = new QToolButton(this);
    mBttnNext->setText(QStringLiteral(">>"));
    mBttnNext->setToolTip(QCoreApplication::translate("TDrawVobSub", "Next dialogue"));
    mBttnNext->setFocusPolicy(Qt::NoFocus);
    mBttnPrev->setEnabled(false);
    mBttnNext->setEnabled(false);
    mLabelImage = new QLabel(this);
    mLabelImage->setMinimumSize(300, 60);
    mLabelImage->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(5);
    row->addWidget(mComboLangIdx);
    row->addStretch(10);
    row->addWidget(mBttnPrev);
    row->addStretch(1);
    row->addWidget(mBttnNext);
    row->addSpacing(10);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mLabelTitle);
    column->addSpacing(5);
    column->addLayout(row);
    column->addSpacing(5);
    column->addWidget(mLabelImage, 1);

    connect(mBttnPrev, &QToolButton::clicked, this, &TSelVobSubLangIndx::mBttnPrev_Clicked);
    connect(mBttnNext, &QToolButton::clicked, this, &TSelVobSubLangIndx::mBttnNext_Clicked);
    connect(mComboLangIdx, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TSelVobSubLangIndx::mComboLangIdx_currentIndexChanged);
}

TSelVobSubLangIndx::~TSelVobSubLangIndx()
{
    // The loader is handed back with Release only when one was made.
    if (m_pIVobSubLoader)
        m_pIVobSubLoader->Release(1);
}

void TSelVobSubLangIndx::SetTitle(const QString& aTitle) { mLabelTitle->setText(aTitle); }

int TSelVobSubLangIndx::InitializeSubLoader()
{
    // A second call keeps the existing loader and reports success.
    if (m_pIVobSubLoader)
        return 0;
    m_pIVobSubLoader = NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::CreateVobSubLoader();
    if (!m_pIVobSubLoader) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 2, "Cannot create vob sub loader!\n");
        return -1;
    }
    return 0;
}

void TSelVobSubLangIndx::EmptyList()
{
    {
        // Signals are blocked so that clearing the combo does not call the index slot, which would
        // use the loader.
        const QSignalBlocker block(mComboLangIdx);
        mComboLangIdx->clear();
    }
    m_CurLangIndx = -1;
    m_CurDilgIndx = -1;
    ClearImage();
    mBttnPrev->setEnabled(false);
    mBttnNext->setEnabled(false);
}

int TSelVobSubLangIndx::OpenVobSub(const QString& aPath)
{
    if (!m_pIVobSubLoader)
        return -1;
    // A file left open from an earlier visit of the page goes first.
    m_pIVobSubLoader->Close();
    const QString noExt = GetPathNoExt(aPath);
    // The engine is given the path without its extension, e.g. "movie" for "movie.idx".
    const int code = m_pIVobSubLoader->Open(reinterpret_cast<const char16_t*>(noExt.utf16()));
    if (code != 0) {
        // Streams of another file must not stay choosable.
        EmptyList();
        ShowVobSubErrMsgBox(code, aPath);
        return code;
    }
    EmptyList();
    const int count = m_pIVobSubLoader->GetLangCount();
    {
        // The combo is filled with signals blocked and then set to -1, because adding the first
        // item makes it current. That way the unblocked setCurrentIndex(0) below is a real change
        // and reaches the slot.
        const QSignalBlocker block(mComboLangIdx);
        for (int i = 0; i < count; ++i)
            mComboLangIdx->addItem(LangName(m_pIVobSubLoader, i));
        mComboLangIdx->addItem(QCoreApplication::translate("TVobSubWizard", "None"));
        mComboLangIdx->setCurrentIndex(-1);
    }
    m_CurLangIndx = -1;
    // With m_CurLangIndx at -1, the slot sees index 0 as new. With 3 streams it selects stream 0
    // and draws its picture 0; with 0 streams, index 0 is "None" and the picture stays empty.
    mComboLangIdx->setCurrentIndex(0);
    mBttnPrev->setEnabled(count > 0);
    mBttnNext->setEnabled(count > 0);
    return 0;
}

void TSelVobSubLangIndx::CloseVobSub()
{
    if (m_pIVobSubLoader)
        m_pIVobSubLoader->Close();
}

void TSelVobSubLangIndx::Empty()
{
    CloseVobSub();
    EmptyList();
}

void TSelVobSubLangIndx::mComboLangIdx_currentIndexChanged(int aIndx)
{
    // Choosing the current stream again does nothing, so the picture position is kept.
    if (aIndx == m_CurLangIndx)
        return;
    if (!m_pIVobSubLoader) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 2, "m_pIVobSubLoader==0 \n");
        return;
    }
    const int count = m_pIVobSubLoader->GetLangCount();
    // Valid indices run from 0 to count, the last being the "None" entry. For example, with 2
    // streams, 2 means none and 3 is rejected.
    if (aIndx < 0 || aIndx > count) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 2, "aLangIndx %d is invalid 0-%d \n", aIndx, count);
        return;
    }
    if (aIndx == count) {
        m_CurLangIndx = -1;
        ClearImage();
        mBttnPrev->setEnabled(false);
        mBttnNext->setEnabled(false);
        return;
    }
    m_CurLangIndx = aIndx;
    m_pIVobSubLoader->SelectLang(aIndx);
    m_CurDilgIndx = 0;
    DrawImage(0);
    mBttnPrev->setEnabled(true);
    mBttnNext->setEnabled(true);
}

void TSelVobSubLangIndx::ClearImage() { mLabelImage->clear(); }

int TSelVobSubLangIndx::DrawImage(int aDilgIndx)
{
    const int count = m_pIVobSubLoader ? m_pIVobSubLoader->GetItemCount() : 0;
    // An index outside 0..count-1 clears the picture and returns -1. Without a loader count is 0,
    // so every index fails.
    if (aDilgIndx < 0 || aDilgIndx >= count) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 2, "aDilgIndx %d is invalid 0-%d \n", aDilgIndx, count);
        ClearImage();
        return -1;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    const std::uint32_t* pixels = nullptr;
    const int code = m_pIVobSubLoader->GetItemImage(aDilgIndx, &left, &top, &right, &bottom, &pixels);
    // The size comes from the picture's rectangle, e.g. left 10 and right 310 give a width of 300.
    const int width = right - left;
    const int height = bottom - top;
    // A damaged picture can come without size or pixels: it shows as empty.
    if (code != 0 || !pixels || width <= 0 || height <= 0) {
        ClearImage();
        return 0;
    }
    // The QImage only wraps the loader's pixels, 4 bytes each, so each row is width*4 bytes long.
    // copy() gives the pixmap its own data, so it no longer depends on that buffer.
    const QImage image(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_ARGB32);
    mLabelImage->setPixmap(QPixmap::fromImage(image.copy()));
    return 0;
}

void TSelVobSubLangIndx::mBttnPrev_Clicked()
{
    --m_CurDilgIndx;
    // At the first picture the step is undone and nothing is redrawn.
    if (m_CurDilgIndx < 0) {
        m_CurDilgIndx = 0;
        return;
    }
    DrawImage(m_CurDilgIndx);
}

void TSelVobSubLangIndx::mBttnNext_Clicked()
{
    const int count = m_pIVobSubLoader ? m_pIVobSubLoader->GetItemCount() : 0;
    ++m_CurDilgIndx;
    if (m_CurDilgIndx < count) {
        DrawImage(m_CurDilgIndx);
        return;
    }
    // Past the last picture the index goes back to count-1 without redrawing; with no pictures it
    // becomes -1.
    m_CurDilgIndx = count - 1;
}

} // namespace NmVobSub
} // namespace NmMtrlMake
