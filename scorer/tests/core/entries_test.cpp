// Adding the boat picked in the boat list as an entry and taking an entry
// out again, without the page.
#include "core/entries.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/one_race_model.h"
#include "testing/rms_fixtures.h"

namespace kivo {
namespace {

using fixtures::SyntheticRecord;

// A model on race `race` whose boat list holds boats named `names`, in
// this order, with no entries and the boat at `picked` picked.
EventModel BoatList(const std::vector<QByteArray>& names, int picked, int race = 1) {
  // ResetEventData runs after the current race and race count are set. The boat list is then
  // filled from place 1, because the model's lists are 1-based.
  EventModel model = fixtures::EmptyModel();
  model.CurrentRace = race;
  model.RaceCount = race;
  model.ResetEventData();
  for (int boat = 1; boat <= static_cast<int>(names.size()); ++boat)
    model.RmsLines[boat] = SyntheticRecord(boat, names[boat - 1]);
  model.RmsLineCount = static_cast<int>(names.size());
  model.SelectedRmsBoat = picked;
  return model;
}

// What an add writes or must leave alone.
struct EntryTables {
  int entryCount;
  int raceEntryCount;
  int selectedEntry;
  Table<QByteArray> records;
  Table<QString> names, classes, sailNumbers;
  bool operator==(const EntryTables&) const = default;
};

// Only the current race's entry count is taken, since that is the one an add raises.
EntryTables TablesOf(const EventModel& m) {
  return {m.EntryCount,    m.RaceEntryCount[m.CurrentRace],
          m.SelectedEntry, m.EntryRecord,
          m.EntryName,     m.EntryClass,
          m.EntrySailNo};
}

// Adding on race 2 with SelectedEntry 1: the picked record goes byte for byte into place 1, and
// name, sail number and class are cut from it. GPH stays empty, only race 2's count rises, the
// entry selection drops to 0, and the new boat's race 2 status is OK.
TEST(AddEntry, CopiesThePickedBoatIntoTheNextPlace) {
  EventModel model = BoatList({"ALPHA", "SEA BIRD", "SEA"}, 2, /*race=*/2);
  model.SelectedEntry = 1;
  const EntryAddAnswer first = AddEntry(model);
  EXPECT_TRUE(first.refusal.isEmpty());
  ASSERT_TRUE(first.record.has_value());
  // The answer also hands back the parsed record of the picked boat.
  EXPECT_EQ(*first.record, ParseRmsLine(model.RmsLines[2]));
  EXPECT_EQ(model.EntryCount, 1);
  EXPECT_EQ(model.RaceEntryCount[2], 1);
  EXPECT_EQ(model.RaceEntryCount[1], 0);
  EXPECT_EQ(model.SelectedEntry, 0);
  EXPECT_EQ(model.EntryRecord[1], SyntheticRecord(2, "SEA BIRD"));  // byte for byte
  EXPECT_EQ(model.EntryName[1], QStringLiteral("SEA BIRD"));
  EXPECT_EQ(model.EntrySailNo[1], QStringLiteral("JPN-1002"));
  EXPECT_EQ(model.EntryClass[1], QStringLiteral("Tern 30"));
  EXPECT_TRUE(model.EntryGph[1].isEmpty());
  EXPECT_EQ(model.BoatStatus[2][1], QStringLiteral("OK"));

  // A name that merely begins like an entered one is another boat.
  model.SelectedRmsBoat = 3;
  EXPECT_TRUE(AddEntry(model).refusal.isEmpty());
  EXPECT_EQ(model.EntryCount, 2);
  EXPECT_EQ(model.RaceEntryCount[2], 2);
  EXPECT_EQ(model.EntryName[2], QStringLiteral("SEA"));
}

// ALPHA is entered first, then one more add is tried. A pick of 0, or one past RmsLineCount,
// counts as no boat and returns no record; a valid pick returns its record even when refused.
// MaxEntries 2 leaves only place 1, which is already taken, so BRAVO is refused with a message
// naming 1 boat.
TEST(AddEntry, RefusalsLeaveTheEntriesAsTheyWere) {
  struct Case {
    const char* name;
    int picked;
    int maxEntries;  // the model's capacity, places 1 .. maxEntries-1
    QString refusal;
    bool recordCut;  // the picked boat's fields come back all the same
  };
  const Case cases[] = {
      {"no boat picked", 0, 20, QStringLiteral("艇が選択されていません"), false},
      {"a pick beyond the loaded boats", 4, 20, QStringLiteral("艇が選択されていません"), false},
      {"the same boat again", 1, 20, QStringLiteral("この艇は既に登録済みです"), true},
      {"the entries full", 2, 2, QStringLiteral("エントリーできるのは1艇までです。これ以上登録できません"),
       true},
      // The boat is tested before the room.
      {"the same boat with the entries full", 1, 2, QStringLiteral("この艇は既に登録済みです"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = BoatList({"ALPHA", "BRAVO", "CHARLIE"}, 1);
    ASSERT_TRUE(AddEntry(model).refusal.isEmpty());  // ALPHA entered
    model.MaxEntries = c.maxEntries;                 // the tables stay larger; the count decides
    model.SelectedRmsBoat = c.picked;
    model.SelectedEntry = 1;
    const EntryTables before = TablesOf(model);

    const EntryAddAnswer answer = AddEntry(model);
    EXPECT_EQ(answer.refusal, c.refusal);
    EXPECT_EQ(answer.record.has_value(), c.recordCut);
    if (c.recordCut) {
      EXPECT_EQ(*answer.record, ParseRmsLine(model.RmsLines[c.picked]));
    }
    // A refusal changes none of the snapshot fields, including the entry selection.
    EXPECT_TRUE(TablesOf(model) == before);
  }
}

// ALPHA (boat 3) is added first, then FREEDOM with seed 1. The list shows plain names until the
// second FREEDOM makes the name shared, and then both FREEDOM lines carry their sail numbers.
TEST(AddEntry, TwoBoatsOfOneNameAreTwoEntriesListedWithTheirSailNumbers) {
  // Seeds 1 and 2 give the sail numbers JPN-1001 and JPN-1002.
  EventModel model = BoatList({"FREEDOM", "FREEDOM", "ALPHA"}, 3);
  ASSERT_TRUE(AddEntry(model).refusal.isEmpty());
  model.SelectedRmsBoat = 1;
  ASSERT_TRUE(AddEntry(model).refusal.isEmpty());
  EXPECT_EQ(EntryListLines(model), (QStringList{"ALPHA", "FREEDOM"}));
  model.SelectedRmsBoat = 2;
  EXPECT_TRUE(AddEntry(model).refusal.isEmpty());
  EXPECT_EQ(EntryListLines(model), (QStringList{"ALPHA", "FREEDOM (JPN-1001)", "FREEDOM (JPN-1002)"}));
  // Place 1 holds ALPHA, whose name is unique; place 3 holds the second FREEDOM, whose name place
  // 2 also has.
  EXPECT_FALSE(EntryNameShared(model, 1));
  EXPECT_TRUE(EntryNameShared(model, 3));

  // A record of the same name and sail number (a reissued certificate) is
  // the same boat.
  model.RmsLines[4] = SyntheticRecord(1, "FREEDOM");
  // Only the replaced bytes differ from boat 1's record, so name and sail number match entry 2 and
  // the add is refused with the count left at 3.
  model.RmsLines[4].replace(272, 19, "16/03/2018 09:00:00");
  model.RmsLineCount = 4;
  model.SelectedRmsBoat = 4;
  EXPECT_EQ(AddEntry(model).refusal, QStringLiteral("この艇は既に登録済みです"));
  EXPECT_EQ(model.EntryCount, 3);

  // Once one of them is gone, the other is listed by its name alone.
  RemoveEntry(model, 2);
  EXPECT_EQ(EntryListLines(model), (QStringList{"ALPHA", "FREEDOM"}));
}

// Boats BOAT 101 to BOAT 120 are loaded. The first 19 are added one by one, and the 20th is
// refused with a message naming 19, so the fixture model's capacity leaves places 1 to 19.
TEST(AddEntry, TheModelHoldsNineteenEntries) {
  std::vector<QByteArray> names;
  for (int k = 1; k <= 20; ++k) names.push_back("BOAT " + QByteArray::number(100 + k));
  EventModel model = BoatList(names, 0);
  for (int boat = 1; boat <= 19; ++boat) {
    model.SelectedRmsBoat = boat;
    ASSERT_TRUE(AddEntry(model).refusal.isEmpty()) << boat;
  }
  model.SelectedRmsBoat = 20;
  EXPECT_EQ(AddEntry(model).refusal,
            QStringLiteral("エントリーできるのは19艇までです。これ以上登録できません"));
  EXPECT_EQ(model.EntryCount, 19);
  EXPECT_EQ(model.RaceEntryCount[1], 19);
  EXPECT_EQ(model.EntryName[19], QStringLiteral("BOAT 119"));
}

// Three entries ALPHA, BRAVO, CHARLIE with data of their own in races 1
// and 2, on race 1.
EventModel ThreeEntries() {
  // Each boat gets values built from its number, so a moved entry can be told apart from the
  // others.
  EventModel model = BoatList({"ALPHA", "BRAVO", "CHARLIE"}, 0);
  for (int boat = 1; boat <= 3; ++boat) {
    model.SelectedRmsBoat = boat;
    AddEntry(model);
    model.EntryGph[boat] = QStringLiteral("%1.0").arg(600 + boat);
    for (int race = 1; race <= 2; ++race) {
      model.BoatFinish[race][boat] = QStringLiteral("2017/07/01 12:0%1:00").arg(boat);
      // Boat 2 is DNF and the others ZFP, so a cleared place's status, OK, differs from every
      // boat's.
      model.BoatStatus[race][boat] = boat == 2 ? QStringLiteral("DNF") : QStringLiteral("ZFP");
      model.BoatPenalty[race][boat] = QString::number(10 * boat);
      model.BoatRemarks[race][boat] = QStringLiteral("remark %1").arg(boat);
      model.BoatFinished[race][boat] = 1;
      model.BoatElapsed[race][boat] = 9000.0f + static_cast<float>(boat);
      model.BoatCorrected[race][boat] = 8000.0f + static_cast<float>(boat);
      model.BoatElapsedPos[race][boat] = boat;
      // Corrected positions run 3, 2, 1, the reverse of the places.
      model.BoatCorrectedPos[race][boat] = 4 - boat;
      model.BoatVector[race][boat] = QStringLiteral("vector %1").arg(boat);
    }
  }
  // A selection of 2 lets the remove test see it go back to 0.
  model.SelectedEntry = 2;
  return model;
}

// Whether place `place` of `model` holds everything that entry `boat` of
// `original` held.
void ExpectEntryAt(const EventModel& model, int place, const EventModel& original, int boat) {
  SCOPED_TRACE(testing::Message() << "place " << place << ", boat " << boat);
  EXPECT_EQ(model.EntryRecord[place], original.EntryRecord[boat]);
  EXPECT_EQ(model.EntryName[place], original.EntryName[boat]);
  EXPECT_EQ(model.EntrySailNo[place], original.EntrySailNo[boat]);
  EXPECT_EQ(model.EntryClass[place], original.EntryClass[boat]);
  EXPECT_EQ(model.EntryGph[place], original.EntryGph[boat]);
  // Races 1 and 2 are the ones ThreeEntries fills.
  for (int race = 1; race <= 2; ++race) {
    EXPECT_EQ(model.BoatFinish[race][place], original.BoatFinish[race][boat]);
    EXPECT_EQ(model.BoatStatus[race][place], original.BoatStatus[race][boat]);
    EXPECT_EQ(model.BoatPenalty[race][place], original.BoatPenalty[race][boat]);
    EXPECT_EQ(model.BoatRemarks[race][place], original.BoatRemarks[race][boat]);
    EXPECT_EQ(model.BoatFinished[race][place], original.BoatFinished[race][boat]);
    EXPECT_EQ(model.BoatElapsed[race][place], original.BoatElapsed[race][boat]);
    EXPECT_EQ(model.BoatCorrected[race][place], original.BoatCorrected[race][boat]);
    EXPECT_EQ(model.BoatElapsedPos[race][place], original.BoatElapsedPos[race][boat]);
    EXPECT_EQ(model.BoatCorrectedPos[race][place], original.BoatCorrectedPos[race][boat]);
    EXPECT_EQ(model.BoatVector[race][place], original.BoatVector[race][boat]);
  }
}

// Traced for removing entry 2: boat 1 stays in place 1, and boat 3 moves from place 3 to place 2
// with all its race data. Place 3 goes back to an empty entry: status OK, penalty 0, numbers 0,
// text empty. The counts fall to 2 and the selection to 0.
TEST(RemoveEntry, LaterEntriesMoveUpWithAllTheirDataAndTheLastPlaceStartsClean) {
  struct Case {
    int removed;
    std::vector<int> left;  // the boats in places 1 and 2 afterwards
  };
  const Case cases[] = {{1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}};
  const EventModel original = ThreeEntries();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "removing entry " << c.removed);
    // Each case works on its own copy, so the removals do not build on each other.
    EventModel model = original;
    RemoveEntry(model, c.removed);
    EXPECT_EQ(model.EntryCount, 2);
    EXPECT_EQ(model.RaceEntryCount[1], 2);
    EXPECT_EQ(model.SelectedEntry, 0);
    for (int place = 1; place <= 2; ++place) ExpectEntryAt(model, place, original, c.left[place - 1]);

    EXPECT_TRUE(model.EntryRecord[3].isEmpty());
    EXPECT_TRUE(model.EntryName[3].isEmpty());
    EXPECT_TRUE(model.EntryGph[3].isEmpty());
    for (int race = 1; race <= 2; ++race) {
      EXPECT_TRUE(model.BoatFinish[race][3].isEmpty());
      EXPECT_EQ(model.BoatStatus[race][3], QStringLiteral("OK"));
      EXPECT_EQ(model.BoatPenalty[race][3], QStringLiteral("0"));
      EXPECT_TRUE(model.BoatRemarks[race][3].isEmpty());
      EXPECT_EQ(model.BoatFinished[race][3], 0);
      EXPECT_EQ(model.BoatElapsed[race][3], 0);
      EXPECT_EQ(model.BoatCorrected[race][3], 0);
      EXPECT_EQ(model.BoatElapsedPos[race][3], 0);
      EXPECT_EQ(model.BoatCorrectedPos[race][3], 0);
      EXPECT_TRUE(model.BoatVector[race][3].isEmpty());
    }
  }
}

}  // namespace
}  // namespace kivo
