// What a save and the close decide from the data check.
#include <gtest/gtest.h>

#include "core/event_commands.h"
#include "testing/one_race_model.h"

namespace kivo {
namespace {

// Of the three readiness states, only kResultsAndScratch makes a save score the race XML and the
// close ask whether to lock; kCannotCompute and kScratchOnly give false for both.
TEST(EventCommands, OnlyARaceWithResultsIsScoredAtSaveAndAskedToLockAtClose) {
  struct Case {
    int readiness;
    bool withResults;
  };
  const Case cases[] = {
      {kCannotCompute, false},
      {kScratchOnly, false},
      {kResultsAndScratch, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readiness);
    EventModel model = fixtures::OneRaceModel();
    model.ReadinessState = c.readiness;
    EXPECT_EQ(ScoresRaceXmlAtSave(model), c.withResults);
    EXPECT_EQ(AsksToLockAtClose(model), c.withResults);
  }
  EXPECT_EQ(LockAtCloseQuestion(), QStringLiteral("データをロックしますか？"));
}

}  // namespace
}  // namespace kivo
