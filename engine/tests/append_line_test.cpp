#include <gtest/gtest.h>

#include "fortune.h"

namespace fortune {
namespace {

TEST(AppendLineTest, ExtendsByTextAndCrLf) {
    std::u16string target = u"前";
    AppendLine(target, u"後");
    AppendLine(target);
    AppendLine(target, u"\r\n");
    EXPECT_EQ(target, u"前後\r\n\r\n\r\n\r\n");
}

}  // namespace
}  // namespace fortune
