/*
 * Produces what the image sheets say without drawing it: column geometry, subtitle and headings in
 * Japanese or English, the header block, the texts of each result or scratch row, the fitted logo
 * size and the output file name. Where race data is needed, each function reads the model's
 * CurrentRace, so a header and rows built from the same model describe one race. The row functions
 * take their rules from sheet_values: ResultTimesOf decides which times show, and
 * PenalisedCorrectedSeconds and RoundedSecondsText format them.
 */
#include "core/sheet_image_text.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "locale/float_text.h"

namespace kivo {
namespace {

// Only language 1 counts as English; every other value, not just 0, gives Japanese.
bool English(int language) { return language == 1; }

}  // namespace

// Both tables are built once, on first use. Any sheetKind other than kResultSheet gets the scratch
// columns. Each offset is the previous offset plus its width, e.g. 282 + 84 = 366, and the result
// table ends at 882 + 75 = 957.
const std::vector<SheetColumn>& SheetColumns(int sheetKind) {
  static const std::vector<SheetColumn> result = {{0, 282},  {282, 84}, {366, 141}, {507, 75}, {582, 75},
                                                  {657, 75}, {732, 75}, {807, 75},  {882, 75}};
  static const std::vector<SheetColumn> scratch = {{0, 236},  {236, 83}, {319, 152}, {471, 60},
                                                   {531, 60}, {591, 60}, {651, 60},  {711, 60},
                                                   {771, 60}, {831, 60}, {891, 60}};
  return sheetKind == kResultSheet ? result : scratch;
}

// The provisional mark is appended after the title, in the same language.
QString SheetSubtitle(int sheetKind, int language, bool provisional) {
  QString text;
  if (sheetKind == kResultSheet)
    text = English(language) ? QStringLiteral("Result") : QStringLiteral("レース　成　績");
  else
    text = English(language) ? QStringLiteral("Scratch Sheet") : QStringLiteral("スクラッチシート");
  if (provisional)
    text += English(language) ? QStringLiteral("  （Provisional）") : QStringLiteral("  （暫定）");
  return text;
}

// There are nine result headings for nine result columns. The scratch sheet has four headings plus
// one for each of the seven kAllowanceKnots, eleven in all, matching its columns.
QStringList SheetHeadings(int sheetKind, int language) {
  if (sheetKind == kResultSheet) {
    if (English(language))
      return {QStringLiteral("Yacht Name"), QStringLiteral("Sail No"), QStringLiteral("Finish Time"),
              QStringLiteral("note"),       QStringLiteral("ET sec"),  QStringLiteral("ET Pos"),
              QStringLiteral("Pen %"),      QStringLiteral("CT sec"),  QStringLiteral("CT Pos")};
    return {QStringLiteral("艇　　名"), QStringLiteral("ｾｰﾙNo"),  QStringLiteral("フィニッシュ日時"),
            QStringLiteral("ﾉｰﾄ"),      QStringLiteral("経過秒"), QStringLiteral("着順"),
            QStringLiteral("ﾍﾟﾅﾙﾃｨ%"),  QStringLiteral("修正秒"), QStringLiteral("修正順位")};
  }
  QStringList headings;
  if (English(language))
    headings = {QStringLiteral("Yacht Name"), QStringLiteral("Sail No"), QStringLiteral("Type"),
                QStringLiteral("GPH")};
  else
    headings = {QStringLiteral("艇　名"), QStringLiteral("ｾｰﾙNo"), QStringLiteral("タイプ"),
                QStringLiteral("GPH")};
  const QString knots = English(language) ? QStringLiteral(" kt") : QStringLiteral("ﾉｯﾄ");
  // Each speed is its number followed by the unit, e.g. 6 in English gives "6 kt".
  for (int speed : kAllowanceKnots) headings << QString::number(speed) + knots;
  return headings;
}

// The labels are UTF-16 literals in two constexpr tables chosen by language and turned into
// QString where used.
SheetHeader SheetHeaderTexts(const EventModel& model, const QLocale& locale) {
  struct Labels {
    const char16_t *eventClass, *issued, *race, *jury, *start, *limit, *distance, *unit, *system, *courseType;
  };
  static constexpr Labels english = {
      u"Class: ",          u"Issued: ",   u"Race name: ", u"Chief Jury:      ",    u"Start Datetime: ",
      u"Time Limit    : ", u"Distance: ", u" NM",         u"Scoring System: KIVO", u"Course Type: "};
  static constexpr Labels japanese = {
      u"クラス: ",         u"発行日: ",     u"レース名: ", u"レース委員長:      ",        u"スタート日時: ",
      u"タイムリミット：", u"コース距離: ", u" 浬",        u"レーティング計算方式: KIVO", u"コースタイプ: "};
  const Labels& labels = English(model.Language) ? english : japanese;
  const auto text = [](const char16_t* label) { return QString::fromUtf16(label); };
  // r indexes every per-race array below without a range check, so CurrentRace must name an
  // existing race.
  const int r = model.CurrentRace;
  // The issued date follows the model's SheetKind, not a parameter; any kind other than
  // kResultSheet uses ScratchIssued.
  const QString& issued = model.SheetKind == kResultSheet ? model.ResultIssued : model.ScratchIssued;
  SheetHeader header;
  // Seven lines; the scoring-system line is its label alone, with no value from the model.
  header.left = {
      text(labels.eventClass) + model.EventClass,
      text(labels.race) + model.RaceName[r],
      text(labels.start) + model.RaceStart[r],
      text(labels.limit) + model.RaceLimit[r],
      text(labels.distance) + platform::ShortFloatText(model.CourseDistance[r], locale) + text(labels.unit),
      text(labels.system),
      text(labels.courseType) + model.RaceTypeText[r]};
  header.issued = text(labels.issued) + issued;
  header.jury = text(labels.jury) + model.RaceJury[r];
  return header;
}

// b is the entry index. The corrected cell shows the time after its penalty: a penalty worth 10 on
// a corrected 3600 gives (0.1 + 1) × 3600 = 3960, printed "3960".
QStringList ResultRowTexts(const EventModel& model, int b) {
  const int r = model.CurrentRace;
  const QString& finish = model.BoatFinish[r][b];
  const QString& status = model.BoatStatus[r][b];
  const QString& penalty = model.BoatPenalty[r][b];
  const float elapsed = model.BoatElapsed[r][b];
  const float corrected = model.BoatCorrected[r][b];

  // The penalty stands beside its finish, as on the CSV: a boat without a
  // finish has none to show, whatever its stored text.
  const bool hasFinish = HasFinishTime(finish);
  const ResultRowTimes times = ResultTimesOf(model, b);
  // mid(5, 50) drops the first five characters of the finish text and keeps up to fifty after
  // them. A missing time shows "-", and its position cell stays empty.
  return {model.EntryName[b],
          model.EntrySailNo[b],
          hasFinish ? finish.mid(5, 50) : QString(),
          status,
          times.elapsed ? RoundedSecondsText(elapsed) : QStringLiteral("-"),
          times.elapsed ? QString::number(model.BoatElapsedPos[r][b]) : QString(),
          hasFinish ? penalty : QString(),
          times.corrected ? RoundedSecondsText(PenalisedCorrectedSeconds(penalty, corrected))
                          : QStringLiteral("-"),
          times.corrected ? QString::number(model.BoatCorrectedPos[r][b]) : QString()};
}

// AllowanceValues always returns seven values, so the row has eleven texts even for a short
// vector.
QStringList ScratchRowTexts(const EventModel& model, int entry) {
  QStringList texts = {model.EntryName[entry], model.EntrySailNo[entry], model.EntryClass[entry],
                       model.EntryGph[entry]};
  for (const QString& value : AllowanceValues(model.BoatVector[model.CurrentRace][entry])) texts << value;
  return texts;
}

// Both a non-finite value and an EConvertError from ParseXmlFloat return the field unchanged; 'f'
// with precision 1 rounds to one decimal.
QString OneDecimalAllowance(const QString& field) {
  try {
    const double value = ParseXmlFloat(field);
    if (!std::isfinite(value)) return field;
    return QString::number(value, 'f', 1);
  } catch (const EConvertError&) {
    return field;
  }
}

// For a 640×200 logo the scale is min(320/640, 150/200) = 0.5, giving 320×100. The clamp keeps a
// side that would round to 0 at one pixel and never past the box.
QSize FittedLogoSize(const QSize& size) {
  if (size.width() <= kLogoBox.width() && size.height() <= kLogoBox.height()) return size;
  // The side that overflows more sets the scale; the other is rounded and
  // kept at least one pixel.
  const double scale = std::min(static_cast<double>(kLogoBox.width()) / size.width(),
                                static_cast<double>(kLogoBox.height()) / size.height());
  const auto side = [scale](int length, int limit) {
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, limit);
  };
  return {side(size.width(), kLogoBox.width()), side(size.height(), kLogoBox.height())};
}

// The suffix depends on the sheetKind argument; any value other than kResultSheet gets
// "_scratch.jpg".
QString SheetImageFileName(const EventModel& model, int sheetKind) {
  return SheetBaseName(model) +
         (sheetKind == kResultSheet ? QStringLiteral("_result.jpg") : QStringLiteral("_scratch.jpg"));
}

}  // namespace kivo
