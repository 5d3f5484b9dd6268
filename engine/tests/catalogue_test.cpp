#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "fortune.h"
#include "text_lines.h"

namespace fortune {
namespace {

using testing::LinesOf;

constexpr int FilledNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 22};

bool HasCompatibilityRemark(int n) {
    return n == 2 || n == 5 || n == 8 || n == 11;
}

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

TEST(CatalogueTest, StarSlotKeepsAtMostFourCodeUnits) {
    EXPECT_EQ(GuardianStarSlot(u"大幸運星座").view(), u"大幸運星");
    EXPECT_EQ(GuardianStarSlot(u"").view(), u"    ");
}

TEST(CatalogueTest, UnassignedReadingsStayEmpty) {
    const FortuneCatalogue catalogue = BuildCatalogue();
    for (int n = 0; n <= 22; ++n) {
        const bool filled = n != 0 && n != 10 && (n < 12 || n > 21);
        EXPECT_EQ(catalogue.Readings.at(n).empty(), !filled) << n;
    }
}

TEST(CatalogueTest, LookupsRefuseIndicesOutsideTheTable) {
    FortuneCatalogue catalogue = BuildCatalogue();
    const FortuneCatalogue& constant = catalogue;
    for (const int n : {-1, 23, 24, 100, INT_MIN, INT_MAX}) {
        EXPECT_THROW(catalogue.Readings.at(n), SubscriptOutOfRangeError) << n;
        EXPECT_THROW(constant.Readings.at(n), SubscriptOutOfRangeError) << n;
        EXPECT_THROW(catalogue.GuardianStars.at(n), SubscriptOutOfRangeError) << n;
        EXPECT_THROW(constant.GuardianStars.at(n), SubscriptOutOfRangeError) << n;
    }
    try {
        constant.Readings.at(-1);
    } catch (const SubscriptOutOfRangeError& error) {
        EXPECT_EQ(error.index(), -1);
    }
}

TEST(CatalogueTest, TwoBuildsAreIdentical) {
    const FortuneCatalogue first = BuildCatalogue();
    const FortuneCatalogue second = BuildCatalogue();
    for (int n = 0; n <= 22; ++n) {
        EXPECT_EQ(first.Readings.at(n), second.Readings.at(n)) << n;
        EXPECT_EQ(first.GuardianStars.at(n).view(), second.GuardianStars.at(n).view()) << n;
    }
}

// What each line of a reading must be: a fixed heading, or a paragraph with its lead.
struct LineRule {
    std::u16string_view heading;  // empty for a paragraph line
    std::u16string_view lead;     // the indent or one of the four prefixes
};

std::vector<LineRule> ExpectedLayout(int n) {
    constexpr std::u16string_view indent = u"\u3000";
    std::vector<LineRule> rules = {
        {{}, indent},      {u"", {}},    {u"＜外見＞", {}}, {{}, indent}, {{}, indent},
        {u"＜性格＞", {}}, {{}, indent}, {u"＜恋愛＞", {}}, {{}, indent}, {u"＜相性＞", {}},
    };
    if (HasCompatibilityRemark(n)) {
        rules.push_back({{}, indent});
    }
    const std::vector<LineRule> rest = {
        {{}, u"\u3000プラス\u3000の相手："},
        {{}, u"\u3000マイナスの相手："},
        {u"＜適職＞", {}},
        {{}, indent},
        {{}, u"\u3000男性："},
        {{}, u"\u3000女性："},
        {u"＜金銭・経済＞", {}},
        {{}, indent},
        {u"＜有名人物＞", {}},
        {{}, u"\u3000男性："},
        {{}, u"\u3000女性："},
    };
    rules.insert(rules.end(), rest.begin(), rest.end());
    return rules;
}

class ReadingLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(ReadingLayoutTest, FollowsTheFixedLayout) {
    const int n = GetParam();
    const std::u16string reading = BuildCatalogue().Readings.at(n);
    const std::vector<std::u16string_view> lines = LinesOf(reading);
    const std::vector<LineRule> rules = ExpectedLayout(n);
    ASSERT_EQ(lines.size(), HasCompatibilityRemark(n) ? 22u : 21u);
    ASSERT_EQ(lines.size(), rules.size());

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i];
        const LineRule& rule = rules[i];
        SCOPED_TRACE(::testing::Message() << "reading " << n << " line " << i + 1);
        if (rule.lead.empty()) {
            EXPECT_EQ(line, rule.heading);
            continue;
        }
        ASSERT_TRUE(line.starts_with(rule.lead));
        const std::u16string_view body = line.substr(rule.lead.size());
        EXPECT_FALSE(body.empty());
        EXPECT_FALSE(body.starts_with(u"\u3000")) << "indented more than once";
        EXPECT_EQ(body.find_first_of(u"＜＞"), std::u16string_view::npos);
    }
}

TEST_P(ReadingLayoutTest, EachHeadingStandsOnceOnItsOwnLine) {
    const std::u16string reading = BuildCatalogue().Readings.at(GetParam());
    for (const std::u16string_view heading : {u"＜外見＞", u"＜性格＞", u"＜恋愛＞", u"＜相性＞",
                                              u"＜適職＞", u"＜金銭・経済＞", u"＜有名人物＞"}) {
        const std::u16string line = u"\r\n" + std::u16string(heading) + u"\r\n";
        const std::size_t at = reading.find(line);
        ASSERT_NE(at, std::u16string::npos);
        EXPECT_EQ(reading.find(heading, at + line.size()), std::u16string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, ReadingLayoutTest, ::testing::ValuesIn(FilledNumbers));

}  // namespace
}  // namespace fortune
