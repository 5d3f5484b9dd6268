// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "fortune.h"
#include "literal_sum_digits.h"
#include "text_lines.h"

namespace fortune {
namespace {

// Checks SumDigits against fixed tables and, on random input, against literal_model::SumDigits.
// SumAsCalled passes the text's own length and a carried of 0, so the reduction comes at the
// outermost level; its texts must stay within 32,767 units, or the cast would change the length.
// The later tests set fullLength and carried themselves to reach inner reductions, unreduced
// results and overflow.
DestinyNumber SumAsCalled(std::u16string_view text) {
    return SumDigits(static_cast<std::int16_t>(text.size()), text, 0);
}

std::u16string Repeated(std::u16string_view unit, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

struct TextCase {
    std::u16string text;
    DestinyNumber expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a row. Inside this namespace
// testing:: means fortune::testing, the helpers of text_lines.h, while ::testing:: is GoogleTest.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << testing::Sketch(c.text) << " gives " << c.expected;
}

class SumDigitsTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(SumDigitsTextTest, GivesDestinyNumber) {
    EXPECT_EQ(SumAsCalled(GetParam().text), GetParam().expected);
}

// Worked totals: 1975/03/21 sums to 28, then 10, then 1; 1975/02/05 sums to 29 and stops at 11; 55
// nines and a 4 make 499, which stops at 22. The 32,767 ones are the longest text whose length
// fits fullLength, and their total goes to 25, then 7.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SumDigitsTextTest,
    ::testing::Values(TextCase{u"", 0}, TextCase{u"abc", 0}, TextCase{u"////", 0},
                      TextCase{u"0000/00/00", 0}, TextCase{u"7", 7}, TextCase{u"1975/03/21", 1},
                      TextCase{u"1975/02/05", 11}, TextCase{u"1930/04/05", 22},
                      TextCase{u"1999/12/31", 8}, TextCase{u"1975年3月21日", 1},
                      TextCase{u"S50.3.21", 11}, TextCase{u"-5", 5}, TextCase{u"1.5", 6},
                      TextCase{u"  1975/03/21  ", 1},
                      // The characters right below and above both ranges of digits count 0.
                      TextCase{u"1975/03/21 10:30", 5}, TextCase{u"1975:03:21", 1},
                      TextCase{u"１９７５：０３：２１", 1}, TextCase{u"::::", 0},
                      TextCase{u"／／：：", 0},
                      // Full-width digits count their value; other scripts' digits count 0.
                      TextCase{u"１９７５／０３／２１", 1}, TextCase{u"１９７５/03/２１", 1},
                      TextCase{u"\u0661\u0969\u09EB", 0}, TextCase{u"\U0001D7D7", 0},
                      TextCase{u"\xD800\xDFFF", 0},
                      // Totals of the reduction table, one digit string each.
                      TextCase{u"10", 1}, TextCase{u"92", 11}, TextCase{u"994", 22},
                      TextCase{u"9991", 1}, TextCase{u"99992", 11}, TextCase{u"999991", 1},
                      TextCase{Repeated(u"9", 11), 9}, TextCase{Repeated(u"9", 55) + u"4", 22},
                      TextCase{Repeated(u"9", 3640), 9}, TextCase{Repeated(u"1", 32767), 7}),
    [](const ::testing::TestParamInfo<TextCase>& paramInfo) {
        // Test names must be unique: 1975/03/21 and 1975:03:21 both turn into 1975_03_21, and only
        // the row index keeps them apart.
        return testing::CaseName(paramInfo.param.text, paramInfo.index);
    });

TEST(SumDigitsTest, ReductionTableOfTotals) {
    // Each total built as that many ones, so the reduction alone decides the result.
    const std::pair<int, DestinyNumber> table[] = {{0, 0},   {7, 7},  {10, 1},  {11, 11},
                                                   {22, 22}, {28, 1}, {29, 11}, {38, 11},
                                                   {46, 1},  {99, 9}, {499, 22}};
    // 11 and 22 are kept whether they are the total itself or come up on the way: 38 goes to 11
    // and stays, while 99 passes through 18 to 9.
    for (const auto& [total, expected] : table) {
        EXPECT_EQ(SumAsCalled(Repeated(u"1", static_cast<std::size_t>(total))), expected)
            << "total " << total;
    }
}

TEST(SumDigitsTest, EmptyTextGivesItsCarriedUnreduced) {
    for (const std::int16_t carried :
         std::initializer_list<std::int16_t>{0, 7, 29, 32767, -32768}) {
        // fullLength 0 equals the length of the empty text, yet nothing is reduced: 29 stays 29
        // where a reduction would give 11.
        EXPECT_EQ(SumDigits(0, u"", carried), carried);
    }
}

TEST(SumDigitsTest, OverflowWhereAnyPartialTotalLeavesTheRange) {
    // No result: the overflow error. The totals that reach 32,768 exactly, or pass 32,767 only
    // on the way to a total that carried or a reduction brings back into the range, raise too.
    struct Case {
        std::u16string text;
        std::int16_t fullLength;
        std::int16_t carried;
        std::optional<DestinyNumber> result;
    };
    const std::u16string nines = Repeated(u"9", 3640);  // 32,760
    // Digits are added from the end of the text and carried comes last, so 3,641 nines overflow at
    // 32,769 before a carried of -100 could lower them. In nines + "655" with fullLength 2, 5 + 5
    // + 6 = 16 reduces to 7, and the nines bring it to 32,767; with "755" the 17 reduces to 8, and
    // the sum is one too large.
    const Case table[] = {
        {nines, 3640, 0, 9},
        {nines + u"7", 3641, 0, 7},
        {nines + u"8", 3641, 0, std::nullopt},
        {nines + u"9", 3641, 0, std::nullopt},
        {nines + u"9", 3641, -100, std::nullopt},
        {u"7", 1, 32760, 7},
        {u"8", 1, 32760, std::nullopt},
        {u"abc", 3, 32767, 7},
        {u"abc", 3, -32768, -32768},
        // Reducing at an inner level: the level of "55" adds the unit before it and reduces,
        // the levels above add the rest without reducing.
        {nines + u"655", 2, 0, 32767},
        {nines + u"755", 2, 0, std::nullopt},
        {u"a55", 2, 32766, 32767},
        {u"a55", 2, 32767, std::nullopt},
        {u"a" + nines + u"9", 3641, 0, std::nullopt},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << "fullLength " << c.fullLength << " text "
                                          << testing::Sketch(c.text) << " carried " << c.carried);
        if (c.result) {
            EXPECT_EQ(SumDigits(c.fullLength, c.text, c.carried), *c.result);
            continue;
        }
        // EXPECT_THROW would not show the cause, hence the try block; without ADD_FAILURE a call
        // that returns normally would pass unnoticed.
        try {
            const DestinyNumber result = SumDigits(c.fullLength, c.text, c.carried);
            ADD_FAILURE() << "no overflow error but " << result;
        } catch (const OverflowError& error) {
            EXPECT_EQ(error.cause(), OverflowError::Cause::DigitTotalTooLarge);
        }
    }
}

TEST(SumDigitsTest, ReducesOnlyAtTheLevelWhoseTextHasFullLength) {
    // For "995" the levels hold "5" (5 + 9 = 14), "95" (14 + 9 = 23) and "995" (23 + carried).
    struct Case {
        std::int16_t fullLength;
        std::int16_t carried;
        DestinyNumber expected;
    };
    // A fullLength of 0 matches only the empty text below the last digit, and that level returns
    // its carried before any reduction, so the sum stays 23. With a carried of -30 the top holds
    // 23 - 30 = -7, which is below 10 and so is left alone.
    const Case table[] = {
        {1, 0, 14},   // "5" reduces 14 to 5; the levels above add 9 and 0 without reducing
        {2, 0, 5},    // "95" reduces 23 to 5
        {2, 10, 15},  // the top adds its carried after the reduction below
        {3, 0, 5},    // the usual call
        {3, -30, -7}, {4, 0, 23},  // no level is four units long
        {0, 0, 23},   {-1, 0, 23},
    };
    for (const Case& c : table) {
        EXPECT_EQ(SumDigits(c.fullLength, u"995", c.carried), c.expected)
            << "fullLength " << c.fullLength << " carried " << c.carried;
    }
}

TEST(SumDigitsTest, AgreesWithTheRecursiveDefinition) {
    std::mt19937 random(20261222);
    const std::u16string alphabet = u"0123456789０１９/-. a年\u0661\xD800";
    std::uniform_int_distribution<int> lengthOf(0, 24);
    std::uniform_int_distribution<std::size_t> unitOf(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> anyInt16(INT16_MIN, INT16_MAX);
    std::uniform_int_distribution<int> pick(0, 3);
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        for (int i = lengthOf(random); i > 0; --i) {
            text += alphabet[unitOf(random)];
        }
        // Runs from two below the text's length to one above it, so that some level often reduces:
        // three units give 1 to 4. For an empty text it can be negative, which matches no level.
        const int nearLength = static_cast<int>(text.size()) + pick(random) - 2;
        const auto fullLength =
            static_cast<std::int16_t>(pick(random) == 0 ? anyInt16(random) : nearLength);
        // At most 24 digits add at most 216, so overflow takes a carried above 32,551, which only
        // the full-range draw can give.
        const auto carried = static_cast<std::int16_t>(
            pick(random) == 0 ? anyInt16(random)
                              : std::uniform_int_distribution<int>(-40, 40)(random));

        const auto expected = [&]() -> std::optional<DestinyNumber> {
            try {
                return literal_model::SumDigits(fullLength, text, carried);
            } catch (const OverflowError&) {
                return std::nullopt;
            }
        }();
        SCOPED_TRACE(::testing::Message() << "round " << round << " fullLength " << fullLength
                                          << " carried " << carried << " length " << text.size());
        if (expected) {
            EXPECT_EQ(SumDigits(fullLength, text, carried), *expected);
        } else {
            EXPECT_THROW(SumDigits(fullLength, text, carried), OverflowError);
        }
    }
}

}  // namespace
}  // namespace fortune
