// SPDX-License-Identifier: MIT
#include "catalogue.h"

#include <algorithm>
#include <string>

#include "append_line.h"
#include "reading_texts.h"

namespace fortune {

namespace {

constexpr std::u16string_view Indent = u"\u3000";
// The inner U+3000 pads プラス to the four characters of マイナス, so this prefix and MinusPrefix both
// take nine code units and the texts after them line up.
constexpr std::u16string_view PlusPrefix = u"\u3000プラス\u3000の相手：";
constexpr std::u16string_view MinusPrefix = u"\u3000マイナスの相手：";
constexpr std::u16string_view MenPrefix = u"\u3000男性：";
constexpr std::u16string_view WomenPrefix = u"\u3000女性：";

constexpr std::u16string_view AppearanceHeading = u"＜外見＞";
constexpr std::u16string_view CharacterHeading = u"＜性格＞";
constexpr std::u16string_view LoveHeading = u"＜恋愛＞";
constexpr std::u16string_view CompatibilityHeading = u"＜相性＞";
constexpr std::u16string_view OccupationHeading = u"＜適職＞";
constexpr std::u16string_view MoneyHeading = u"＜金銭・経済＞";
constexpr std::u16string_view FamousHeading = u"＜有名人物＞";

// Pairs a name with the table index it is stored under, since the numbers have gaps: the tenth
// entry is 11, not 10.
struct StarName {
    int number;
    std::u16string_view name;
};

constexpr std::array<StarName, 11> StarNames = {{
    {1, u"王冠星"},
    {2, u"知性星"},
    {3, u"発展星"},
    {4, u"安全星"},
    {5, u"行動星"},
    {6, u"調和星"},
    {7, u"完全星"},
    {8, u"支配星"},
    {9, u"神秘星"},
    {11, u"革新星"},
    {22, u"大幸運星"},
}};

// Joins one number's texts in a fixed order of headings and indented lines. Without a remark, and
// with no line breaks inside the texts, the result has 21 lines.
std::u16string BuildReading(const ReadingText& text) {
    std::u16string reading;
    std::u16string image;
    // image already ends in CR LF and AppendLine adds another, which leaves an empty line between
    // the image and the first heading.
    image.append(Indent).append(text.image).append(u"\r\n");
    AppendLine(reading, image);

    AppendLine(reading, AppearanceHeading);
    AppendLine(reading, Indent, text.appearanceLooks);
    AppendLine(reading, Indent, text.appearanceBuild);
    AppendLine(reading, CharacterHeading);
    AppendLine(reading, Indent, text.character);
    AppendLine(reading, LoveHeading);
    AppendLine(reading, Indent, text.love);
    AppendLine(reading, CompatibilityHeading);
    // Only the remark is optional: without this test an empty one would leave a line holding just
    // the indent. The other fields get their line even when empty.
    if (!text.compatibilityRemark.empty()) {
        AppendLine(reading, Indent, text.compatibilityRemark);
    }
    AppendLine(reading, PlusPrefix, text.plusPartners);
    AppendLine(reading, MinusPrefix, text.minusPartners);
    AppendLine(reading, OccupationHeading);
    AppendLine(reading, Indent, text.occupations);
    AppendLine(reading, MenPrefix, text.occupationsMen);
    AppendLine(reading, WomenPrefix, text.occupationsWomen);
    AppendLine(reading, MoneyHeading);
    AppendLine(reading, Indent, text.money);
    AppendLine(reading, FamousHeading);
    AppendLine(reading, MenPrefix, text.famousMen);
    AppendLine(reading, WomenPrefix, text.famousWomen);
    return reading;
}

}  // namespace

GuardianStarSlot::GuardianStarSlot(std::u16string_view name) noexcept {
    // The blanks go in first, so a short name leaves them behind it: 王冠星 overwrites three units
    // and the fourth stays a blank. The min keeps a longer name from writing past the array.
    units_.fill(u' ');
    std::copy_n(name.begin(), std::min(name.size(), Width), units_.begin());
}

FortuneCatalogue BuildCatalogue() {
    FortuneCatalogue catalogue;
    // Each entry is stored by its number, not its position, so 10 and 12 to 21 keep their
    // defaults; a repeated number would replace the earlier entry.
    for (const StarName& star : StarNames) {
        catalogue.GuardianStars.at(star.number) = GuardianStarSlot(star.name);
    }
    for (const ReadingText& text : ReadingTexts) {
        catalogue.Readings.at(text.number) = BuildReading(text);
    }
    return catalogue;
}

}  // namespace fortune
