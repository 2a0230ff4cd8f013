/*
 * Checks the race page before scoring. CheckRace copies the page's fields into the model for the
 * current race, records each gap in MissingItems, and sets ReadinessState to say whether scratch
 * sheets, results as well, or nothing can be computed. A leg cell or course distance that holds no
 * number stops it with CheckConversionError instead of adding a list item. MissingDataSummary
 * turns the list and the state into the text shown to the user, so it belongs after CheckRace.
 */
#include "core/check_race.h"

#include <cstddef>
#include <string>

#include "core/entries.h"
#include "core/local_date_time.h"
#include "core/number_text.h"
#include "core/rms_record.h"
#include "core/rms_text.h"
#include "locale/user_locale.h"

namespace kivo {

// A boat with no name is named by its entry number, so the item still points at one boat.
QString missing::UnreadableRecord(const QString& boatname, int entry) {
  const QString boat = boatname.isEmpty() ? QStringLiteral("エントリー%1番目の艇").arg(entry) : boatname;
  return QStringLiteral("(P3)%1: 証書データが読めません").arg(boat);
}

namespace {

// The grid's column titles, for naming a leg cell that holds no number.
constexpr std::array<const char*, 4> kLegColumnNames = {"距離", "方位", "風向", "風速"};

// The field's name goes before the platform's conversion message, so the user sees which cell
// failed.
std::string NotAFloatMessage(const QString& field, const QString& text) {
  return field.toStdString() + ": " +
         platform::ConvertErrorText(text.toStdString(), platform::ConvertKind::FloatingPoint);
}

// The cell is trimmed before it is read. `column` picks the title from kLegColumnNames, so it must
// be 0 to 3. `row` is the 1-based leg number used in the message.
float LegValue(const QString& cell, int row, std::size_t column, const QLocale& locale) {
  const QString trimmed = TrimBlanksAndControls(cell);
  const std::optional<double> value = ReadLocaleNumber(trimmed, locale);
  if (!value) {
    const QString field =
        QStringLiteral("(P2)LEG%1 %2").arg(row).arg(QString::fromUtf8(kLegColumnNames[column]));
    throw CheckConversionError(NotAFloatMessage(field, trimmed));
  }
  return static_cast<float>(*value);
}

}  // namespace

void CheckRace(EventModel& model, const RacePageFields& fields, const QLocale& locale) {
  const int r = model.CurrentRace;
  // The state starts at kCannotCompute, so a conversion error thrown further down leaves the race
  // marked as not computable.
  model.ReadinessState = kCannotCompute;
  model.MissingCount = 0;
  for (QString& item : model.MissingItems) item.clear();
  // Items fill places 1..MissingItemCapacity. Past that, further items are dropped silently, while
  // the checks and the readiness state still run.
  const auto appendMissing = [&model](const QString& text) {
    if (model.MissingCount >= EventModel::MissingItemCapacity) return;
    ++model.MissingCount;
    model.MissingItems[model.MissingCount] = text;
  };

  model.EventName = TrimBlanksAndControls(fields.eventName);
  // The event name, race name and save name must be at least three ANSI bytes long. The class and
  // the chairman only need to be non-empty.
  if (AnsiByteLength(model.EventName) < 3) appendMissing(missing::kEventName);
  model.RaceName[r] = fields.raceName;
  if (AnsiByteLength(model.RaceName[r]) < 3) appendMissing(missing::kRaceName);
  model.EventClass = fields.eventClass;
  if (model.EventClass.isEmpty()) appendMissing(missing::kClassName);
  model.Chairman = fields.chairman;
  if (model.Chairman.isEmpty()) appendMissing(missing::kChairman);
  model.SaveName = TrimBlanksAndControls(fields.saveName);
  if (AnsiByteLength(model.SaveName) < 3) appendMissing(missing::kSaveName);

  model.RaceStart[r] = platform::RaceDateTimeText(fields.startDate, fields.startTime, locale);
  model.RaceLimit[r] = platform::RaceDateTimeText(fields.limitDate, fields.limitTime, locale);
  model.RaceJury[r] = fields.jury;
  if (model.RaceJury[r].isEmpty()) appendMissing(missing::kJury);
  model.RaceType[r] = fields.courseType;
  model.RaceTypeText[r] = fields.courseTypeText;

  // Legs of a constructed course: every row whose distance is not exactly
  // "0" counts, and the first rows of the grid are taken for them.
  bool tooManyLegs = false;
  if (model.RaceType[r] != 0) {
    // Any course type other than 0 keeps no legs.
    model.RaceLegCount[r] = 0;
  } else {
    int counted = 0;
    for (const auto& row : fields.legRows)
      if (TrimBlanksAndControls(row[0]) != QLatin1String("0")) ++counted;
    // Leg slot 0 is unused, so MaxLegs - 1 legs fit. If MaxLegs were 21, then 25 counted rows
    // would give 20 taken legs plus the too-many item.
    const int maxLegs = model.MaxLegs - 1;
    tooManyLegs = counted > maxLegs;
    const int taken = tooManyLegs ? maxLegs : counted;
    // The count stays 0 until every taken row has been read, so a cell that throws leaves no
    // partly filled leg count.
    model.RaceLegCount[r] = 0;
    if (counted == 0) appendMissing(missing::kNoLegs);
    if (tooManyLegs) appendMissing(missing::kTooManyLegs);
    for (int leg = 1; leg <= taken; ++leg) {
      const auto& row = fields.legRows[static_cast<std::size_t>(leg - 1)];
      model.LegDistance[r][leg] = LegValue(row[0], leg, 0, locale);
      model.LegCourse[r][leg] = LegValue(row[1], leg, 1, locale);
      model.LegWindDirection[r][leg] = LegValue(row[2], leg, 2, locale);
      model.LegWindSpeed[r][leg] = LegValue(row[3], leg, 3, locale);
    }
    model.RaceLegCount[r] = taken;
  }

  // An empty distance is a gap and is stored as 0. Text that is no number throws instead.
  if (fields.distance.isEmpty()) {
    model.CourseDistance[r] = 0;
    appendMissing(missing::kDistance);
  } else {
    const std::optional<double> distance = ReadLocaleNumber(fields.distance, locale);
    if (!distance) throw CheckConversionError(NotAFloatMessage(missing::kDistance, fields.distance));
    model.CourseDistance[r] = static_cast<float>(*distance);
  }

  const int entries = model.RaceEntryCount[r];
  const int finished = model.RaceFinishedCount[r];
  if (entries == 0) appendMissing(missing::kNoEntries);
  if (finished == 0) appendMissing(missing::kNoneFinished);
  if (finished > 0 && entries - finished > 0) appendMissing(missing::kNotAllFinished);
  const QDateTime start(fields.startDate, fields.startTime);
  bool finishNotAfterStart = false;
  // The loop also stops at the size of the race's finish row.
  for (int entry = 1; entry <= entries && entry < model.BoatFinish[r].size(); ++entry) {
    const std::optional<QDateTime> finish = ReadLocalDateTime(model.BoatFinish[r][entry], locale);
    // A boat is flagged only if it finished and its finish is readable and falls at or before the
    // start. An unreadable finish is skipped here.
    if (model.BoatFinished[r][entry] == 0 || !finish || *finish > start) continue;
    finishNotAfterStart = true;
    appendMissing(missing::kFinishNotAfterStart + EntryLabel(model, entry));
  }
  // The module would refuse the whole race for one such record without
  // naming the boat.
  bool unreadableRecord = false;
  for (int j = 1; j <= entries && j < model.EntryRecord.size(); ++j) {
    if (IsReadableRatingRecord(model.EntryRecord[j])) continue;
    unreadableRecord = true;
    appendMissing(missing::UnreadableRecord(model.EntryName[j], j));
  }

  // Later lines override earlier ones. More than one entry gives scratch only, and any finished
  // boat gives results as well (even a single entry). Each blocking fault then resets the state to
  // kCannotCompute. A missing event name, race name, class, chairman, jury or distance only adds a
  // list item.
  if (entries > 1) model.ReadinessState = kScratchOnly;
  if (finished > 0) model.ReadinessState = kResultsAndScratch;
  if (AnsiByteLength(model.SaveName) < 3) model.ReadinessState = kCannotCompute;
  if (entries == 0) model.ReadinessState = kCannotCompute;
  if (tooManyLegs) model.ReadinessState = kCannotCompute;
  if (finishNotAfterStart) model.ReadinessState = kCannotCompute;
  if (unreadableRecord) model.ReadinessState = kCannotCompute;
}

QString MissingDataSummary(const EventModel& model) {
  // Lists items 1..MissingCount, each on its own line indented four spaces, then a verdict chosen
  // from ReadinessState. Any state other than the two computable ones reads as not computable.
  QString text = QStringLiteral("下記の不足データがあります\n\n");
  for (int item = 1; item <= model.MissingCount; ++item)
    text += QStringLiteral("    ") + model.MissingItems[item] + QLatin1Char('\n');
  text += QStringLiteral("\n\n");
  switch (model.ReadinessState) {
    case kScratchOnly:
      text += QStringLiteral("スクラッチシートの計算は可能です。");
      break;
    case kResultsAndScratch:
      text += QStringLiteral("成績, クラッチシートの計算は可能です。");
      break;
    default:
      text += QStringLiteral("データ不足により計算は不可能です。");
      break;
  }
  return text;
}

}  // namespace kivo
