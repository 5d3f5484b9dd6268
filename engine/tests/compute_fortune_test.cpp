// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

#include "destiny_numbers.h"
#include "fortune.h"
#include "text_lines.h"

namespace fortune {
namespace {

using testing::HasCompatibilityRemark;
using testing::LinesOf;

// Checks ComputeFortune from the birth date text to the finished report. The parameterized test
// rebuilds the expected report from the fixed lines, the case's star and the catalogue's reading,
// and compares it whole. The remaining tests cover line breaks within the input, texts whose
// digits add up to 0, both overflow causes, independence of successive calls, and stack use for
// the longest accepted text.
struct NumberCase {
    std::u16string birthDate;
    DestinyNumber number;
    std::u16string numberText;
    std::u16string star;
};

// GoogleTest finds this overload through the namespace of NumberCase and uses it to describe a
// failing case; without it the object would be shown as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << testing::Sketch(c.birthDate) << " gives " << c.number;
}

class ReportTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReportTest, IsTheFixedLinesFollowedByTheReading) {
    const NumberCase& c = GetParam();
    const FortuneResult result = ComputeFortune(c.birthDate);
    ASSERT_EQ(result.number, c.number);
    EXPECT_EQ(result.numberText, c.numberText);

    const std::u16string reading = BuildCatalogue().Readings.at(c.number);
    const std::u16string expected = u"生年月日:" + c.birthDate + u"\r\n運命数:" + c.numberText +
                                    u"\r\n守護星:" + c.star + u"\r\n\r\n『運勢』\r\n" + reading +
                                    u"\r\n";
    EXPECT_EQ(result.report, expected);
    // The 33 fixed code units are 5 for the first label, 6 each for the next two with the CR LF
    // before them, 4 for the star slot, 10 from the star's line end through the 『運勢』 line, and 2
    // for the last CR LF.
    EXPECT_EQ(result.report.size(), 33 + c.birthDate.size() + c.numberText.size() + reading.size());

    const std::vector<std::u16string_view> lines = LinesOf(result.report);
    // Five lines precede the reading and one empty line follows it, so a reading of 21 or 22 lines
    // gives 27 or 28.
    EXPECT_EQ(lines.size(), HasCompatibilityRemark(c.number) ? 28u : 27u);
    EXPECT_TRUE(lines.back().empty());
}

// Letters, blanks and separators count 0 and full-width digits count like ASCII ones. The last
// case is 32767 code units long, the largest accepted length, with its only digit at the end.
INSTANTIATE_TEST_SUITE_P(
    EveryNumber, ReportTest,
    ::testing::Values(
        NumberCase{u"1975/03/21", 1, u"1", u"王冠星 "}, NumberCase{u"2", 2, u"2", u"知性星 "},
        NumberCase{u"3", 3, u"3", u"発展星 "}, NumberCase{u"2000/01/01", 4, u"4", u"安全星 "},
        NumberCase{u"5", 5, u"5", u"行動星 "}, NumberCase{u"6", 6, u"6", u"調和星 "},
        NumberCase{u"7", 7, u"7", u"完全星 "}, NumberCase{u"1999/12/31", 8, u"8", u"支配星 "},
        NumberCase{u"9", 9, u"9", u"神秘星 "}, NumberCase{u"1975/02/05", 11, u"11", u"革新星 "},
        NumberCase{u"1930/04/05", 22, u"22", u"大幸運星"},
        NumberCase{u"S50.3.21", 11, u"11", u"革新星 "},
        NumberCase{u"  1975/03/21  ", 1, u"1", u"王冠星 "},
        NumberCase{u"１９７５／０３／２１", 1, u"1", u"王冠星 "},
        NumberCase{std::u16string(32766, u'a') + u"7", 7, u"7", u"完全星 "}),
    [](const ::testing::TestParamInfo<NumberCase>& paramInfo) {
        // GoogleTest accepts only letters, digits and underscores in case names and needs them
        // unique, so a raw birth date with slashes cannot serve as one.
        return testing::CaseName(paramInfo.param.birthDate, paramInfo.index);
    });

TEST(ComputeFortuneTest, RepeatsTheBirthDateUnchanged) {
    // The breaks and the lone surrogate count 0, so the digits still add up to 28, then 10, then
    // 1. They must reappear in the report as they are.
    const std::u16string text = u"19\r\n75\u2028/03\r/21\n\xD800";
    const FortuneResult result = ComputeFortune(text);
    ASSERT_EQ(result.number, 1);
    const std::u16string firstLine = u"生年月日:" + text + u"\r\n";
    const std::u16string plain = ComputeFortune(u"1975/03/21").report;
    EXPECT_EQ(result.report, firstLine + plain.substr(plain.find(u"\r\n") + 2));
}

TEST(ComputeFortuneTest, WorkedExampleLines) {
    const FortuneReport report = ComputeFortune(u"1975/03/21").report;
    const std::vector<std::u16string_view> lines = LinesOf(report);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[0], u"生年月日:1975/03/21");
    EXPECT_EQ(lines[1], u"運命数:1");
    EXPECT_EQ(lines[2], u"守護星:王冠星 ");
    EXPECT_EQ(lines[3], u"");
    EXPECT_EQ(lines[4], u"『運勢』");
    EXPECT_EQ(lines[6], u"");
    EXPECT_EQ(lines[7], u"＜外見＞");
    // Reading 1 has no remark, so this heading has index 18 within the reading and 5 + 18 = 23 in
    // the report.
    EXPECT_EQ(lines[23], u"＜有名人物＞");
    EXPECT_TRUE(lines[25].starts_with(u"\u3000女性："));
}

TEST(ComputeFortuneTest, TextsWithoutValueGiveNothing) {
    // Zeros are digits but add nothing, so an all-zero date is treated like a text without digits.
    for (const std::u16string& text :
         {std::u16string(), std::u16string(u"abc"), std::u16string(u"0000/00/00"),
          std::u16string(u"////"), std::u16string(32767, u'a')}) {
        const FortuneResult result = ComputeFortune(text);
        EXPECT_EQ(result.number, 0);
        EXPECT_TRUE(result.numberText.empty());
        EXPECT_TRUE(result.report.empty());
    }
}

OverflowError::Cause OverflowCauseOf(const std::u16string& text) {
    try {
        ComputeFortune(text);
    } catch (const OverflowError& error) {
        return error.cause();
    }
    // FAIL cannot be used in a function that returns a value. The failure is recorded here, so the
    // test fails whatever the caller makes of the default cause.
    ADD_FAILURE() << "no overflow for a text of " << text.size() << " code units";
    return {};
}

TEST(ComputeFortuneTest, OverflowLimits) {
    // The total 32767 just fits 16 bits and reduces to 25, then 7. 3640 nines make 32760, which
    // leaves room for a 7 but not for an 8, and 3641 nines make 32769. A text that breaks both
    // limits reports its length.
    EXPECT_EQ(ComputeFortune(std::u16string(32767, u'1')).number, 7);
    EXPECT_EQ(ComputeFortune(std::u16string(3640, u'9')).number, 9);
    EXPECT_EQ(OverflowCauseOf(std::u16string(32768, u'a')), OverflowError::Cause::TextTooLong);
    EXPECT_EQ(OverflowCauseOf(std::u16string(32768, u'9')), OverflowError::Cause::TextTooLong);
    EXPECT_EQ(OverflowCauseOf(std::u16string(3641, u'9')),
              OverflowError::Cause::DigitTotalTooLarge);
    EXPECT_EQ(ComputeFortune(std::u16string(3640, u'9') + u"7").number, 7);
    EXPECT_EQ(OverflowCauseOf(std::u16string(3640, u'9') + u"8"),
              OverflowError::Cause::DigitTotalTooLarge);
}

// Nothing of one call stays for the next: each report is new, whatever came before it.
TEST(ComputeFortuneTest, EachCallStartsANewReport) {
    const FortuneReport first = ComputeFortune(u"1975/03/21").report;
    const FortuneReport second = ComputeFortune(u"1930/04/05").report;
    EXPECT_TRUE(second.starts_with(u"生年月日:1930/04/05\r\n運命数:22\r\n"));
    EXPECT_EQ(LinesOf(second).size(), 27u);
    EXPECT_EQ(ComputeFortune(u"abc").report, u"");
    EXPECT_EQ(ComputeFortune(u"1975/03/21").report, first);
}

// The longest accepted text must not need a stack that grows with its length.
TEST(ComputeFortuneTest, LongestTextRunsOnASmallStack) {
    struct Job {
        std::u16string text = std::u16string(32767, u'1');
        // The engine never returns a negative number, so -1 would show that the thread wrote no
        // result.
        DestinyNumber number = -1;
    } job;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // 64 KiB for 32767 characters is about two bytes each, far too little for one call level per
    // character.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, std::size_t{64} * 1024), 0);
    pthread_t thread;
    const auto run = [](void* argument) -> void* {
        auto* j = static_cast<Job*>(argument);
        j->number = ComputeFortune(j->text).number;
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
    // The job lives in this stack frame, so the thread has to finish before its result is read and
    // the frame goes away.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(job.number, 7);
}

}  // namespace
}  // namespace fortune
