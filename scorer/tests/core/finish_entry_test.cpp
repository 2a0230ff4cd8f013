// Clock correction, elapsed time and penalty of one finish, and the
// decision that records it.
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "core/finish_entry.h"
#include "errors/exceptions.h"

namespace kivo {
namespace {

TEST(FinishEntryTest, ClockCorrectionKeepsTheLastValidNumber) {
  struct Case {
    const char* text;
    int last;
    int correction;
  };
  const std::vector<Case> cases = {
      {"30", 0, 30}, {"-30", 5, -30}, {" 12 ", 0, 12}, {"+7", 0, 7},
      {"", 15, 15},  {"-", 15, 15},   {"1.5", 15, 15}, {"abc", -4, -4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClockCorrectionFromText(QString::fromLatin1(c.text), c.last), c.correction) << c.text;
}

TEST(FinishEntryTest, ElapsedTimeHasNoSignAndWholeSeconds) {
  const QDate day(2017, 7, 1);
  const QDateTime start(day, QTime(10, 0, 0));
  struct Case {
    QDateTime finish;
    qint64 seconds;
    QString text;
  };
  const std::vector<Case> cases = {
      {QDateTime(day, QTime(11, 30, 5)), 5405, "1:30:05"},
      {QDateTime(day, QTime(9, 59, 50)), 10, "0:00:10"},
      {QDateTime(day, QTime(10, 0, 0)), 0, "0:00:00"},
      {QDateTime(day.addDays(1), QTime(11, 0, 0)), 90000, "25:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ElapsedSeconds(c.finish, start), c.seconds);
    EXPECT_EQ(ElapsedText(c.seconds), c.text);
  }
  EXPECT_EQ(FinishDateTime(day, QTime(12, 5, 0, 999)), QDateTime(day, QTime(12, 5, 0)));
}

// One reading of a penalty text, typed or stored: the number, the error of
// the ranking and the sheets, and what the penalty box shows when a boat
// with that stored penalty is picked.
TEST(FinishEntryTest, PenaltyIsAWholeNumberFrom0To20) {
  // Every penalty a decision stores.
  for (int percent = 0; percent <= 20; ++percent) EXPECT_EQ(ReadPenalty(QString::number(percent)), percent);
  struct Case {
    const char* text;
    std::optional<int> percent;
    std::optional<QString> picked;  // ticked with this percent; none: unticked
  };
  const Case cases[] = {
      {"0", 0, std::nullopt},
      {"00", 0, std::nullopt},
      {"10", 10, "10"},
      {" 5 ", 5, "5"},
      {"05", 5, "5"},
      {"１０", 10, "10"},  // as the input method types it
      {"　１０　", 10, "10"},
      {"０", 0, std::nullopt},
      // No penalty: the box shows the text, for the decision to refuse.
      {"", std::nullopt, ""},
      {"21", std::nullopt, "21"},
      {"２１", std::nullopt, "２１"},
      {"-1", std::nullopt, "-1"},
      {"+5", std::nullopt, "+5"},
      {"2.5", std::nullopt, "2.5"},
      {"2,5", std::nullopt, "2,5"},
      {"0.0", std::nullopt, "0.0"},
      {"10%", std::nullopt, "10%"},
      {"ten", std::nullopt, "ten"},
      {"99999999999", std::nullopt, "99999999999"},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadPenalty(text), c.percent);
    EXPECT_EQ(PenaltyOfPickedBoat(text), c.picked);
    if (c.percent) {
      EXPECT_EQ(PenaltyOrThrow(text), *c.percent);
    } else {
      try {
        PenaltyOrThrow(text);
        ADD_FAILURE() << "no error";
      } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.what(), "'" + text.toStdString() + "' is not a valid floating point value");
      }
    }
  }
}

// Deciding a finish, without the page: race 2 of the event, start 10:00 and
// limit 16:00 of the race day, in the Japanese forms.
const QDate kRaceDay(2017, 7, 1);
const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);
const QString kNoTime = QStringLiteral(
    "フィニッシュ時刻が確定されていません\nフィニッシュ時刻入力後「決定」ボタンを押してください。");
const QString kAfterLimit =
    QStringLiteral("タイムリミットを超過しています。\n「DNF」が表示されているか確認してください。");

// `count` boats racing in race 2; entry 1's status preset to "DNF" (as a
// time after the limit leaves it) and a remark from before.
EventModel RacingBoats(int count = 1) {
  EventModel model;
  model.AllocateEventArrays();
  model.RaceCount = 2;
  model.CurrentRace = 2;
  model.ResetEventData();
  model.EntryCount = count;
  model.RaceEntryCount[2] = count;
  model.RaceStart[2] = QStringLiteral("2017/07/01 10:00:00");
  model.RaceLimit[2] = QStringLiteral("2017/07/01 16:00:00");
  model.BoatStatus[2][1] = QStringLiteral("DNF");
  model.BoatRemarks[2][1] = QStringLiteral("before");
  return model;
}

// What a decision writes for one boat.
struct BoatFinishData {
  QString status, finish, penalty;
  int finished;
  QString remarks;
  bool operator==(const BoatFinishData&) const = default;
};

BoatFinishData BoatOf(const EventModel& m, int race, int entry) {
  return {m.BoatStatus[race][entry], m.BoatFinish[race][entry], m.BoatPenalty[race][entry],
          m.BoatFinished[race][entry], m.BoatRemarks[race][entry]};
}

std::ostream& operator<<(std::ostream& out, const BoatFinishData& b) {
  return out << b.status.toStdString() << " | " << b.finish.toStdString() << " | " << b.penalty.toStdString()
             << " | " << b.finished << " | " << b.remarks.toStdString();
}

// The panel with `status`, a finish taken at `time` of `date` (no elapsed
// time when `taken` is false), and the penalty `percent` when ticked.
FinishPanelFields Panel(const char* status, QTime time, QDate date = kRaceDay, bool taken = true,
                        bool ticked = false, const char* percent = "") {
  FinishPanelFields fields;
  fields.status = QString::fromLatin1(status);
  fields.elapsedSeconds = taken ? QStringLiteral("3600") : QString();
  fields.finishDate = date;
  fields.finishTime = time;
  fields.penaltyTicked = ticked;
  fields.penaltyPercent = QString::fromLatin1(percent);
  fields.remarks = QStringLiteral("now");
  return fields;
}

TEST(DecideFinish, RecordsTheFinishOrRefusesIt) {
  const QString ok = QStringLiteral("OK");
  const BoatFinishData untouched{"DNF", "", "0", 0, "before"};
  const BoatFinishData statusOnly{ok, "", "0", 0, "before"};
  const QTime noon(12, 0, 0);
  struct Case {
    const char* name;
    FinishPanelFields fields;
    QString refusal;
    BoatFinishData boat;
  };
  const Case cases[] = {
      {"a second after the start",
       Panel("OK", QTime(10, 0, 1)),
       "",
       {ok, "2017/07/01 10:00:01", "0", 1, "now"}},
      {"exactly at the limit", Panel("OK", QTime(16, 0, 0)), "", {ok, "2017/07/01 16:00:00", "0", 1, "now"}},
      {"at the start", Panel("OK", QTime(10, 0, 0)), FinishNotAfterStartMessage(), statusOnly},
      {"before the start", Panel("OK", QTime(9, 30, 0)), FinishNotAfterStartMessage(), statusOnly},
      {"the day before, later in the day", Panel("OK", noon, kRaceDay.addDays(-1)),
       FinishNotAfterStartMessage(), statusOnly},
      {"a second after the limit", Panel("OK", QTime(16, 0, 1)), kAfterLimit, statusOnly},
      {"the next day, earlier in the day", Panel("OK", QTime(11, 0, 0), kRaceDay.addDays(1)), kAfterLimit,
       statusOnly},
      {"no time taken", Panel("OK", noon, kRaceDay, false), kNoTime, statusOnly},
      {"penalty ticked",
       Panel("OK", noon, kRaceDay, true, true, "10"),
       "",
       {ok, "2017/07/01 12:00:00", "10", 1, "now"}},
      {"penalty ticked, typed with blanks",
       Panel("OK", noon, kRaceDay, true, true, " 05 "),
       "",
       {ok, "2017/07/01 12:00:00", "5", 1, "now"}},
      {"penalty shown but not ticked",
       Panel("OK", noon, kRaceDay, true, false, "10"),
       "",
       {ok, "2017/07/01 12:00:00", "0", 1, "now"}},
      // A penalty that is refused stops the decision before the status.
      {"penalty not a number", Panel("OK", noon, kRaceDay, true, true, "abc"), PenaltyRefusedMessage(),
       untouched},
      {"penalty refused before a missing time", Panel("OK", noon, kRaceDay, false, true, "21"),
       PenaltyRefusedMessage(), untouched},
      {"penalty refused before the limit", Panel("OK", QTime(17, 0, 0), kRaceDay, true, true, "-1"),
       PenaltyRefusedMessage(), untouched},
      // Another status needs no time and takes no penalty.
      {"DNF with a time and a penalty",
       Panel("DNF", QTime(17, 0, 0), kRaceDay, true, true, "abc"),
       "",
       {"DNF", "-", "0", 1, "now"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = RacingBoats();
    EXPECT_EQ(DecideFinish(model, 1, c.fields, kJapanese), c.refusal);
    EXPECT_EQ(BoatOf(model, 2, 1), c.boat);
    EXPECT_EQ(BoatOf(model, 1, 1), (BoatFinishData{ok, "", "0", 0, ""}));  // another race
  }
}

TEST(DecideFinish, EveryOtherStatusIsRecordedWithoutATime) {
  for (int number = 2; number <= EventModel::StatusCodeCount; ++number) {
    const QString status = StatusCodeAt(number);
    SCOPED_TRACE(status.toStdString());
    EventModel model = RacingBoats();
    model.BoatPenalty[2][1] = QStringLiteral("10");
    const FinishPanelFields fields =
        Panel(status.toLatin1().constData(), QTime(9, 0, 0), kRaceDay, false, true, "15");
    EXPECT_EQ(DecideFinish(model, 1, fields, kJapanese), QString());
    EXPECT_EQ(BoatOf(model, 2, 1), (BoatFinishData{status, "-", "0", 1, "now"}));
  }
}

TEST(DecideFinish, ADeadHeatRecordsTheSameTimeForBothBoats) {
  EventModel model = RacingBoats(2);
  const FinishPanelFields fields = Panel("OK", QTime(11, 30, 5));
  EXPECT_EQ(DecideFinish(model, 1, fields, kJapanese), QString());
  EXPECT_EQ(DecideFinish(model, 2, fields, kJapanese), QString());
  for (const int entry : {1, 2}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(BoatOf(model, 2, entry), (BoatFinishData{"OK", "2017/07/01 11:30:05", "0", 1, "now"}));
  }
}

TEST(DecideFinish, TheRaceTimesAndTheFinishAreInTheGivenLocale) {
  EventModel model = RacingBoats();
  model.RaceStart[2] = QStringLiteral("2017.07.01 10:00:00");
  model.RaceLimit[2] = QStringLiteral("2017.07.01 16:00:00");
  const QLocale german(QLocale::German, QLocale::Germany);
  EXPECT_EQ(DecideFinish(model, 1, Panel("OK", QTime(12, 5, 0)), german), QString());
  // The finish is kept in the form that the race XML gives back.
  EXPECT_EQ(model.BoatFinish[2][1], QStringLiteral("2017/07/01 12:05:00"));

  // A start that does not read stops the decision with the status stored.
  model = RacingBoats();
  model.RaceStart[2].clear();
  EXPECT_THROW(DecideFinish(model, 1, Panel("OK", QTime(12, 5, 0)), kJapanese), platform::EConvertError);
  EXPECT_EQ(BoatOf(model, 2, 1), (BoatFinishData{"OK", "", "0", 0, "before"}));
}

// A finish time taken for the boat being entered: the race times come from
// the course page's pickers, start 10:00 and limit 16:00 of the race day.
TEST(TakeFinishTime, ShowsTheElapsedTimeAndPresetsDnfAfterTheLimit) {
  const RaceTimePickers pickers{kRaceDay, QTime(10, 0, 0), kRaceDay, QTime(16, 0, 0)};
  struct Case {
    const char* name;
    QDate date;
    QTime time;
    qint64 seconds;
    QString elapsed, status;
  };
  const Case cases[] = {
      {"during the race", kRaceDay, QTime(11, 30, 5), 5405, "1:30:05", "OK"},
      {"before the start, without sign", kRaceDay, QTime(9, 59, 50), 10, "0:00:10", "OK"},
      {"exactly at the limit", kRaceDay, QTime(16, 0, 0), 21600, "6:00:00", "OK"},
      {"within the limit's second", kRaceDay, QTime(16, 0, 0, 999), 21600, "6:00:00", "OK"},
      {"a second after the limit", kRaceDay, QTime(16, 0, 1), 21601, "6:00:01", "DNF"},
      {"the next day", kRaceDay.addDays(1), QTime(11, 0, 0), 90000, "25:00:00", "DNF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = RacingBoats(2);
    model.RaceStart[2].clear();
    model.RaceLimit[2].clear();
    const TakenFinish taken = TakeFinishTime(model, 1, pickers, c.date, c.time, kJapanese);
    EXPECT_EQ(taken.seconds, c.seconds);
    EXPECT_EQ(taken.elapsed, c.elapsed);
    EXPECT_EQ(taken.status, c.status);
    // The race XML is written from the pickers as they are now.
    EXPECT_EQ(model.RaceStart[2], QStringLiteral("2017/07/01 10:00:00"));
    EXPECT_EQ(model.RaceLimit[2], QStringLiteral("2017/07/01 16:00:00"));
    EXPECT_EQ(model.BoatStatus[2][1], c.status);
    EXPECT_EQ(model.BoatStatus[2][2], QStringLiteral("OK"));  // another boat
    EXPECT_EQ(model.RaceStart[1], QString());                 // another race
    EXPECT_EQ(model.BoatFinished[2][1], 0);                   // only a decision records it
  }
}

TEST(TakeFinishTime, WithoutABoatBeingEnteredOnlyTheRaceTimesAreStored) {
  EventModel model = RacingBoats();
  const RaceTimePickers pickers{kRaceDay, QTime(9, 0, 0), kRaceDay.addDays(1), QTime(12, 0, 0)};
  const TakenFinish taken = TakeFinishTime(model, 0, pickers, kRaceDay, QTime(10, 0, 0), kJapanese);
  EXPECT_EQ(taken.seconds, 3600);
  EXPECT_EQ(taken.status, QStringLiteral("OK"));
  EXPECT_EQ(model.RaceStart[2], QStringLiteral("2017/07/01 09:00:00"));
  EXPECT_EQ(model.RaceLimit[2], QStringLiteral("2017/07/02 12:00:00"));
  EXPECT_EQ(model.BoatStatus[2][1], QStringLiteral("DNF"));  // as it was
}

TEST(UndoFinish, PutsTheBoatBackUnlessRefused) {
  const QString noLine = QStringLiteral("削除する艇が選択されていません");
  const QString locked = QStringLiteral("データがロックされています");
  const BoatFinishData finished{"OK", "2017/07/01 12:00:00", "10", 1, "before"};
  const BoatFinishData racing{"OK", "", "10", 0, "before"};
  struct Case {
    const char* name;
    bool lineSelected;
    int entry;
    int locked;
    FinishUndo undo;
    BoatFinishData boat;
    int selectedEntry;
  };
  const Case cases[] = {
      {"the boat's line", true, 1, 0, {"", true}, racing, 1},
      {"no line selected", false, 0, 0, {noLine, false}, finished, 0},
      {"no line selected, locked", false, 0, 1, {noLine, false}, finished, 0},
      {"locked", true, 1, 1, {locked, false}, finished, 0},
      {"a line that names no entry", true, 0, 0, {"", false}, finished, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = RacingBoats(2);
    model.Locked = c.locked;
    for (const int entry : {1, 2}) {
      model.BoatStatus[2][entry] = QStringLiteral("OK");
      model.BoatFinish[2][entry] = QStringLiteral("2017/07/01 12:00:00");
      model.BoatPenalty[2][entry] = QStringLiteral("10");
      model.BoatRemarks[2][entry] = QStringLiteral("before");
      model.BoatFinished[2][entry] = 1;
    }
    const FinishUndo undo = UndoFinish(model, c.lineSelected, c.entry);
    EXPECT_EQ(undo.refusal, c.undo.refusal);
    EXPECT_EQ(undo.undone, c.undo.undone);
    EXPECT_EQ(BoatOf(model, 2, 1), c.boat);
    EXPECT_EQ(BoatOf(model, 2, 2), finished);  // another boat
    EXPECT_EQ(model.SelectedEntry, c.selectedEntry);
  }
}

}  // namespace
}  // namespace kivo
