/*
 * Holds the finish page's rules apart from any widgets: reading a clock correction and a penalty,
 * forming and showing elapsed times, and recording or undoing a finish in EventModel for
 * model.CurrentRace. TakeFinishTime stores the race start and limit from the pickers and presets
 * the status. DecideFinish later reads those stored texts back to check the finish, then writes
 * the status, finish, penalty, finished flag and remarks. UndoFinish clears only the finish and
 * the flag, so the kept penalty is still there when PenaltyOfPickedBoat reads it for the picked
 * boat.
 */
#include "core/finish_entry.h"

#include <cstddef>

#include "core/local_date_time.h"
#include "core/number_text.h"
#include "locale/user_locale.h"

namespace kivo {

int ClockCorrectionFromText(const QString& text, int last) {
  bool ok = false;
  const int correction = AsciiNumberText(text).toInt(&ok);
  // A text that does not read, such as a lone "-" while a negative number is being typed, keeps
  // last.
  return ok ? correction : last;
}

QDateTime FinishDateTime(const QDate& date, const QTime& time) {
  // Rebuilt from hour, minute and second, so any milliseconds are dropped and comparisons with the
  // stored start work in whole seconds.
  return QDateTime(date, QTime(time.hour(), time.minute(), time.second()));
}

qint64 ElapsedSeconds(const QDateTime& finish, const QDateTime& start) {
  const qint64 seconds = start.secsTo(finish);
  // A finish before the start gives the same positive count as one the same distance after it.
  return seconds < 0 ? -seconds : seconds;
}

QString ElapsedText(qint64 seconds) {
  const qint64 hours = seconds / 3600;
  // For 3725 seconds: hours is 1, minutes is (3725-3600)/60 = 2 and rest is 5, shown as "1:02:05".
  const qint64 minutes = (seconds - 3600 * hours) / 60;
  const qint64 rest = seconds - 3600 * hours - 60 * minutes;
  return QString::number(hours) +
         QStringLiteral(":%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

std::optional<int> ReadPenalty(const QString& text) {
  const QString trimmed = AsciiNumberText(text);
  // Only digits pass this loop. It turns away "+5" and "-0", which toInt would accept, and "2.5".
  // An empty text passes here and then fails at toInt.
  for (const QChar c : trimmed)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const int percent = trimmed.toInt(&ok);
  // toInt also fails on a digit string too long for int, so overflow gives none as well.
  if (!ok || percent < 0 || percent > kMaxPenaltyPercent) return std::nullopt;
  return percent;
}

int PenaltyOrThrow(const QString& text) {
  const std::optional<int> percent = ReadPenalty(text);
  if (!percent) platform::RaiseConvertError(text.toStdString(), platform::ConvertKind::FloatingPoint);
  return *percent;
}

std::optional<QString> PenaltyOfPickedBoat(const QString& stored) {
  const std::optional<int> percent = ReadPenalty(stored);
  // This compares the optional with 0, which is true only when the text reads as 0 and never for
  // an unreadable text.
  if (percent == 0) return std::nullopt;
  // A readable percent is shown as the number read, so a stored "１０" shows as "10".
  return percent ? QString::number(*percent) : stored;
}

QString PenaltyRefusedMessage() {
  return QStringLiteral("ペナルティーには0から20までの整数を入力してください。");
}

QString FinishNotAfterStartMessage() {
  return QStringLiteral(
      "フィニッシュ時刻がスタート時刻と同じか、それより前です。\nフィニッシュ時刻を確認してください。");
}

QString DecideFinish(EventModel& model, int entry, const FinishPanelFields& fields, const QLocale& locale) {
  const int race = model.CurrentRace;
  const bool statusOk = fields.status == QLatin1String("OK");

  // A penalty that is no whole number from 0 to 20 would break every later
  // ranking and sheet: the decision is refused before anything is stored.
  std::optional<int> penalty;
  // The penalty is checked first, so a refused penalty leaves the model exactly as it was.
  if (statusOk && fields.penaltyTicked) {
    penalty = ReadPenalty(fields.penaltyPercent);
    if (!penalty) return PenaltyRefusedMessage();
  }

  // The status is stored before the remaining checks, so the missing-time and time-limit refusals
  // below leave the new status in place.
  model.BoatStatus[race][entry] = fields.status;
  if (fields.elapsedSeconds.isEmpty() && statusOk)
    return QStringLiteral(
        "フィニッシュ時刻が確定されていません\n"
        "フィニッシュ時刻入力後「決定」ボタンを押してください。");
  if (!statusOk) {
    model.BoatFinish[race][entry] = QStringLiteral("-");
    model.BoatFinished[race][entry] = 1;
    // A boat with any status other than OK counts as finished without a time, and its penalty is
    // reset to 0.
    model.BoatPenalty[race][entry] = QStringLiteral("0");
  } else {
    const QDateTime finish = FinishDateTime(fields.finishDate, fields.finishTime);
    // Taken, it would give the boat a time of 0 or below, and the module
    // would refuse the whole race.
    if (finish <= LocalDateTimeOrThrow(model.RaceStart[race], locale)) return FinishNotAfterStartMessage();
    if (finish > LocalDateTimeOrThrow(model.RaceLimit[race], locale))
      return QStringLiteral(
          "タイムリミットを超過しています。\n"
          "「DNF」が表示されているか確認してください。");
    // The round trip through ISO text gives the stored finish the same form that the race XML
    // hands back.
    model.BoatFinish[race][entry] = IsoToLocalDateTime(IsoDateTimeText({finish.date(), finish.time()}));
    model.BoatPenalty[race][entry] = penalty ? QString::number(*penalty) : QStringLiteral("0");
    model.BoatFinished[race][entry] = 1;
  }
  model.BoatRemarks[race][entry] = fields.remarks;
  return QString();
}

TakenFinish TakeFinishTime(EventModel& model, int entry, const RaceTimePickers& race, const QDate& finishDate,
                           const QTime& finishTime, const QLocale& locale) {
  const int current = model.CurrentRace;
  // The picker values are stored before they are read back, so they stay stored even when a
  // read-back throws.
  model.RaceStart[current] = platform::RaceDateTimeText(race.startDate, race.startTime, locale);
  model.RaceLimit[current] = platform::RaceDateTimeText(race.limitDate, race.limitTime, locale);
  const QDateTime start = LocalDateTimeOrThrow(model.RaceStart[current], locale);
  const QDateTime limit = LocalDateTimeOrThrow(model.RaceLimit[current], locale);
  const QDateTime finish = FinishDateTime(finishDate, finishTime);

  TakenFinish taken;
  taken.seconds = ElapsedSeconds(finish, start);
  taken.elapsed = ElapsedText(taken.seconds);
  // The comparison is strict, so a finish exactly at the limit is still OK.
  taken.status = finish > limit ? QStringLiteral("DNF") : QStringLiteral("OK");
  // Entry 0 means no boat is being entered, so only the shown values are returned.
  if (entry != 0) model.BoatStatus[current][entry] = taken.status;
  return taken;
}

FinishUndo UndoFinish(EventModel& model, bool lineSelected, int entry) {
  if (!lineSelected) return {QStringLiteral("削除する艇が選択されていません"), false};
  if (model.Locked > 0) return {QStringLiteral("データがロックされています"), false};
  // When the line names no entry, the result is neither refused nor undone.
  if (entry == 0) return {};
  model.SelectedEntry = entry;
  const int race = model.CurrentRace;
  model.BoatFinished[race][entry] = 0;
  model.BoatFinish[race][entry].clear();
  return {QString(), true};
}

}  // namespace kivo
