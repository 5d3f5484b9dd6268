#include "compute_fortune.h"

#include <limits>
#include <string>

#include "append_line.h"
#include "catalogue.h"
#include "errors.h"
#include "sum_digits.h"

namespace fortune {

namespace {

std::u16string NumberText(DestinyNumber number) {
    std::u16string text;
    for (int rest = number; rest > 0; rest /= 10) {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + rest % 10));
    }
    return text;
}

std::u16string Joined(std::u16string_view prefix, std::u16string_view rest) {
    std::u16string text;
    text.reserve(prefix.size() + rest.size());
    text.append(prefix).append(rest);
    return text;
}

}  // namespace

FortuneResult ComputeFortune(std::u16string_view birthDate) {
    const FortuneCatalogue catalogue = BuildCatalogue();
    if (birthDate.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        throw OverflowError(OverflowError::Cause::TextTooLong);
    }
    const auto fullLength = static_cast<std::int16_t>(birthDate.size());

    FortuneResult result;
    result.number = SumDigits(fullLength, birthDate, 0);
    if (result.number == 0) {
        return result;
    }
    result.numberText = NumberText(result.number);

    FortuneReport& report = result.report;
    report.reserve(33 + birthDate.size() + result.numberText.size());
    AppendLine(report, Joined(u"生年月日:", birthDate));
    AppendLine(report, Joined(u"運命数:", result.numberText));
    AppendLine(report, Joined(u"守護星:", catalogue.GuardianStars.at(result.number)));
    AppendLine(report);
    AppendLine(report, u"『運勢』");
    const std::u16string& reading = catalogue.Readings.at(result.number);
    report.reserve(report.size() + reading.size() + 2);
    AppendLine(report, reading);
    return result;
}

}  // namespace fortune
