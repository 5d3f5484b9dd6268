// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "destiny_numbers.h"
#include "fortune.h"
#include "reading_texts.h"
#include "text_lines.h"

namespace fortune {
namespace {

using testing::FilledNumbers;
using testing::HasCompatibilityRemark;
using testing::LinesOf;

// Checks the tables that BuildCatalogue returns: the guardian star slots, which readings are
// filled, the index checks and the line layout of the readings. The layout tests run once per
// filled number. They split the reading into lines and hold each line against a rule from
// ExpectedLayout, whose member pointer picks a field of the record that TextOf finds. The tests
// build their own catalogues, so they share no state and can run in any order.
TEST(CatalogueTest, GuardianStarsFillFourCodeUnits) {
    const std::pair<int, std::u16string_view> table[] = {
        {1, u"王冠星 "}, {2, u"知性星 "},  {3, u"発展星 "},   {4, u"安全星 "},
        {5, u"行動星 "}, {6, u"調和星 "},  {7, u"完全星 "},   {8, u"支配星 "},
        {9, u"神秘星 "}, {11, u"革新星 "}, {22, u"大幸運星"},
    };
    const FortuneCatalogue catalogue = BuildCatalogue();
    for (const auto& [n, stored] : table) {
        const std::u16string_view slot = catalogue.GuardianStars.at(n);
        EXPECT_EQ(slot.size(), 4u) << n;
        EXPECT_EQ(slot, stored) << n;
    }
}

// A name of five code units loses its last one, and an empty name becomes four spaces, so the slot
// is four code units wide in both cases.
TEST(CatalogueTest, StarSlotKeepsAtMostFourCodeUnits) {
    EXPECT_EQ(GuardianStarSlot(u"大幸運星座").view(), u"大幸運星");
    EXPECT_EQ(GuardianStarSlot(u"").view(), u"    ");
}

TEST(CatalogueTest, UnassignedReadingsStayEmpty) {
    const FortuneCatalogue catalogue = BuildCatalogue();
    for (int n = 0; n <= 22; ++n) {
        // True for 1 to 9, 11 and 22. For example 10 is ruled out by name, 11 passes as below 12,
        // 12 to 21 fail both bounds, and 22 passes as above 21.
        const bool filled = n != 0 && n != 10 && (n < 12 || n > 21);
        EXPECT_EQ(catalogue.Readings.at(n).empty(), !filled) << n;
    }
}

TEST(CatalogueTest, LookupsRefuseIndicesOutsideTheTable) {
    FortuneCatalogue catalogue = BuildCatalogue();
    const FortuneCatalogue& constant = catalogue;
    // 23 is the first index past the last slot, 22. The two extreme values would expose an index
    // that is narrowed or shifted before it is compared.
    for (const int n : {-1, 23, 24, 100, INT_MIN, INT_MAX}) {
        EXPECT_THROW(catalogue.Readings.at(n), SubscriptOutOfRangeError) << n;
        EXPECT_THROW(constant.Readings.at(n), SubscriptOutOfRangeError) << n;
        EXPECT_THROW(catalogue.GuardianStars.at(n), SubscriptOutOfRangeError) << n;
        EXPECT_THROW(constant.GuardianStars.at(n), SubscriptOutOfRangeError) << n;
    }
    // EXPECT_THROW looks at the exception type alone, so the index that the exception carries
    // needs a catch block of its own.
    try {
        constant.Readings.at(-1);
        FAIL() << "index -1 was accepted";
    } catch (const SubscriptOutOfRangeError& error) {
        EXPECT_EQ(error.index(), -1);
    }
}

// Every build starts from empty slots: a second one neither grows a reading nor changes it.
TEST(CatalogueTest, ASecondBuildGivesTheSameTables) {
    const FortuneCatalogue first = BuildCatalogue();
    const FortuneCatalogue second = BuildCatalogue();
    for (const int n : FilledNumbers) {
        EXPECT_EQ(LinesOf(second.Readings.at(n)).size(), HasCompatibilityRemark(n) ? 22u : 21u)
            << n;
        EXPECT_EQ(second.Readings.at(n), first.Readings.at(n)) << n;
        EXPECT_EQ(second.GuardianStars.at(n).view(), first.GuardianStars.at(n).view()) << n;
    }
}

// What each line of a reading must be: a fixed heading, or a paragraph: its lead and then the
// one field of the number's reading text that belongs on that line.
// A text field of a reading.
using ReadingField = std::u16string_view ReadingText::*;

struct LineRule {
    std::u16string_view heading;  // the whole line, when field is null
    std::u16string_view lead;     // the indent or one of the four prefixes
    ReadingField field;           // null for a heading or the empty line
};

std::vector<LineRule> ExpectedLayout(int n) {
    constexpr std::u16string_view indent = u"\u3000";
    constexpr std::u16string_view men = u"\u3000男性：";
    constexpr std::u16string_view women = u"\u3000女性：";
    std::vector<LineRule> rules = {
        {{}, indent, &ReadingText::image},
        {u"", {}, nullptr},
        {u"＜外見＞", {}, nullptr},
        {{}, indent, &ReadingText::appearanceLooks},
        {{}, indent, &ReadingText::appearanceBuild},
        {u"＜性格＞", {}, nullptr},
        {{}, indent, &ReadingText::character},
        {u"＜恋愛＞", {}, nullptr},
        {{}, indent, &ReadingText::love},
        {u"＜相性＞", {}, nullptr},
    };
    // The remark belongs between the ＜相性＞ heading and the plus line and moves every later line
    // down by one. The ten rules above and the eleven below make 21 lines, or 22 with it.
    if (HasCompatibilityRemark(n)) {
        rules.push_back({{}, indent, &ReadingText::compatibilityRemark});
    }
    const std::vector<LineRule> rest = {
        {{}, u"\u3000プラス\u3000の相手：", &ReadingText::plusPartners},
        {{}, u"\u3000マイナスの相手：", &ReadingText::minusPartners},
        {u"＜適職＞", {}, nullptr},
        {{}, indent, &ReadingText::occupations},
        {{}, men, &ReadingText::occupationsMen},
        {{}, women, &ReadingText::occupationsWomen},
        {u"＜金銭・経済＞", {}, nullptr},
        {{}, indent, &ReadingText::money},
        {u"＜有名人物＞", {}, nullptr},
        {{}, men, &ReadingText::famousMen},
        {{}, women, &ReadingText::famousWomen},
    };
    rules.insert(rules.end(), rest.begin(), rest.end());
    return rules;
}

const ReadingText& TextOf(int n) {
    // The search goes by the number field because the position in the array differs from the
    // number after 9: 11 stands at index 9 and 22 at index 10. The returned reference points into
    // the constant table, so it stays valid after the call.
    for (const ReadingText& text : ReadingTexts) {
        if (text.number == n) {
            return text;
        }
    }
    throw std::invalid_argument("no reading text for " + std::to_string(n));
}

class ReadingLayoutTest : public ::testing::TestWithParam<DestinyNumber> {};

TEST_P(ReadingLayoutTest, EachLineHoldsItsOwnText) {
    const int n = GetParam();
    // The reading is copied out because the catalogue is a temporary that ends with this
    // statement, while the views in lines need a string that lives through the test.
    const std::u16string reading = BuildCatalogue().Readings.at(n);
    const std::vector<std::u16string_view> lines = LinesOf(reading);
    const std::vector<LineRule> rules = ExpectedLayout(n);
    ASSERT_EQ(lines.size(), HasCompatibilityRemark(n) ? 22u : 21u);
    // The loop below indexes rules with positions from lines, so a difference in length has to
    // stop the test here.
    ASSERT_EQ(lines.size(), rules.size());

    const ReadingText& text = TextOf(n);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineRule& rule = rules[i];
        SCOPED_TRACE(::testing::Message() << "reading " << n << " line " << i + 1);
        if (rule.field == nullptr) {
            EXPECT_EQ(lines[i], rule.heading);
            continue;
        }
        const std::u16string_view body = text.*rule.field;
        EXPECT_EQ(lines[i], std::u16string(rule.lead) + std::u16string(body))
            << testing::Utf8(lines[i]);
        // The comparison above takes its expected text from the same record, so it would accept a
        // fault in the record itself. These three checks catch an empty field, a second indent,
        // and a heading bracket or line break inside a paragraph.
        EXPECT_FALSE(body.empty());
        EXPECT_FALSE(body.starts_with(u"\u3000")) << "indented more than once";
        EXPECT_EQ(body.find_first_of(u"＜＞\r\n"), std::u16string_view::npos);
    }
}

TEST_P(ReadingLayoutTest, EachHeadingStandsOnceOnItsOwnLine) {
    const std::u16string reading = BuildCatalogue().Readings.at(GetParam());
    for (const std::u16string_view heading : {u"＜外見＞", u"＜性格＞", u"＜恋愛＞", u"＜相性＞",
                                              u"＜適職＞", u"＜金銭・経済＞", u"＜有名人物＞"}) {
        // With a CR LF on both sides the heading matches only as a whole line. The second search
        // takes the bare heading, so a later mention inside a paragraph fails as well.
        const std::u16string line = u"\r\n" + std::u16string(heading) + u"\r\n";
        const std::size_t at = reading.find(line);
        ASSERT_NE(at, std::u16string::npos);
        EXPECT_EQ(reading.find(heading, at + line.size()), std::u16string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, ReadingLayoutTest, ::testing::ValuesIn(FilledNumbers));

}  // namespace
}  // namespace fortune
