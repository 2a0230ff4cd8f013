/*
 * Values that the image, web and CSV sheets share: the file-name base, the row count and result
 * order of the current race, which times a row shows, CP932 line output and the number formats for
 * seconds, penalties and allowances.
 */
#include "core/sheet_values.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QStringList>

#include "core/file_io.h"
#include "core/finish_entry.h"
#include "core/rms_text.h"

namespace kivo {

QString SheetBaseName(const EventModel& model) {
  return SaveNameBase(QFileInfo(model.RaceXmlFile).fileName());
}

// places is the smallest of four 1-based tables minus one for the unused index 0. RaceEntryCount
// is clamped to 0..places, so sizes 20, 20, 15 and 20 with a count of 18 give 14 rows; a negative
// count gives 0.
int SheetRowCount(const EventModel& model) {
  const int r = model.CurrentRace;
  const int places = std::min({model.EntryName.size(), model.ResultOrder.size(), model.BoatFinish[r].size(),
                               model.BoatVector[r].size()}) -
                     1;
  return std::clamp(model.RaceEntryCount[r], 0, places);
}

std::vector<int> ResultSheetEntries(const EventModel& model) {
  const int rows = SheetRowCount(model);
  std::vector<int> entries;
  for (int place = 1; place <= rows; ++place) {
    // Entries outside 1..rows are passed over, so the list can be shorter than rows.
    const int entry = model.ResultOrder[place];
    if (entry >= 1 && entry <= rows) entries.push_back(entry);
  }
  return entries;
}

ResultRowTimes ResultTimesOf(const EventModel& model, int entry) {
  const int r = model.CurrentRace;
  // The status must equal "OK" exactly, case included.
  return {.elapsed =
              HasFinishTime(model.BoatFinish[r][entry]) && model.BoatStatus[r][entry] == QLatin1String("OK"),
          .corrected = HasCorrectedTime(model.BoatCorrected[r][entry])};
}

QByteArray AnsiLines(const QStringList& lines) {
  // The final CR LF makes every line, the last one too, end with CR LF; an empty list gives a lone
  // CR LF.
  return EncodeAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString RoundedSecondsText(double seconds) {
  // std::nearbyint rounds a half to even in the default rounding mode.
  const double rounded = std::nearbyint(seconds);
  // Below 9e18 the value fits a long long and prints as plain digits; NaN, infinities and larger
  // values go through 'f' formatting instead.
  if (std::isfinite(rounded) && std::fabs(rounded) < 9.0e18)
    return QString::number(static_cast<long long>(rounded));
  return QString::number(rounded, 'f', 0);
}

double PenalisedCorrectedSeconds(const QString& penalty, float corrected) {
  return (PenaltyOrThrow(penalty) / 100.0 + 1) * static_cast<double>(corrected);
}

std::array<QString, 7> AllowanceValues(const QString& vector) {
  std::array<QString, 7> values;
  // split keeps empty fields, so "a,,b" gives "a", "" and "b" as the first three allowances.
  const QStringList fields = vector.split(QLatin1Char(','));
  for (std::size_t k = 0; k < values.size() && k < static_cast<std::size_t>(fields.size()); ++k)
    values[k] = TrimBlanksAndControls(fields[static_cast<qsizetype>(k)]);
  return values;
}

}  // namespace kivo
