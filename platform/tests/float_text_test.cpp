// The number texts of the pages and the race file.
#include "locale/float_text.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace platform {
namespace {

// FloatText keeps 15 significant digits, drops trailing zeros and writes values below 1E-4 in the
// E form. The separator, given as a character or taken from a locale, replaces only the decimal
// point.
TEST(FloatText, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(FloatText(1234.5, QLatin1Char(',')), QStringLiteral("1234,5"));
  // The float 12.3 widened to double is 12.30000019073486328125, so rounding to fifteen digits
  // gives 12.3000001907349, not 12.3.
  EXPECT_EQ(FloatText(static_cast<double>(12.3f), QLatin1Char(',')), QStringLiteral("12,3000001907349"));
  EXPECT_EQ(FloatText(1.5e-7, QLatin1Char(',')), QStringLiteral("1,5E-7"));
  EXPECT_EQ(FloatText(10.0, QLatin1Char(',')), QStringLiteral("10"));
  EXPECT_EQ(FloatText(5e-5, QLatin1Char(',')), QStringLiteral("5E-5"));

  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  EXPECT_EQ(FloatText(static_cast<double>(12.3f), german), QStringLiteral("12,3000001907349"));
  // German groups thousands with dots, yet only the locale's decimal point is used.
  EXPECT_EQ(FloatText(1234567.5, german), QStringLiteral("1234567,5"));  // no group separators
  EXPECT_EQ(FloatText(static_cast<double>(12.3f), japanese), QStringLiteral("12.3000001907349"));
  EXPECT_EQ(FloatText(10.0, german), QStringLiteral("10"));
}

// ShortFloatText gives the fewest digits that name the same float, in fixed notation, with
// negative zero written as 0.
TEST(ShortFloatText, IsTheShortestDecimalOfTheStoredValue) {
  struct ShortCase {
    float value;
    const char* text;
  };
  const ShortCase cases[] = {
      {12.3f, "12.3"},
      {3.2f, "3.2"},
      {0.1f, "0.1"},
      {10.0f, "10"},
      {-5.75f, "-5.75"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {1.0f / 3.0f, "0.33333334"},
      {1e-7f, "0.0000001"},  // fixed notation, never "1E-7"
      {16777217.0f, "16777216"},
      {1e10f, "10000000000"},
      {std::numeric_limits<float>::infinity(), "INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), "NAN"},
  };
  for (const ShortCase& c : cases) EXPECT_EQ(ShortFloatText(c.value), QString::fromLatin1(c.text)) << c.text;

  EXPECT_EQ(ShortFloatText(12.3f, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("12,3"));
  EXPECT_EQ(ShortFloatText(1234567.5f, QLocale(QLocale::German, QLocale::Germany)),
            QStringLiteral("1234567,5"));
  EXPECT_EQ(ShortFloatText(12.3f, QLocale(QLocale::Japanese, QLocale::Japan)), QStringLiteral("12.3"));
}

TEST(ShortFloatText, ReadsBackAsTheSameFloat) {
  // The largest float, the smallest normal float and the smallest subnormal float give very long
  // fixed texts that must still read back exactly.
  for (float v : {12.3f, 3.2f, 0.1f, 1.0f / 3.0f, 1e-7f, 3.4028235e38f, FLT_MIN, FLT_TRUE_MIN, 123456.79f}) {
    const QString text = ShortFloatText(v);
    EXPECT_EQ(std::strtof(text.toLatin1().constData(), nullptr), v) << text.toStdString();
  }
}

}  // namespace
}  // namespace platform
