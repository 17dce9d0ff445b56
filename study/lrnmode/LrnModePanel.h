#pragma once
// The pieces both frame families build the same way: the left tool panel, the show-language
// check boxes, and the outer layout that joins the play frame, the tool panel and the script.
#include <QString>

class QCheckBox;
class QFrame;
class QVBoxLayout;
class QWidget;

namespace NmLrnMode {

// A styled, raised panel of fixed width, disabled until a material is open.
QFrame* NewToolPanel(QWidget* aParent);
// A check box without keyboard focus.
QCheckBox* NewShowCheck(QWidget* aParent, const QString& aText, const QString& aTip);
// aFrame's content, scrolled where the frame is smaller than its minimum: the main (strip) layout
// over [tool panel | script], the panel scrolled on its own where it is taller; returns the main one.
QVBoxLayout* LayoutModeFrame(QWidget* aFrame, QFrame* aToolPanel, QWidget* aScript);
// The tool panel's column: 4 px, the play frame's settings column, 6 px, a line, the mark panel.
void LayoutToolPanel(QFrame* aToolPanel, QWidget* aSettingColumn, QFrame* aMarkPanel);

} // namespace NmLrnMode
