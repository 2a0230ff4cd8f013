#pragma once
// What the result page's commands decide before they act: the calculation
// from the data check and the lock, and the two sheet outputs from the
// page's settings and the results read back.
#include <QDate>
#include <QString>

#include "core/event_model.h"

namespace kivo {

// "データ不足のため計算を中止します。" when the data check found that the race
// cannot be computed (ReadinessState 0), else empty.
QString CalculationRefusal(const EventModel& model);

// What the calculation does with the race XML named for it.
enum class Recalculation {
  kCalculate,  // not locked: written and scored
  kAsk,        // locked, the file exists: RecalculateQuestion(); Yes as kCalculate, No as kKeep
  kKeep,       // locked, no file: nothing is written or scored
};
Recalculation RecalculationFor(const EventModel& model, bool raceXmlExists);

// "データはロックされています" / "既に計算されたデータがあります。" /
// "再計算しますか？" / "(いいえを押すと既存のデータで出力します）", one a line.
QString RecalculateQuestion();

// Whether the data check found results to compute (ReadinessState 3: a
// boat has finished). Only then does a calculation open the result sheet,
// a save score the race XML, and a close ask to lock the event.
bool RaceHasResults(const EventModel& model);

// What the result page holds for a sheet output.
struct SheetOutputFields {
  bool english = true;       // RadioButton6; else Japanese (RadioButton7)
  bool provisional = false;  // CheckBox1
  QDate scratchIssued;       // DateTimePicker7
  QDate resultIssued;        // DateTimePicker8
};

// Takes the settings of an output of `sheetKind` (kResultSheet or
// kScratchSheet) into the model, before anything can stop the command, so
// that they stay: SheetKind; Language 1 for English, else 0; EventIssued :=
// today (platform::Today()) while the event is not locked, a locked event
// keeping its date; Provisional; the sheet's own issued date (ScratchIssued
// or ResultIssued) := its picker's date, locked or not. Dates as
// IssuedDateText ("yyyy/MM/dd") in every locale.
void TakeSheetOutputSettings(EventModel& model, int sheetKind, const SheetOutputFields& fields);

// Why the result sheet of the race read back is not produced, empty when
// it is: "データが不足しているか、または計算がされていません" when the module did
// not score the race (ResultsScored) and no boat has a corrected time.
// A race that the module scored publishes even when no boat has a
// corrected time: every boat is listed with its status.
QString ResultSheetRefusal(const EventModel& model);

}  // namespace kivo
