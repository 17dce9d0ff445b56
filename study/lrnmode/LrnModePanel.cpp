#include "study/lrnmode/LrnModePanel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NmLrnMode {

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
    auto* outer = new QVBoxLayout(aFrame);
    outer->setSpacing(1);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QVBoxLayout();
    main->setSpacing(1);
    main->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(main);
    auto* row = new QHBoxLayout();
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(aToolPanel);
    row->addWidget(aScript);
    outer->addLayout(row, 1);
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
    column->addStretch();
}

} // namespace NmLrnMode
