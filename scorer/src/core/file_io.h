#pragma once
// The scorer's files read and written whole, with the messages that name
// them, and the scorer's words for every reason a file or a picture fails.
#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QString>

#include "files/file_failure.h"
#include "files/whole_file.h"

namespace kivo {

// The scorer's words for why a file could not be read, written or decoded,
// the same on every route: a Japanese sentence for each kind of failure and
// for each error of the system that a person can act on, followed by the
// system's own text, or the picture library's, in parentheses:
// "ファイルではなくフォルダです。(Is a directory)".
QString ReasonText(const platform::FileFailure& failure);

// A file of the event (race XML, event file) that cannot be read or
// written, or that holds more than the model has places for. what() is the
// message to show; it names the file.
class ScorerFileError : public std::runtime_error {
 public:
  ScorerFileError(const QString& message, const QString& path);
  const QString& path() const { return path_; }

 private:
  QString path_;
};

// Writes `content` to `path` whole (platform::WriteFileWhole): a crash, a
// full disk or a power cut leaves the previous file intact. Throws ScorerFileError
// "<what>を書き込めませんでした。" with the path and the reason on the next lines.
void SaveFileWhole(const QString& path, const QByteArray& content, const QString& what);

// The messages of a file that cannot be written or read:
// "<what>を書き込めませんでした。" or "<what>を読み込めませんでした。", the path
// and the reason on the next lines.
QString UnwritableFileText(const QString& what, const QString& path, const platform::FileFailure& failure);
QString UnreadableFileText(const QString& what, const QString& path, const QString& reason);

// The failure of writing the file at `path`: UnwritableFileText.
ScorerFileError UnwritableFile(const QString& what, const QString& path,
                               const platform::FileFailure& failure);

// The failure of reading the file at `path`: UnreadableFileText.
ScorerFileError UnreadableFile(const QString& what, const QString& path, const QString& reason);

inline constexpr qint64 kLargestFileRead = platform::kLargestKeptFileRead;

// The bytes of the regular file at `path`, at most kLargestFileRead. A FIFO
// or a device is refused without waiting, a folder or a larger file at
// once. Throws UnreadableFile; its reason says which of these it was.
QByteArray ReadFileWhole(const QString& path, const QString& what);
// The same for a caller with a message of its own: nullopt, with the reason
// in `reason`, where ReadFileWhole throws.
std::optional<QByteArray> TryReadFileWhole(const QString& path, QString* reason);

// The base of a file name that the scorer derives from a name: the part
// before the first "." (the whole name when it has none).
QString SaveNameBase(const QString& name);

// Whether `path` names a file that is there in any form: a FIFO, a device
// or a folder too, which the readers then refuse by name. False for a
// missing file, a link that leads nowhere, and a folder path with no file
// name (as an empty name joined to its folder gives).
bool ExistsInAnyForm(const QString& path);

// Whether `name`, read from a kept file (an event file, the memory file)
// for a file in one of the data folders, is a name alone: not empty, not
// "." or "..", and with no folder part, "/" or the "\" of a name written on
// Windows (nor a NUL, which no file name holds). Only such a name is looked
// up, so nothing outside the folder is read through it.
bool IsFileNameAlone(const QString& name);

}  // namespace kivo
