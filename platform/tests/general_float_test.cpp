// The general number format of the race file, the module and the pages.
#include "numbers/general_float.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace numbers {
namespace {

// Plain notation holds from 1E-4 up to just under 1E15, and the E form is used outside that range,
// with no plus sign and no leading zeros in the exponent. There are at most 15 significant digits,
// trailing zeros are dropped, and negative zero is written as 0.
TEST(GeneralFloatText, FifteenSignificantDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {10.0, "10"},
      {100.0, "100"},
      {-1.5, "-1.5"},
      {-3.25, "-3.25"},
      {12.5, "12.5"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {static_cast<double>(12.3f), "12.3000001907349"},
      {12.345670000000001, "12.34567"},
      {-90000.0, "-90000"},
      {90061.0, "90061"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.000099999999999999999, "0.0001"},
      {0.00005, "5E-5"},
      {-0.00005, "-5E-5"},
      {0.000025, "2.5E-5"},
      {1.5e-7, "1.5E-7"},
      {-1.5e-7, "-1.5E-7"},
      {999999999999999.0, "999999999999999"},
      {1e15 - 0.01, "1E15"},  // rounds up to the next power of ten
      {1e15, "1E15"},
      {9999999999999999.0, "1E16"},
      {123456789012345678.0, "1.23456789012346E17"},
      {1e20, "1E20"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {4.9e-324, "4.94065645841247E-324"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GeneralFloatText(c.value), c.text) << c.text;
    // AppendGeneralFloatText must add exactly the same text after whatever the string already
    // holds.
    std::string appended = "x=";
    AppendGeneralFloatText(appended, c.value);
    EXPECT_EQ(appended, std::string("x=") + c.text);
  }
}

TEST(GeneralFloatText, AgreesWithTheExactRoundingOnManyValues) {
  // The reference: the exact value rounded to 15 significant digits.
  auto reference = [](double value) {
    char text[64];
    // %.14e gives one digit before the point and 14 after, 15 significant digits in all, rounded
    // by the C library from the binary value.
    std::snprintf(text, sizeof text, "%.14e", value);
    std::string s(text);
    std::string mantissa = s.substr(0, s.find('e'));
    int exponent = std::atoi(s.c_str() + s.find('e') + 1);
    // For example, 1.5 prints as 1.50000000000000e+00, which leaves exponent 0 and digits 15 once
    // the point and trailing zeros go.
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    return std::make_pair(exponent, (negative ? "-" : "") + mantissa);
  };
  auto digits_of = [](const std::string& text) {
    // GeneralFloatText's digits and exponent, read back from its text.
    std::string digits;
    bool negative = text[0] == '-';
    size_t e = text.find('E');
    std::string body =
        text.substr(negative ? 1 : 0, e == std::string::npos ? std::string::npos : e - (negative ? 1 : 0));
    int exponent;
    if (e != std::string::npos) {
      exponent = std::atoi(text.c_str() + e + 1);
      digits = body;
      digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    } else {
      size_t point = body.find('.');
      std::string whole = body.substr(0, point);
      std::string fraction = point == std::string::npos ? "" : body.substr(point + 1);
      // With a nonzero whole part the exponent is its length less one, so 12.5 gives exponent 1
      // and digits 125.
      if (whole != "0") {
        exponent = static_cast<int>(whole.size()) - 1;
        digits = whole + fraction;
      } else {
        // Below one, the leading zeros of the fraction set the exponent: 0.00012345 has three,
        // giving exponent -4 and digits 12345.
        size_t first = fraction.find_first_not_of('0');
        exponent = -static_cast<int>(first) - 1;
        digits = fraction.substr(first);
      }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return std::make_pair(exponent, (negative ? "-" : "") + digits);
  };
  // A fixed seed makes every run test the same values.
  std::mt19937_64 random(20170604);
  // Values next to halfway points of the 15th digit, plus the smallest subnormal, the doubles
  // around the smallest normal and the largest double.
  std::vector<double> values = {
      1.000000000000005,       1.0000000000000049,     0.1234567890123455,    9.999999999999995,
      99999999999999.95,       0.30000000000000004,    123456789012345.5,     5e-324,
      2.2250738585072014e-308, 2.225073858507201e-308, 1.7976931348623157e308};
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // Random bit patterns reach every exponent; NaN, infinities and zero are kept out, since both
    // helpers expect a finite nonzero text.
    if (std::isfinite(value) && value != 0) values.push_back(value);
    values.push_back(std::uniform_real_distribution<double>(-2000, 2000)(random));
    // Whole numbers up to 1E7 divided by 1E5 give values up to 100 with at most five decimals,
    // whose texts should stay short.
    values.push_back(std::round(std::uniform_real_distribution<double>(0, 1e7)(random)) / 1e5);
  }
  // ASSERT stops at the first mismatch and prints that value, so a fault does not flood the log
  // with hundreds of thousands of failures.
  for (double value : values) ASSERT_EQ(digits_of(GeneralFloatText(value)), reference(value)) << value;
}

}  // namespace
}  // namespace numbers
