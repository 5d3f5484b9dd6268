// SPDX-License-Identifier: MIT
// Test helper: what the shown window's pixels hide of its texts, judged from grabs of the window.
#pragma once

#include <QString>

#include "form_probe.h"

namespace unmei::testing {

// What of the texts of the shown window's labels, buttons (each with the keyboard focus) and of a
// birth date typed in Text1, in ASCII and in full-width digits, is hidden: a row or column of its
// ink cut or covered, a button's caption on the line that its style draws around it for the
// focus, or, in Text1, no clear row between the date's ink and the field's frame.
// Empty when nothing is. Leaves the focus, Text1's text and its cursor as they were.
QString HiddenInk(const FormProbe& probe);

}  // namespace unmei::testing
