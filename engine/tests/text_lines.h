// Splits a CR LF text into its lines for the engine tests, failing on any lone CR or LF.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace fortune::testing {

// The lines of a text in which every line, the last included, ends with CR LF.
inline std::vector<std::u16string> CrLfLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::u16string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else {
            EXPECT_NE(unit, u'\r') << "lone CR at " << i;
            EXPECT_NE(unit, u'\n') << "lone LF at " << i;
            line += unit;
        }
    }
    EXPECT_TRUE(line.empty()) << "text does not end with CR LF";
    return lines;
}

inline bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace fortune::testing
