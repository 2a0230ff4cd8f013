/*
 * Finds a logo picture in a folder by its name, first exactly and then case-insensitively. From
 * what it finds, it decides whether a picture must be copied in, must replace a file with
 * different bytes, or is already there. It also builds the message that lists the logo files that
 * could not be handled, each with its reason.
 */
#include "core/logo_files.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>

#include "core/file_io.h"
#include "core/rms_text.h"
#include "files/whole_file.h"

namespace kivo {

bool IsLogoName(const QString& name) {
  // A name must have more than two bytes in the ANSI encoding, be a bare file name and contain no
  // "..": "a.png" passes, while "ab" and "x..png" do not.
  return AnsiByteLength(name) > 2 && IsFileNameAlone(name) && !name.contains(QLatin1String(".."));
}

QString FindLogoFile(const QString& folder, const QString& name) {
  if (!IsLogoName(name)) return {};
  const QString exact = folder + QLatin1Char('/') + name;
  // A link is found even when what it names is gone.
  if (QFileInfo(exact).exists() || QFileInfo(exact).isSymLink()) return exact;
  const QDir dir(folder);
  // Hidden and system entries are listed too, sorted by name, so among several case-insensitive
  // matches the same one is chosen on every run.
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  QString other;
  for (const QFileInfo& entry : entries) {
    if (entry.fileName().compare(name, Qt::CaseInsensitive) != 0) continue;
    // A regular file is preferred; a directory or other entry with a matching name is returned
    // only when no file matches, and then the first one by name order.
    if (entry.isFile()) return entry.filePath();
    if (other.isEmpty()) other = entry.filePath();
  }
  return other;
}

QString MissingLogoReason() { return ReasonText(platform::SystemFailure(ENOENT)); }

QString UnreadableLogoHeading() { return QStringLiteral("ロゴ画像を読み込めませんでした。"); }

QString LogoProblemsText(const QString& heading, const QList<LogoProblem>& problems) {
  // An empty list gives an empty text, not the heading alone.
  if (problems.isEmpty()) return {};
  QString text = heading;
  for (const LogoProblem& problem : problems) {
    text += QLatin1Char('\n') + problem.path;
    if (!problem.reason.isEmpty()) text += QLatin1Char('\n') + problem.reason;
  }
  return text;
}

LogoIntake LogoIntakeFor(const QString& folder, const QString& name, const QByteArray& picture) {
  const QString there = FindLogoFile(folder, name);
  // Nothing found: copy the picture into the folder under the given name.
  if (there.isEmpty()) return {LogoIntake::Need::Copy, folder + QLatin1Char('/') + name};
  // Something found that is not a regular file, such as a directory or a link to nothing: copy the
  // picture to that path.
  if (!QFileInfo(there).isFile()) return {LogoIntake::Need::Copy, there};
  // A file there that cannot be read is never the same.
  if (platform::ReadFileWhole(there, kLargestFileRead) == picture) return {};
  return {LogoIntake::Need::Replace, there};
}

}  // namespace kivo
