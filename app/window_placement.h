// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing the program's small borderless windows. Thread: UI thread only.
class QWidget;

namespace quillo {

// The program's visible main window, or nullptr while none is shown.
QWidget* VisibleMainWindow();

// Centres Window on the frame of Over when Over is shown, else on the primary screen.
void CentreOn(QWidget* Window, QWidget* Over);
void CentreOnScreen(QWidget* Window);

// Brings a window to the front once without keeping it on top.
void BringToFront(QWidget* Window);

} // namespace quillo
