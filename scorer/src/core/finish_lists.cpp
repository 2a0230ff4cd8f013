/*
 * Builds the finish page's racing and finished lists from EventModel and lays out the finished
 * lines in fixed columns measured by DisplayWidth. BuildFinishLists splits the entries by
 * BoatFinished. It then sorts the finished ones with SortByFinishTime, using times from
 * FinishSortTime. Each finished line is formatted through FinishedNameText and FinishedLine, both
 * of which cut text with FittingStart.
 */
#include "core/finish_lists.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/entries.h"
#include "core/finish_entry.h"
#include "core/local_date_time.h"
#include "core/rms_text.h"

namespace kivo {
namespace {

constexpr int kNameColumns = 20;

// The characters of `text` from the start that fit into `width` columns,
// and the columns they take.
std::pair<QString, int> FittingStart(const QString& text, int width) {
  int used = 0;
  qsizetype end = 0;
  while (end < text.size()) {
    // A surrogate pair is measured and kept as one character, so a cut never splits it.
    const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
    const qsizetype length = pair ? 2 : 1;
    const int columns = DisplayWidth(QStringView(text).mid(end, length));
    // The loop stops at the first character that does not fit, even if a narrower character later
    // on would.
    if (used + columns > width) break;
    used += columns;
    end += length;
  }
  return {text.left(end), used};
}

}  // namespace

int DisplayWidth(QStringView text) { return AnsiByteLength(text); }

QString FixedWidthText(const QString& text, int width) {
  const auto [fitting, used] = FittingStart(text, width);
  // With width 5 and a text whose first three characters take two columns each, two characters fit
  // in 4 columns and one blank is added.
  return fitting + QString(std::max(0, width - used), QLatin1Char(' '));
}

QString FinishedNameText(const QString& name, const QString& sailNumber, bool nameShared) {
  if (!nameShared) return name;
  const QString sail = SailNumberSuffix(sailNumber);
  const int nameColumns = kNameColumns - DisplayWidth(sail);
  // When the sail suffix alone takes 20 or more columns, the whole text is returned and
  // FixedWidthText cuts it when the line is built.
  if (nameColumns < 1) return name + sail;  // a sail number too long to fit is cut with the line
  return FittingStart(name, nameColumns).first + sail;
}

QString RacingLine(const QString& sailNumber, const QString& name) {
  return sailNumber + QStringLiteral("  ") + name;
}

QString FinishedLine(const QString& name, const QString& finish, const QString& status,
                     const QString& penalty) {
  return FixedWidthText(name, kNameColumns) + (HasFinishTime(finish) ? finish : kNoFinishPlaceholder) +
         QStringLiteral("  ") + FixedWidthText(status, 3) + QStringLiteral("  ") + penalty;
}

std::optional<QDateTime> FinishSortTime(const QString& finish, const QLocale& locale) {
  if (!HasFinishTime(finish)) return std::nullopt;
  return ReadLocalDateTime(finish, locale);  // a text that does not read sorts last
}

void SortByFinishTime(std::vector<int>& entries, std::vector<std::optional<QDateTime>>& times) {
  const auto later = [](const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    // A missing time is later than any present time. Two missing times are not later than each
    // other, so they are never swapped with each other.
    if (!a) return b.has_value();
    return b.has_value() && *a > *b;
  };
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (later(times[i], times[j])) {
        std::swap(entries[i], entries[j]);
        std::swap(times[i], times[j]);
      }
    }
  }
}

FinishLists BuildFinishLists(const EventModel& model, int race, const QLocale& locale) {
  FinishLists lists;
  std::vector<int> finished;
  std::vector<std::optional<QDateTime>> times;
  for (int entry = 1; entry <= model.EntryCount; ++entry) {
    // Only a flag of exactly 1 counts as finished; any other value puts the entry in the racing
    // list.
    if (model.BoatFinished[race][entry] == 1) {
      finished.push_back(entry);
      times.push_back(FinishSortTime(model.BoatFinish[race][entry], locale));
    } else {
      lists.racing.push_back({entry, RacingLine(model.EntrySailNo[entry], model.EntryName[entry])});
    }
  }
  SortByFinishTime(finished, times);
  for (const int entry : finished) {
    const QString& penalty = model.BoatPenalty[race][entry];
    const QString name =
        FinishedNameText(model.EntryName[entry], model.EntrySailNo[entry], EntryNameShared(model, entry));
    lists.finished.push_back(
        {entry, FinishedLine(name, model.BoatFinish[race][entry], model.BoatStatus[race][entry],
                             ReadPenalty(penalty) == 0 ? QString() : penalty)});
  }
  return lists;
}

}  // namespace kivo
