#pragma once
// The small rules of entering one finish: the clock correction typed in
// seconds, the elapsed time shown for a finish, the penalty percent, the
// decision that records the finish in the event model, and its undoing.
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include "core/event_model.h"

namespace kivo {

// The clock correction that a typed text gives: the whole number it holds
// (read through AsciiNumberText), else `last` (the clock keeps the last valid
// correction while the officer types).
int ClockCorrectionFromText(const QString& text, int last);

// A finish from the date and time pickers, in whole seconds.
QDateTime FinishDateTime(const QDate& date, const QTime& time);

// Whole seconds between the finish and the start, without sign.
qint64 ElapsedSeconds(const QDateTime& finish, const QDateTime& start);

// Seconds as "h:mm:ss": hours not padded, minutes and seconds two digits.
QString ElapsedText(qint64 seconds);

// Penalty percent that can be recorded: 0 .. 20.
inline constexpr int kMaxPenaltyPercent = 20;

// The one reading of a penalty text, typed into the finish page or stored
// (BoatPenalty, the race XML's pnlty), for the finish page, the finished
// list, the ranking and the sheets alike: a whole number from 0 to 20 in
// decimal digits, blanks around it allowed, read through AsciiNumberText
// (so "１０" is 10); else none ("2.5", "21", "-1", "", "ten"). A decision
// stores only such a number, so every penalty the program keeps reads, in
// any locale.
std::optional<int> ReadPenalty(const QString& text);

// ReadPenalty, throwing EConvertError "'<text>' is not a valid floating
// point value" for a text that gives none.
int PenaltyOrThrow(const QString& text);

// What the penalty box shows when a racing boat is picked, from its stored
// penalty: an undone finish keeps its penalty, and deciding again must not
// drop it. None for a penalty that reads 0: the box is left unticked and
// the percent as it was. Else the box is ticked with this percent: the
// number read, or the stored text itself when it does not read, so that
// the decision refuses it rather than recording 0.
std::optional<QString> PenaltyOfPickedBoat(const QString& stored);

// The message that refuses any other penalty text.
QString PenaltyRefusedMessage();

// The message that refuses a finish at or before the start.
QString FinishNotAfterStartMessage();

// What the finish entry panel holds, as the officer left it.
struct FinishPanelFields {
  QString status;              // ComboBox2
  QString elapsedSeconds;      // Memo7: empty until a finish time was taken
  QDate finishDate;            // datetimepicker5
  QTime finishTime;            // DateTimePicker6
  bool penaltyTicked = false;  // CheckBox2
  QString penaltyPercent;      // ComboBox3
  QString remarks;             // Memo10
};

// Decides the finish of entry `entry` (1 .. EntryCount) of the current race
// from the panel. Returns the message that refused it, empty when decided.
// In turn:
// - status "OK" with the penalty ticked and a percent that ReadPenalty
//   refuses: PenaltyRefusedMessage(), nothing stored;
// - the status is stored;
// - status "OK" without an elapsed time: "フィニッシュ時刻が確定されていません"
//   and a line break and "フィニッシュ時刻入力後「決定」ボタンを押してください。";
// - any other status: finish "-", finished, penalty "0";
// - status "OK": the finish (the pickers, whole seconds) at or before
//   RaceStart is refused with FinishNotAfterStartMessage(), after RaceLimit
//   with "タイムリミットを超過しています。" and a line break and
//   "「DNF」が表示されているか確認してください。"; else the finish as
//   "yyyy/MM/dd HH:mm:ss" (the form in which the race XML gives it back, so
//   it reads the same after the event is opened again), the penalty (0
//   when not ticked), finished;
// - the remarks are stored.
// RaceStart and RaceLimit are read in `locale`; one that does not read
// throws EConvertError, with the status already stored.
QString DecideFinish(EventModel& model, int entry, const FinishPanelFields& fields, const QLocale& locale);

// The start and time limit pickers of the course page.
struct RaceTimePickers {
  QDate startDate;  // DateTimePicker1
  QTime startTime;  // DateTimePicker2
  QDate limitDate;  // DateTimePicker3
  QTime limitTime;  // DateTimePicker4
};

// What a finish time taken shows: the elapsed time and the status it presets.
struct TakenFinish {
  qint64 seconds = 0;  // Memo7
  QString elapsed;     // Memo6: ElapsedText(seconds)
  QString status;      // ComboBox2
};

// A finish time taken ("NOW" or the finish pickers) for `entry` of the
// current race, 0 when no boat is being entered. RaceStart and RaceLimit :=
// the pickers as RaceDateTimeText in `locale` (what the race XML is written
// from), both read back; the elapsed time between the finish (whole
// seconds) and the start, without sign; the status "DNF" when the finish is
// after RaceLimit, else "OK", stored as BoatStatus of `entry`. A start or
// limit that does not read back throws EConvertError, the race times
// already stored.
TakenFinish TakeFinishTime(EventModel& model, int entry, const RaceTimePickers& race, const QDate& finishDate,
                           const QTime& finishTime, const QLocale& locale);

// What undoing a finish came to.
struct FinishUndo {
  QString refusal;      // the message that refused it, empty when not refused
  bool undone = false;  // the boat is racing again
};

// Undoes the finish of `entry` of the current race, the boat of the line
// selected in the finished list (`lineSelected`; `entry` 0 when the line
// names no entry: nothing happens). Refused with "削除する艇が選択されていません"
// when no line is selected, then with "データがロックされています" while the
// event is locked. Else SelectedEntry := entry, BoatFinished := 0 and
// BoatFinish := empty; the status, penalty and remarks stay.
FinishUndo UndoFinish(EventModel& model, bool lineSelected, int entry);

}  // namespace kivo
