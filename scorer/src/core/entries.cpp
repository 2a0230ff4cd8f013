/*
 * Manages the event's entry list, which is kept in the 1-based places 1..EntryCount of the model's
 * parallel Entry arrays and per-race Boat arrays. AddEntry appends the boat selected from the
 * rating lines. RemoveEntry closes the gap by shifting later places down in every race. EntryLabel
 * adds the sail number where two boats share a name. Each add or remove also sets the current
 * race's entry count and clears the selected entry.
 */
#include "core/entries.h"

#include <cstddef>
#include <utility>

#include <QByteArray>

namespace kivo {

namespace {

// Entry `from` takes over everything of entry `to`'s place: its record and
// identity, and in every race its finish, status, penalty, remarks and
// results.
void MoveEntry(EventModel& model, int from, int to) {
  model.EntryRecord[to] = std::move(model.EntryRecord[from]);
  model.EntryName[to] = std::move(model.EntryName[from]);
  model.EntrySailNo[to] = std::move(model.EntrySailNo[from]);
  model.EntryClass[to] = std::move(model.EntryClass[from]);
  model.EntryGph[to] = std::move(model.EntryGph[from]);
  // Race 0 is skipped. Every race from 1 up is moved, so a boat's finishes and results follow it
  // to its new place.
  for (int race = 1; race < model.BoatFinish.size(); ++race) {
    model.BoatFinish[race][to] = std::move(model.BoatFinish[race][from]);
    model.BoatStatus[race][to] = std::move(model.BoatStatus[race][from]);
    model.BoatPenalty[race][to] = std::move(model.BoatPenalty[race][from]);
    model.BoatRemarks[race][to] = std::move(model.BoatRemarks[race][from]);
    model.BoatFinished[race][to] = model.BoatFinished[race][from];
    model.BoatElapsed[race][to] = model.BoatElapsed[race][from];
    model.BoatCorrected[race][to] = model.BoatCorrected[race][from];
    model.BoatElapsedPos[race][to] = model.BoatElapsedPos[race][from];
    model.BoatCorrectedPos[race][to] = model.BoatCorrectedPos[race][from];
    model.BoatVector[race][to] = std::move(model.BoatVector[race][from]);
  }
}

// An entry place as a new event leaves it: no record, status "OK", penalty
// "0", nothing finished, so that the next boat added there starts clean.
void EmptyEntry(EventModel& model, int place) {
  model.EntryRecord[place].clear();
  model.EntryName[place].clear();
  model.EntrySailNo[place].clear();
  model.EntryClass[place].clear();
  model.EntryGph[place].clear();
  for (int race = 1; race < model.BoatFinish.size(); ++race) {
    model.BoatFinish[race][place].clear();
    model.BoatStatus[race][place] = QStringLiteral("OK");
    model.BoatPenalty[race][place] = QStringLiteral("0");
    model.BoatRemarks[race][place].clear();
    model.BoatFinished[race][place] = 0;
    model.BoatElapsed[race][place] = 0;
    model.BoatCorrected[race][place] = 0;
    model.BoatElapsedPos[race][place] = 0;
    model.BoatCorrectedPos[race][place] = 0;
    model.BoatVector[race][place].clear();
  }
}

}  // namespace

EntryAddAnswer AddEntry(EventModel& model) {
  EntryAddAnswer answer;
  const int boat = model.SelectedRmsBoat;
  // SelectedRmsBoat is 1-based. 0, a negative value, or anything past RmsLineCount means no boat
  // is chosen.
  if (boat <= 0 || boat > model.RmsLineCount) {
    answer.refusal = QStringLiteral("艇が選択されていません");
    return answer;
  }
  const QByteArray& line = model.RmsLines[boat];
  // The parsed record stays in the answer even when the boat is refused below.
  const CurrentRecord& record = answer.record.emplace(ParseRmsLine(line));
  for (int entry = 1; entry <= model.EntryCount; ++entry) {
    // A duplicate needs both the name and the sail number to match. The same name with another
    // sail number is accepted.
    if (model.EntryName[entry] == record.Boatname && model.EntrySailNo[entry] == record.SailNumber) {
      answer.refusal = QStringLiteral("この艇は既に登録済みです");
      return answer;
    }
  }
  // Place 0 is unused, so MaxEntries - 1 boats fit.
  const int capacity = model.MaxEntries - 1;
  if (model.EntryCount >= capacity) {
    answer.refusal = QStringLiteral("エントリーできるのは%1艇までです。これ以上登録できません").arg(capacity);
    return answer;
  }

  // The new boat takes the place after the last one, so earlier places keep their numbers.
  const int place = ++model.EntryCount;
  model.EntryRecord[place] = line;
  model.EntryName[place] = record.Boatname;
  model.EntryClass[place] = record.YachtClass;
  model.EntrySailNo[place] = record.SailNumber;
  model.RaceEntryCount[model.CurrentRace] = model.EntryCount;
  model.SelectedEntry = 0;
  return answer;
}

bool EntryNameShared(const EventModel& model, int entry) {
  for (int other = 1; other <= model.EntryCount; ++other)
    if (other != entry && model.EntryName[other] == model.EntryName[entry]) return true;
  return false;
}

QString SailNumberSuffix(const QString& sailNumber) {
  return QStringLiteral(" (") + sailNumber + QLatin1Char(')');
}

QString EntryLabel(const EventModel& model, int entry) {
  const QString name = model.EntryName[entry].trimmed();
  if (!EntryNameShared(model, entry)) return name;
  return name + SailNumberSuffix(model.EntrySailNo[entry]);
}

QStringList EntryListLines(const EventModel& model) {
  QStringList lines;
  for (int entry = 1; entry <= model.EntryCount; ++entry) lines << EntryLabel(model, entry);
  return lines;
}

void RemoveEntry(EventModel& model, int entry) {
  const int last = model.EntryCount;
  // Removing entry 2 of 5 moves places 3, 4 and 5 down to 2, 3 and 4, then empties place 5 and
  // leaves 4 entries.
  for (int place = entry; place < last; ++place) MoveEntry(model, place + 1, place);
  EmptyEntry(model, last);
  model.EntryCount -= 1;
  model.RaceEntryCount[model.CurrentRace] = model.EntryCount;
  model.SelectedEntry = 0;
}

}  // namespace kivo
