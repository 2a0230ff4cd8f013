#pragma once
// The two lists of the finish page: the boats still racing, and the boats
// finished in the order of their finish times, each line tied to the entry
// it was built from.
#include <optional>
#include <vector>

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "core/event_model.h"

namespace kivo {

// One list line and the number of the entry it shows.
struct FinishListLine {
  int entry = 0;
  QString text;
  bool operator==(const FinishListLine&) const = default;
};

struct FinishLists {
  std::vector<FinishListLine> racing;    // entry order
  std::vector<FinishListLine> finished;  // finish order
};

// The columns that `text` takes in the lists' fixed-pitch font: a
// double-byte character of the code page (kanji, kana, full-width forms)
// two, any other one (AnsiByteLength).
int DisplayWidth(QStringView text);

// `text` cut or padded with blanks to `width` columns (DisplayWidth): the
// characters that fit whole, then blanks up to the width.
QString FixedWidthText(const QString& text, int width);

// The name column of a finished line, before it is cut or padded to 20
// columns: the name, or where another entry has the same name, the name cut
// so that its sail number fits whole beside it ("FREEDOM (JPN-4681)").
QString FinishedNameText(const QString& name, const QString& sailNumber, bool nameShared);

// A racing line: the sail number, two blanks, the name.
QString RacingLine(const QString& sailNumber, const QString& name);

// The placeholder of a finished boat without a finish time.
inline const QString kNoFinishPlaceholder = QStringLiteral("       -           ");

// A finished line: the name cut or padded to 20 columns, the finish (or
// the placeholder when it is no finish time, HasFinishTime), two blanks,
// the status cut or padded to 3 characters, two blanks, the penalty column
// (empty for a penalty of 0, BuildFinishLists).
QString FinishedLine(const QString& name, const QString& finish, const QString& status,
                     const QString& penalty);

// The finish time by which a finished boat is sorted: its finish text read
// as a date-time when it is a finish time (HasFinishTime); none (after every
// real finish) for no time, "-", "0" or a text that does not read.
std::optional<QDateTime> FinishSortTime(const QString& finish, const QLocale& locale);

// Exchange sort of `entries` by `times` (same length): for i < j, places i
// and j swap when the time at i is strictly later than the one at j; no time
// is later than every time, and two without time are equal.
void SortByFinishTime(std::vector<int>& entries, std::vector<std::optional<QDateTime>>& times);

// Both lists of race `race` from the model: entries 1 .. EntryCount, racing
// while BoatFinished is 0. A finished line's penalty column is the stored
// penalty, empty where it reads 0 (ReadPenalty); a text that does not read
// is shown as it is.
FinishLists BuildFinishLists(const EventModel& model, int race, const QLocale& locale);

}  // namespace kivo
