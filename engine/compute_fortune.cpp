/*
 * Turns a birth-date text into a destiny number, then joins that number's star and reading, taken
 * from a catalogue built for the call, into the report. The length check precedes the sum because
 * the sum takes a 16-bit length. A number of 0 returns early with both texts empty.
 */
#include "compute_fortune.h"

#include <string>

#include "append_line.h"
#include "catalogue.h"
#include "errors.h"
#include "sum_digits.h"

namespace fortune {

namespace {

// Takes digits from the right and puts each in front; 0 gives an empty text.
std::u16string NumberText(DestinyNumber number) {
    std::u16string text;
    for (int rest = number; rest > 0; rest /= 10) {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + rest % 10));
    }
    return text;
}

}  // namespace

FortuneResult ComputeFortune(std::u16string_view birthDate) {
    const FortuneCatalogue catalogue = BuildCatalogue();
    if (birthDate.size() > MaxBirthDateLength) {
        throw OverflowError(OverflowError::Cause::TextTooLong);
    }
    const auto fullLength = static_cast<std::int16_t>(birthDate.size());

    FortuneResult result;
    result.number = SumDigits(fullLength, birthDate, 0);
    if (result.number == 0) {
        return result;
    }
    result.numberText = NumberText(result.number);

    // The 33 below is 19 units of labels and heading, the four-unit star and five CR LF pairs.
    FortuneReport& report = result.report;
    // The report's final length is known in advance: one allocation, however long the text.
    report.reserve(33 + birthDate.size() + result.numberText.size() +
                   catalogue.Readings.at(result.number).size());
    AppendLine(report, u"生年月日:", birthDate);
    AppendLine(report, u"運命数:", result.numberText);
    AppendLine(report, u"守護星:", catalogue.GuardianStars.at(result.number));
    AppendLine(report);
    AppendLine(report, u"『運勢』");
    // The reading already ends in CR LF, so the report closes with an empty line.
    AppendLine(report, catalogue.Readings.at(result.number));
    return result;
}

}  // namespace fortune
