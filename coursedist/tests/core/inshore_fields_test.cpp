// The inshore calculator's checks before it computes: missing, unusable and
// unreadable marks, what a stop keeps, and which variation the courses take.
#include "core/inshore_fields.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/geodesy.h"
#include "core/number_text.h"

namespace drevlin {
namespace {

// Marks left by an earlier CALC, so that what a call reads shows.
InshoreMarks EarlierMarks() {
  // All six marks are set to 1, a value that no case types, so a mark still at 1 afterwards was
  // not written by the call.
  InshoreMarks marks;
  marks.leeLat = marks.leeLon = marks.weatherLat = marks.weatherLon = marks.sideLat = marks.sideLon = 1;
  return marks;
}

// Lee and weather are needed. An empty one gives "Fill all value" and writes nothing. The side
// marks are read only when both side fields are typed; otherwise the side is placed and the side
// marks are left alone. A latitude of 0 or beyond ±89.x (90 and 95 are refused) is unusable, and
// so is a longitude of 0 or beyond ±180, while ±180 itself is usable. All four lee and weather
// values are written before they are checked, and the first unusable one in lee-then-weather order
// is named. An unusable lee or weather mark stops the call before the side is read.
TEST(ReadInshoreMarks, MissingAndUnusableMarksGiveTheMessage) {
  using F = CoordinateFormat;
  const struct {
    const char* name;
    F format;
    InshoreMarkTexts texts;
    const char* message;
    bool sideTyped;
    InshoreMarks read;  // the marks afterwards
  } cases[] = {
      {"lee and weather, side placed",
       F::Degrees,
       {"35.5", "139.5", "35.6", "139.6", "", ""},
       "",
       false,
       {35.5, 139.5, 35.6, 139.6, 1, 1}},
      {"all six",
       F::Degrees,
       {"35.5", "139.5", "35.6", "139.6", "35.55", "139.7"},
       "",
       true,
       {35.5, 139.5, 35.6, 139.6, 35.55, 139.7}},
      {"one side field typed: placed",
       F::Degrees,
       {"35.5", "139.5", "35.6", "139.6", "", "139"},
       "",
       false,
       {35.5, 139.5, 35.6, 139.6, 1, 1}},
      {"format 2",
       F::DegreesMinutes,
       {"35:30", "-139:30", "35:36", "139:36", "", ""},
       "",
       false,
       {35.5, -139.5, 35.6, 139.6, 1, 1}},
      {"weather latitude empty: nothing read",
       F::Degrees,
       {"35.5", "139.5", "", "139.6", "", ""},
       "Fill all value",
       false,
       EarlierMarks()},
      {"lee longitude empty",
       F::Degrees,
       {"35.5", "", "35.6", "139.6", "", ""},
       "Fill all value",
       false,
       EarlierMarks()},
      {"format 2 without colon",
       F::DegreesMinutes,
       {"35.5", "139:30", "35:40", "139:30", "", ""},
       "Invalid value in LEE mk LAT",
       false,
       {0, 139.5, 35 + 40.0 / 60, 139.5, 1, 1}},
      {"on the equator",
       F::Degrees,
       {"0", "139.5", "35.6", "139.5", "", ""},
       "Invalid value in LEE mk LAT",
       false,
       {0, 139.5, 35.6, 139.5, 1, 1}},
      {"latitude 95",
       F::Degrees,
       {"95", "139.5", "35.6", "139.5", "", ""},
       "Invalid value in LEE mk LAT",
       false,
       {95, 139.5, 35.6, 139.5, 1, 1}},
      {"north pole",
       F::Degrees,
       {"35.5", "139.5", "90", "139.5", "", ""},
       "Invalid value in WEATHER mk LAT",
       false,
       {35.5, 139.5, 90, 139.5, 1, 1}},
      {"longitude 181",
       F::Degrees,
       {"35.5", "181", "35.6", "139.5", "", ""},
       "Invalid value in LEE mk LON",
       false,
       {35.5, 181, 35.6, 139.5, 1, 1}},
      {"longitude 180 is usable",
       F::Degrees,
       {"35.5", "180", "35.6", "-180", "", ""},
       "",
       false,
       {35.5, 180, 35.6, -180, 1, 1}},
      {"the first refused is named",
       F::Degrees,
       {"35.5", "0", "95", "0", "", ""},
       "Invalid value in LEE mk LON",
       false,
       {35.5, 0, 95, 0, 1, 1}},
      {"unusable lee: the side is not read",
       F::Degrees,
       {"95", "139.5", "35.6", "139.5", "35", "139"},
       "Invalid value in LEE mk LAT",
       false,
       {95, 139.5, 35.6, 139.5, 1, 1}},
      {"typed side latitude 95",
       F::Degrees,
       {"35.5", "139.5", "35.6", "139.5", "95", "139"},
       "Invalid value in SIDE mk LAT",
       true,
       {35.5, 139.5, 35.6, 139.5, 95, 139}},
      {"typed side longitude -181",
       F::Degrees,
       {"35.5", "139.5", "35.6", "139.5", "35", "-181"},
       "Invalid value in SIDE mk LON",
       true,
       {35.5, 139.5, 35.6, 139.5, 35, -181}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InshoreMarks marks = EarlierMarks();
    // QLocale::c() reads "." as the separator, so "35,5" below is text that does not read.
    const InshoreMarksRead read = ReadInshoreMarks(c.format, c.texts, QLocale::c(), marks);
    EXPECT_EQ(read.message, QString::fromLatin1(c.message));
    // sideTyped is only meaningful when the marks were accepted, so it is not checked for refused
    // cases.
    if (read.message.isEmpty()) {
      EXPECT_EQ(read.sideTyped, c.sideTyped);
    }
    EXPECT_DOUBLE_EQ(marks.leeLat, c.read.leeLat);
    EXPECT_DOUBLE_EQ(marks.leeLon, c.read.leeLon);
    EXPECT_DOUBLE_EQ(marks.weatherLat, c.read.weatherLat);
    EXPECT_DOUBLE_EQ(marks.weatherLon, c.read.weatherLon);
    EXPECT_DOUBLE_EQ(marks.sideLat, c.read.sideLat);
    EXPECT_DOUBLE_EQ(marks.sideLon, c.read.sideLon);
  }
}

// A field that does not read throws instead of returning a message. Degrees text throws an
// EConvertError quoting it, and a colon format throws a runtime_error naming the field. The fields
// read before the failing one stay written: "70" minutes in the weather latitude leaves the lee
// latitude at 35, and the side's "x:0" comes after all four main marks, so the weather latitude
// already holds 35 + 6/60 = 35.1.
TEST(ReadInshoreMarks, AFieldThatDoesNotReadStopsKeepingWhatWasRead) {
  using F = CoordinateFormat;
  const struct {
    const char* name;
    F format;
    InshoreMarkTexts texts;
    bool conversion;  // EConvertError quoting the text; else the field named
    const char* message;
    double leeLat;  // afterwards
    double weatherLat;
  } cases[] = {
      {"comma in a '.' locale",
       F::Degrees,
       {"35,5", "139.5", "35.6", "139.5", "", ""},
       true,
       "'35,5' is not a valid floating point value",
       1,
       1},
      {"a blank is text, not an empty field",
       F::Degrees,
       {"35.5", "139.5", "35.6", " ", "", ""},
       true,
       "' ' is not a valid floating point value",
       35.5,
       35.6},
      {"infinity in the weather longitude",
       F::Degrees,
       {"35.5", "139.5", "35.6", "inf", "", ""},
       true,
       "'inf' is not a valid floating point value",
       35.5,
       35.6},
      {"minutes not whole in format 3",
       F::DegreesMinutesSeconds,
       {"35:4.5:22", "139:0:0", "35:0:0", "139:0:0", "", ""},
       false,
       "Invalid value in LEE mk LAT",
       1,
       1},
      {"70 minutes in the weather latitude",
       F::DegreesMinutes,
       {"35:0", "139:0", "35:70", "139:0", "", ""},
       false,
       "Invalid value in WEATHER mk LAT",
       35,
       1},
      {"typed side longitude in format 2",
       F::DegreesMinutes,
       {"35:0", "139:0", "35:6", "139:0", "35:3", "x:0"},
       false,
       "Invalid value in SIDE mk LON",
       35,
       35.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InshoreMarks marks = EarlierMarks();
    try {
      ReadInshoreMarks(c.format, c.texts, QLocale::c(), marks);
      ADD_FAILURE() << "nothing thrown";
    } catch (const EConvertError& e) {
      EXPECT_TRUE(c.conversion);
      EXPECT_STREQ(e.what(), c.message);
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(c.conversion);
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_DOUBLE_EQ(marks.leeLat, c.leeLat);
    EXPECT_DOUBLE_EQ(marks.weatherLat, c.weatherLat);
  }
}

// Where HasMagneticVariation holds (the first three cases), the computed value is used even over a
// hand-typed one, and computedText shows it. Elsewhere only a value typed by hand is read: blanks
// are trimmed, the locale's separator applies, and 180 is accepted. Text the program wrote itself
// (typedByHand false), or an empty or blank field, gives kNoMagneticVariationMessage instead.
TEST(ChooseInshoreVariation, ComputedAroundJapanTypedElsewhere) {
  const QString outside = QString::fromLatin1(kNoMagneticVariationMessage);
  const QLocale c = QLocale::c();
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    const char* name;
    double lat, lon;
    const char* field;
    bool typedByHand;
    QLocale locale;
    QString message;
    float value;  // outside Japan, without a message
  } cases[] = {
      {"Japan, over what was typed", 35.69, 139.69, "-12.5", true, c, {}, 0},
      {"Japan, the field empty", 35.69, 139.69, "", false, c, {}, 0},
      {"Japan, ',' locale", 35.69, 139.69, "", false, german, {}, 0},
      {"Sydney, typed", -33.85, 151.25, "-12.5", true, c, {}, -12.5f},
      {"Sydney, typed with blanks", -33.85, 151.25, " 9.2 ", true, c, {}, 9.2f},
      {"Sydney, the locale's separator", -33.85, 151.25, "-12,5", true, german, {}, -12.5f},
      {"Sydney, 180", -33.85, 151.25, "180", true, c, {}, 180},
      {"Sydney, what the program wrote", -33.85, 151.25, "7.3244", false, c, outside, 0},
      {"Sydney, nothing typed", -33.85, 151.25, "", false, c, outside, 0},
      {"Sydney, the field erased", -33.85, 151.25, "", true, c, outside, 0},
      {"Sydney, blanks typed", -33.85, 151.25, "  ", true, c, outside, 0},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const InshoreVariation variation =
        ChooseInshoreVariation(t.lat, t.lon, QString::fromLatin1(t.field), t.typedByHand, t.locale);
    EXPECT_EQ(variation.message, t.message);
    if (HasMagneticVariation(t.lat, t.lon)) {
      EXPECT_EQ(variation.value, MagneticVariationAt(t.lat, t.lon));
      // The field shows exactly the value that the courses use.
      EXPECT_EQ(static_cast<float>(ReadFloat(variation.computedText, t.locale)), variation.value);
      // The computed text uses the locale's separator, so it holds a "," only in the German
      // locale.
      EXPECT_EQ(variation.computedText.contains(QLatin1Char(',')), t.locale == german);
    } else {
      EXPECT_TRUE(variation.computedText.isEmpty());
      // The value is only compared when no message was given; with the message it carries no
      // meaning.
      if (t.message.isEmpty()) {
        EXPECT_EQ(variation.value, t.value);
      }
    }
  }
}

// A typed variation that reads but lies beyond 180 in size ("-180.5", "1e300") throws "Invalid
// value in MagVar.". Text that does not read at all, such as "7,2" in the C locale, throws the
// conversion message quoting it.
TEST(ChooseInshoreVariation, ATypedTextThatIsNoVariationStops) {
  const struct {
    const char* field;
    const char* message;
  } cases[] = {
      {"1e300", "Invalid value in MagVar."},
      {"-180.5", "Invalid value in MagVar."},
      {"7,2", "'7,2' is not a valid floating point value"},
      {"east", "'east' is not a valid floating point value"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.field);
    try {
      ChooseInshoreVariation(-33.85, 151.25, QString::fromLatin1(t.field), true, QLocale::c());
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), t.message);
    }
  }
}

}  // namespace
}  // namespace drevlin
