// SPDX-License-Identifier: MIT
// What assistive technology (a magnifier, a screen reader's flat review) reads of the report
// field: its text, caret, selection, lines and attributes as Qt's own text view gives them, and
// each character's box where the view draws it, scrolled or not.
#pragma once

namespace unmei {

// From the first call on, every ReportView of the application answers assistive technology with
// a read-only multi-line text whose character boxes lie where the characters are drawn, and whose
// character at a point of the screen is the one drawn there.
void TellWhereReportTextIsDrawn();

}  // namespace unmei
