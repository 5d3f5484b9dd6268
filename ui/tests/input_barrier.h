// SPDX-License-Identifier: MIT
// Test helper: a positive sign that the window has handled every input sent so far, for a test that
// then checks that an input had no effect.
#pragma once

namespace unmei::testing {

// Runs the event loop until a click animated now has happened. A button answers its shortcut with
// such a click, 100 ms later; events and calls posted before it are handled before it. False when
// it did not happen within five seconds.
[[nodiscard]] bool WaitUntilInputHandled();

}  // namespace unmei::testing
