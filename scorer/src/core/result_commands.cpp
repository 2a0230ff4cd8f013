/*
 * Decides what the result page's commands may do from the event model's ReadinessState, Locked
 * flag and read-back results; only TakeSheetOutputSettings writes to the model.
 */
#include "core/result_commands.h"

#include "clock/clock.h"
#include "core/local_date_time.h"
#include "core/race_xml.h"
#include "core/sheet_values.h"

namespace kivo {

QString CalculationRefusal(const EventModel& model) {
  if (model.ReadinessState != kCannotCompute) return QString();
  return QStringLiteral("データ不足のため計算を中止します。");
}

Recalculation RecalculationFor(const EventModel& model, bool raceXmlExists) {
  // Any nonzero Locked counts as locked.
  if (model.Locked == 0) return Recalculation::kCalculate;
  return raceXmlExists ? Recalculation::kAsk : Recalculation::kKeep;
}

QString RecalculateQuestion() {
  return QStringLiteral(
      "データはロックされています\n"
      "既に計算されたデータがあります。\n"
      "再計算しますか？\n"
      "(いいえを押すと既存のデータで出力します）");
}

bool RaceHasResults(const EventModel& model) { return model.ReadinessState == kResultsAndScratch; }

void TakeSheetOutputSettings(EventModel& model, int sheetKind, const SheetOutputFields& fields) {
  model.SheetKind = sheetKind;
  model.Language = fields.english ? 1 : 0;
  // EventIssued follows today only while the event is unlocked; the sheet's own date below is
  // taken either way.
  if (model.Locked == 0) model.EventIssued = IssuedDateText(platform::Today());
  model.Provisional = fields.provisional ? 1 : 0;
  if (sheetKind == kScratchSheet)
    model.ScratchIssued = IssuedDateText(fields.scratchIssued);
  else
    model.ResultIssued = IssuedDateText(fields.resultIssued);
}

QString ResultSheetRefusal(const EventModel& model) {
  // Whether some boat has a corrected time, as the read-back found it.
  const bool someCorrected = (model.ResultsFlags & kResultsHaveCorrected) != 0;
  // Either a module score or a single corrected time found by ReadRaceResults is enough to produce
  // the sheet.
  if (model.ResultsScored || someCorrected) return QString();
  return QStringLiteral("データが不足しているか、または計算がされていません");
}

}  // namespace kivo
