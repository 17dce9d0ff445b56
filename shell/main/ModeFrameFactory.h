#pragma once
// Makes the frame of a mode of the main window. Every frame is a widget that implements the
// mode-frame interface; the window reaches it only through that interface.
#include <QString>

#include <functional>

class QWidget;

namespace UIMain {

// The frame of aMode (kLrnMode_Extn, kLrnMode_Listen or kLrnMode_Modify) with aParent.
using TModeFrameFactory = std::function<QWidget*(int aMode, QWidget* aParent)>;

// The program's own frames.
QWidget* CreateModeFrame(int aMode, QWidget* aParent);

} // namespace UIMain
