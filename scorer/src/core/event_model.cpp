/*
 * Backs EventModel's tables and fixed lists. AllocateEventArrays sizes every table once from the
 * capacities. ResetEventData returns the model to the state a new event starts from. The free
 * functions look up status codes, their legend lines and course type names by number.
 */
#include "core/event_model.h"

#include <array>

namespace kivo {
namespace {

// One status: its code as stored, and its legend line for the sheets, which is empty for "OK".
struct StatusCode {
  const char* code;
  const char* legend;
};

// List order: number n is at index n - 1, so "OK" is number 1.
constexpr std::array<StatusCode, EventModel::StatusCodeCount> kStatusCodes = {{
    {"OK", ""},
    {"DNC", " DNC Did not start; did not come to the starting area"},
    {"DNS", " DNS Did not start (other than DNC and OCS)"},
    {"OCS",
     " OCS Did not start; on course side of starting line at her starting signal and failed to "
     "start, or broke rule 30.1"},
    {"ZFP", " ZFP 20% penalty under rule 30.2"},
    {"UFD", " UFD Disqualification under rule 30.3"},
    {"BFD", " BFD Disqualification under rule 30.4"},
    {"SCP", " SCP Scoring Penalty applied"},
    {"DNF", " DNF Did not finish"},
    {"RET", " RET Retired"},
    {"DSQ", " DSQ Disqualification"},
    {"DNE", " DNE Disqualification that is not excludable"},
    {"RDG", " RDG Redress given"},
    {"DPI", " DPI Discretionary penalty imposed"},
}};

constexpr std::array<const char*, CourseTypeCount> kCourseTypes = {
    "constructed course", "windward-leeward", "ocean course",
    "olympic triangle",   "circular random",  "non spinnaker",
};

template <class T>
void Allocate(Table<T>& table, int capacity) {
  // assign replaces the contents with `capacity` default elements, so place 0 exists and stays
  // unused.
  table.assign(capacity, T{});
}

template <class T>
void Allocate(Table2<T>& table, int races, int second) {
  // Each race row is a table of `second` default places: [race][second].
  table.assign(races, Table<T>(second));
}

}  // namespace

void EventModel::AllocateEventArrays() {
  Allocate(RmsLines, MaxRmsLines);
  Allocate(HeaderNames, HeaderNameCapacity);
  // These two get one extra place because their capacity is the last usable number: items 1 to 30
  // and codes 1 to 14.
  Allocate(MissingItems, MissingItemCapacity + 1);
  Allocate(StatusCodes, StatusCodeCount + 1);

  // MaxEntries places, so the default of 20 holds entries 1 to 19.
  for (auto* texts : {&EntryName, &EntrySailNo, &EntryClass, &EntryGph}) Allocate(*texts, MaxEntries);
  Allocate(EntryRecord, MaxEntries);
  Allocate(ResultOrder, MaxEntries);

  for (auto* texts :
       {&RaceName, &RaceStart, &RaceLimit, &RaceXmlName, &RacePointCoef, &RaceTypeText, &RaceJury})
    Allocate(*texts, MaxRaces);
  Allocate(CourseDistance, MaxRaces);
  for (auto* numbers : {&RaceEntryCount, &RaceFinishedCount, &RaceType, &RaceLegCount})
    Allocate(*numbers, MaxRaces);

  for (auto* legs : {&LegDistance, &LegCourse, &LegWindDirection, &LegWindSpeed})
    Allocate(*legs, MaxRaces, MaxLegs);

  for (auto* texts : {&BoatFinish, &BoatStatus, &BoatPenalty, &BoatRemarks, &BoatVector})
    Allocate(*texts, MaxRaces, MaxEntries);
  Allocate(BoatFinished, MaxRaces, MaxEntries);
  Allocate(BoatElapsed, MaxRaces, MaxEntries);
  Allocate(BoatCorrected, MaxRaces, MaxEntries);
  Allocate(BoatElapsedPos, MaxRaces, MaxEntries);
  Allocate(BoatCorrectedPos, MaxRaces, MaxEntries);
}

void EventModel::ResetEventData() {
  Locked = 0;
  // The missing-data notice that a calculation asked for belongs to the
  // event it was about.
  ShowMissingDataBox = 0;
  // Bounded by the count and by the table's size, so a table not yet allocated is left alone.
  for (int number = 1; number <= StatusCodeCount && number < StatusCodes.size(); ++number)
    StatusCodes[number] = StatusCodeAt(number);
  // Both loops stop at the capacity and at the actual size, so a reset before AllocateEventArrays
  // touches no boat.
  for (int race = 1; race < MaxRaces && race < BoatStatus.size(); ++race) {
    for (int entry = 1; entry < MaxEntries && entry < BoatStatus[race].size(); ++entry) {
      BoatStatus[race][entry] = QStringLiteral("OK");
      BoatFinished[race][entry] = 0;
      BoatPenalty[race][entry] = QStringLiteral("0");
      BoatFinish[race][entry].clear();
      BoatRemarks[race][entry].clear();
    }
    RaceEntryCount[race] = 0;
    RaceFinishedCount[race] = 0;
  }
  EntryCount = 0;
  // Only the current race's name is cleared, and only when CurrentRace is within the table.
  if (CurrentRace >= 1 && CurrentRace < RaceName.size()) RaceName[CurrentRace].clear();
}

// The texts that stand for no finish are one character; a date-time the
// program writes is 19. Length alone decides, as a longer text that does
// not read as a date-time must still reach the readers that report it.
bool HasFinishTime(const QString& finish) { return finish.size() > 10; }

bool HasCorrectedTime(float corrected) { return corrected > 0.0f; }

QString StatusCodeAt(int number) {
  // A number outside 1 to 14 gives an empty text.
  if (number < 1 || number > EventModel::StatusCodeCount) return {};
  return QString::fromLatin1(kStatusCodes[static_cast<std::size_t>(number - 1)].code);
}

QString StatusLegendLine(int number) {
  if (number < 1 || number > EventModel::StatusCodeCount) return {};
  return QString::fromLatin1(kStatusCodes[static_cast<std::size_t>(number - 1)].legend);
}

QString StatusLegendText() {
  QString text = QStringLiteral("\n");
  // Starts at 2 to skip the empty legend of "OK". Breaks go only between lines, so 13 lines follow
  // the leading break, each beginning with a space.
  for (int number = 2; number <= EventModel::StatusCodeCount; ++number) {
    if (number > 2) text += QLatin1Char('\n');
    text += StatusLegendLine(number);
  }
  return text;
}

QString CourseTypeText(int code) {
  // Codes 0 to 5; any other gives an empty text.
  if (code < 0 || code >= CourseTypeCount) return {};
  return QString::fromLatin1(kCourseTypes[static_cast<std::size_t>(code)]);
}

}  // namespace kivo
