/*
 * Tests turning stored date and time texts into QDateTime and back, across locales.
 * IsoToLocalDateTime maps the ISO form to the slash form. IssuedDateText and ReadIssuedDate keep a
 * date as yyyy/MM/dd and also accept a locale's short form. ReadLocalDateTime reads the scorer's
 * forms, and LocalDateTimeOrThrow raises EConvertError where nothing reads. Tests that read a
 * two-digit year first set a FixedClock, because the century is chosen from the clock's year.
 */
#include "core/local_date_time.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "clock/testing/fixed_clock.h"
#include "core/number_text.h"

namespace kivo {
namespace {

const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);
const QLocale kGerman(QLocale::German, QLocale::Germany);  // "," as decimal separator
const QLocale kAmerican(QLocale::English, QLocale::UnitedStates);

TEST(IsoToLocalDateTime, TurnsDashesAndTs) {
  EXPECT_EQ(IsoToLocalDateTime(QStringLiteral("2017-05-01T12:34:56")), QStringLiteral("2017/05/01 12:34:56"));
  EXPECT_EQ(IsoToLocalDateTime(QStringLiteral("0")), QStringLiteral("0"));
  EXPECT_EQ(IsoToLocalDateTime(QString()), QString());
  // Only an upper-case "T" becomes a blank, and every "-" becomes a slash; any other text, even
  // one that is no date, passes through unchanged.
  EXPECT_EQ(IsoToLocalDateTime(QStringLiteral("T-T-t")), QStringLiteral(" / /t"));
}

// An issued date is kept as "yyyy/MM/dd", which reads as that day in every
// locale; one kept in a locale's short form by earlier versions reads as
// it did, in that locale.
TEST(IssuedDate, KeptFormReadsTheSameEverywhere) {
  const platform::testing::FixedClock clock(QDateTime(QDate(2017, 7, 1), QTime(10, 0, 0)));
  const QDate day(2017, 6, 4);
  EXPECT_EQ(IssuedDateText(day), QStringLiteral("2017/06/04"));
  // The year is padded to four digits, so year 987 is written "0987".
  EXPECT_EQ(IssuedDateText(QDate(987, 1, 2)), QStringLiteral("0987/01/02"));
  const QLocale british(QLocale::English, QLocale::UnitedKingdom);
  const struct {
    const char* text;
    QLocale locale;
    std::optional<QDate> date;
  } cases[] = {
      {"2017/06/04", kAmerican, day},
      {"2017/06/04", british, day},
      {"2017/06/04", kGerman, day},
      {"2017/06/04", kJapanese, day},
      {"2017/06/04", QLocale::c(), day},
      {" 2017/06/04 ", kGerman, day},
      // Earlier files, each in the short form of the locale it was saved under.
      {"6/4/17", kAmerican, day},
      {"04/06/2017", british, day},
      {"04.06.17", kGerman, day},
      // ... and the same text read in another locale, as before.
      {"6/4/17", british, QDate(2017, 4, 6)},
      {"6/4/17", kJapanese, QDate(2006, 4, 17)},
      {"", kJapanese, std::nullopt},
      {"0", kJapanese, std::nullopt},
      {"2017/13/04", kAmerican, std::nullopt},
      {"someday", kGerman, std::nullopt},
  };
  // Trace "6/4/17": the kept form fails, so the locale's short form decides. American M/d/yy gives
  // 4 June 2017 and British d/M/yy gives 6 April. Japanese takes the year first, so "6" becomes
  // 2006 within the clock's window.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.locale.name().toStdString());
    EXPECT_EQ(ReadIssuedDate(QString::fromUtf8(c.text), c.locale), c.date);
  }
}

TEST(ReadLocalDateTime, ReadsTheScorersFormsInEachLocale) {
  const platform::testing::FixedClock clock(QDateTime(QDate(2017, 7, 1), QTime(10, 0, 0)));
  const QDateTime expected(QDate(2017, 6, 4), QTime(10, 30, 0));
  const struct {
    const QLocale* locale;
    const char* text;
  } cases[] = {
      {&kJapanese, "2017/06/04 10:30:00"},      {&kJapanese, "2017/6/4 10:30:00"},
      {&kJapanese, "2017/06/04 10:30"},         {&kJapanese, "2017/06/04 10時30分00秒 JST"},
      {&kJapanese, "2017/06/04 午前10:30:00"},  {&kGerman, "2017.06.04 10:30:00"},
      {&kGerman, "2017/06/04 10:30:00"},  // as the read-back leaves it
      {&kGerman, "04.06.17 10:30:00 MESZ"},     {&kAmerican, "6/4/17 10:30:00 AM"},
      {&kAmerican, "6/4/2017 10:30:00 AM EDT"}, {&kAmerican, "2017/06/04 10:30:00"},
  };
  // Each locale accepts its own short and long forms, an optional time zone name, missing seconds
  // and the kept yyyy/MM/dd form, and all of them give the same moment.
  for (const auto& c : cases) {
    const auto value = ReadLocalDateTime(QString::fromUtf8(c.text), *c.locale);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, expected) << c.text;
  }
  EXPECT_EQ(ReadLocalDateTime(QStringLiteral("6/4/17 1:05:09 PM"), kAmerican),
            QDateTime(QDate(2017, 6, 4), QTime(13, 5, 9)));
  // "12:00:00 AM" is midnight, hour 0.
  EXPECT_EQ(ReadLocalDateTime(QStringLiteral("6/4/17 12:00:00 AM"), kAmerican),
            QDateTime(QDate(2017, 6, 4), QTime(0, 0, 0)));
  // A date without a time reads as midnight of that day.
  EXPECT_EQ(ReadLocalDateTime(QStringLiteral("2017/06/04"), kJapanese),
            QDateTime(QDate(2017, 6, 4), QTime(0, 0)));
}

TEST(ReadLocalDateTime, TakesAShortYearWithinTheHundredYearsFromFiftyYearsAgo) {
  const struct {
    int today;  // the clock's year
    const char* text;
    QDate expected;
  } cases[] = {
      {2017, "6/4/17 10:30:00 AM", QDate(2017, 6, 4)},
      {2017, "6/4/66 10:30:00 AM", QDate(2066, 6, 4)},
      {2017, "6/4/67 10:30:00 AM", QDate(1967, 6, 4)},
      {2068, "6/4/17 10:30:00 AM", QDate(2117, 6, 4)},
      {2068, "6/4/18 10:30:00 AM", QDate(2018, 6, 4)},
      {2017, "6/4/7 10:30:00 AM", QDate(2007, 6, 4)},
      // Month and day alone are of the clock's year.
      {2017, "6/4 10:30:00 AM", QDate(2017, 6, 4)},
      {2068, "6/4 10:30:00 AM", QDate(2068, 6, 4)},
  };
  // The window runs from 50 years before the clock's year to 49 years after it. With the clock in
  // 2017, short years cover 1967 to 2066, so "66" is 2066 and "67" is 1967. In 2068 they cover
  // 2018 to 2117. A one-digit "7" is 2007.
  for (const auto& c : cases) {
    const platform::testing::FixedClock clock(QDateTime(QDate(c.today, 7, 1), QTime(10, 0, 0)));
    const auto value = ReadLocalDateTime(QString::fromLatin1(c.text), kAmerican);
    ASSERT_TRUE(value.has_value()) << c.today << " " << c.text;
    EXPECT_EQ(*value, QDateTime(c.expected, QTime(10, 30, 0))) << c.today << " " << c.text;
  }
}

TEST(ReadLocalDateTime, RefusesTextsThatAreNoDateTime) {
  // Refused: impossible days and hours, a trailing extra number, and mixed separators in one date.
  for (const char* text : {"", "0", "-", "abc", "2017/02/30 10:00:00", "2017/06/04 25:00:00", "2017/06/04 xx",
                           "2017/13/01 10:00:00", "2017/06/04 10:30:00 12", "2017/06-04 10:00:00"}) {
    EXPECT_FALSE(ReadLocalDateTime(QString::fromLatin1(text), kJapanese).has_value()) << text;
  }
  try {
    LocalDateTimeOrThrow(QStringLiteral("xyz"), kJapanese);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    // The message quotes the text exactly as it was given.
    EXPECT_STREQ(e.what(), "'xyz' is not a valid date and time");
  }
}

}  // namespace
}  // namespace kivo
