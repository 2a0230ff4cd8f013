/*
 * Tests the helpers the export uses to format times, read attributes and parse dates, and its
 * checked arithmetic. Each check compares either a return value or the exception text that
 * FailureText returns. Absent, empty or NaN input falls back to the caller's default for the float
 * and date readers. The integer reader takes its default only when the attribute is absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KivoErrors.h"
#include "KivoFormat.h"
#include "failure_text.h"

using kivotest::FailureText;
using namespace kivo;

// Rounds first: 93784.6 becomes 93785 s, which is 1 day, 2 h, 3 min and 5 s, printed as
// "01:02:03:05". 86399.5 rounds up to a full day.
TEST(FormatCorrectedTime, DaysAndClockOfTheRoundedSeconds) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {93784.6, "01:02:03:05"}, {3725.2, "00:01:02:05"},     {90061, "01:01:01:01"},   {0, "00:00:00:00"},
      {86399.5, "01:00:00:00"}, {8640000, "100:00:00:00"},   {-90000, "-01:00:59:59"}, {-3600, "00:00:59:59"},
      {-0.4, "00:00:00:00"},    {-172800.2, "-01:23:59:59"},
  };
  // The negative cases fix the exact output: -3600 prints without a sign, while -90000 prints
  // "-01" days.
  for (const Case& c : cases) EXPECT_EQ(FormatCorrectedTime(c.seconds), c.text) << c.seconds;
  // NaN cannot be formatted and raises EInvalidOp.
  EXPECT_EQ(FailureText([] { FormatCorrectedTime(std::nan("")); }),
            "EInvalidOp: Invalid floating point operation");
}

TEST(ReadFloatAttr, DefaultsAndStrictConversion) {
  EXPECT_EQ(ReadFloatAttr(std::nullopt, 7), 7);
  // An empty string or NaN in any letter case gives the default instead of failing.
  for (const char* text : {"", "NaN", "nan", "NAN", "nAn"})
    EXPECT_EQ(ReadFloatAttr(std::string(text), 3), 3) << text;
  struct Case {
    const char* text;
    double value;
  } good[] = {{"12.5", 12.5}, {"-3", -3},        {"+4.", 4}, {".5", 0.5},
              {"1e3", 1000},  {"2.5E-2", 0.025}, {" 7 ", 7}, {"12.3000001907349", 12.3000001907349},
              {"1e-400", 0}};
  // A sign, a bare fraction, an exponent and surrounding spaces are accepted. 1e-400 underflows to
  // 0 without failing.
  for (const Case& c : good) EXPECT_EQ(ReadFloatAttr(std::string(c.text), 0), c.value) << c.text;
  // 1e400 overflows and is refused. So are the decimal comma, INF, hex, doubled signs and anything
  // with a second number.
  for (const char* text :
       {"12,5", "abc", "INF", "nan1", "0x10", "1e", "1e400", ".", "-", "+-5", "--5", "1 2", "1.2.3"})
    EXPECT_EQ(FailureText([&] { ReadFloatAttr(std::string(text), 0); }),
              std::string("EConvertError: '") + text + "' is not a valid floating point value");
}

TEST(ReadIntegerAttr, DefaultOnlyWhenAbsent) {
  EXPECT_EQ(ReadIntegerAttr(std::nullopt, 0), 0);
  EXPECT_EQ(ReadIntegerAttr(std::string("258"), 0), 258);
  EXPECT_EQ(ReadIntegerAttr(std::string("-1"), 0), -1);
  EXPECT_EQ(ReadIntegerAttr(std::string(" 5"), 0), 5);
  // Unlike the float reader, an empty string fails instead of giving the default. A leading space
  // is accepted but a trailing one is not.
  for (const char* text : {"", "abc", "1.5", "5 ", "99999999999"})
    EXPECT_EQ(FailureText([&] { ReadIntegerAttr(std::string(text), 0); }),
              std::string("EConvertError: '") + text + "' is not a valid integer value");
}

TEST(ParseDateTimeText, FixedPositionsAndRangeDefaults) {
  // Day 0 is 30 December 1899, and the time is the fraction of 86,400,000 ms. For example, 10:30
  // adds 37,800,000 / 86,400,000.
  const double june4 = 42890;  // 4 June 2017
  const double day = 86400000.0;
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"2017-06-04T10:30:00", june4 + 37800000 / day},
      {"2017-06-04 10:30:00", june4 + 37800000 / day},  // separators are not looked at
      {"2017x06x04x10x30x00", june4 + 37800000 / day},
      {"2017-06-04T10:30:00.250", june4 + 37800250 / day},
      {"2017-06-04", june4},
      {"0", 2},                                         // 1 January 1900
      {"2017-13-05T10:00:00", 42740 + 36000000 / day},  // month out of range becomes 1
      {"2017-06-00T10:00:00", 42887 + 36000000 / day},  // day 0 becomes 1
      {"2017-06-04T25:61:75", june4},                   // hour, minute, second become 0
      {"0000-06-04T10:00:00", 156 + 36000000 / day},    // year 0 becomes 1900
      {"2017-ab-04T10:00:00", 42739 + 36000000 / day},  // a part that is no number counts as 0
      {"1899-12-30T00:00:00", 0},
      {"1899-12-29T06:00:00", -1.25},  // before day 0 the time counts away from zero
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDateTimeText(c.text), c.value) << c.text;
  EXPECT_EQ(FailureText([] { ParseDateTimeText("2017-02-30T10:00:00"); }),
            "EConvertError: '2017-02-30T10:00:00' is not a valid date and time");
  EXPECT_EQ(FailureText([] { ParseDateTimeText("2017-06-04T10:00:00.-12"); }).substr(0, 15),
            "EConvertError: ");
  // 29 February is accepted in 2016 and refused in 2017.
  EXPECT_EQ(ParseDateTimeText("2016-02-29"), 42429);
  EXPECT_NE(FailureText([] { ParseDateTimeText("2017-02-29"); }), "no failure");
}

TEST(ReadDateTimeAttr, DefaultsForAbsentEmptyAndNan) {
  EXPECT_EQ(ReadDateTimeAttr(std::nullopt, 5), 5);
  for (const char* text : {"", "Nan", "NAN", "nan"})
    EXPECT_EQ(ReadDateTimeAttr(std::string(text), 5), 5) << text;
  // "0" is read as a date, giving day 2, not taken as absent.
  EXPECT_EQ(ReadDateTimeAttr(std::string("0"), 5), 2);
}

TEST(ReadTextAttr, TrimsAndTurnsLineFeedsIntoCarriageReturns) {
  EXPECT_EQ(ReadTextAttr(std::nullopt, "dflt"), "dflt");
  // Whitespace is trimmed at both ends, which removes the final "\r\n", while the inner "\n"
  // becomes "\r".
  EXPECT_EQ(ReadTextAttr(std::string(" \t abc\n def \r\n"), ""), "abc\r def");
  EXPECT_EQ(ReadTextAttr(std::string("   "), "x"), "");
}

TEST(ColumnField, CutsByBytesAndStopsAtTheEnd) {
  // Positions count from 1: position 3, length 4 of "abcdefgh" is "cdef". A field running past the
  // end is cut short, and one starting past it is empty.
  EXPECT_EQ(ColumnField("abcdefgh", 3, 4), "cdef");
  EXPECT_EQ(ColumnField("abcdefgh", 7, 4), "gh");
  EXPECT_EQ(ColumnField("abcdefgh", 9, 4), "");
  // Control bytes below space are trimmed with the blanks at both ends.
  EXPECT_EQ(TrimText("\x01 a b \x1f"), "a b");
}

TEST(TrappingArithmetic, RaisesWhereATrappingUnitStops) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FailureText([] { trap::Div(1, 0); }), "EZeroDivide: Floating point division by zero");
  EXPECT_EQ(FailureText([] { trap::Div(0, 0); }), "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(FailureText([&] { trap::Add(inf, -inf); }), "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(FailureText([&] { trap::Mul(0, inf); }), "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(FailureText([] { trap::Mul(1e200, 1e200); }), "EOverflow: Floating point overflow");
  EXPECT_EQ(FailureText([] { trap::Div(1e300, 1e-300); }), "EOverflow: Floating point overflow");
  // Only a new infinity or NaN raises: infinity divided by 2 stays infinite, 3600 over infinity is
  // 0, but inf plus -inf raises.
  EXPECT_EQ(trap::Div(inf, 2), inf);  // an infinity that is already there passes on
  EXPECT_EQ(trap::Div(3600, inf), 0);
  EXPECT_EQ(trap::Div(7, 2), 3.5);
}
