// SPDX-License-Identifier: MIT
// Feeds any UTF-16 text, lone surrogates, CR and LF included, to fortune::ComputeFortune and
// checks the outcome against what the text alone decides: the overflow error with the right
// cause, or the number of its digit total and a report laid out line by line as it must be.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fortune.h"
#include "utf16_input.h"

namespace {

// Works out the digit total of the fuzzed text on its own in 64 bits, then holds ComputeFortune to
// it. An error must fit the text's length or total; a normal return must carry the reduced total,
// and a number other than 0 also a report, which CheckReport consumes piece by piece from the
// front. MaxUnits lies above Int16Max so that texts too long for the engine come up as well.
constexpr std::size_t MaxUnits = 40000;
constexpr std::int64_t Int16Max = 32767;

// Aborting is what makes the fuzzer record the input as a failure, and unlike assert it also works
// in builds with NDEBUG.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// Cannot overflow: 40,000 nines make 360,000, far beyond 16 bits but small for 64.
std::int64_t DigitTotal(std::u16string_view text) {
    std::int64_t total = 0;
    for (const char16_t unit : text) {
        if (unit >= u'0' && unit <= u'9') {
            total += unit - u'0';
        } else if (unit >= u'\uFF10' && unit <= u'\uFF19') {
            total += unit - u'\uFF10';
        }
    }
    return total;
}

// Repeats the digit sum until the total is below 10 or is 11 or 22: 32,760 goes to 18, then 9,
// while 499 stops at 22.
std::int64_t Reduced(std::int64_t total) {
    while (total >= 10 && total != 11 && total != 22) {
        std::int64_t sum = 0;
        for (; total > 0; total /= 10) {
            sum += total % 10;
        }
        total = sum;
    }
    return total;
}

// Every CR is followed by LF and every LF follows a CR.
bool CrLfOnly(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The end test comes first, so a CR as the last unit is refused without reading past the
        // text.
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) {
            return false;
        }
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) {
            return false;
        }
    }
    return true;
}

// Consumes an expected piece from the front of rest.
bool Take(std::u16string_view& rest, std::u16string_view piece) {
    // substr shortens the piece at the end of rest, so a rest that is too short just compares
    // unequal, and rest is left as it was.
    if (rest.substr(0, piece.size()) != piece) {
        return false;
    }
    rest.remove_prefix(piece.size());
    return true;
}

void CheckReport(std::u16string_view text, const fortune::FortuneResult& result) {
    const fortune::FortuneCatalogue catalogue = fortune::BuildCatalogue();
    const std::u16string_view star = catalogue.GuardianStars.at(result.number);
    const std::u16string& reading = catalogue.Readings.at(result.number);
    const std::u16string_view report = result.report;

    Require(star.size() == 4 && CrLfOnly(star) && star.find(u'\r') == std::u16string_view::npos,
            "the guardian star is four units on one line");
    Require(reading.size() >= 2 && CrLfOnly(reading) && reading.ends_with(u"\r\n") &&
                !reading.ends_with(u"\r\n\r\n"),
            "the reading is lines ended by CR LF, the last not empty");
    Require(report.size() == 33 + text.size() + result.numberText.size() + reading.size(),
            "report length is 33 + T + N + R");

    std::u16string_view rest = report;
    Require(Take(rest, u"生年月日:") && Take(rest, text) && Take(rest, u"\r\n"),
            "line 1 is the birth date unchanged");
    // Checked only once the birth date has been taken off, since that is the raw input and may
    // hold a lone CR or LF.
    Require(CrLfOnly(rest), "CR LF only after the birth date");
    Require(Take(rest, u"運命数:") && Take(rest, result.numberText) && Take(rest, u"\r\n"),
            "line 2 is the number text");
    Require(Take(rest, u"守護星:") && Take(rest, star) && Take(rest, u"\r\n"),
            "line 3 is the guardian star slot");
    Require(Take(rest, u"\r\n"), "line 4 is empty");
    Require(Take(rest, u"『運勢』\r\n"), "line 5 is the heading");
    Require(Take(rest, reading) && rest == u"\r\n", "the reading and one empty line end it");
    Require(report.ends_with(u"\r\n\r\n"), "the report ends with CR LF CR LF");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input::ByteReader input(data, size);
    const std::u16string text = input.Units(MaxUnits);
    const std::int64_t total = DigitTotal(text);

    fortune::FortuneResult result;
    try {
        result = fortune::ComputeFortune(text);
    } catch (const fortune::OverflowError& error) {
        // Length decides before the total: 32,768 nines must report TextTooLong although their
        // total is too large as well. 3,641 nines are short enough and fail by their total,
        // 32,769.
        if (text.size() > Int16Max) {
            Require(error.cause() == fortune::OverflowError::Cause::TextTooLong,
                    "a text over 32,767 units is too long");
        } else {
            Require(total > Int16Max, "overflow only for a total over 32,767");
            Require(error.cause() == fortune::OverflowError::Cause::DigitTotalTooLarge,
                    "a total over 32,767 is too large");
        }
        return 0;
    }
    // The converse of the checks in the handler: reaching this point means no error was raised, so
    // neither limit may have been passed.
    Require(text.size() <= Int16Max, "a text over 32,767 units raises the overflow error");
    Require(total <= Int16Max, "a total over 32,767 raises the overflow error");
    Require(result.number == Reduced(total), "the number is the reduced digit total");

    if (result.number == 0) {
        Require(result.numberText.empty() && result.report.empty(),
                "no number text and no report for 0");
        return 0;
    }
    const std::string decimal = std::to_string(result.number);
    Require(result.numberText == std::u16string(decimal.begin(), decimal.end()),
            "the number text is the plain decimal");
    CheckReport(text, result);
    return 0;
}
