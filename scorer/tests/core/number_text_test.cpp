/*
 * Tests the number readers. ParseXmlFloat and ParseXmlInteger read the locale-free text of XML
 * attributes and throw EConvertError on anything else. TextToFloatDef, ReadLocaleNumber and the
 * finish page's readers use a QLocale's decimal separator and accept the full-width forms a
 * Japanese input method types. Round trips of FloatText are checked through ParseXmlFloat.
 */
#include "core/number_text.h"
#include "core/finish_entry.h"
#include "locale/float_text.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace kivo {
namespace {

struct FloatCase {
  double value;
  const char* text;
};

TEST(FloatText, ReadsBackWhatItPrints) {
  for (double v : {0.0, 1.0, -2.5, 12.3, 1e-5, 3.14159265358979, 6.02e23, 1e-300}) {
    const double back = ParseXmlFloat(platform::FloatText(v));
    // The tolerance is relative, 1e-14 of the value, so 0.0 must come back exactly.
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
  }
}

TEST(ParseXmlFloat, ReadsDecimalTextWithAPoint) {
  const FloatCase cases[] = {
      {10, "10"},
      {12.5, "12.5"},
      {-3.25, "-3.25"},
      {2, "+2"},
      {7, " 7 "},
      {0.5, ".5"},
      {5, "5."},
      {1e5, "1E5"},
      {1e-5, "1e-5"},
      {2500, "2.5E+3"},
      {0, "0"},
      {-0.0, "-0"},
      {12.3000001907349, "12.3000001907349"},
      // Control characters around the number pass as blanks do; a value
      // too small for a double is 0, as the module reads it.
      {12, "\t12\r\n"},
      {1e-310, "1e-310"},
      {0, "1e-400"},
  };
  // A float such as 12.3f, widened to double, prints as 12.3000001907349, the form the race XML
  // carries, and it must read back to that same double. Subnormal 1e-310 is kept.
  for (const FloatCase& c : cases)
    EXPECT_DOUBLE_EQ(ParseXmlFloat(QString::fromLatin1(c.text)), c.value) << c.text;
  // Infinity is accepted in any letter case and with a sign, and so is NaN; the word "INFINITY" is
  // refused.
  EXPECT_TRUE(std::isinf(ParseXmlFloat(QStringLiteral("INF"))));
  EXPECT_GT(ParseXmlFloat(QStringLiteral(" +Inf\t")), 0);
  EXPECT_LT(ParseXmlFloat(QStringLiteral("-inf")), 0);
  EXPECT_TRUE(std::isnan(ParseXmlFloat(QStringLiteral("NaN"))));
}

TEST(ParseXmlFloat, RefusesEverythingElseWithTheConversionMessage) {
  // Refused here: comma decimals, group separators, hexadecimal, a lone sign, point or exponent,
  // and "1e400". That one overflows, whereas "1e-400" only underflows to 0.
  const char* texts[] = {"",    " ",     "12,5", "1.2.3", "abc", "1e",    "--1",      "0x10",
                         "1 2", "1,000", "e5",   ".",     "-",   "1e400", "INFINITY", "5m"};
  for (const char* text : texts) {
    try {
      ParseXmlFloat(QString::fromLatin1(text));
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
  // Digits outside ASCII are refused here, unlike in the locale readers below.
  EXPECT_THROW(ParseXmlFloat(QStringLiteral("１２")), EConvertError);  // full-width digits
}

TEST(ParseXmlInteger, ReadsDecimalWholeNumbers) {
  EXPECT_EQ(ParseXmlInteger(QStringLiteral("0")), 0);
  EXPECT_EQ(ParseXmlInteger(QStringLiteral("5")), 5);
  EXPECT_EQ(ParseXmlInteger(QStringLiteral("-3")), -3);
  EXPECT_EQ(ParseXmlInteger(QStringLiteral(" 42 ")), 42);
  EXPECT_EQ(ParseXmlInteger(QStringLiteral("\t42\r\n")), 42);
  EXPECT_EQ(ParseXmlInteger(QStringLiteral("+7")), 7);
  // The whole 32-bit signed range is accepted. The lowest value is written as an expression
  // because the literal 2147483648 does not fit an int.
  EXPECT_EQ(ParseXmlInteger(QStringLiteral("2147483647")), 2147483647);
  EXPECT_EQ(ParseXmlInteger(QStringLiteral("-2147483648")), -2147483647 - 1);
}

TEST(ParseXmlInteger, RefusesEverythingElseWithTheConversionMessage) {
  for (const char* text :
       {"", "1.5", "abc", "2147483648", "-2147483649", "12a", "-", "1 2", "99999999999999999999"}) {
    try {
      ParseXmlInteger(QString::fromLatin1(text));
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

struct LocaleCase {
  const char* text;
  double expected;
};

TEST(TextToFloatDef, ReadsWithTheDotOfAJapaneseLocale) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  const LocaleCase cases[] = {
      {"1.5", 1.5}, {" 2.25\t", 2.25}, {"-3", -3}, {"+0.5", 0.5}, {"1e3", 1000},
      {"", 7},      {"   ", 7},        {"abc", 7}, {"1,5", 7},    {"1,000.5", 7},
      {"1.5.1", 7}, {"1e999", 7},      {"inf", 7}, {"nan", 7},    {"12abc", 7},
  };
  // The default 7 comes back for every text that fails, including group separators, overflow, inf
  // and nan.
  for (const LocaleCase& c : cases) EXPECT_EQ(TextToFloatDef(c.text, 7, japanese), c.expected) << c.text;
}

TEST(TextToFloatDef, ReadsWithTheCommaOfAGermanLocale) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const LocaleCase cases[] = {
      {"1,5", 1.5}, {" 2,25 ", 2.25}, {"-3", -3}, {"1.5", -1}, {"1.000,5", -1}, {"", -1}, {"x", -1},
  };
  // With a German locale the point is refused, so "1.5" gives the default -1.
  for (const LocaleCase& c : cases) EXPECT_EQ(TextToFloatDef(c.text, -1, german), c.expected) << c.text;
}

TEST(TypedNumbers, FullWidthFormsReadAsTheirAsciiForms) {
  // As a Japanese input method types them: digits, period and minus in
  // full width, ideographic blanks around.
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  const QLocale german(QLocale::German, QLocale::Germany);
  struct Case {
    const char* text;
    QLocale locale;
    std::optional<double> number;
  };
  // Trace "－３": U+FF0D becomes '-' and "３" becomes '3', giving -3. A full-width comma is not taken
  // as the decimal separator, a full-width plus is refused, and a blank between digits is refused.
  const Case cases[] = {
      {"６.５", japanese, 6.5},
      {"６．５", japanese, 6.5},
      {"１２", japanese, 12},
      {"－３", japanese, -3},
      {"−３", japanese, -3},  // the minus sign some input methods give
      {"　１０.２５　", japanese, 10.25},
      {" 　７\t", japanese, 7},
      {"１,５", german, 1.5},
      {"６.５ｋｍ", japanese, std::nullopt},
      {"６，５", japanese, std::nullopt},
      {"１　２", japanese, std::nullopt},
      {"　", japanese, std::nullopt},
      {"＋５", japanese, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadLocaleNumber(QString::fromUtf8(c.text), c.locale), c.number);
  }

  // The finish page's penalty and clock correction read the same way.
  EXPECT_EQ(ReadPenalty(QStringLiteral("　１０")), 10);
  // "２１" reads as the number 21, yet ReadPenalty refuses it, so the penalty reader bounds the
  // value as well as reading it.
  EXPECT_EQ(ReadPenalty(QStringLiteral("２１")), std::nullopt);
  EXPECT_EQ(ClockCorrectionFromText(QStringLiteral("－３０"), 5), -30);
  // A correction that does not read gives the fallback, here 5.
  EXPECT_EQ(ClockCorrectionFromText(QStringLiteral("３ｓ"), 5), 5);
}

}  // namespace
}  // namespace kivo
