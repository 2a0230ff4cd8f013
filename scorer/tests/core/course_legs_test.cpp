// The legs of a constructed course: what each distance cell adds to the total
// and to the count, and the course distance written from the total.
#include "core/course_legs.h"

#include <gtest/gtest.h>

#include "errors/exceptions.h"

namespace kivo {
namespace {

// Each case is summed on its own under its locale. A cell adds the number it parses to, and only
// cells above zero count as legs. Traced: "3" and "-1" give 3 + (-1) = 2 with one leg, and "1.5",
// "abc", "2" give 3.5 with two legs because the letters parse as 0.
TEST(CourseLegs, EachCellAddsItsNumberAndCountsWhenAboveZero) {
  const QLocale c = QLocale::c();
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    const char* name;
    QStringList cells;
    QLocale locale;
    float total;
    int legs;
  } cases[] = {
      {"three legs, one of them 0", {"1.5", "2.25", "0"}, c, 3.75f, 2},
      {"the reset's zeros", QStringList(14, QStringLiteral("0")), c, 0, 0},
      {"letters count as 0", {"1.5", "abc", "2"}, c, 3.5f, 2},
      {"empty and blank cells", {"", "  ", "1"}, c, 1, 1},
      {"a negative distance lowers the total but is no leg", {"3", "-1"}, c, 2, 1},
      {"blanks and full-width digits", {" 1.5 ", "６.５"}, c, 8, 2},
      {"the locale's separator", {"1,5", "2,25"}, german, 3.75f, 2},
      {"'.' in a ',' locale is no number", {"1.5", "2"}, german, 2, 1},
      {"beyond a 32-bit float counts as 0", {"1e39", "2"}, c, 2, 1},
      {"added in 32 bits", {"0.1", "0.2"}, c, 0.1f + 0.2f, 2},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const LegSum sum = SumLegDistances(t.cells, t.locale);
    // Exact float equality holds because the expected totals are also computed in 32 bits, as the
    // 0.1f + 0.2f case shows.
    EXPECT_EQ(sum.total, t.total);
    EXPECT_EQ(sum.legs, t.legs);
  }
}

TEST(CourseLegs, TheTotalIsWrittenWithTwoDecimals) {
  const QLocale c = QLocale::c();
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    float total;
    QLocale locale;
    const char* text;
  } cases[] = {
      {3.75f, c, "3.75"},
      {0, c, "0.00"},
      {-1, c, "-1.00"},
      {3.75f, german, "3,75"},
      {12345678, c, "12345678.00"},  // no group separators
      {12345678, german, "12345678,00"},
  };
  for (const auto& t : cases) EXPECT_EQ(CourseDistanceText(t.total, t.locale), QString::fromLatin1(t.text));
}

TEST(CourseLegs, ATotalBeyondTheRangeIsAnOverflow) {
  // Each 3e38 fits in a 32-bit float, so all 14 cells count as legs, but their sum passes the
  // float maximum.
  const LegSum sum = SumLegDistances(QStringList(14, QStringLiteral("3e38")), QLocale::c());
  EXPECT_EQ(sum.legs, 14);
  // Summing does not throw; the overflow is raised only when the total is written as text.
  try {
    CourseDistanceText(sum.total, QLocale::c());
    ADD_FAILURE() << "no overflow raised";
  } catch (const platform::EOverflow& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

}  // namespace
}  // namespace kivo
