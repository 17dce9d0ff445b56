/*
 * Gives the two empty frames of a modification page their look: each becomes a sunken styled panel
 * holding one centred, word-wrapped, disabled label with a translated note.
 */
#include "modify/frame/ModiPartPending.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace NmLrnMode {
namespace NmModify {

namespace {

void ShowMissing(QFrame* aFrame, const char* aText)
{
    aFrame->setFrameShape(QFrame::StyledPanel);
    aFrame->setFrameShadow(QFrame::Sunken);
    // The text is looked up in the TLrnModeModify translation context, so the literal passed in
    // must be the source string of an entry in that context.
    auto* label = new QLabel(QCoreApplication::translate("TLrnModeModify", aText), aFrame);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setEnabled(false);
    auto* layout = new QHBoxLayout(aFrame);
    layout->addWidget(label);
}

} // namespace

TPlayMtrlModiPending::TPlayMtrlModiPending(QWidget* aParent) : QFrame(aParent)
{
    ShowMissing(this, "The waveform editor is not built yet.");
}

TDrawMtrlModiPending::TDrawMtrlModiPending(QWidget* aParent) : QFrame(aParent)
{
    ShowMissing(this, "The script editor is not built yet.");
}

} // namespace NmModify
} // namespace NmLrnMode
