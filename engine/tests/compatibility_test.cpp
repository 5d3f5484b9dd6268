// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "destiny_numbers.h"
#include "fortune.h"
#include "text_lines.h"

namespace fortune {
namespace {

using testing::HasCompatibilityRemark;
using testing::SectionLines;
using testing::Utf8;

// Checks the compatibility section of each reading against a table of partner numbers.
// SectionLines cuts the section out, ReadSection divides it into remarks, plus line and minus
// line, and ParsePartners turns the last two back into sets of numbers that the first test
// compares with the table. The second test looks at the remarks alone. The pieces are views into
// the reading, so the catalogue has to outlive them.
constexpr std::u16string_view PlusPrefix = u"\u3000プラス\u3000の相手：";
constexpr std::u16string_view MinusPrefix = u"\u3000マイナスの相手：";
constexpr std::u16string_view NumberWord = u"運命数";
constexpr std::u16string_view NothingInParticular = u"特に無い。";

// Sets make the comparison independent of the order in which the prose lists the partners and of
// repeated mentions.
struct Compatibility {
    DestinyNumber number;
    std::set<int> plus;
    std::set<int> minus;
};

// The good and poor partners of every destiny number; the relation is not symmetric.
const std::array<Compatibility, 11> Compatibilities = {{
    {1, {2, 6}, {1}},
    {2, {2, 4, 6}, {7, 9}},
    {3, {1, 5, 8}, {}},
    {4, {4, 7, 9}, {3, 5}},
    {5, {5}, {2, 3, 6, 7, 8, 11, 22}},
    {6, {2, 3, 5, 6}, {7}},
    {7, {4, 7, 9}, {2, 6}},
    {8, {2, 4, 7, 9}, {1}},
    {9, {2, 4, 7, 9}, {1, 5}},
    {11, {2, 4, 6, 11}, {1, 22}},
    {22, {2, 6}, {22}},
}};

bool IsFullWidthDigit(char16_t c) {
    // ASCII digits fail this test, so they are neither read as partners nor counted as stray
    // digits.
    return c >= u'\uFF10' && c <= u'\uFF19';
}

// What a plus or minus line says about partners: the numbers written in full-width digits after
// each "運命数", the characters that join them, and the faults that would hide a number.
struct PartnerMention {
    std::set<int> numbers;
    std::set<char16_t> joiners;
    std::vector<std::string> faults;
};

PartnerMention ParsePartners(std::u16string_view body) {
    PartnerMention mention;
    std::size_t digitsRead = 0;
    for (std::size_t at = body.find(NumberWord); at != std::u16string_view::npos;
         at = body.find(NumberWord, at)) {
        at += NumberWord.size();
        // The position is already past the word, so continuing from here cannot find the same
        // occurrence again and the loop still ends.
        if (at >= body.size() || !IsFullWidthDigit(body[at])) {
            mention.faults.push_back("運命数 without a number at code unit " + std::to_string(at));
            continue;
        }
        // One pass reads one number. In "運命数２，４" the first pass stores 2 and steps over the comma,
        // the second stores 4. Two digits in a row form one number: ２２ gives 2, then 2 * 10 + 2 =
        // 22.
        while (at < body.size() && IsFullWidthDigit(body[at])) {
            int value = 0;
            for (; at < body.size() && IsFullWidthDigit(body[at]); ++at, ++digitsRead) {
                value = value * 10 + (body[at] - u'\uFF10');
            }
            mention.numbers.insert(value);
            // A joiner is consumed only when a digit follows it, so a comma that leads on to
            // ordinary prose ends the list.
            if (at + 1 < body.size() && (body[at] == u'，' || body[at] == u'か') &&
                IsFullWidthDigit(body[at + 1])) {
                mention.joiners.insert(body[at]);
                ++at;
            }
        }
    }
    // Any digit that the loop did not read is a fault. In "運命数２、４" the mark 、 is no joiner, so one
    // digit is read, two are counted, and the unread 4 is reported instead of being lost.
    const auto allDigits =
        static_cast<std::size_t>(std::count_if(body.begin(), body.end(), IsFullWidthDigit));
    if (allDigits != digitsRead) {
        mention.faults.emplace_back("full-width digits outside a partner list");
    }
    return mention;
}

struct CompatibilitySection {
    std::vector<std::u16string_view> remarks;
    std::u16string_view plus;
    std::u16string_view minus;
};

// Splits the section into its remark lines, plus line and minus line, checking their order.
CompatibilitySection ReadSection(const std::vector<std::u16string_view>& lines) {
    CompatibilitySection section;
    std::size_t i = 0;
    // Without a plus line the whole section ends up in remarks and plus stays empty, which the
    // first test reports as a missing line.
    for (; i < lines.size() && !lines[i].starts_with(PlusPrefix); ++i) {
        section.remarks.push_back(lines[i]);
    }
    if (i < lines.size()) {
        section.plus = lines[i++].substr(PlusPrefix.size());
    }
    if (i < lines.size() && lines[i].starts_with(MinusPrefix)) {
        section.minus = lines[i++].substr(MinusPrefix.size());
    }
    // A helper that returns a value cannot use the ASSERT macros, so the failure is recorded and
    // the section still returned. The index stops short when the minus line is missing from its
    // place or something follows it.
    EXPECT_EQ(i, lines.size()) << "lines after the minus line";
    return section;
}

TEST(CompatibilityTest, PartnerNumbersMatchTheTable) {
    const FortuneCatalogue catalogue = BuildCatalogue();
    for (const Compatibility& expected : Compatibilities) {
        SCOPED_TRACE("number " + std::to_string(expected.number));
        const CompatibilitySection section =
            ReadSection(SectionLines(catalogue.Readings.at(expected.number), u"＜相性＞"));
        ASSERT_FALSE(section.plus.empty()) << "no plus line";
        ASSERT_FALSE(section.minus.empty()) << "no minus line";

        const PartnerMention plus = ParsePartners(section.plus);
        EXPECT_TRUE(section.plus.starts_with(NumberWord)) << Utf8(section.plus);
        EXPECT_EQ(plus.numbers, expected.plus) << Utf8(section.plus);
        EXPECT_EQ(plus.faults, std::vector<std::string>{}) << Utf8(section.plus);
        // Reading 1 links its two partners with か, the others use the full-width comma. A single
        // partner, as 5 has, leaves no joiner to compare.
        const std::set<char16_t> plusJoiner = {expected.number == 1 ? u'か' : u'，'};
        if (expected.plus.size() > 1) {
            EXPECT_EQ(plus.joiners, plusJoiner) << Utf8(section.plus);
        }

        const PartnerMention minus = ParsePartners(section.minus);
        EXPECT_EQ(minus.numbers, expected.minus) << Utf8(section.minus);
        EXPECT_EQ(minus.faults, std::vector<std::string>{}) << Utf8(section.minus);
        // Number 3 is the one entry without poor partners. Its line has to say so in words and
        // must not mention a destiny number.
        if (expected.minus.empty()) {
            EXPECT_TRUE(section.minus.starts_with(NothingInParticular)) << Utf8(section.minus);
            EXPECT_EQ(section.minus.find(NumberWord), std::u16string_view::npos);
        } else {
            EXPECT_TRUE(section.minus.starts_with(NumberWord)) << Utf8(section.minus);
        }
        if (expected.minus.size() > 1) {
            EXPECT_EQ(minus.joiners, std::set<char16_t>{u'，'}) << Utf8(section.minus);
        }
    }
}

TEST(CompatibilityTest, GeneralRemarkComesFirstOnlyFor2And5And8And11) {
    const FortuneCatalogue catalogue = BuildCatalogue();
    for (const Compatibility& expected : Compatibilities) {
        SCOPED_TRACE("number " + std::to_string(expected.number));
        const CompatibilitySection section =
            ReadSection(SectionLines(catalogue.Readings.at(expected.number), u"＜相性＞"));
        const bool hasRemark = HasCompatibilityRemark(expected.number);
        // A wrong count has to stop the test, since front() on an empty vector is undefined.
        ASSERT_EQ(section.remarks.size(), hasRemark ? 1U : 0U);
        if (hasRemark) {
            const std::u16string_view remark = section.remarks.front();
            EXPECT_TRUE(remark.starts_with(u"\u3000")) << Utf8(remark);
            // The indent alone is one code unit, so a remark with text is longer than that.
            EXPECT_GT(remark.size(), 1U) << "empty remark";
        }
    }
}

}  // namespace
}  // namespace fortune
