// SPDX-License-Identifier: MIT
// Helpers for the engine tests that read texts line by line and report them legibly.
#pragma once

#include <cstddef>
#include <cstdio>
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

// A legible UTF-8 form of a text for failure messages, in double quotes: line ends, other
// control characters and unpaired surrogates as escapes, and a run of more than eight equal code
// units as that unit, "×" and the count in braces.
inline std::string Sketch(std::u16string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == c) {
            ++run;
        }
        std::size_t width = 1;
        std::string shown;
        if (c == u'\r') {
            shown = "\\r";
        } else if (c == u'\n') {
            shown = "\\n";
        } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0x2028 || c == 0x2029) {
            const bool pair = c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                              text[i + 1] <= 0xDFFF;
            if (pair) {
                width = 2;
                shown = Utf8(text.substr(i, 2));
            } else {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                shown = escape;
            }
        } else {
            shown = Utf8(text.substr(i, 1));
        }
        if (width == 1 && run > 8) {
            out += "{" + shown + "×" + std::to_string(run) + "}";
            i += run;
        } else {
            out += shown;
            i += width;
        }
    }
    return out + "\"";
}

// A test name made from a text and the row's index, which keeps apart texts that differ only in
// punctuation: ASCII letters and digits as they are, a full-width digit as "w" and its digit, any
// other code unit as "_", a run of more than eight equal code units as one of them, "x" and the
// count; "Empty" for the empty text.
inline std::string CaseName(std::u16string_view text, std::size_t index) {
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == c) {
            ++run;
        }
        std::string unit = "_";
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            unit = std::string(1, static_cast<char>(c));
        } else if (c >= u'\uFF10' && c <= u'\uFF19') {
            unit = std::string("w") + static_cast<char>('0' + (c - u'\uFF10'));
        }
        if (run > 8) {
            name += unit + "x" + std::to_string(run) + (i + run < text.size() ? "_" : "");
            i += run;
        } else {
            name += unit;
            ++i;
        }
    }
    return (name.empty() ? "Empty" : name) + "_" + std::to_string(index);
}

}  // namespace fortune::testing
