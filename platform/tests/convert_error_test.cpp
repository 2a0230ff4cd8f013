// The conversion message that the module, the scorer and drevlin share.
#include <string>

#include <gtest/gtest.h>

#include "errors/exceptions.h"

namespace platform {
namespace {

// Each case checks the same message three ways: the text helper, what() of the raised
// EConvertError, and Text(), which adds the class name in front.
TEST(ConvertErrorText, QuotesTheTextAndNamesTheKind) {
  const struct {
    const char* text;
    ConvertKind kind;
    const char* message;
  } cases[] = {
      {"12,5", ConvertKind::FloatingPoint, "'12,5' is not a valid floating point value"},
      {"1x", ConvertKind::Integer, "'1x' is not a valid integer value"},
      {"30/02/2017 10:30:00", ConvertKind::DateTime, "'30/02/2017 10:30:00' is not a valid date and time"},
      {"70", ConvertKind::Minutes, "'70' is not a valid number of minutes"},
      {"60.0", ConvertKind::Seconds, "'60.0' is not a valid number of seconds"},
      // As read: empty, blanks and quotes kept, UTF-8 passed through.
      {"", ConvertKind::FloatingPoint, "'' is not a valid floating point value"},
      {"  ", ConvertKind::Integer, "'  ' is not a valid integer value"},
      {"'x'", ConvertKind::FloatingPoint, "''x'' is not a valid floating point value"},
      {"６.５ｋｍ", ConvertKind::FloatingPoint, "'６.５ｋｍ' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    // Labels any failure in the loop with the case's expected message, since all cases share one
    // test.
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ConvertErrorText(c.text, c.kind), c.message);
    try {
      RaiseConvertError(c.text, c.kind);
      // Reached only when RaiseConvertError returns. An exception of another type is reported by
      // gtest as uncaught.
      ADD_FAILURE() << "no error raised";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.Text(), std::string("EConvertError: ") + c.message);
    }
  }
}

}  // namespace
}  // namespace platform
