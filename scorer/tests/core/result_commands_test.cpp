// What the calculation and the sheet outputs decide before they act.
#include <gtest/gtest.h>

#include "clock/testing/fixed_clock.h"
#include "core/race_xml.h"
#include "core/result_commands.h"
#include "core/sheet_values.h"
#include "testing/one_race_model.h"

namespace kivo {
namespace {

// Checks when the calculation is refused, when a race counts as having results, and what the lock
// plus an existing output file decide about recalculating.
TEST(ResultCommands, TheCalculationFollowsTheCheckAndTheLock) {
  // Only the kCannotCompute readiness expects this refusal; the other two expect an empty string,
  // meaning the calculation may go ahead.
  const QString tooLittle = QStringLiteral("データ不足のため計算を中止します。");
  struct Case {
    int readiness;
    QString refusal;
    bool results;
  };
  // kScratchOnly passes the check but still reports no results, so only kResultsAndScratch gives
  // both an empty refusal and results.
  const Case checks[] = {
      {kCannotCompute, tooLittle, false},
      {kScratchOnly, "", false},
      {kResultsAndScratch, "", true},
  };
  for (const Case& c : checks) {
    SCOPED_TRACE(c.readiness);
    // Each case starts from a fresh fixture, so no state set by an earlier case carries over.
    EventModel model = fixtures::OneRaceModel();
    model.ReadinessState = c.readiness;
    EXPECT_EQ(CalculationRefusal(model), c.refusal);
    EXPECT_EQ(RaceHasResults(model), c.results);
  }

  struct Lock {
    int locked;
    bool fileExists;
    Recalculation step;
  };
  // Unlocked always recalculates, whether or not the file exists; locked asks only when a file
  // exists, and otherwise keeps the data without asking.
  const Lock locks[] = {
      {0, true, Recalculation::kCalculate},
      {0, false, Recalculation::kCalculate},
      {1, true, Recalculation::kAsk},
      {1, false, Recalculation::kKeep},
  };
  for (const Lock& c : locks) {
    SCOPED_TRACE(testing::Message() << "locked " << c.locked << ", file " << c.fileExists);
    EventModel model = fixtures::OneRaceModel();
    model.Locked = c.locked;
    EXPECT_EQ(RecalculationFor(model, c.fileExists), c.step);
  }
  // The question says "No" outputs the existing data, which matches the kAsk step in the locked
  // case with a file.
  EXPECT_EQ(RecalculateQuestion(),
            QStringLiteral("データはロックされています\n既に計算されたデータがあります。\n"
                           "再計算しますか？\n(いいえを押すと既存のデータで出力します）"));
}

// Today is 5 July; the scratch picker shows 1 July and the result picker
// 2 July; the event was issued on 30 June.
TEST(ResultCommands, TheIssuedDatesOfASheetOutput) {
  // Pins "today" to 2017/07/05, so the unlocked event date can be compared as an exact string.
  const platform::testing::FixedClock clock(QDateTime(QDate(2017, 7, 5), QTime(18, 0, 0)));
  const QString before = QStringLiteral("2017/06/30");
  const QString old = QStringLiteral("2017/06/01");
  struct Case {
    const char* name;
    int sheetKind;
    int locked;
    QString eventIssued, scratchIssued, resultIssued;
  };
  // Unlocked, the event date becomes today; locked, it keeps the earlier date; in both, only the
  // chosen sheet's date takes its picker value, and the other stays old.
  const Case cases[] = {
      {"scratch", kScratchSheet, 0, "2017/07/05", "2017/07/01", old},
      {"result", kResultSheet, 0, "2017/07/05", old, "2017/07/02"},
      {"scratch, locked", kScratchSheet, 1, before, "2017/07/01", old},
      {"result, locked", kResultSheet, 1, before, old, "2017/07/02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = fixtures::OneRaceModel();
    model.Locked = c.locked;
    // All three dates start at known values, so any change made by TakeSheetOutputSettings shows
    // in the expectations.
    model.EventIssued = before;
    model.ScratchIssued = old;
    model.ResultIssued = old;
    SheetOutputFields fields;
    fields.scratchIssued = QDate(2017, 7, 1);
    fields.resultIssued = QDate(2017, 7, 2);
    TakeSheetOutputSettings(model, c.sheetKind, fields);
    EXPECT_EQ(model.SheetKind, c.sheetKind);
    EXPECT_EQ(model.EventIssued, c.eventIssued);
    EXPECT_EQ(model.ScratchIssued, c.scratchIssued);
    EXPECT_EQ(model.ResultIssued, c.resultIssued);
  }
}

TEST(ResultCommands, TheResultSheetNeedsAScoredRaceOrACorrectedTime) {
  const QString refused = QStringLiteral("データが不足しているか、または計算がされていません");
  struct Case {
    const char* name;
    bool scored;
    int flags;
    bool produced;
  };
  // Only a race that is not scored and has no corrected-time flag is refused; the vectors flag
  // alone does not help, and a scored race is produced whatever its flags.
  const Case cases[] = {
      {"not scored, nothing read", false, 0, false},
      {"not scored, vectors only", false, kResultsHaveVectors, false},
      {"not scored, a corrected time", false, kResultsHaveCorrected, true},
      {"not scored, both", false, kResultsHaveVectors | kResultsHaveCorrected, true},
      // Every boat listed with its status.
      {"scored, no corrected time", true, 0, true},
      {"scored, vectors only", true, kResultsHaveVectors, true},
      {"scored, a corrected time", true, kResultsHaveCorrected, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = fixtures::OneRaceModel();
    model.ResultsScored = c.scored;
    model.ResultsFlags = c.flags;
    // An empty QString stands for "produced", and the refusal text for "refused".
    EXPECT_EQ(ResultSheetRefusal(model), c.produced ? QString() : refused);
  }
}

}  // namespace
}  // namespace kivo
