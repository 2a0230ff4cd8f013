// Which pages open: the finish and the result page only for a race with an
// entry and a course distance.
#include <gtest/gtest.h>

#include "core/window_pages.h"
#include "testing/one_race_model.h"

namespace kivo {
namespace {

// Pages 4 and 5 refuse with one fixed message when the race has no entry or its distance is
// exactly 0. A negative distance is let through, and pages 0 to 3 never refuse.
TEST(PageRefusal, TheFinishAndResultPagesNeedAnEntryAndADistance) {
  const QString needed = QStringLiteral(
      "コース距離、スタート日時、タイムリミット、エントリー艇の選択\n"
      "などの必要項目を記入してからこのページを開いてください");
  struct Case {
    const char* name;
    int entries;
    float distance;
    bool opens;
  };
  const Case cases[] = {
      {"two entries, 12.5", 2, 12.5F, true},
      {"one entry, 12.5", 1, 12.5F, true},
      {"a negative distance passes", 1, -3.0F, true},
      {"two entries, distance 0", 2, 0.0F, false},
      {"no entry, 12.5", 0, 12.5F, false},
      {"no entry, distance 0", 0, 0.0F, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = fixtures::OneRaceModel();
    model.RaceEntryCount[1] = c.entries;
    model.CourseDistance[1] = c.distance;
    for (const int page : {4, 5}) EXPECT_EQ(PageRefusal(model, page), c.opens ? QString() : needed) << page;
    for (const int page : {0, 1, 2, 3}) EXPECT_EQ(PageRefusal(model, page), QString()) << page;
  }
}

// Only the entries and distance of CurrentRace count: race 1 being complete does not open page 4
// while race 2 is current.
TEST(PageRefusal, TheCurrentRaceDecides) {
  EventModel model = fixtures::OneRaceModel();
  model.RaceCount = 2;
  model.RaceEntryCount[1] = 2;
  model.CourseDistance[1] = 12.5F;
  model.CurrentRace = 2;
  EXPECT_NE(PageRefusal(model, 4), QString());
  model.RaceEntryCount[2] = 1;
  model.CourseDistance[2] = 3.0F;
  EXPECT_EQ(PageRefusal(model, 4), QString());
}

}  // namespace
}  // namespace kivo
