// SPDX-License-Identifier: MIT
// What assistive technology (a screen reader, a magnifier) reads of the window's line edits: what
// Qt's own accessible line edit gives, except that every text query comes back with an answer.
#pragma once

namespace unmei {

// From the first call on, every QLineEdit of the application answers assistive technology as Qt's
// own line edit does (its role, states, text, caret, selection, editing, character boxes), and a
// query for the word or sentence at any offset returns that item instead of never returning.
void AnswerEveryTextQuery();

}  // namespace unmei
