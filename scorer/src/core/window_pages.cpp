/*
 * Refuses the finish and result pages (4 and 5) until the current race has an entry and a nonzero
 * course distance.
 */
#include "core/window_pages.h"

namespace kivo {

QString PageRefusal(const EventModel& model, int page) {
  if (page != 4 && page != 5) return QString();
  const int race = model.CurrentRace;
  if (model.RaceEntryCount[race] >= 1 && model.CourseDistance[race] != 0) return QString();
  return QStringLiteral(
      "コース距離、スタート日時、タイムリミット、エントリー艇の選択\n"
      "などの必要項目を記入してからこのページを開いてください");
}

}  // namespace kivo
