/*
 * Lays out each mode frame the same way. The tool panel sits in its own fixed-width scroll area
 * beside the script pane, the whole content sits in a second scroll area, and an empty column
 * above them is returned for the caller to fill with the play frame. The tool panel's own column
 * holds the play frame's setting column, a rule and the mark panel. The panel is created disabled
 * and the show boxes take no focus.
 */
#include "study/lrnmode/LrnModePanel.h"

#include "foundation/widgets/QuietScroll.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace NmLrnMode {

namespace {

// The tool panel in a scroll area that is always as wide as the panel and its scroll bar, so that
// on a short frame every control stays reachable by scrolling and none is cut by the side.
class TToolPanelScroll : public UIBase::TQuietScroll {
public:
    explicit TToolPanelScroll(QWidget* aParent) : UIBase::TQuietScroll(aParent)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    // The width is the panel's plus the vertical bar's even when no bar shows, so a bar appearing
    // never narrows the panel.
    QSize sizeHint() const override { return Reserve(widget() ? widget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override
    {
        // The larger of the panel's least size hint and its set least size, so a setMinimumSize on
        // the panel still counts.
        const QSize panel = widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QSize();
        // Height 0: the area may shrink to any height and scroll, and only the width is held.
        return {Reserve(panel).width(), 0};
    }

private:
    QSize Reserve(QSize aPanel) const
    {
        return {aPanel.width() + verticalScrollBar()->sizeHint().width(), aPanel.height()};
    }
};

} // namespace

QFrame* NewToolPanel(QWidget* aParent)
{
    auto* panel = new QFrame(aParent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setMinimumSize(96, 16);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    panel->setEnabled(false);
    return panel;
}

QCheckBox* NewShowCheck(QWidget* aParent, const QString& aText, const QString& aTip)
{
    auto* check = new QCheckBox(aText, aParent);
    check->setFocusPolicy(Qt::NoFocus);
    check->setToolTip(aTip);
    return check;
}

QVBoxLayout* LayoutModeFrame(QWidget* aFrame, QFrame* aToolPanel, QWidget* aScript)
{
    auto* frame = new QVBoxLayout(aFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(aFrame);
    auto* outer = new QVBoxLayout(content);
    outer->setSpacing(1);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QVBoxLayout();
    main->setSpacing(1);
    main->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(main);
    auto* row = new QHBoxLayout();
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    // Controls placed by hand (the export button) count for the panel's height too.
    aToolPanel->setMinimumHeight(std::max(aToolPanel->minimumHeight(), aToolPanel->childrenRect().bottom() + 5));
    auto* panelScroll = new TToolPanelScroll(content);
    panelScroll->setWidget(aToolPanel);
    row->addWidget(panelScroll);
    row->addWidget(aScript);
    // Only the row stretches, so extra height goes to the tool panel and script, not to the column
    // above.
    outer->addLayout(row, 1);
    auto* contentScroll = new UIBase::TContentScroll(aFrame);
    contentScroll->setWidget(content);
    frame->addWidget(contentScroll);
    // The returned column lies above the row; callers add the play frame to it.
    return main;
}

void LayoutToolPanel(QFrame* aToolPanel, QWidget* aSettingColumn, QFrame* aMarkPanel)
{
    auto* column = new QVBoxLayout(aToolPanel);
    column->setSpacing(1);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(4);
    column->addWidget(aSettingColumn);
    column->addSpacing(6);
    auto* line = new QFrame(aToolPanel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    column->addWidget(aMarkPanel);
    // The stretch keeps the controls at the top when the panel is taller than they need.
    column->addStretch();
}

} // namespace NmLrnMode
