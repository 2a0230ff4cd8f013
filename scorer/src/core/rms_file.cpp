/*
 * Finds and loads the rating data files. A folder listing picks the *.rms files by last-write
 * time. LoadRmsFile reads a chosen file whole through TryReadFileWhole, and RmsLoadFromContent
 * turns its bytes into lines, blanks their control bytes and sorts the readable records into the
 * boat list that RmsLoad carries. The refused lines gathered by a load feed
 * RefusedRmsLinesMessage, and StoreRmsLines copies the sorted lines into the model's 1-based
 * table. The remaining small functions serve the open dialog, the date label and the details
 * panel.
 */
#include "core/rms_file.h"

#include <algorithm>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/file_io.h"
#include "core/rms_sort.h"
#include "core/rms_text.h"

namespace kivo {
namespace {

// The old end-of-file mark of text files.
constexpr char kEndOfFileMark = '\x1A';

// File dates count in steps of two seconds.
constexpr qint64 kFileDateStepMs = 2000;

// Rounds down to the 2-second step even before the epoch. For ms = -1, r is -1, so r + 2000 = 1999
// and the result is -2000. For ms = 5001 the result is 4000.
qint64 FileDateMs(const QDateTime& time) {
  const qint64 ms = time.toMSecsSinceEpoch();
  const qint64 r = ms % kFileDateStepMs;
  return ms - (r < 0 ? r + kFileDateStepMs : r);
}

// A QDateTime built from a date and a time without a time spec is local time, so this cutoff
// follows the local zone.
QDateTime NewestRmsThreshold() { return QDateTime(QDate(2000, 1, 1), QTime(10, 10, 10)); }

}  // namespace

// Two texts for one failure. what() holds an English form, and message() holds the Japanese text
// for the user; both embed the path and the reason.
RmsFileError::RmsFileError(const QString& path, const QString& reason)
    : std::runtime_error(
          QStringLiteral("cannot read the rating data file %1: %2").arg(path, reason).toStdString()),
      path_(path),
      message_(QStringLiteral("レーティングデータファイル「%1」を読み込めません。\n%2").arg(path, reason)) {}

QStringList RmsFilesNewestFirst(const QString& folder) {
  QDir dir(folder);
  dir.setNameFilters({QStringLiteral("*.rms")});
  dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);  // no CaseSensitive: any case
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  // The threshold is compared unrounded, while each file's time is rounded down first, and a file
  // counts only when its rounded time is strictly later.
  const qint64 threshold = NewestRmsThreshold().toMSecsSinceEpoch();
  std::vector<std::pair<qint64, QString>> files;
  for (const QFileInfo& file : dir.entryInfoList()) {
    // Entries that are not regular files are skipped, and so is a file whose last-write time is
    // invalid.
    if (!file.isFile()) continue;
    const QDateTime written = file.lastModified();
    if (!written.isValid()) continue;
    const qint64 time = FileDateMs(written);
    if (time > threshold) files.emplace_back(time, file.fileName());
  }
  // Stable: of equal file dates the name order stays.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList names;
  for (const auto& file : files) names.append(file.second);
  return names;
}

// QStringList::value(0) gives an empty QString for an empty list, so no bounds check is needed.
QString FindNewestRms(const QString& folder) { return RmsFilesNewestFirst(folder).value(0); }

std::optional<QString> RmsDateLabel(const QString& rmsFile, const QLocale& locale) {
  const QFileInfo file(rmsFile);
  // An empty file name (a path ending in a separator) or a missing file gives no label.
  if (file.fileName().isEmpty() || !file.isFile()) return std::nullopt;
  const QDateTime written = file.lastModified();
  if (!written.isValid()) return std::nullopt;
  // Only the date part of the last write is shown; the time of day is dropped.
  return QStringLiteral("RMS作成日: ") + locale.toString(written.date(), QLocale::ShortFormat);
}

// Each line ends at the first CR or LF, and a CR directly followed by LF is consumed as one line
// end, so "a\r\nb\rc\n" gives "a", "b", "c". The loop stops once start reaches size, so a final
// line end adds no empty line, but two line ends in a row yield an empty line between them.
std::vector<QByteArray> SplitRmsLines(const QByteArray& content) {
  std::vector<QByteArray> lines;
  const char* data = content.constData();
  const qsizetype size = content.size();
  qsizetype start = 0;
  while (start < size) {
    qsizetype end = start;
    while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
    lines.emplace_back(data + start, end - start);
    if (end < size && data[end] == '\r') {
      ++end;
      if (end < size && data[end] == '\n') ++end;
    } else if (end < size) {
      ++end;  // LF
    }
    start = end;
  }
  return lines;
}

// The cast to unsigned char leaves bytes 0x80 and above alone, so CP932 double-byte characters
// keep their bytes.
void BlankControlBytes(QByteArray& line) {
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
}

RmsLoad RmsLoadFromContent(const QByteArray& content, const QString& fileName) {
  RmsLoad load;
  load.fileRead = true;
  load.fileName = fileName;
  // Only 0x1A bytes at the very end are cut. One inside a line stays and is blanked to a space
  // below, which keeps the columns in place.
  qsizetype end = content.size();
  while (end > 0 && content[end - 1] == kEndOfFileMark) --end;
  std::vector<QByteArray> fileLines = SplitRmsLines(content.first(end));
  for (QByteArray& line : fileLines) BlankControlBytes(line);
  if (!fileLines.empty()) load.headerLine = fileLines.front();

  std::vector<QByteArray> boatLines;
  QList<QByteArray> names;
  // The loop starts at index 1 to skip the header. k + 1 is the 1-based file line number, with
  // skipped blank lines still counted, so a reported number matches the file.
  for (size_t k = 1; k < fileLines.size(); ++k) {
    QByteArray& line = fileLines[k];
    // This also skips lines that BlankControlBytes turned into blanks only.
    if (TrimmedBytes(line).isEmpty()) continue;
    if (!IsReadableRatingRecord(line)) {
      load.refused.push_back({int(k) + 1, DecodeAnsi(RmsBoatnameBytes(line))});
      continue;
    }
    // names and boatLines grow together, so names[i] belongs to boatLines[i], and the sort order
    // below indexes both.
    names.append(RmsBoatnameBytes(line).toByteArray());
    boatLines.push_back(std::move(line));
  }
  if (boatLines.empty()) return load;
  // Cutting every record in file order leaves the last one as CurrentRecord.
  load.lastRecord = ParseRmsLine(boatLines.back());

  // lines and boatList are filled in the same order, so boatList item k-1 stays paired with
  // lines[k-1].
  const std::vector<int> order = ExchangeSortOrder(names);
  load.lines.reserve(order.size());
  load.boatList.reserve(qsizetype(order.size()));
  for (int place : order) {
    load.lines.push_back(std::move(boatLines[size_t(place)]));
    load.boatList.append(DecodeAnsi(names[place]));
  }
  return load;
}

QString RefusedRmsLinesMessage(const RmsLoad& load) {
  if (load.refused.empty()) return {};
  // At most five refused lines are named. With eight refused lines, five are listed and the
  // closing line counts the other three.
  constexpr size_t kNamedLines = 5;
  QString text = QStringLiteral(
                     "レーティングデータファイル「%1」の次の行は証書データとして読めないため、"
                     "艇の一覧に入れていません。\n")
                     .arg(load.fileName);
  for (size_t k = 0; k < load.refused.size() && k < kNamedLines; ++k) {
    const RefusedRmsLine& line = load.refused[k];
    const QString name = line.boatname.isEmpty() ? QStringLiteral("(艇名なし)") : line.boatname;
    text += QStringLiteral("\n    %1行目: %2").arg(line.lineNumber).arg(name);
  }
  if (load.refused.size() > kNamedLines)
    text += QStringLiteral("\n    ほか%1行").arg(load.refused.size() - kNamedLines);
  return text;
}

RmsLoad LoadRmsFile(const QString& rmsFile) {
  const QFileInfo info(rmsFile);
  // A path with no file-name part returns a default RmsLoad, whose fileRead is false, without
  // touching the disk.
  if (info.fileName().isEmpty()) return RmsLoad{};
  QString reason;
  const std::optional<QByteArray> content = TryReadFileWhole(rmsFile, &reason);
  // The throw comes before any load is built, so the caller keeps its previous state.
  if (!content) throw RmsFileError(rmsFile, reason);
  // Only the bare file name is passed on, so the load and its messages name the file without its
  // folder.
  return RmsLoadFromContent(*content, info.fileName());
}

// Places 1..count get the lines, and index 0 is never written. The table only grows: with 3 lines
// and size 10, places 1–3 are set and 4–9 emptied; with 12 lines and size 10, it is first resized
// to 13.
void StoreRmsLines(Table<QByteArray>& rmsLines, const std::vector<QByteArray>& lines) {
  const int count = static_cast<int>(lines.size());
  if (rmsLines.size() < count + 1) rmsLines.resize(count + 1);
  for (int k = 1; k < rmsLines.size(); ++k) rmsLines[k] = k <= count ? lines[k - 1] : QByteArray();
}

QString RmsOpenDialogFilter() { return QStringLiteral("RMS (*.rms)"); }

// absoluteFilePath resolves a relative answer against the current directory.
std::optional<QString> RmsFileFromDialog(const QString& chosenPath) {
  if (chosenPath.isEmpty()) return std::nullopt;
  return QFileInfo(chosenPath).absoluteFilePath();
}

// A non-empty summary toggles visibility; an empty one returns the current state.
bool DetailsPanelVisibleAfterClick(const QString& summaryText, bool visibleNow) {
  return summaryText.isEmpty() ? visibleNow : !visibleNow;
}

}  // namespace kivo
