// Helpers for the engine tests that read texts line by line and report them legibly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace fortune::testing {

// The pieces of text between occurrences of separator; an empty text gives one empty piece.
inline std::vector<std::u16string_view> SplitOn(std::u16string_view text,
                                                std::u16string_view separator) {
    std::vector<std::u16string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::u16string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
}

// The lines of a text whose every line, the last included, ends with CR LF, without their line
// ends; a lone CR or LF, or a text not ending in CR LF, fails the calling test.
inline std::vector<std::u16string_view> LinesOf(std::u16string_view text) {
    std::vector<std::u16string_view> lines = SplitOn(text, u"\r\n");
    EXPECT_TRUE(lines.back().empty()) << "text does not end with CR LF";
    lines.pop_back();
    for (const std::u16string_view line : lines) {
        EXPECT_EQ(line.find_first_of(u"\r\n"), std::u16string_view::npos) << "lone CR or LF";
    }
    return lines;
}

// The paragraph lines under the heading line equal to heading, up to the next heading line
// (a line beginning with "＜"); empty when the heading is missing.
inline std::vector<std::u16string_view> SectionLines(std::u16string_view reading,
                                                     std::u16string_view heading) {
    std::vector<std::u16string_view> section;
    bool inside = false;
    for (std::u16string_view line : LinesOf(reading)) {
        if (line.starts_with(u"＜")) {
            if (inside) {
                break;
            }
            inside = line == heading;
        } else if (inside) {
            section.push_back(line);
        }
    }
    return section;
}

// UTF-8 form of a UTF-16 text, for failure messages; an unpaired surrogate becomes U+FFFD.
inline std::string Utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace fortune::testing
