// Reading typed numbers and marks in the three formats, and writing computed
// marks and numbers back, in a locale with "." and one with ",".
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QLocale>

#include "core/coordinate_text.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace drevlin {
namespace {

// Each case below is read in one of two locales: kJapanese, whose decimal separator is ".", or
// kGerman, whose separator is ",".
const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Runs `read` and returns the EConvertError's message, or "no error" when nothing is thrown, so
// one string comparison covers both outcomes; any other exception escapes and fails the test.
std::string ConversionMessage(const std::function<void()>& read) {
  try {
    read();
  } catch (const EConvertError& e) {
    return e.what();
  }
  return "no error";
}

// Blanks and tabs around the number, a leading "+", a bare ".5" or "5." and exponents in either
// case all read. In the "," locale a "." reads too ("35.5" gives 35.5), but not the other way
// round: "35,5" is refused in the Japanese locale below.
TEST(ReadFloat, AcceptsTheTypedFormsWithEitherSeparator) {
  struct Case {
    const char* text;
    const QLocale& locale;
    double value;
  } const cases[] = {
      {"35.5", kJapanese, 35.5}, {" -35.5 ", kJapanese, -35.5}, {"+139", kJapanese, 139},
      {".5", kJapanese, 0.5},    {"5.", kJapanese, 5},          {"1.5e2", kJapanese, 150},
      {"15E-1", kJapanese, 1.5}, {"2e+1", kJapanese, 20},       {"35,5", kGerman, 35.5},
      {"35.5", kGerman, 35.5},   {"-0,25", kGerman, -0.25},     {"\t7.2", kJapanese, 7.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The comparison is exact, so the reader must give the same nearest double that the literal
    // gives, for 7.2 as much as for 35.5.
    EXPECT_EQ(ReadFloat(QString::fromUtf8(c.text), c.locale), c.value);
  }
}

// Refused: empty or blank-only text, infinities and NaN in any case, hex, "1e400", the other
// locale's separator where it does not belong, a second separator, an exponent missing its digits
// or its mantissa, a doubled sign, an inner blank, a lone "." and a colon.
TEST(ReadFloat, RefusesEverythingElseWithTheConversionMessage) {
  struct Case {
    const char* text;
    const QLocale& locale;
  } const cases[] = {
      {"", kJapanese},       {"  ", kJapanese},   {"inf", kJapanese},    {"-INF", kJapanese},
      {"nan", kJapanese},    {"0x10", kJapanese}, {"1e400", kJapanese},  {"35,5", kJapanese},
      {"35.5.5", kJapanese}, {"35,5.5", kGerman}, {"1e", kJapanese},     {"e5", kJapanese},
      {"--5", kJapanese},    {"35 5", kJapanese}, {"ー３５", kJapanese}, {".", kJapanese},
      {"35:30", kJapanese},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    // The message quotes the text exactly as given, blanks included, so "  " comes back as "'  '".
    EXPECT_EQ(ConversionMessage([&] { ReadFloat(text, c.locale); }),
              "'" + text.toStdString() + "' is not a valid floating point value");
  }
}

// ReadInteger takes no locale. A sign and surrounding blanks are accepted, but a decimal part,
// hex, a "$" prefix, "99999999999", an inner blank or a lone "-" each give the integer conversion
// message.
TEST(ReadInteger, WholeNumbersOnly) {
  EXPECT_EQ(ReadInteger(QStringLiteral("+35")), 35);
  EXPECT_EQ(ReadInteger(QStringLiteral(" -139 ")), -139);
  for (const char* text : {"", "35.0", "0x10", "$10", "99999999999", "3 5", "-"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ConversionMessage([&] { ReadInteger(QString::fromUtf8(text)); }),
              std::string("'") + text + "' is not a valid integer value");
  }
}

// Full-width digits, "－", the minus sign U+2212, the ideographic space, the full-width colon and
// the full-width period must read like their ASCII forms. Each typed text is compared with the
// same reader on the ASCII text, not with a fixed number.
TEST(TypedNumbers, AJapaneseInputMethodsFullWidthFormsReadInEveryFieldKind) {
  using Reader = std::function<double(const QString&, const QLocale&)>;
  // Every mark reader passes the same field name, "LEE mk LAT"; that name is what a colon format
  // quotes when it refuses a text.
  const auto mark = [](CoordinateFormat format) -> Reader {
    return [format](const QString& text, const QLocale& locale) {
      return ReadMarkField(format, text, locale, QStringLiteral("LEE mk LAT"));
    };
  };
  const Reader degrees = mark(CoordinateFormat::Degrees);
  const Reader minutes = mark(CoordinateFormat::DegreesMinutes);
  const Reader seconds = mark(CoordinateFormat::DegreesMinutesSeconds);
  // The float result is widened to double so that all four readers share one signature. Both sides
  // of the comparison go through the same conversion, so float rounding cannot make them differ.
  const Reader magVar = [](const QString& text, const QLocale& locale) {
    return double(ReadVariation(text, locale));
  };
  struct Case {
    const char* kind;
    const Reader& read;
    const char* typed;
    const char* ascii;
    const QLocale& locale;
  } const cases[] = {
      {"degrees", degrees, "－３３.８５", "-33.85", kJapanese},
      {"degrees", degrees, "−３３．８５", "-33.85", kJapanese},  // the minus sign U+2212
      {"degrees", degrees, "　１５１.２５　", "151.25", kJapanese},
      {"degrees", degrees, "１３９,６９", "139,69", kGerman},
      {"degrees and minutes", minutes, "３５:１５.８", "35:15.8", kJapanese},
      {"degrees and minutes", minutes, "３５：１５．８", "35:15.8", kJapanese},
      {"degrees and minutes", minutes, "－３５：－３０", "-35:-30", kJapanese},
      {"degrees and minutes", minutes, "−０:３０", "-0:30", kJapanese},
      {"with seconds", seconds, "１３８：８：１７．５", "138:8:17.5", kJapanese},
      {"with seconds", seconds, "－３５:４１:２２", "-35:41:22", kJapanese},
      {"variation", magVar, "７.２", "7.2", kJapanese},
      {"variation", magVar, "－１.５", "-1.5", kJapanese},
      {"variation", magVar, "−１２.８", "-12.8", kJapanese},
      {"variation", magVar, "　１５　", "15", kJapanese},
      {"variation", magVar, "７,２", "7,2", kGerman},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.typed);
    const double ascii = c.read(QString::fromUtf8(c.ascii), c.locale);
    // Guards against both readings being 0: a text missing its colons reads as 0 in the colon
    // formats (see "35.5" below), and two zeros would prove nothing.
    EXPECT_NE(ascii, 0);
    EXPECT_EQ(c.read(QString::fromUtf8(c.typed), c.locale), ascii);
  }

  // The long-vowel mark "ー" is no minus: refused, quoting what was typed.
  struct Refusal {
    const Reader& read;
    const char* typed;
    std::string message;
  } const refusals[] = {
      {degrees, "ー３３.８５", "'ー３３.８５' is not a valid floating point value"},
      {minutes, "３５:ー１５", "Invalid value in LEE mk LAT"},
      {magVar, "ー１.５", "'ー１.５' is not a valid floating point value"},
  };
  // Degrees and variation refusals carry the conversion message quoting the typed text, while the
  // degrees-and-minutes reader names its field. Catching std::exception takes both.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.typed);
    try {
      r.read(QString::fromUtf8(r.typed), kJapanese);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), r.message);
    }
  }
}

// A minus on any part makes the whole value negative, so "35:-30" and "-35:-30" both give -35.5.
// "0:-30" and "-0:30" give -0.5 even though the degrees are zero. A text with too few colons for
// its format reads as 0 rather than failing. Example: "138:8:17.5" is 138 + 8/60 + 17.5/3600 =
// 138.1381944.
TEST(ParseCoordinates, SignsColonsAndParts) {
  struct Case {
    CoordinateFormat format;
    const char* text;
    double value;
  } const cases[] = {
      {CoordinateFormat::DegreesMinutes, "35:30", 35.5},
      {CoordinateFormat::DegreesMinutes, "-35:30", -35.5},
      {CoordinateFormat::DegreesMinutes, "-35:-30", -35.5},
      {CoordinateFormat::DegreesMinutes, "35:-30", -35.5},
      {CoordinateFormat::DegreesMinutes, "0:-30", -0.5},
      {CoordinateFormat::DegreesMinutes, "-0:30", -0.5},
      {CoordinateFormat::DegreesMinutes, " 139:41.5", 139 + 41.5 / 60},
      {CoordinateFormat::DegreesMinutes, "35.5", 0},  // no colon
      {CoordinateFormat::DegreesMinutesSeconds, "35:41:22", 35 + 41.0 / 60 + 22.0 / 3600},
      {CoordinateFormat::DegreesMinutesSeconds, "-35:41:22", -(35 + 41.0 / 60 + 22.0 / 3600)},
      {CoordinateFormat::DegreesMinutesSeconds, "-35:-41:-22", -(35 + 41.0 / 60 + 22.0 / 3600)},
      {CoordinateFormat::DegreesMinutesSeconds, "0:0:-36", -0.01},
      {CoordinateFormat::DegreesMinutesSeconds, "138:8:17.5", 138 + 8.0 / 60 + 17.5 / 3600},
      {CoordinateFormat::DegreesMinutesSeconds, "35:41", 0},  // one colon
      {CoordinateFormat::DegreesMinutesSeconds, "354122", 0},
      {CoordinateFormat::Degrees, "-33.8688", -33.8688},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ReadCoordinate(c.format, QString::fromUtf8(c.text), kJapanese), c.value);
  }
  // As with ReadFloat, the minutes accept "." as well as the German ",".
  EXPECT_DOUBLE_EQ(ParseDegMin(QStringLiteral("35:30,5"), kGerman), 35 + 30.5 / 60);
  EXPECT_DOUBLE_EQ(ParseDegMin(QStringLiteral("35:30.5"), kGerman), 35 + 30.5 / 60);
}

// The degrees, and in the seconds format the minutes, must be whole and get the integer message;
// the last part gets the floating-point message. An empty degrees part quotes "''". Minutes and
// seconds must stay below 60 in size: "70", "-60" and "60.0" are refused. In the Degrees format a
// colon text is one unreadable number.
TEST(ParseCoordinates, BadPartsNameThemselves) {
  struct Case {
    CoordinateFormat format;
    const char* text;
    const char* message;
  } const cases[] = {
      {CoordinateFormat::DegreesMinutes, "35.5:30", "'35.5' is not a valid integer value"},
      {CoordinateFormat::DegreesMinutes, ":30", "'' is not a valid integer value"},
      {CoordinateFormat::DegreesMinutes, "35:abc", "'abc' is not a valid floating point value"},
      {CoordinateFormat::DegreesMinutes, "35:inf", "'inf' is not a valid floating point value"},
      {CoordinateFormat::DegreesMinutesSeconds, "35:4.5:22", "'4.5' is not a valid integer value"},
      {CoordinateFormat::DegreesMinutesSeconds, "35:41:nan", "'nan' is not a valid floating point value"},
      {CoordinateFormat::DegreesMinutes, "35:70", "'70' is not a valid number of minutes"},
      {CoordinateFormat::DegreesMinutes, "35:-60", "'-60' is not a valid number of minutes"},
      {CoordinateFormat::DegreesMinutesSeconds, "35:70:00", "'70' is not a valid number of minutes"},
      {CoordinateFormat::DegreesMinutesSeconds, "35:15:75", "'75' is not a valid number of seconds"},
      {CoordinateFormat::DegreesMinutesSeconds, "35:15:60.0", "'60.0' is not a valid number of seconds"},
      {CoordinateFormat::Degrees, "35:41:22", "'35:41:22' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ConversionMessage([&] { ReadCoordinate(c.format, QString::fromUtf8(c.text), kJapanese); }),
              c.message);
  }
}

// Degrees are cut by length, not rounded: 35.123456789 gives "35.1234567" and -33.868812345 gives
// "-33.868812", both ten characters, while the longitude 139.123456789 gives the eleven-character
// "139.1234567". 0.00001234 stays in fixed form. The sign survives zero degrees: -0.5 gives
// "-0:30", and -0.0001 gives "-0:0:0". Seconds are written whole: 33.4056 has 24.336 minutes, so
// 24 minutes and 20.16 seconds, giving "33:24:20".
TEST(CoordinateText, WritesEachFormatWithTheSignInFront) {
  struct Case {
    CoordinateFormat format;
    double value;
    bool latitude;
    const QLocale& locale;
    const char* text;
  } const cases[] = {
      {CoordinateFormat::Degrees, 35.123456789012, true, kJapanese, "35.1234567"},
      {CoordinateFormat::Degrees, 139.123456789012, false, kJapanese, "139.1234567"},
      {CoordinateFormat::Degrees, -33.868812345, true, kJapanese, "-33.868812"},
      {CoordinateFormat::Degrees, 35.5, true, kGerman, "35,5"},
      {CoordinateFormat::Degrees, 0.00001234, true, kJapanese, "0.00001234"},
      {CoordinateFormat::DegreesMinutes, 35.5, true, kJapanese, "35:30"},
      {CoordinateFormat::DegreesMinutes, -35.5, true, kJapanese, "-35:30"},
      {CoordinateFormat::DegreesMinutes, -0.5, false, kJapanese, "-0:30"},
      {CoordinateFormat::DegreesMinutes, 139.123456789, false, kJapanese, "139:7.407407"},
      {CoordinateFormat::DegreesMinutes, 35.25, true, kGerman, "35:15"},
      {CoordinateFormat::DegreesMinutes, 35.2575, true, kGerman, "35:15,45"},
      {CoordinateFormat::DegreesMinutesSeconds, 33.4056, true, kJapanese, "33:24:20"},
      {CoordinateFormat::DegreesMinutesSeconds, -33.4056, true, kJapanese, "-33:24:20"},
      {CoordinateFormat::DegreesMinutesSeconds, 138.1381, false, kJapanese, "138:8:17"},
      {CoordinateFormat::DegreesMinutesSeconds, -0.0001, false, kJapanese, "-0:0:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CoordinateText(c.format, c.value, c.latitude, c.locale), QString::fromUtf8(c.text));
  }
}

// Each format is allowed the error of its written precision: one second for the seconds format,
// whose seconds are written whole.
TEST(CoordinateText, WrittenMarksReadBackInTheirFormat) {
  struct Format {
    CoordinateFormat format;
    double tolerance;
  } const formats[] = {
      {CoordinateFormat::Degrees, 1e-5},
      {CoordinateFormat::DegreesMinutes, 2e-7},
      {CoordinateFormat::DegreesMinutesSeconds, 1.0 / 3600},
  };
  for (const QLocale& locale : {kJapanese, kGerman}) {
    for (const Format& f : formats) {
      // Also just below a whole degree, where the minutes' 15 digits round up.
      for (const double value : {35.6894444, -33.8688197, 0.5, -0.5, 139.6916667, -151.2092955, 179.99,
                                 0.99999999999999994, -0.99999999999999994, 35.999999999999993}) {
        for (const bool latitude : {true, false}) {
          // Near a whole degree the minutes can round up to 60. Reading the text back within
          // tolerance and with the same sign shows that the carry goes into the degrees and does
          // not write an invalid 60.
          const QString text = CoordinateText(f.format, value, latitude, locale);
          SCOPED_TRACE(text.toStdString());
          const double back = ReadCoordinate(f.format, text, locale);
          EXPECT_NEAR(back, value, f.tolerance);
          // signbit also catches a negative value below one degree whose sign was written on a
          // zero degrees part and then lost.
          EXPECT_EQ(std::signbit(back), std::signbit(value));
        }
      }
    }
  }
}

TEST(NumberTexts, CutsRoundsAndDecimals) {
  // 213.75 gives "213.7", so the text is cut after five characters rather than rounded.
  EXPECT_EQ(FirstCharacters(213.750, 5, kJapanese), QStringLiteral("213.7"));
  EXPECT_EQ(FirstCharacters(151.1456, 5, kGerman), QStringLiteral("151,1"));
  // A tiny distance is cut from its fixed form, never from "1.234E-5".
  EXPECT_EQ(GeneralText(0.00001234, kJapanese), QStringLiteral("1.234E-5"));
  EXPECT_EQ(FirstCharacters(0.00001234, 5, kJapanese), QStringLiteral("0.000"));
  // The fixed form keeps the minus sign and all the significant digits.
  EXPECT_EQ(FixedGeneralText(-0.00001234, kGerman), QStringLiteral("-0,00001234"));
  EXPECT_EQ(GeneralText(35, kJapanese), QStringLiteral("35"));

  // 1157.2900390625 is how 1157.29 comes out after passing through a float; two decimals restore
  // "1157.29". A tiny negative value gives "0.00", with no minus.
  EXPECT_EQ(TwoDecimalsText(1157.2900390625, kJapanese), QStringLiteral("1157.29"));
  EXPECT_EQ(TwoDecimalsText(855, kJapanese), QStringLiteral("855.00"));
  EXPECT_EQ(TwoDecimalsText(1068.75, kGerman), QStringLiteral("1068,75"));
  EXPECT_EQ(TwoDecimalsText(-0.001, kJapanese), QStringLiteral("0.00"));

  // Halves go to the even neighbour (192.5 gives 192, 193.5 gives 194, -4.5 gives -4), and -0.4
  // gives "0" without a sign.
  const struct {
    double value;
    const char* text;
  } rounded[] = {{192.5, "192"}, {193.5, "194"}, {0.5, "0"},  {360.5, "360"},
                 {359.6, "360"}, {-4.5, "-4"},   {-0.4, "0"}, {82.2, "82"}};
  for (const auto& r : rounded) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(RoundedText(r.value), QString::fromUtf8(r.text));
  }
}

}  // namespace
}  // namespace drevlin
