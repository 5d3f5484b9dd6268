// SPDX-License-Identifier: MIT
// A window of fixed size that stays so whatever asks to maximise it. Its minimum and maximum
// sizes are equal and it asks for no maximise button, so window managers and compositors that
// draw the title bar offer no maximising; but a title bar that Qt draws itself on Wayland asks
// for it on its own: Qt 6.8's adwaita decoration toggles the maximised state on a double click on
// the title bar, whatever the window's size limits (qtwayland
// src/plugins/decorations/adwaita/qwaylandadwaitadecoration.cpp), and mutter 48 then fills the
// screen with the window.
#pragma once

class QWidget;

namespace unmei {

// Whenever window becomes maximised or full screen, puts it back into its normal state, so that
// it keeps its fixed size.
void KeepNormalState(QWidget& window);

}  // namespace unmei
