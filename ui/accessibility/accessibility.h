// SPDX-License-Identifier: MIT
// What the window adds to Qt's own accessibility so that a screen reader (Orca, through AT-SPI)
// presents it well: the window is a frame, a field's focus is told before its caret and selection,
// and a result is told where the focus is not. Each layer says for which Qt versions it is.
#pragma once

class QString;
class QWidget;

namespace unmei {

// window is exposed as a frame (QAccessible::Window) instead of Qt's role for a plain top-level
// QWidget (Client, AT-SPI "filler"), so that a screen reader finds its title and its controls'
// window. Call it before the window gets its title: Qt keeps the first interface it makes.
void ExposeAsFrame(QWidget& window);

// field's accessible focus event comes first when it takes the focus, before the caret and
// selection events of its own focus handling, so that a screen reader announces it by name.
void AnnounceFocusFirst(QWidget& field);

// A screen reader says message without the focus moving from where it is; source is the control
// whose command produced it.
void Announce(QWidget& source, const QString& message);

}  // namespace unmei
