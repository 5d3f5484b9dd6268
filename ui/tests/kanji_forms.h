// SPDX-License-Identifier: MIT
// Test helper: whether a font draws kanji in their Japanese forms (those of Noto Sans CJK JP), not
// in the Chinese forms of Noto Sans CJK SC, as the window must under any system locale.
#pragma once

#include <QFont>
#include <QString>

namespace unmei::testing {

// Whether Noto Sans CJK JP and SC, which the comparison needs, are installed.
bool HaveJapaneseAndChineseFaces();

// How kanji drawn in font differ from their Japanese forms, or match the Chinese face's own;
// empty where font draws them exactly as Noto Sans CJK JP does at its size.
QString UnlikeJapaneseForms(const QString& kanji, const QFont& font);

}  // namespace unmei::testing
