// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fortune.h"

namespace fortune {
namespace {

// Checks that AppendLine extends its target in place and adds exactly one CR LF per call, whether
// it gets no text, one piece or two.
TEST(AppendLineTest, ExtendsByTextAndCrLf) {
    std::u16string target = u"前";
    AppendLine(target, u"後");
    AppendLine(target);
    AppendLine(target, u"\r\n");
    EXPECT_EQ(target, u"前後\r\n\r\n\r\n\r\n");
}

TEST(AppendLineTest, TwoPiecesMakeOneLine) {
    std::u16string target = u"前\r\n";
    AppendLine(target, u"\u3000男性：", u"a、b");
    AppendLine(target, u"", u"");
    EXPECT_EQ(target, u"前\r\n\u3000男性：a、b\r\n\r\n");
}

}  // namespace
}  // namespace fortune
