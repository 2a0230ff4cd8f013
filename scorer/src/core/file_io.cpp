#include "core/file_io.h"

#include <optional>

#include <QFileInfo>

#include "files/whole_file.h"

namespace kivo {

ScorerFileError::ScorerFileError(const QString& message, const QString& path)
    : std::runtime_error(message.toStdString()), path_(path) {}

void SaveFileWhole(const QString& path, const QByteArray& content, const QString& what) {
  QString reason;
  if (!platform::WriteFileWhole(path, content, &reason)) throw UnwritableFile(what, path, reason);
}

ScorerFileError UnwritableFile(const QString& what, const QString& path, const QString& reason) {
  return ScorerFileError(QStringLiteral("%1を書き込めませんでした。\n%2\n%3").arg(what, path, reason), path);
}

ScorerFileError UnreadableFile(const QString& what, const QString& path, const QString& reason) {
  return ScorerFileError(QStringLiteral("%1を読み込めませんでした。\n%2\n%3").arg(what, path, reason), path);
}

namespace {

// The reader's refusals that the system's words do not make plain.
QString RefusalReason(const QString& path, const QString& systemReason) {
  const QFileInfo file(path);
  if (file.isFile() && file.size() > kLargestFileRead)
    return QStringLiteral("ファイルが大きすぎます（読み込むのは%1 MBまでです）。")
        .arg(kLargestFileRead / (1024 * 1024));
  if (file.exists() && !file.isFile() && !file.isDir())
    return QStringLiteral("通常のファイルではありません（FIFOやデバイスなど）。");
  return systemReason;
}

}  // namespace

std::optional<QByteArray> TryReadFileWhole(const QString& path, QString* reason) {
  QString systemReason;
  std::optional<QByteArray> content = platform::ReadFileWhole(path, kLargestFileRead, &systemReason);
  if (!content && reason != nullptr) *reason = RefusalReason(path, systemReason);
  return content;
}

QByteArray ReadFileWhole(const QString& path, const QString& what) {
  QString reason;
  std::optional<QByteArray> content = TryReadFileWhole(path, &reason);
  if (!content) throw UnreadableFile(what, path, reason);
  return *std::move(content);
}

QString SaveNameBase(const QString& name) {
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

bool ExistsInAnyForm(const QString& path) {
  const QFileInfo file(path);
  return !file.fileName().isEmpty() && file.exists();
}

bool IsFileNameAlone(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QChar(u'\0'));
}

}  // namespace kivo
