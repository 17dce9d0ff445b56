#include "mtrlmake/dvd/DiscBusyLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace NmMtrlMake {
namespace NmDVD {

TDiscBusyLine::TDiscBusyLine(const QString& aText, QWidget* aParent) : QWidget(aParent)
{
    mLabel = new QLabel(aText, this);
    mBar = new QProgressBar(this);
    mBar->setRange(0, 0); // no end known: the bar only moves
    mBar->setTextVisible(false);
    mBar->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(mLabel);
    row->addWidget(mBar, 1);
    // The bar is taller than a label: the page must not move when the wait ends.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

void TDiscBusyLine::SetBusy(bool aBusy)
{
    if (aBusy == m_bBusy)
        return;
    m_bBusy = aBusy;
    setVisible(aBusy);
    if (aBusy) {
        m_pWindow = window();
        m_bWindowHadCursor = m_pWindow->testAttribute(Qt::WA_SetCursor);
        m_WindowCursor = m_pWindow->cursor();
        m_pWindow->setCursor(Qt::BusyCursor);
    } else if (m_pWindow) {
        if (m_bWindowHadCursor)
            m_pWindow->setCursor(m_WindowCursor);
        else
            m_pWindow->unsetCursor();
        m_pWindow = nullptr;
    }
}

} // namespace NmDVD
} // namespace NmMtrlMake
